// Says whether this Node.js is new enough for every package in the lock
// file: each package's "engines.node" range gives the lowest major version
// it admits, and the lock needs the highest of those. Exits 1, naming the
// packages, when this Node.js is older.
//   node node-check.cjs [package-lock.json]
'use strict';
const fs = require('fs');
const path = require('path');

// The lowest major version a range such as ">=18", "^14.17.0 || >=16" or
// "6.* || >= 10.*" admits; 0 when it sets no lower bound.
function lowestMajor(range) {
    let lowest = Infinity;
    for (const alternative of range.split('||')) {
        const bound = alternative.trim().match(/^(>=|>|\^|~)?\s*v?(\d+)/);
        if (!bound) return 0;  // "*", "x" or a form we do not read: no bound
        const major = Number(bound[2]) + (bound[1] === '>' ? 1 : 0);
        lowest = Math.min(lowest, major);
    }
    return lowest === Infinity ? 0 : lowest;
}

const lockPath = process.argv[2] || path.join(__dirname, 'package-lock.json');
const lock = JSON.parse(fs.readFileSync(lockPath, 'utf8'));
const have = Number(process.versions.node.split('.')[0]);
const tooNew = [];
for (const [where, entry] of Object.entries(lock.packages || {})) {
    const range = entry.engines && entry.engines.node;
    if (range && lowestMajor(range) > have)
        tooNew.push(`${where.replace(/^.*node_modules\//, '')}@${entry.version} wants node ${range}`);
}
if (tooNew.length > 0) {
    console.error(`Node.js ${process.versions.node} is too old for ${path.basename(lockPath)}:\n  ` +
                  tooNew.join('\n  '));
    process.exit(1);
}

#!/usr/bin/env node
// reader-load - how long a single-document conversion takes to open in a
// browser with its scripts on, against the same page with scripts off.
//
// Usage (from the repository; uses tests/browser's npm packages):
//   node bench/reader-load.mjs CONVERTER FILE.pdf [chromium|firefox] [RUNS]
// Prints the median load time of each and their ratio.
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const require = createRequire(new URL('../tests/browser/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const [converter, pdf, browserName = 'chromium', runsText = '3'] = process.argv.slice(2);
if (!converter || !pdf) {
  console.error('usage: reader-load.mjs CONVERTER FILE.pdf [chromium|firefox] [RUNS]');
  process.exit(2);
}
const launch = browserName === 'firefox'
  ? { browser: 'firefox', executablePath: '/usr/bin/firefox-esr' }
  : { browser: 'chrome', executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] };

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'reader-load-'));
const copy = path.join(scratch, path.basename(pdf));
fs.copyFileSync(pdf, copy);
execFileSync(converter, ['--quiet', '--settings=/dev/null', '--frames=none', '--output-mode=single', copy]);
const index = 'file://' + path.join(scratch, path.basename(pdf, '.pdf'), 'index.htm');

// From navigation until the load event and, with scripts, the text
// fitting's last pass (after the fonts are ready) are both over.
async function loadTime(page, scripts) {
  const start = Date.now();
  await page.goto(index, { waitUntil: 'load', timeout: 600000 });
  if (scripts) {
    await page.evaluate(() => (document.fonts ? document.fonts.ready : null));
    await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => setTimeout(resolve, 0))));
  }
  return (Date.now() - start) / 1000;
}

const median = values => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const browser = await puppeteer.launch({ ...launch, headless: true, protocolTimeout: 600000 });
try {
  const times = {};
  for (const scripts of [false, true]) {
    times[scripts] = [];
    for (let run = 0; run < Number(runsText); run++) {
      const page = await browser.newPage();
      await page.setJavaScriptEnabled(scripts).catch(() => {});
      times[scripts].push(await loadTime(page, scripts));
      await page.close();
    }
  }
  const off = median(times[false]);
  const on = median(times[true]);
  console.log(`${browserName} ${path.basename(pdf)}: scripts off ${off.toFixed(2)} s, on ${on.toFixed(2)} s, ` +
              `ratio ${(on / off).toFixed(2)}`);
} finally {
  await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}

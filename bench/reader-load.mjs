#!/usr/bin/env node
// reader-load - how long a single-document conversion takes to open in a
// browser with its scripts on, against the same page with scripts off.
//
// Usage (from the repository; uses tests/browser's npm packages):
//   node bench/reader-load.mjs CONVERTER FILE.pdf [chromium|firefox] [RUNS]
//   node bench/reader-load.mjs --converted FOLDER [chromium|firefox] [RUNS]
// The second form opens FOLDER/index.htm, a single document already written.
// Both runs wait until the load event and the fonts are done (and, with
// scripts, a frame more for the text fitting's last pass). Prints each run,
// the median of each and their ratio.
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const require = createRequire(new URL('../tests/browser/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const args = process.argv.slice(2);
const converted = args[0] === '--converted' ? args[1] : null;
const [converter, pdf] = converted ? [null, null] : args;
const [browserName = 'chromium', runsText = '3'] = args.slice(2);
if (!converted && (!converter || !pdf)) {
  console.error('usage: reader-load.mjs CONVERTER FILE.pdf [chromium|firefox] [RUNS]\n' +
                '       reader-load.mjs --converted FOLDER [chromium|firefox] [RUNS]');
  process.exit(2);
}

let scratch = null;
let folder = converted;
if (!folder) {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'reader-load-'));
  const copy = path.join(scratch, path.basename(pdf));
  fs.copyFileSync(pdf, copy);
  execFileSync(converter, ['--quiet', '--settings=/dev/null', '--frames=none', '--output-mode=single', copy]);
  folder = path.join(scratch, path.basename(pdf, '.pdf'));
}
const index = 'file://' + path.resolve(folder, 'index.htm');

// Firefox's remote protocol cannot switch scripts off for one page: its
// scripts-off runs use a browser started without them.
function launchOptions(scripts) {
  if (browserName === 'firefox') {
    return { browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
             extraPrefsFirefox: scripts ? {} : { 'javascript.enabled': false } };
  }
  return { browser: 'chrome', executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] };
}

async function loadTime(page, scripts) {
  const start = Date.now();
  await page.goto(index, { waitUntil: 'load', timeout: 600000 });
  // The harness's own evaluation runs even where the page's scripts do not,
  // but a page without scripts settles no promise in Firefox: the fonts'
  // status is polled.
  while (await page.evaluate(() => document.fonts.status) !== 'loaded') await new Promise(r => setTimeout(r, 50));
  if (scripts) await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => setTimeout(resolve, 0))));
  return (Date.now() - start) / 1000;
}

async function timesWith(scripts) {
  const browser = await puppeteer.launch({ ...launchOptions(scripts), headless: true, protocolTimeout: 600000 });
  try {
    const times = [];
    for (let run = 0; run < Number(runsText); run++) {
      const page = await browser.newPage();
      if (browserName !== 'firefox') await page.setJavaScriptEnabled(scripts);
      times.push(await loadTime(page, scripts));
      console.error(`scripts ${scripts ? 'on' : 'off'}: ${times.at(-1).toFixed(2)} s`);
      if (!scripts && await page.evaluate(() => Boolean(window.folivexTextFit))) throw new Error('scripts ran');
      await page.close();
    }
    return times;
  } finally {
    await browser.close();
  }
}

const median = values => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
try {
  const off = await timesWith(false);
  const on = await timesWith(true);
  const name = path.basename(folder);
  console.log(`${browserName} ${name}: scripts off ${off.map(t => t.toFixed(2)).join(' ')}; ` +
              `on ${on.map(t => t.toFixed(2)).join(' ')}`);
  console.log(`${browserName} ${name}: median off ${median(off).toFixed(2)} s, on ${median(on).toFixed(2)} s, ` +
              `ratio ${(median(on) / median(off)).toFixed(2)}`);
} finally {
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
}

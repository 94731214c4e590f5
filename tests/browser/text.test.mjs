// Opens a page written by the real page writer in Debian's Chromium and
// checks that each text block's baseline lands on the baseline of its run,
// in installed faces of differing proportions and in the browser's stand-in
// for a face that is not installed.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const sampleText = process.env.FOLIVEX_SAMPLE_TEXT;
const chromiumPath = process.env.FOLIVEX_CHROMIUM || '/usr/bin/chromium';

let folder;
let browser;

before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'folivex-text-'));
  browser = await chromium.launch({ executablePath: chromiumPath });
});

after(async () => {
  await browser?.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

test('text blocks sit on the baselines of their runs', async () => {
  const runs = JSON.parse(execFileSync(sampleText, [folder], { encoding: 'utf8' }));
  const page = await browser.newPage({ viewport: { width: 1000, height: 1000 } });
  await page.goto(pathToFileURL(path.join(folder, 'pg_0001.htm')).href);
  // A zero-sized inline block at the start of the text rests on the baseline.
  const placed = await page.$$eval('div > nobr > span', (spans) => spans.map((span) => {
    const probe = document.createElement('span');
    probe.style.cssText = 'display:inline-block;width:0;height:0';
    span.prepend(probe);
    const box = probe.getBoundingClientRect();
    return { left: box.left, baseline: box.bottom };
  }));
  assert.equal(placed.length, runs.length);
  runs.forEach((run, i) => {
    const where = `${run.face} ${run.size}px`;
    assert.equal(placed[i].left, run.x, `${where}: left`);
    assert.ok(Math.abs(placed[i].baseline - run.y) <= 1,
              `${where}: baseline ${placed[i].baseline}, run's baseline ${run.y}`);
  });
  await page.close();
});

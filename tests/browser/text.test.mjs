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

// Each block is fitted to the width the PDF gives its text, in every face,
// at the navigation bar's zoom too; without script it keeps its face's width.
test('text blocks take the width the PDF gives them', async () => {
  execFileSync(sampleText, [folder], { encoding: 'utf8' });
  const url = pathToFileURL(path.join(folder, 'pg_0001.htm')).href;
  const widths = async (page) => page.$$eval('span[data-w]', (spans) => spans.map((span) => ({
    want: Number(span.dataset.w),
    width: span.getBoundingClientRect().width,
    face: getComputedStyle(span).fontFamily,
  })));

  const page = await browser.newPage({ viewport: { width: 1000, height: 1000 } });
  await page.goto(url);
  await page.evaluate(() => document.fonts.ready);
  const fitted = await widths(page);
  assert.ok(fitted.length > 0);
  for (const block of fitted) {
    assert.ok(Math.abs(block.width - block.want) <= 0.5, `${block.face}: ${block.width} px for ${block.want}`);
  }
  await page.evaluate(() => { document.body.style.zoom = 1.5; });
  for (const block of await widths(page)) {
    assert.ok(Math.abs(block.width - 1.5 * block.want) <= 1, `zoomed ${block.face}: ${block.width} px`);
  }
  await page.close();

  const context = await browser.newContext({ javaScriptEnabled: false, viewport: { width: 1000, height: 1000 } });
  const still = await context.newPage();
  await still.goto(url);
  const unfitted = await widths(still);
  assert.equal(unfitted.length, fitted.length);
  assert.ok(unfitted.some((block) => Math.abs(block.width - block.want) > 1), 'without script no block is fitted');
  assert.equal(await still.$$eval('span[data-w]', (spans) => spans.filter((s) => s.style.transform).length), 0);
  await context.close();
});

// Converts the project's sample PDF with folivex-convert and reads the result
// from disk, where every file is its own origin: the navigation bar, the
// bookmark tree and the page files must still work together.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const converter = process.env.FOLIVEX_CONVERTER;
const samplePdf = process.env.FOLIVEX_SAMPLE_PDF;
const chromiumPath = process.env.FOLIVEX_CHROMIUM || '/usr/bin/chromium';

let browser;
let scratch;

before(async () => {
  browser = await chromium.launch({ executablePath: chromiumPath });
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'folivex-converted-'));
});

after(async () => {
  await browser?.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

async function eventually(what, check) {
  for (let i = 0; i < 100; i++) {
    if (await check().catch(() => false)) return;
    await new Promise(resolve => setTimeout(resolve, 50));
  }
  assert.fail(`never happened: ${what}`);
}

function convert(frames) {
  const pdf = path.join(scratch, `sample-${frames}.pdf`);
  fs.copyFileSync(samplePdf, pdf);
  const out = execFileSync(converter, ['--quiet', '--settings=/dev/null', `--frames=${frames}`, pdf]).toString();
  return out.trim();
}

test('a converted document pages, zooms and follows its bookmarks from disk', async () => {
  const index = convert('bookmarks');
  assert.ok(index.endsWith('/index.htm'), index);
  const page = await browser.newPage();
  await page.goto('file://' + index);
  const frame = name => page.frames().find(f => f.name() === name);
  const contentsFile = () => path.basename(new URL(frame('contents').url()).pathname);
  const contentsZoom = () => frame('contents').evaluate(() => document.body.style.zoom);
  await eventually('the first page shows', async () => contentsFile() === 'pg_0001.htm');
  assert.equal(await page.evaluate(() => { try { return !!parent.frames[2].document; } catch (e) { return false; } }),
               false, 'frames opened from disk cannot reach each other');

  await frame('ltop').click('img[alt="Zoom In"]');
  await eventually('the page zooms', async () => (await contentsZoom()) === '1.1');
  await frame('ltop').click('img[alt="go to next page"]');
  await eventually('the next page shows', async () => contentsFile() === 'pg_0002.htm');
  await eventually('the new page takes the zoom', async () => (await contentsZoom()) === '1.1');

  await frame('lbottom').click('text=Links and bookmarks');
  await eventually('the bookmark shows its page', async () => contentsFile() === 'pg_0003.htm');
  await page.close();
});

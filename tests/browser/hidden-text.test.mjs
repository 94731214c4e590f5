// Text the page holds but does not show, in Chromium: invisible text (the
// OCR layer of a scan, render mode 3) and text turned off the horizontal
// are written transparent over the page image, yet the browser's find
// finds their words and copying a found word gives the word.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { pdfFile, stream } from './copy-fixture.mjs';

const converter = process.env.FOLIVEX_CONVERTER;
const chromiumPath = process.env.FOLIVEX_CHROMIUM || '/usr/bin/chromium';

// A grey box stands in for a scan; "Scanned invoice" lies on it invisibly,
// "Sideways margin" runs up the page, "Plain heading" is ordinary text.
const content = [
  '0.8 g 60 500 400 200 re f 0 g',
  'BT /F1 18 Tf 72 740 Td (Plain heading) Tj ET',
  'BT 3 Tr /F1 16 Tf 80 600 Td (Scanned invoice) Tj ET',
  'BT /F1 16 Tf 0 1 -1 0 540 200 Tm (Sideways margin) Tj ET',
].join('\n');

let scratch;
let browser;

before(async () => {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'folivex-hidden-'));
  browser = await chromium.launch({ executablePath: chromiumPath });
});

after(async () => {
  await browser?.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

test('invisible and turned words are found and copied', async () => {
  const pdf = path.join(scratch, 'hidden.pdf');
  fs.writeFileSync(pdf, pdfFile([
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>',
    stream('', content),
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>',
  ]));
  execFileSync(converter, ['--quiet', '--settings=/dev/null', '--frames=none', '--output-mode=pages', pdf]);
  const context = await browser.newContext({ viewport: { width: 1000, height: 1100 } });
  const page = await context.newPage();
  await page.goto('file://' + path.join(scratch, 'hidden', 'pg_0001.htm'));
  await page.evaluate(() => document.fonts.ready);

  for (const word of ['heading', 'Scanned', 'invoice', 'Sideways', 'margin']) {
    const found = await page.evaluate(word => {
      window.getSelection().removeAllRanges();
      if (!window.find(word, true, false, true)) return null;
      const selection = window.getSelection();
      const box = selection.getRangeAt(0).getBoundingClientRect();
      const color = getComputedStyle(selection.anchorNode.parentElement).color;
      return { text: selection.toString(), width: box.width, height: box.height, color };
    }, word);
    assert.ok(found, `find("${word}") finds nothing`);
    assert.equal(found.text, word, `find("${word}") selects`);
    assert.ok(found.width > 0 && found.height > 0, `"${word}" is found where it lies`);
    if (word !== 'heading') assert.equal(found.color, 'rgba(0, 0, 0, 0)', `"${word}" is not painted by the text`);

    // Copied as the browser copies it, and pasted back.
    await page.keyboard.press('Control+C');
    await page.evaluate(() => {
      const box = document.createElement('textarea');
      box.id = 'pasted';
      document.body.append(box);
      box.focus();
    });
    await page.keyboard.press('Control+V');
    const pasted = await page.evaluate(() => {
      const box = document.getElementById('pasted');
      box.remove();
      return box.value;
    });
    assert.equal(pasted.trim(), word, `copying "${word}"`);
  }
  await context.close();
});

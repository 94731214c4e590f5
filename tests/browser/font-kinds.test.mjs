// Each kind of embedded font (TrueType, Type 1, bare and OpenType CFF, CID
// TrueType, CID-keyed CFF), converted with the PDF's fonts and opened in
// Debian's Chromium, must show the glyphs the PDF library draws for the
// page: a wrong code-to-glyph map shows other letters, which only a look
// at the ink catches.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const converter = process.env.FOLIVEX_CONVERTER;
const kindPages = process.env.FOLIVEX_FONT_KIND_PAGES;
const chromiumPath = process.env.FOLIVEX_CHROMIUM || '/usr/bin/chromium';

// The fixtures' page (612 x 792 points) at 100 pixels per inch, and the
// part of it that holds "Hello" at 24 points from (40, 700).
const page = { width: 850, height: 1100 };
const textArea = { x: 40, y: 80, width: 280, height: 80 };
// Ink of one image with no ink of the other within a pixel, as a share of
// all ink: rasterisers differ at the edges by far less, another letter
// by far more.
const MostStrayInk = 0.15;

function hasPdftoppm() {
  try {
    execFileSync('pdftoppm', ['-v'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

// The PDF library's rendering of the text area as a PNG.
function referenceShot(pdf, folder) {
  const out = path.join(folder, 'reference');
  execFileSync('pdftoppm', ['-r', '100', '-png', '-singlefile', '-x', String(textArea.x), '-y', String(textArea.y),
                            '-W', String(textArea.width), '-H', String(textArea.height), pdf, out]);
  return fs.readFileSync(`${out}.png`);
}

// Runs in the page: how much of either image's ink has none of the other's
// within a pixel (pixels darker than mid-grey are ink).
async function strayInk([first, second, width, height]) {
  const inkOf = async (source) => {
    const image = new Image();
    await new Promise((resolve, reject) => { image.onload = resolve; image.onerror = reject; image.src = source; });
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext('2d');
    context.fillStyle = '#fff';
    context.fillRect(0, 0, width, height);
    context.drawImage(image, 0, 0);
    const rgba = context.getImageData(0, 0, width, height).data;
    const ink = new Uint8Array(width * height);
    for (let i = 0; i < ink.length; i++) ink[i] = rgba[4 * i] + rgba[4 * i + 1] + rgba[4 * i + 2] < 3 * 128 ? 1 : 0;
    return ink;
  };
  const a = await inkOf(first), b = await inkOf(second);
  const near = (ink, x, y) => {
    for (let dy = -1; dy <= 1; dy++)
      for (let dx = -1; dx <= 1; dx++)
        if (ink[(y + dy) * width + x + dx]) return true;
    return false;
  };
  let total = 0, stray = 0;
  for (let y = 1; y < height - 1; y++) {
    for (let x = 1; x < width - 1; x++) {
      const at = y * width + x;
      if (a[at]) { total++; if (!near(b, x, y)) stray++; }
      if (b[at]) { total++; if (!near(a, x, y)) stray++; }
    }
  }
  return { total, share: total ? stray / total : 1 };
}

test('each kind of embedded font shows in Chromium the glyphs the PDF draws', async (t) => {
  if (!kindPages || !converter) return t.skip('the fixture tool or the converter is not given');
  if (!hasPdftoppm()) return t.skip('pdftoppm (poppler-utils) is not installed');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'folivex-font-kinds-'));
  const browser = await chromium.launch({ executablePath: chromiumPath });
  try {
    const kinds = execFileSync(kindPages, [folder], { encoding: 'utf8' }).split('\n').filter(Boolean);
    assert.ok(kinds.length > 0, 'no font package for any kind is installed');
    const tab = await browser.newPage({ viewport: page });
    for (const kind of kinds) {
      const pdf = path.join(folder, `${kind}.pdf`);
      execFileSync(converter, ['--quiet', '--settings=/dev/null', '--pdf-fonts', '--no-images', '--frames=none',
                               '--output-mode=pages', pdf]);
      await tab.goto(pathToFileURL(path.join(folder, kind, 'pg_0001.htm')).href);
      const faces = await tab.evaluate(async () => {
        await document.fonts.ready;
        return Array.from(document.fonts, face => face.status);
      });
      assert.ok(faces.length > 0 && faces.every(status => status === 'loaded'), `${kind}: web fonts ${faces}`);
      const shot = await tab.screenshot({ clip: textArea });
      const reference = referenceShot(pdf, folder);
      await tab.goto('about:blank');
      const compared = await tab.evaluate(strayInk, [`data:image/png;base64,${shot.toString('base64')}`,
                                                      `data:image/png;base64,${reference.toString('base64')}`,
                                                      textArea.width, textArea.height]);
      assert.ok(compared.total > 500, `${kind}: the text shows (${compared.total} ink pixels)`);
      assert.ok(compared.share <= MostStrayInk,
                `${kind}: ${(100 * compared.share).toFixed(1)} % of the ink lies apart from the PDF's`);
    }
  } finally {
    await browser.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

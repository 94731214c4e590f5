// The converted document as a web publication, in Chromium and in Firefox
// ESR: every link area follows its link where its text is, the bar follows
// the page shown, the pages are in standards mode with their language,
// titles and alternative texts, words drawn through ligatures and small
// capitals copy and are found as their letters, a phrase across a change of
// font or a superscript is found and a paragraph copies as its lines, and
// the written folder can be served.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { copyLines, stylePhrases, styleLines, writeCopyPdf, writeStylePdf } from './copy-fixture.mjs';

const converter = process.env.FOLIVEX_CONVERTER;
const samplePdf = process.env.FOLIVEX_SAMPLE_PDF;
const corpus = process.env.FOLIVEX_CORPUS_DIR || '';
const shots = process.env.FOLIVEX_SCREENSHOTS || '';
const browsers = {
  chromium: { browser: 'chrome', executablePath: process.env.FOLIVEX_CHROMIUM || '/usr/bin/chromium',
              args: ['--no-sandbox', '--allow-file-access-from-files'] },
  firefox: { browser: 'firefox', executablePath: process.env.FOLIVEX_FIREFOX || '/usr/bin/firefox-esr',
             extraPrefsFirefox: { 'layout.css.devPixelsPerPx': '1.0', 'general.smoothScroll': false } },
};

let scratch;
before(() => { scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'folivex-publication-')); });
after(() => { if (scratch) fs.rmSync(scratch, { recursive: true, force: true }); });

function convert(pdf, name, options) {
  const copy = path.join(scratch, `${name}.pdf`);
  if (!fs.existsSync(copy)) fs.copyFileSync(pdf, copy);
  const umask = process.umask(0o022);
  try {
    execFileSync(converter, ['--quiet', '--settings=/dev/null', ...options, copy]);
  } finally {
    process.umask(umask);
  }
  return path.join(scratch, name);
}

async function eventually(what, check) {
  for (let i = 0; i < 200; i++) {
    if (await check().catch(() => false)) return;
    await new Promise(resolve => setTimeout(resolve, 50));
  }
  assert.fail(`never happened: ${what}`);
}

async function withBrowser(name, work) {
  const options = browsers[name];
  if (!fs.existsSync(options.executablePath)) return false;
  const browser = await puppeteer.launch({ ...options, headless: true, timeout: 60000, protocolTimeout: 120000 });
  try {
    const page = await browser.newPage();
    await setViewport(page, 1280, 1000);
    await work(page);
  } finally {
    await browser.close();
  }
  return true;
}

// Firefox ESR does not know the screen orientation command puppeteer sends
// with the viewport: there the viewport is set alone.
async function setViewport(page, width, height) {
  try {
    await page.setViewport({ width, height, deviceScaleFactor: 1 });
  } catch (error) {
    if (!/setScreenOrientationOverride/.test(String(error?.message))) throw error;
    await page.mainFrame().browsingContext.setViewport({ viewport: { width, height }, devicePixelRatio: 1 });
  }
}

const fileOf = frame => path.basename(new URL(frame.url()).pathname);
const frameShowing = (page, pattern) => page.frames().find(frame => pattern.test(fileOf(frame)));

// Clicks the centre of an element in a frame with the mouse, at its place
// on the page: each frame's offset is read in its parent, by the frame's
// name. (Puppeteer's own frame click asks Firefox for the frame's element
// in a way that Firefox ESR 140 does not know.)
async function clickInFrame(page, frame, selector) {
  let { x, y } = await frame.$eval(selector, element => {
    const box = element.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  });
  for (let inner = frame; inner.parentFrame(); inner = inner.parentFrame()) {
    const name = await inner.evaluate(() => window.name);
    const offset = await inner.parentFrame().evaluate(name => {
      const box = document.getElementsByName(name)[0].getBoundingClientRect();
      return { x: box.left, y: box.top };
    }, name);
    x += offset.x;
    y += offset.y;
  }
  await page.mouse.click(x, y);
}

// Clicks the centre of every link area with the mouse and answers those
// whose click did not reach their link.
async function linksMissedByClicks(page) {
  const centres = await page.evaluate(() => {
    window.folivexClicked = [];
    document.addEventListener('click', event => {
      const link = event.target.closest && event.target.closest('a');
      window.folivexClicked.push(link ? link.getAttribute('href') : null);
      event.preventDefault();
    }, true);
    return Array.from(document.querySelectorAll('a[href]'), link => {
      const box = link.getBoundingClientRect();
      return { href: link.getAttribute('href'), x: box.left + box.width / 2, y: box.top + box.height / 2 };
    });
  });
  const missed = [];
  for (const centre of centres) {
    await page.evaluate(y => window.scrollTo(0, Math.max(0, y - 300)), centre.y + 0);
    const scrolled = await page.evaluate(() => window.scrollY);
    await page.mouse.click(centre.x, centre.y - scrolled);
    const clicked = await page.evaluate(() => window.folivexClicked.pop());
    if (clicked !== centre.href) missed.push(`${centre.href} at ${Math.round(centre.x)},${Math.round(centre.y)}: ${clicked}`);
  }
  return { count: centres.length, missed };
}

for (const name of Object.keys(browsers)) {
  test(`${name}: a click at the centre of every link area follows its link`, async (t) => {
    const pdfs = ['libre-office-link.pdf', 'pdflatex-outline.pdf', 'pdffill-demo.pdf']
      .map(file => path.join(corpus, file)).filter(file => fs.existsSync(file));
    if (!pdfs.length) return t.skip('no corpus');
    const ran = await withBrowser(name, async page => {
      for (const pdf of pdfs) {
        const folder = convert(pdf, path.basename(pdf, '.pdf'), ['--links', '--frames=none', '--output-mode=pages']);
        for (const file of fs.readdirSync(folder).filter(f => /^pg_\d+\.htm$/.test(f)).sort()) {
          await page.goto('file://' + path.join(folder, file));
          const { count, missed } = await linksMissedByClicks(page);
          assert.deepEqual(missed, [], `${path.basename(pdf)} ${file}: ${missed.length} of ${count} links missed`);
        }
      }
      // And a page link really opens its page, from the text it lies on.
      const folder = path.join(scratch, 'pdflatex-outline');
      if (!fs.existsSync(folder)) return;
      await page.goto('file://' + path.join(folder, 'pg_0001.htm'));
      const target = await page.evaluate(() => {
        const link = document.querySelector('a[href^="pg_"]');
        const box = link.getBoundingClientRect();
        const under = document.elementsFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        return { href: link.getAttribute('href'), onText: under.some(e => e.tagName === 'SPAN'),
                 x: box.left + box.width / 2, y: box.top + box.height / 2 };
      });
      assert.ok(target.onText, 'the link lies over text');
      await Promise.all([page.waitForNavigation(), page.mouse.click(target.x, target.y)]);
      assert.equal(fileOf(page.mainFrame()), target.href);
    });
    if (!ran) t.skip(`${name} is not installed`);
  });

  test(`${name}: the bar follows the page shown after history back`, async (t) => {
    const folder = convert(samplePdf, 'sample', ['--frames=page-index']);
    const ran = await withBrowser(name, async page => {
      await page.goto('file://' + path.join(folder, 'index.htm'));
      const bar = () => frameShowing(page, /^pg_nav\.htm$/);
      const contents = () => frameShowing(page, /^pg_\d+\.htm$/);
      const barPage = () => bar().evaluate(() => [currentPage, document.pageListForm.pageList.selectedIndex + 1]);
      await eventually('the reader opens', async () => bar() && contents() && fileOf(contents()) === 'pg_0001.htm');
      for (const shown of ['pg_0002.htm', 'pg_0003.htm']) {
        await clickInFrame(page, bar(), 'img[alt="go to next page"]');
        await eventually(`${shown} shows`, async () => fileOf(contents()) === shown);
      }
      await clickInFrame(page, bar(), 'img[alt="go to previous view"]');
      await eventually('history goes back', async () => fileOf(contents()) === 'pg_0002.htm');
      await eventually('the bar shows page 2', async () => (await barPage()).join() === '2,2');
      await clickInFrame(page, bar(), 'img[alt="go to next page"]');
      await eventually('next goes on from the page shown', async () => fileOf(contents()) === 'pg_0003.htm');
      assert.deepEqual(await barPage(), [3, 3]);
    });
    if (!ran) t.skip(`${name} is not installed`);
  });

  test(`${name}: a selection over two lines copies as two lines`, async (t) => {
    const folder = convert(samplePdf, 'copied', ['--frames=none', '--output-mode=pages']);
    const ran = await withBrowser(name, async page => {
      await page.goto('file://' + path.join(folder, 'pg_0001.htm'));
      // From the start of the first line's block to the end of the block
      // below it, as a mouse drag would select them.
      const copied = await page.evaluate(() => {
        const blocks = Array.from(document.querySelectorAll('body>div>nobr'));
        const top = block => block.getBoundingClientRect().top;
        const first = blocks.find(block => block.textContent.trim().length > 3);
        const second = blocks.find(block => top(block) > top(first) + 5 && block.textContent.trim().length > 3);
        const range = document.createRange();
        range.setStart(first, 0);
        range.setEnd(second, second.childNodes.length);
        const selection = window.getSelection();
        selection.removeAllRanges();
        selection.addRange(range);
        return { text: selection.toString(), first: first.textContent.trim(), second: second.textContent.trim() };
      });
      const lines = copied.text.split('\n').map(line => line.trim()).filter(line => line);
      assert.equal(lines[0], copied.first, JSON.stringify(copied));
      assert.equal(lines[lines.length - 1], copied.second, JSON.stringify(copied));
    });
    if (!ran) t.skip(`${name} is not installed`);
  });

  // A ligature glyph draws its first letter and hides the others in the
  // zero-width font; a small capital that shares "a" with the plain a goes
  // into a second web font. Both must still copy and be found as their
  // letters, in the PDF's fonts and in the mapped faces alike.
  test(`${name}: ligature and small-caps words copy and are found as their letters`, async (t) => {
    const pdf = path.join(scratch, 'copy-fixture.pdf');
    if (!fs.existsSync(pdf) && !writeCopyPdf(pdf)) return t.skip('DejaVu Sans is not installed');
    const ran = await withBrowser(name, async page => {
      for (const fonts of ['--pdf-fonts', '--no-pdf-fonts']) {
        const folder = convert(pdf, `copy${fonts}`, [fonts, '--frames=none', '--output-mode=pages']);
        await page.goto('file://' + path.join(folder, 'pg_0001.htm'));
        const faces = await page.evaluate(async () => {
          await document.fonts.ready;
          return Array.from(document.fonts, face => `${face.family} ${face.status}`);
        });
        if (fonts === '--pdf-fonts') {
          assert.ok(faces.length > 0 && faces.every(face => face.endsWith(' loaded')), `${fonts}: ${faces}`);
        }
        // Each line's block selected whole, as a drag over it would (the
        // name-mapped blocks end in a line break), then both lines at once.
        const copied = await page.evaluate(() => {
          const blocks = Array.from(document.querySelectorAll('body>div>nobr'));
          const select = (first, last) => {
            const range = document.createRange();
            range.setStart(first, 0);
            range.setEnd(last, last.childNodes.length);
            const selection = window.getSelection();
            selection.removeAllRanges();
            selection.addRange(range);
            return selection.toString();
          };
          return { each: blocks.map(block => select(block, block).trimEnd()), both: select(blocks[0], blocks.at(-1)) };
        });
        const lines = copyLines.map(line => line.text);
        assert.deepEqual(copied.each, lines, fonts);
        assert.deepEqual(copied.both.split('\n').map(line => line.trim()).filter(line => line), lines,
                         `${fonts}: both lines copy as two lines: ${JSON.stringify(copied.both)}`);
        for (const word of ['efficient', 'flow', 'Small', 'ffi', 'mall']) {
          const found = await page.evaluate(word => {
            window.getSelection().removeAllRanges();
            if (!window.find(word, true, false, true)) return null;
            const selection = window.getSelection();
            const box = selection.getRangeAt(0).getBoundingClientRect();
            return { text: selection.toString(), width: box.width };
          }, word);
          assert.ok(found, `${fonts}: find("${word}") finds nothing`);
          assert.equal(found.text, word, `${fonts}: find("${word}")`);
          assert.ok(found.width > 0, `${fonts}: "${word}" is found where it shows`);
        }
        if (shots) await page.screenshot({ path: path.join(shots, `${name}-copy${fonts}.png`) });
      }
    });
    if (!ran) t.skip(`${name} is not installed`);
  });

  // A line whose text changes font and size (a bold serif word, a
  // superscript) is one line to the browser: find matches across the
  // changes, and the paragraph copies as its two lines, each whole.
  test(`${name}: a phrase across style changes is found and a paragraph copies as its lines`, async (t) => {
    const pdf = path.join(scratch, 'style-fixture.pdf');
    if (!fs.existsSync(pdf) && !writeStylePdf(pdf)) return t.skip('DejaVu fonts are not installed');
    const folder = convert(pdf, 'style', ['--pdf-fonts', '--frames=none', '--output-mode=pages']);
    const ran = await withBrowser(name, async page => {
      await page.goto('file://' + path.join(folder, 'pg_0001.htm'));
      const copied = await page.evaluate(async () => {
        await document.fonts.ready;
        const lines = Array.from(document.querySelectorAll('body>div>nobr')).filter(line => line.textContent.trim());
        const range = document.createRange();
        range.setStart(lines[0], 0);
        range.setEnd(lines.at(-1), lines.at(-1).childNodes.length);
        window.getSelection().removeAllRanges();
        window.getSelection().addRange(range);
        return window.getSelection().toString();
      });
      assert.deepEqual(copied.split('\n').map(line => line.trim()).filter(line => line), styleLines,
                       `the paragraph copies as its lines: ${JSON.stringify(copied)}`);
      for (const phrase of stylePhrases) {
        const found = await page.evaluate(phrase => {
          window.getSelection().removeAllRanges();
          return window.find(phrase, true, false, true) ? window.getSelection().toString() : null;
        }, phrase);
        assert.equal(found, phrase, `find("${phrase}")`);
      }
      if (shots) await page.screenshot({ path: path.join(shots, `${name}-style.png`) });
    });
    if (!ran) t.skip(`${name} is not installed`);
  });

  test(`${name}: pages are standard documents with language, titles and alt text, on narrow and wide screens`, async (t) => {
    const pdf = path.join(corpus, 'libre-office-link.pdf');
    if (!fs.existsSync(pdf)) return t.skip('no corpus');
    const folder = convert(pdf, 'libre-office-link', ['--links', '--title=<b>Links</b> & "more"']);
    const ran = await withBrowser(name, async page => {
      await page.goto('file://' + path.join(folder, 'pg_0001.htm'));
      const facts = await page.evaluate(() => ({
        mode: document.compatMode, lang: document.documentElement.lang, title: document.title,
        alt: document.querySelector('img').alt, bold: document.querySelectorAll('b').length,
      }));
      assert.deepEqual(facts, { mode: 'CSS1Compat', lang: 'en-US', title: '<b>Links</b> & "more" - Page 1',
                                alt: 'Page 1', bold: 0 });
      await page.goto('file://' + path.join(folder, 'pg_bmark.htm'));
      assert.equal(await page.evaluate(() => document.compatMode), 'CSS1Compat', 'the bookmark page');
      // On a narrow screen every button of the bar can be reached and the
      // pages take the width; on a wide one the left pane shows.
      for (const width of [420, 1280]) {
        await setViewport(page, width, 800);
        await page.goto('file://' + path.join(folder, 'index.htm'));
        const bar = () => frameShowing(page, /^pg_nav\.htm$/);
        await eventually('the bar is ready', async () => bar() && await bar().evaluate(() => currentPage === 1));
        await eventually(`every button shows at ${width} px`, async () => bar().evaluate(() => {
          const last = document.querySelector('img[alt="Full Screen View/Normal view"]').getBoundingClientRect();
          return last.right <= window.innerWidth && last.bottom <= window.innerHeight;
        }));
        const modes = await Promise.all(page.frames().map(async frame => `${fileOf(frame)} ${await frame.evaluate(() => document.compatMode)}`));
        assert.deepEqual(modes.filter(mode => !mode.endsWith(' CSS1Compat')), [], 'every frame in standards mode');
        const paneHidden = await bar().evaluate(() => getLeftPaneCols() === '0,*');
        assert.equal(paneHidden, width < 700, `left pane at ${width} px`);
        if (shots) await page.screenshot({ path: path.join(shots, `${name}-${width}.png`) });
      }
      // The left pane's border can be dragged wider, for long bookmark titles.
      const pane = () => frameShowing(page, /^pg_index\.htm$/);
      const before = await pane().evaluate(() => window.innerWidth);
      await page.mouse.move(before + 2, 400);
      await page.mouse.down();
      await page.mouse.move(before + 100, 400, { steps: 10 });
      await page.mouse.up();
      await eventually('the pane is wider', async () => await pane().evaluate(() => window.innerWidth) > before + 50);
    });
    if (!ran) t.skip(`${name} is not installed`);
  });
}

test('the written folder can be served: umask modes on every file and folder', () => {
  const folder = convert(samplePdf, 'served', ['--frames=bookmarks']);
  const wrong = [];
  const walk = dir => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      const mode = fs.statSync(full).mode & 0o777;
      if (mode !== (entry.isDirectory() ? 0o755 : 0o644)) wrong.push(`${full} ${mode.toString(8)}`);
      if (entry.isDirectory()) walk(full);
    }
  };
  walk(folder);
  assert.deepEqual(wrong, []);
});

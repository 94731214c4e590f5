// Opens a reader built by the real document page writers in Debian's
// Chromium, from disk (every file its own origin) and over a loopback HTTP
// server (one origin), and works every control of the navigation bar, the
// page index and the bookmark tree.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const sampleReader = process.env.FOLIVEX_SAMPLE_READER;
const imagesFolder = process.env.FOLIVEX_IMAGES;
const chromiumPath = process.env.FOLIVEX_CHROMIUM || '/usr/bin/chromium';
const pageCount = 4;
const FramesWithPageIndex = 0;
const FramesWithBookmarks = 1;

const outline = [
  'Chapter 1<>,1,0,792,0,0,0,0,1,0',
  '\tSection 1.1<>,2',
  '\tSection 1.2<>,3',
  'Quote "q" \\ </script> & more<>,4',
].join('\n') + '\n';
const quoteTitle = 'Quote "q" \\ </script> & more';

// A stand-in for the page writer's page: its zoom follower reads the bar
// directly where it can and otherwise asks for the zoom and listens.
function pageFile(number) {
  return `\ufeff<html>
<head>
<title>pg_000${number}</title>
</head>
<body>
<div id="page">Page ${number}</div>
<script>
// Printing is recorded instead of done, whichever way the bar asks for it.
window.print = function () { window.folivexPrinted = (window.folivexPrinted || 0) + 1; };
var nativeExecCommand = document.execCommand.bind(document);
document.execCommand = function (command) {
	if (String(command).toLowerCase() != "print") return nativeExecCommand.apply(null, arguments);
	window.print();
	return true;
};
</script>
<script language="javascript">
var currentZoom;
try { currentZoom = parent.ltop.currentZoom; } catch (folivexError) {}
if(currentZoom != undefined)
document.body.style.zoom=currentZoom/100;
window.addEventListener("message", function (event) {
	var data = event.data;
	var bar = null;
	try { bar = parent.ltop; } catch (folivexError) {}
	if (!bar || event.source !== bar || data === null || typeof data != "object") return;
	if (data.folivex === "zoom" && typeof data.value == "number" && data.value >= 50 && data.value <= 200)
		document.body.style.zoom = data.value / 100;
	else if (data.folivex === "print")
		window.print();
}, false);
try { parent.ltop.postMessage({folivex: "zoomQuery"}, "*"); } catch (folivexError) {}
</script>
</body>
</html>`;
}

const scratch = [];
function scratchFolder(prefix) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  scratch.push(folder);
  return folder;
}

function makeReader(frameStructure) {
  const folder = scratchFolder('folivex-reader-');
  const outlineFile = path.join(folder, 'outlines.txt');
  fs.writeFileSync(outlineFile, outline);
  execFileSync(sampleReader, [folder, String(pageCount), String(frameStructure), outlineFile]);
  fs.cpSync(imagesFolder, path.join(folder, 'images'), { recursive: true });
  for (let n = 1; n <= pageCount; n++) fs.writeFileSync(path.join(folder, `pg_000${n}.htm`), pageFile(n));
  return folder;
}

let context;
const servers = [];

function startServer(folder) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
                        { stdio: ['ignore', 'pipe', 'pipe'] });
    servers.push(child);
    let output = '';
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const match = /port (\d+)/.exec(output);
      if (match) resolve(`http://127.0.0.1:${match[1]}/`);
    });
    child.on('exit', (code) => reject(new Error(`http.server ended (${code}): ${output}`)));
  });
}

before(async () => {
  context = await chromium.launchPersistentContext(scratchFolder('folivex-chromium-'), {
    executablePath: chromiumPath,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run'],
  });
});

after(async () => {
  if (context) await context.close();
  for (const child of servers) child.kill();
  for (const folder of scratch) fs.rmSync(folder, { recursive: true, force: true });
});

async function eventually(what, check, timeout = 10000) {
  const deadline = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      last = await check();
      if (last) return last;
    } catch (error) {
      last = error.message;
    }
    if (Date.now() > deadline) assert.fail(`${what} (last: ${JSON.stringify(last)})`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

class Reader {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(error.message));
  }
  frame(name) { return this.page.frame({ name }); }
  get bar() { return this.frame('ltop'); }
  get leftPane() { return this.frame('lbottom'); }
  get contents() { return this.frame('contents'); }
  async barValue(expression) { return this.bar.evaluate(expression); }
  async expectPage(number) {
    const file = `pg_000${number}.htm`;
    await eventually(`contents shows ${file}`, () => this.contents.url().endsWith(file));
    await eventually(`contents has loaded ${file}`,
                     async () => (await this.contents.evaluate(() => document.title)) === `pg_000${number}`);
    await eventually(`bar is at page ${number}`, async () => (await this.barValue('currentPage')) === number);
    assert.equal(await this.bar.inputValue('select[name=pageList]'), String(number));
  }
  async buttonPicture(name) {
    return this.bar.evaluate((n) => document.images[n].src.replace(/^.*\//, ''), name);
  }
  async click(frame, selector) { await frame.click(selector); }
  async contentsZoom() {
    return this.contents.evaluate(() => parseFloat(document.body.style.zoom || '1'));
  }
  async expectZoom(percent) {
    await eventually(`bar zoom ${percent}`, async () => (await this.barValue('currentZoom')) === percent);
    assert.equal(await this.bar.inputValue('select[name=zoomSelected]'), String(percent));
    await eventually(`contents zoom ${percent}`, async () => Math.abs((await this.contentsZoom()) - percent / 100) < 1e-9);
  }
  async leftPaneCols() {
    return this.page.mainFrame().evaluate(() => document.getElementsByName('leftpane')[0].cols);
  }
  async indexPictures() {
    return this.leftPane.evaluate(() => Array.from(document.images, (image) => image.src.replace(/^.*\//, '')));
  }
  async expectIndexMarks(current) {
    const expected = Array.from({ length: pageCount }, (_, i) => (i + 1 === current ? 'pg_page2.gif' : 'pg_page.gif'));
    await eventually(`page index marks page ${current}`,
                     async () => JSON.stringify(await this.indexPictures()) === JSON.stringify(expected));
  }
}

async function openReader(url) {
  const reader = new Reader(await context.newPage());
  await reader.page.goto(url);
  await eventually('the three frames exist', () => reader.bar && reader.leftPane && reader.contents);
  await eventually('the bar has started', async () => (await reader.barValue('typeof gotopage')) === 'function');
  return reader;
}

async function pageButtons(reader) {
  await reader.expectPage(1);
  assert.equal(await reader.buttonPicture('FirstPageButton'), 'pg_first2.gif');
  assert.equal(await reader.buttonPicture('BackPageButton'), 'pg_back2.gif');
  assert.equal(await reader.buttonPicture('EndPageButton'), 'pg_end.gif');
  const options = await reader.bar.$$eval('select[name=pageList] option', (list) => list.map((o) => `${o.value}:${o.text}`));
  assert.deepEqual(options, ['1:page 1 of 4', '2:page 2 of 4', '3:page 3 of 4', '4:page 4 of 4']);
  await reader.expectIndexMarks(1);

  await reader.click(reader.bar, 'img[name=NextPageButton]');
  await reader.expectPage(2);
  assert.equal(await reader.buttonPicture('FirstPageButton'), 'pg_first.gif');
  await reader.expectIndexMarks(2);

  await reader.click(reader.bar, 'img[name=EndPageButton]');
  await reader.expectPage(4);
  assert.equal(await reader.buttonPicture('NextPageButton'), 'pg_next2.gif');
  assert.equal(await reader.buttonPicture('EndPageButton'), 'pg_end2.gif');
  await reader.click(reader.bar, 'img[name=NextPageButton]');  // leads nowhere from the last page

  await reader.click(reader.bar, 'img[name=BackPageButton]');
  await reader.expectPage(3);
  await reader.click(reader.bar, 'img[name=FirstPageButton]');
  await reader.expectPage(1);

  await reader.bar.selectOption('select[name=pageList]', '3');
  await reader.expectPage(3);
  await reader.expectIndexMarks(3);

  await reader.click(reader.leftPane, 'text=Page 2');
  await reader.expectPage(2);
  await reader.expectIndexMarks(2);
}

async function history(reader) {
  await reader.click(reader.bar, 'img[name=NextPageButton]');
  await reader.expectPage(3);
  await reader.click(reader.bar, 'img[alt="go to previous view"]');
  await eventually('history goes back to page 2', () => reader.contents.url().endsWith('pg_0002.htm'));
  await reader.click(reader.bar, 'img[alt="go to last view"]');
  await eventually('history goes forward to page 3', () => reader.contents.url().endsWith('pg_0003.htm'));
  await reader.bar.evaluate(() => gotopage(3));
}

async function zoom(reader) {
  await reader.click(reader.bar, 'img[alt="Zoom In"]');
  await reader.expectZoom(110);
  await reader.click(reader.bar, 'img[alt="Zoom Out"]');
  await reader.click(reader.bar, 'img[alt="Zoom Out"]');
  await reader.expectZoom(90);
  await reader.click(reader.bar, 'img[name=BackPageButton]');
  await reader.expectPage(2);
  await reader.expectZoom(90);  // a page that loads follows the bar's zoom
  await reader.bar.selectOption('select[name=zoomSelected]', '200');
  await reader.expectZoom(200);
  await reader.click(reader.bar, 'img[alt="Zoom In"]');
  await reader.expectZoom(200);
  await reader.bar.selectOption('select[name=zoomSelected]', '50');
  await reader.click(reader.bar, 'img[alt="Zoom Out"]');
  await reader.expectZoom(50);
  await reader.bar.selectOption('select[name=zoomSelected]', '100');
  await reader.expectZoom(100);
}

async function leftPaneSwitch(reader) {
  await reader.click(reader.bar, 'img[name=LeftPaneButton]');
  await eventually('left pane hidden', async () => (await reader.leftPaneCols()) === '0,*');
  assert.equal(await reader.buttonPicture('LeftPaneButton'), 'pg_lpane2.gif');
  await reader.click(reader.bar, 'img[name=LeftPaneButton]');
  await eventually('left pane shown', async () => (await reader.leftPaneCols()) === '150,*');
  assert.equal(await reader.buttonPicture('LeftPaneButton'), 'pg_lpane1.gif');
  // The index button opens a hidden pane even while it holds the index.
  await reader.click(reader.bar, 'img[name=LeftPaneButton]');
  await eventually('left pane hidden again', async () => (await reader.leftPaneCols()) === '0,*');
  await reader.click(reader.bar, 'img[alt="show page index"]');
  await eventually('index button shows the pane', async () => (await reader.leftPaneCols()) === '150,*');
  assert.equal(await reader.buttonPicture('LeftPaneButton'), 'pg_lpane1.gif');
}

async function treeEntryVisible(reader, text) {
  return reader.leftPane.evaluate((wanted) => {
    const link = Array.from(document.links).find((a) => a.textContent === wanted);
    return link ? link.getClientRects().length > 0 : null;
  }, text);
}

async function bookmarks(reader) {
  await reader.click(reader.bar, 'img[alt="show page bookmarks"]');
  await eventually('left pane shows the tree', () => reader.leftPane.url().endsWith('pg_bmark.htm'));
  assert.equal(await reader.barValue('IsPageIndexLoaded'), 0);
  await eventually('tree is drawn', async () => (await treeEntryVisible(reader, 'Chapter 1')) === true);
  assert.equal(await treeEntryVisible(reader, quoteTitle), true);
  assert.equal(await treeEntryVisible(reader, 'Section 1.1'), false, 'folders start closed');

  const node = 'img[name=nodeIcon1]';
  const nodePicture = () => reader.leftPane.$eval(node, (image) => image.src.replace(/^.*\//, ''));
  assert.equal(await nodePicture(), 'pg_bpnode.gif');
  await reader.click(reader.leftPane, node);
  assert.equal(await treeEntryVisible(reader, 'Section 1.1'), true, 'folder unfolds');
  assert.equal(await nodePicture(), 'pg_bmnode.gif');

  await reader.leftPane.click('a:text-is("Section 1.2")');
  await reader.expectPage(3);
  await reader.leftPane.click(`a:text-is(${JSON.stringify(quoteTitle)})`);
  await reader.expectPage(4);
  await reader.leftPane.click('a:text-is("Chapter 1")');
  await reader.expectPage(1);

  await reader.click(reader.leftPane, node);
  assert.equal(await treeEntryVisible(reader, 'Section 1.1'), false, 'folder folds');
  assert.equal(await nodePicture(), 'pg_bpnode.gif');

  await reader.click(reader.bar, 'img[name=NextPageButton]');
  await reader.expectPage(2);
  await reader.click(reader.bar, 'img[alt="show page index"]');
  await eventually('left pane shows the index', () => reader.leftPane.url().endsWith('pg_index.htm'));
  assert.equal(await reader.barValue('IsPageIndexLoaded'), 1);
  await reader.expectIndexMarks(2);
}

async function printAndFullScreen(reader) {
  await reader.click(reader.bar, 'img[alt="Print"]');
  await eventually('contents prints itself', async () => (await reader.contents.evaluate(() => window.folivexPrinted)) === 1);
  await reader.click(reader.bar, 'img[alt="Full Screen View/Normal view"]');
  await eventually('full screen on', async () => (await reader.barValue('mode')) === 1 &&
      (await reader.page.mainFrame().evaluate(() => document.fullscreenElement !== null)));
  await reader.click(reader.bar, 'img[alt="Full Screen View/Normal view"]');
  await eventually('full screen off', async () => (await reader.barValue('mode')) === 0 &&
      (await reader.page.mainFrame().evaluate(() => document.fullscreenElement === null)));
}

// Whether the bar can reach the frame set directly (one origin) or must
// post messages (pages opened from disk).
async function barReachesFrameSet(reader) {
  return reader.bar.evaluate(() => {
    try {
      return parent.document !== null;
    } catch (error) {
      return false;
    }
  });
}

async function workTheReader(url) {
  const reader = await openReader(url);
  assert.equal(await barReachesFrameSet(reader), url.startsWith('http:'));
  assert.equal(await reader.page.title(), 'Sample "reader" </title>');
  await pageButtons(reader);
  await history(reader);
  await zoom(reader);
  await leftPaneSwitch(reader);
  await bookmarks(reader);
  await printAndFullScreen(reader);
  assert.deepEqual(reader.errors, []);
  await reader.page.close();
}

async function bookmarksFirst(url) {
  const reader = await openReader(url);
  await eventually('tree is in the left pane', () => reader.leftPane.url().endsWith('pg_bmark.htm'));
  assert.equal(await reader.barValue('IsPageIndexLoaded'), 0);
  await reader.expectPage(1);
  await reader.click(reader.bar, 'img[alt="show page index"]');
  await eventually('index replaces the tree', () => reader.leftPane.url().endsWith('pg_index.htm'));
  await reader.expectIndexMarks(1);
  assert.deepEqual(reader.errors, []);
  await reader.page.close();
}

test('reader opened from disk', async () => {
  const folder = makeReader(FramesWithPageIndex);
  await workTheReader(`file://${folder}/index.htm`);
});

test('reader served over HTTP', async () => {
  const folder = makeReader(FramesWithPageIndex);
  await workTheReader(`${await startServer(folder)}index.htm`);
});

test('reader that starts with the bookmarks, from disk and over HTTP', async () => {
  const folder = makeReader(FramesWithBookmarks);
  await bookmarksFirst(`file://${folder}/index.htm`);
  await bookmarksFirst(`${await startServer(folder)}index.htm`);
});

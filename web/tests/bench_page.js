// Figures of the browser edition (a benchmark, not a test): page weight, the
// time from opening the page to its first conversion, the 8 MB match in the
// page as a ratio to the native program timed in the same run, and the
// worker's peak memory on the 80 MB match, and the page's thread while it
// converts the 8 MB and 80 MB matches to text with play, shows and scrolls the
// output (the longest task, and when the progress first moved), and the
// Boards view on both matches: the time until it has jumped to the last board
// beside the converter's time for the same file, the longest task, the
// elements in its list and its worker's memory.
//   node bench_page.js BOARDLARK BENCH_FOLDER SMALL_LIN PAGE_HTML...
// With BENCH_WEB_BOARDS=N only the Boards view on the 80 MB match is measured,
// N times, each beside a conversion of the same file to PBN in the page.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawnSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { measureLongOutput } = require('./long_output.js');

const [native, benchFolder, smallLin, ...pages] = process.argv.slice(2).map((arg) => path.resolve(arg));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'boardlark-bench-'));
const runs = 5;

function bestOf(count, run) {
  let best = Infinity;
  for (let i = 0; i < count; i++) best = Math.min(best, run());
  return best;
}

function nativeSeconds(input) {
  return bestOf(runs, () => {
    const start = process.hrtime.bigint();
    const run = spawnSync(native, ['convert', '-q', '--to', 'pbn', '-o', path.join(work, 'out.pbn'), input]);
    if (run.status !== 0) throw new Error(run.stderr.toString());
    return Number(process.hrtime.bigint() - start) / 1e9;
  });
}

// A file put into the page through its file input, then converted by the
// script interface; the page's own clock times the conversion alone.
async function pageSeconds(page, input, count) {
  await (await page.$('#input-files')).uploadFile(input);
  return page.evaluate(async (times) => {
    const bytes = new Uint8Array(await document.getElementById('input-files').files[0].arrayBuffer());
    let best = Infinity;
    let memory = 0;
    for (let i = 0; i < times; i++) {
      const start = performance.now();
      const result = await window.Boardlark.convert(bytes, { kind: 'pbn', name: 'bench.lin' });
      best = Math.min(best, (performance.now() - start) / 1000);
      if (!result.ok) throw new Error(result.error);
      memory = result.workerMemory;
    }
    return { seconds: best, memory };
  }, count);
}

// The Boards view of a match opened straight from the file input: the time
// until it has read the boards and drawn the last one, jumped to by "Go to"
// while it read; the longest task on the page's thread while it opens, jumps
// and is scrolled; the memory of the view's worker (the module's and the
// script's heap) against the input's size.
async function boardsViewFigures(page, match, lastLabel) {
  await (await page.$('#input-files')).uploadFile(match);
  const seen = await page.evaluate(async (label) => {
    const tasks = [];
    new PerformanceObserver((list) => { for (const entry of list.getEntries()) tasks.push(Math.round(entry.duration)); })
      .observe({ type: 'longtask' });
    const until = (condition) => new Promise((resolve) => {
      const look = () => (condition() ? resolve() : setTimeout(look, 20));
      look();
    });
    const started = performance.now();
    document.getElementById('view-boards').click();
    const goto = document.getElementById('boards-goto');
    goto.value = label;
    goto.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
    await until(() => document.activeElement.matches('section.board'));
    const seconds = (performance.now() - started) / 1000;
    const reached = document.activeElement.dataset.label;
    const box = document.getElementById('boards-list');
    for (let i = 0; i < 40; i++) {
      box.scrollTop -= box.clientHeight / 2;
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    }
    return { seconds, reached, tasks, elements: document.querySelectorAll('#boards-list *').length };
  }, lastLabel);
  let memory = 0;
  for (const worker of page.workers()) {
    const kept = await worker.evaluate(async () => (typeof keptBoards !== 'undefined' && keptBoards !== null
      ? (await coreReady).memoryBytes() : 0));
    if (kept > 0) memory = kept + (await worker.client.send('Runtime.getHeapUsage')).usedSize;
  }
  await page.click('#view-boards');
  return Object.assign(seen, { memory });
}

// The Boards view on the 80 MB match, runs times, each after a conversion of
// the same file to PBN in a fresh page.
async function boardsViewRuns(browser, pageFile, benchFolder, count) {
  const match80 = path.join(benchFolder, 'match-80M.lin');
  for (let i = 0; i < count; i++) {
    const page = await browser.newPage();
    await page.goto(`file://${pageFile}`);
    await page.evaluate(() => window.Boardlark.ready);
    const converter = await pageSeconds(page, match80, 1);
    await page.goto(`file://${pageFile}`);
    await page.evaluate(() => window.Boardlark.ready);
    const view = await boardsViewFigures(page, match80, '100000');
    console.log(`  run ${i + 1}: converter (pbn) ${converter.seconds.toFixed(1)} s; Boards view at board ${view.reached} ` +
      `(asked for 100000) after ${view.seconds.toFixed(1)} s (the converter ${(view.seconds >= converter.seconds ? '+' : '')}${(view.seconds - converter.seconds).toFixed(1)} s), ` +
      `longest task ${Math.max(0, ...view.tasks)} ms (${view.tasks.length} over 50 ms), ${view.elements} elements, ` +
      `view's worker ${(view.memory / 1048576).toFixed(0)} MB for ${(fs.statSync(match80).size / 1048576).toFixed(0)} MB of input`);
    await page.close();
  }
}

async function main() {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: path.join(work, 'profile'),
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const smallText = fs.readFileSync(smallLin, 'latin1');
  try {
    if (process.env.BENCH_WEB_BOARDS) {
      console.log(`${path.basename(pages[0])}, Boards view on the 80 MB match:`);
      await boardsViewRuns(browser, pages[0], benchFolder, Number(process.env.BENCH_WEB_BOARDS));
      return;
    }
    for (const pageFile of pages) {
      const html = fs.readFileSync(pageFile);
      console.log(`${path.basename(pageFile)}: ${html.length} bytes, ${zlib.gzipSync(html, { level: 9 }).length} gzip`);
      const page = await browser.newPage();
      const firstTimes = [];
      for (let i = 0; i < runs; i++) {
        await page.goto(`file://${pageFile}`);
        firstTimes.push(await page.evaluate(async (text) => {
          await window.Boardlark.convert(text, { kind: 'pbn' });
          return performance.now();
        }, smallText));
      }
      console.log(`  open to first conversion: ${Math.min(...firstTimes).toFixed(0)} ms (best of ${runs})`);
      const match8 = path.join(benchFolder, 'match-8M.lin');
      const inPage = await pageSeconds(page, match8, runs);
      const nativeTime = nativeSeconds(match8);
      console.log(`  8 MB match to pbn: page ${inPage.seconds.toFixed(3)} s, native ${nativeTime.toFixed(3)} s, ` +
        `ratio ${(inPage.seconds / nativeTime).toFixed(2)}`);
      await page.goto(`file://${pageFile}`);
      const match80 = path.join(benchFolder, 'match-80M.lin');
      const big = await pageSeconds(page, match80, 1);
      console.log(`  80 MB match (${fs.statSync(match80).size} bytes): page ${big.seconds.toFixed(2)} s, ` +
        `worker's peak memory ${(big.memory / 1048576).toFixed(0)} MB`);
      for (const match of [match8, match80]) {
        await page.goto(`file://${pageFile}`);
        await page.evaluate(() => window.Boardlark.ready);
        const run = await measureLongOutput(page, match, { kind: 'text', play: true, timeout: 600000 });
        const heap = (await page.metrics()).JSHeapUsedSize;
        console.log(`  ${path.basename(match)} to text with play in the page: ${run.seconds.toFixed(1)} s, longest task ` +
          `${run.longest} ms (${run.longTasks.length} over 50 ms), first progress after ${Math.round(run.firstProgress)} ms, ` +
          `page's script heap ${(heap / 1048576).toFixed(0)} MB`);
      }
      for (const [match, lastLabel] of [[match8, '10000'], [match80, '100000']]) {
        await page.goto(`file://${pageFile}`);
        await page.evaluate(() => window.Boardlark.ready);
        const view = await boardsViewFigures(page, match, lastLabel);
        console.log(`  ${path.basename(match)} in the Boards view: board ${view.reached} (asked for ${lastLabel}) after ` +
          `${view.seconds.toFixed(1)} s, longest task ${Math.max(0, ...view.tasks)} ms (${view.tasks.length} over 50 ms), ` +
          `${view.elements} elements in the list, view's worker ${(view.memory / 1048576).toFixed(0)} MB for ` +
          `${(fs.statSync(match).size / 1048576).toFixed(0)} MB of input`);
      }
      await page.close();
    }
  } finally {
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

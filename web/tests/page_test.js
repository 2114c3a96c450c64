// The page in a real browser: Debian's chromium, headless, opens the built
// page from file:// and is driven as a person would drive it. Outputs are
// compared with the native program's. No request may leave the page.
//   node page_test.js BOARDLARK PAGE_HTML CORPUS_FOLDER SCREENSHOT_PNG [PAGE_WITH_SOLVER_HTML]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const [native, pageFile, corpus, screenshot, solverPageFile] = process.argv.slice(2).map((p) => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'boardlark-page-'));
const downloads = path.join(work, 'downloads');
fs.mkdirSync(downloads);
const failures = [];

const started = Date.now();
function check(condition, what, detail) {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what} [${((Date.now() - started) / 1000).toFixed(1)} s]` +
    (condition || detail === undefined ? '' : `: ${detail}`));
  if (!condition) failures.push(what);
}

function nativeRun(args) {
  const run = spawnSync(native, args, { maxBuffer: 1 << 28 });
  if (run.error) throw run.error;
  return run;
}

function nativeConvert(input, args) {
  const output = path.join(work, 'native-output');
  fs.rmSync(output, { force: true });
  nativeRun(['convert', '-q', ...args, '-o', output, input]);
  return fs.readFileSync(output);
}

function displayText(bytes) {
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch (notUtf8) {
    return new TextDecoder('windows-1252').decode(bytes);
  }
}

async function waitForDownload(name) {
  const file = path.join(downloads, name);
  for (let i = 0; i < 200 && !fs.existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
  return fs.existsSync(file) ? fs.readFileSync(file) : null;
}

async function waitUntilIdle(page) {
  await page.waitForFunction(() => !document.getElementById('convert').disabled &&
    document.getElementById('cancel').disabled &&
    !document.getElementById('status').textContent.startsWith('Working on'), { timeout: 60000, polling: 50 });
}

// Clicks the button and waits until the run it started has ended. The page
// reads the chosen files before it turns busy, so idle buttons alone do not
// tell that the run has begun: every run writes its status line at its start.
async function clickAndWaitForRun(page, selector) {
  await page.evaluate(() => {
    window.statusWritten = false;
    new MutationObserver(() => { window.statusWritten = true; })
      .observe(document.getElementById('status'), { childList: true, characterData: true, subtree: true });
  });
  await page.click(selector);
  await page.waitForFunction(() => window.statusWritten, { timeout: 60000, polling: 20 });
  await waitUntilIdle(page);
}

const outputText = (page) => page.$eval('#output', (element) => element.textContent);
const statusText = (page) => page.$eval('#status', (element) => element.textContent);

// The page with the solver: "Double dummy" goes with the text kind, and its
// tags and grid are the program's --dd bytes.
async function checkSolverPage(browser) {
  const page = await browser.newPage();
  await page.goto(`file://${solverPageFile}`);
  await page.evaluate(() => window.Boardlark.ready);
  const deal = path.join(corpus, 'real', 'ab_one_board.lin');
  await (await page.$('#input-files')).uploadFile(deal);
  await page.select('#kind', 'text');
  check(await page.$eval('#dd-option', (element) => !element.hidden), 'solver page: the text kind offers Double dummy');
  await page.click('#dd');
  await clickAndWaitForRun(page, '#convert');
  check(await outputText(page) === displayText(nativeConvert(deal, ['--to', 'text', '--dd'])),
    'solver page: the text with its analysis is the program\'s');
  await page.close();
}

async function main() {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(work, 'profile'),
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

    // Every request the page or its worker makes; only the page itself, its
    // blobs and data may be asked for.
    const requests = [];
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      requests.push(request.url());
      request.continue();
    });
    browser.on('targetcreated', async (target) => {
      if (target.type() === 'worker' || target.type() === 'service_worker') requests.push(`worker:${target.url()}`);
    });
    await page.evaluateOnNewDocument(() => {
      window.policyViolations = [];
      document.addEventListener('securitypolicyviolation', (event) => {
        window.policyViolations.push(`${event.violatedDirective} ${event.blockedURI}`);
      });
    });
    const pageUrl = `file://${pageFile}`;
    await page.goto(pageUrl);
    await page.evaluate(() => window.Boardlark.ready);
    check(await statusText(page) === 'Ready.', 'the page is ready');

    // A file chosen, a kind and a seat picked, converted; the box and the download.
    const match = path.join(corpus, 'real', 'ab_84_boards.lin');
    await (await page.$('#input-files')).uploadFile(match);
    await page.select('#kind', 'pbn');
    await page.select('#rotate', 'west');
    await clickAndWaitForRun(page, '#convert');
    const expectedPbn = nativeConvert(match, ['--to', 'pbn', '--rotate', 'west']);
    check(await outputText(page) === displayText(expectedPbn), 'chosen file: the output box holds the program\'s PBN');
    check(await statusText(page) === 'ab_84_boards.lin -> ab_84_boards.pbn (84 boards)', 'chosen file: the summary line');
    await page.click('#download');
    const downloaded = await waitForDownload('ab_84_boards.pbn');
    check(downloaded !== null && Buffer.compare(downloaded, expectedPbn) === 0, 'chosen file: the download is the program\'s file');
    await page.screenshot({ path: screenshot });

    // The options a kind shows.
    await page.select('#kind', 'fullhand');
    const shown = await page.evaluate(() => ['play-option', 'courier-option', 'dd-option', 'notes-option']
      .map((id) => !document.getElementById(id).hidden));
    check(shown[0] && shown[1] && !shown[2] && !shown[3], 'a forum kind shows Include Play and the Courier tag');

    // Notes ticked on a kind that keeps them: the program's --notes output.
    await page.select('#kind', 'pbn');
    await page.click('#notes');
    await clickAndWaitForRun(page, '#convert');
    const expectedNotes = nativeConvert(match, ['--to', 'pbn', '--rotate', 'west', '--notes']);
    check(Buffer.compare(expectedNotes, expectedPbn) !== 0 && await outputText(page) === displayText(expectedNotes),
      'Notes ticked: the output box holds the program\'s PBN with notes');
    await page.click('#notes');

    // Several files: one output each, and all of them in a zip.
    const second = path.join(corpus, 'real', 'bs_claim_midtrick.lin');
    await (await page.$('#input-files')).uploadFile(match, second);
    await page.select('#kind', 'text');
    await page.select('#rotate', 'south');
    await page.click('#play');
    await clickAndWaitForRun(page, '#convert');
    await page.click('#download-all');
    const zip = await waitForDownload('boardlark.zip');
    const zipFile = path.join(work, 'all.zip');
    fs.writeFileSync(zipFile, zip || '');
    const listing = spawnSync('python3', ['-c', `import sys, zipfile
z = zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None
for n in z.namelist(): sys.stdout.buffer.write(n.encode() + b"\\n" + z.read(n) + b"\\n--\\n")`, zipFile]);
    const expectedZip = ['ab_84_boards.txt', 'bs_claim_midtrick.txt'].map((name, i) => Buffer.concat([
      Buffer.from(name + '\n'), nativeConvert([match, second][i], ['--to', 'text', '--play']), Buffer.from('\n--\n')]));
    check(listing.status === 0 && Buffer.compare(listing.stdout, Buffer.concat(expectedZip)) === 0,
      'two files: the zip holds both outputs, as the program writes them');

    // A pasted link converts as the command line converts it.
    const lin = fs.readFileSync(path.join(corpus, 'real', 'bb_single.lin'), 'latin1').trim();
    const link = `https://www.bridgebase.com/tools/handviewer.html?lin=${encodeURIComponent(lin)}`;
    await (await page.$('#input-files')).uploadFile();
    await page.evaluate(() => { document.getElementById('input-files').value = ''; });
    await page.$eval('#paste', (element, text) => { element.value = text; element.dispatchEvent(new Event('input')); }, link);
    await page.select('#kind', 'pbn');
    await clickAndWaitForRun(page, '#convert');
    const linkRun = nativeRun(['convert', '-q', '--to', 'pbn', '-o', '-', link]);
    check(linkRun.status === 0 && await outputText(page) === displayText(linkRun.stdout), 'pasted link: the program\'s PBN');

    // A long run cancelled: the page answers at once and converts again after.
    const long = path.join(work, 'long.lin');
    fs.writeFileSync(long, Buffer.concat(Array(400).fill(fs.readFileSync(match))));
    await page.$eval('#paste', (element) => { element.value = ''; });
    await (await page.$('#input-files')).uploadFile(long);
    await page.click('#convert');
    await page.waitForFunction(() => document.getElementById('progress').value > 0, { timeout: 60000, polling: 20 });
    await page.click('#cancel');
    await waitUntilIdle(page);
    const cancelStatus = await statusText(page);
    check(cancelStatus === 'boardlark: long.lin: Cancelled', 'a long run cancelled', cancelStatus);
    const afterCancel = await page.evaluate(async (bytes) => {
      const result = await window.Boardlark.convert(new Uint8Array(bytes), { kind: 'pbn', name: 'again.lin' });
      return { ok: result.ok, output: Array.from(result.output) };
    }, Array.from(fs.readFileSync(match)));
    check(afterCancel.ok && Buffer.compare(Buffer.from(afterCancel.output), nativeConvert(match, ['--to', 'pbn'])) === 0,
      'after Cancel the script interface converts again');

    // A run that fails part-way: the command line's message, and what was written before it.
    const failing = path.join(corpus, 'real', 'zb_teaching_problems.lin');
    await (await page.$('#input-files')).uploadFile(failing);
    await clickAndWaitForRun(page, '#convert');
    const failed = nativeRun(['convert', '-q', '--to', 'pbn', '-o', path.join(work, 'failed.pbn'), failing]);
    const failedStatus = await statusText(page);
    check(failedStatus === failed.stderr.toString().trim().replace(failing, 'zb_teaching_problems.lin') &&
      await outputText(page) === displayText(fs.readFileSync(path.join(work, 'failed.pbn'))),
      'a failing file: the program\'s message and partial output', failedStatus);

    // Verify.
    const faulty = path.join(corpus, 'real', 'ab_empty_deals.lin');
    await (await page.$('#input-files')).uploadFile(faulty);
    await clickAndWaitForRun(page, '#verify');
    const report = nativeRun(['verify', faulty]).stdout;
    check(await outputText(page) === displayText(report), 'verify: the program\'s report');

    // A phone's width: nothing runs off the side. The system's dark mode is followed.
    await page.setViewport({ width: 360, height: 740 });
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth);
    check(overflow <= 360, 'a phone\'s width fits', `${overflow} px wide`);
    const background = () => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    const light = await background();
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    check(await background() !== light, 'dark mode follows the system');

    const violations = await page.evaluate(() => window.policyViolations);
    check(violations.length === 0, `no content-security violation (${violations.join('; ')})`);
    const outside = requests.filter((url) => url !== pageUrl && !url.startsWith('blob:') && !url.startsWith('data:') &&
      !url.startsWith('worker:blob:'));
    check(outside.length === 0, `no request beyond the page itself (${outside.join(' ')})`);
    if (solverPageFile) await checkSolverPage(browser, corpus);
  } finally {
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(failures.length === 0 ? 'page test passed' : `${failures.length} page checks failed`);
  process.exit(failures.length === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

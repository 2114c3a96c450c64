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
const { dealCounts } = require('./deal_counts.js');
const { measureLongOutput, waitUntilIdle: waitUntilPageIdle } = require('./long_output.js');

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

// Idle: no run under way and the box filled.
const waitUntilIdle = (page) => waitUntilPageIdle(page, 60000);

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
const captionText = (page) => page.$eval('#output-caption', (element) => element.textContent);
const statusIsError = (page) => page.$eval('#status', (element) => element.classList.contains('error'));
// The lines of the list of files, and for each whether it offers Show and Download.
const listedFiles = (page) => page.$$eval('#result-list li', (items) => items.map((item) => ({
  line: item.querySelector('span').textContent,
  buttons: Array.from(item.querySelectorAll('button')).map((button) => button.textContent).join(' '),
})));
const listShown = (page) => page.$eval('#result-list', (element) => !element.hidden);

// The program's summary lines (what it prints for each input) for inputs
// copied under their own names into a folder of their own.
function nativeSummaries(inputs, args) {
  const folder = fs.mkdtempSync(path.join(work, 'several-'));
  for (const input of inputs) fs.copyFileSync(input, path.join(folder, path.basename(input)));
  const run = spawnSync(native, [...args, ...inputs.map((input) => path.basename(input))], { cwd: folder });
  return { status: run.status, lines: run.stderr.toString('latin1').trim().split('\n'), stdout: run.stdout };
}

// A large output never holds the page's thread: no task over 100 ms while
// it converts, shows the output and scrolls through it, and while a person
// types after it. The box shows the first part and says how much more there
// is; the download is the whole output. Progress moves at once.
async function checkLongOutput(page, long) {
  const { longest, firstProgress, timeline } = await measureLongOutput(page, long, { kind: 'text', play: true });
  const expected = nativeConvert(long, ['--to', 'text', '--play']);
  console.log(`     ${(fs.statSync(long).size / 1048576).toFixed(1)} MB match to text with play ` +
    `(${(expected.length / 1048576).toFixed(1)} MB): longest task ${longest} ms, first progress after ${Math.round(firstProgress)} ms`);
  check(longest < 100, 'a large output: no task over 100 ms on the page\'s thread', timeline);
  if (longest > 0) console.log(`     long tasks: ${timeline}`);
  check(firstProgress !== null && firstProgress < 500, 'a large output: progress moves within half a second', firstProgress);
  // The preview: whole lines of the first megabyte, then what more there is.
  const shown = expected.subarray(0, expected.subarray(0, 1 << 20).lastIndexOf(10) + 1);
  const rest = `… ${((expected.length - shown.length) / 1048576).toFixed(1)} MB more: Download and Copy give the whole output`;
  check(await outputText(page) === displayText(shown) + rest, 'a large output: the box shows its first part and how much more');
  await page.click('#download');
  const downloaded = await waitForDownload('long.txt');
  check(downloaded !== null && Buffer.compare(downloaded, expected) === 0, 'a large output: the download is the program\'s whole file');
  // Copy: the clipboard is stood in for, as a headless page may not write the system's.
  await page.evaluate(() => {
    Object.defineProperty(navigator, 'clipboard', { value: { writeText: async (text) => { window.copiedText = text; } } });
  });
  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Output copied to the clipboard.',
    { timeout: 60000, polling: 50 });
  check(await page.evaluate(() => window.copiedText) === displayText(expected), 'a large output: Copy gives the whole output');
}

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
  // The Boards view draws the program's table and par under the board.
  await page.click('#view-boards');
  await page.waitForSelector('#boards section.board .dd', { timeout: 60000 });
  const analysis = JSON.parse(nativeConvert(deal, ['--to', 'json', '--dd']).toString()).boards[0].doubleDummy;
  const rows = ['N', 'S', 'E', 'W'].map((seat) => [{ N: 'North', S: 'South', E: 'East', W: 'West' }[seat],
    ...['NT', 'S', 'H', 'D', 'C'].map((strain) => analysis.tricks[seat][strain])].join('\t'));
  const table = await page.$eval('#boards section.board .dd', (element) => element.innerText);
  check(table === `Double dummy tricks\n\tNT\t\u2660\t\u2665\t\u2666\t\u2663\n${rows.join('\n')}\n\n` +
    `Par ${analysis.par.score}: ${analysis.par.contracts}`, 'solver page: the Boards view shows the program\'s table and par', table);
  await page.close();
}

// The Boards view of a real file: one board's diagram, auction and result as
// read off the lin file, its play stepped through with the keys, an
// explanation shown on focus, a phone's width, and the print sheet to PDF.
async function checkBoardsView(page, screenshotFolder) {
  const file = path.join(corpus, 'real', 'ab_redbl_alert.lin');
  await (await page.$('#input-files')).uploadFile(file);
  await page.select('#kind', 'pbn');
  await clickAndWaitForRun(page, '#convert');
  await page.click('#view-boards');
  // Board 26 of the closed room, the fourth of the file.
  await page.waitForFunction(() => document.querySelectorAll('#boards section.board.drawn').length === 6,
    { timeout: 60000, polling: 50 });
  const board = (await page.$$('#boards section.board'))[3];
  const text = () => board.evaluate((section) => section.innerText);
  const deal = (north, west, east, south, table) => `North: Cayne\n${north}\nWest: Blasket\n${west}\n` +
    `Dealer East\nVulnerable: all\n${table}East (dealer): Brunn\n${east}\nSouth: Seamon\n${south}\n`;
  const hand = (s, h, d, c) => `\u2660 ${s}\n\u2665 ${h}\n\u2666 ${d}\n\u2663 ${c}`;
  const auction = 'Auction\nWest\tNorth\tEast\tSouth\n\t\t1NT!\tPass\nPass\t2\u2663!\tX\tXX!\nPass\tPass\tPass\n\n' +
    'Contract 2\u2663XX by North, 5 tricks (2CNxx-3), N-S -1600\n\n';
  const buttons = 'Start\n\u25C0 Trick\n\u25C0 Card\nCard \u25B6\nTrick \u25B6\nEnd\n\n';
  const remarks = '\n\nAfter card 1 (\u2666Q): vugraphzfg: oops\nAfter card 1 (\u2666Q): vugraphzfg: clearly error';
  const dealt = deal(hand('A J 10 4', 'A 8 7 6', 'K 3', '7 5 4'), hand('9 6 3', 'K J 4', '10 6 5 4', 'A J 6'),
    hand('K 8 5', 'Q 5 2', 'Q 7', 'K Q 9 3 2'), hand('Q 7 2', '10 9 3', 'A J 9 8 2', '10 8'), '');
  const labels = await page.$$eval('#boards section.board', (sections) => sections.map((s) => s.dataset.label).join(' '));
  check(labels === '25 25 26 26 27 27' && await text() === `Board 26, Closed room\n${dealt}${auction}${buttons}` +
    `Before the opening lead${remarks}`, 'Boards view: the diagram, auction and result of board 26', await text());
  // Five cards on, then to the end of the trick: the hands lose the eight cards played.
  await board.evaluate((section) => section.querySelector('.play button:nth-child(4)').focus());
  for (const key of ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowDown']) await page.keyboard.press(key);
  const afterTwo = deal(hand('A J 10 4', 'A 8 7 6', '3', '7 5'), hand('9 6 3', 'K J 4', '10 6 5', 'A J'),
    hand('K 8 5', 'Q 5 2', '7', 'K 9 3 2'), hand('Q 7 2', '10 9 3', 'A J 9 8', '10'), '\u26634\n\u2663Q\n\u26638\n\u26636\n');
  check(await text() === `Board 26, Closed room\n${afterTwo}${auction}${buttons}Trick 2, card 4: West \u26636; won by East${remarks}`,
    'Boards view: the arrow keys step through the play', await text());
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowLeft');
  const played = await board.evaluate((section) => section.querySelector('.play-at').innerText);
  await page.keyboard.press('End');
  const empty = hand('\u2014', '\u2014', '\u2014', '\u2014');
  const lastTrick = '\u26655\n\u26669\n\u2665J\n\u26658\n';
  check(played === 'Trick 1, card 3: West \u26664' && await text() === `Board 26, Closed room\n` +
    `${deal(empty, empty, empty, empty, lastTrick)}${auction}${buttons}Trick 13, card 4: North \u26658; won by West${remarks}`,
  'Boards view: a trick and a card back, then to the end with every card played', `${played} | ${await text()}`);
  // Back to the start and six cards on, for the screenshot.
  for (const key of ['Home', ...Array(6).fill('ArrowRight')]) await page.keyboard.press(key);
  // The explanation of an alerted call shows when the call has the focus.
  await board.evaluate((section) => section.querySelector('.call.alerted').focus());
  const explained = await board.evaluate((section) => {
    const call = section.querySelector('.call.alerted');
    const note = document.getElementById(call.getAttribute('aria-describedby'));
    return `${call.textContent} ${note.textContent} ${getComputedStyle(note).display}`;
  });
  check(explained === '1NT! 10-14 block', 'Boards view: an alerted call\'s explanation on focus', explained);
  await page.screenshot({ path: path.join(screenshotFolder, 'boards.png') });
  await page.setViewport({ width: 360, height: 740 });
  const width = await page.evaluate(() => document.documentElement.scrollWidth);
  check(width <= 360, 'Boards view: a phone\'s width fits', `${width} px wide`);
  await page.setViewport({ width: 1100, height: 900 });
  // The print sheet: every board drawn at the start of its play, the diagrams and results without the auction.
  await page.evaluate(() => { window.print = () => { window.printed = true; }; });
  await page.click('#boards-print');
  await page.waitForFunction(() => window.printed, { timeout: 60000, polling: 50 });
  await page.emulateMediaType('print');
  const printed = await text();
  const pdf = Buffer.from(await page.pdf({ format: 'A4', printBackground: true }));
  await page.emulateMediaType(null);
  const pages = Number((/\/Type \/Pages\n\/Count (\d+)/.exec(pdf.toString('latin1')) || [])[1]);
  check(printed === `Board 26, Closed room\n${dealt}\nContract 2\u2663XX by North, 5 tricks (2CNxx-3), N-S -1600` &&
    pages >= 1 && pages <= 2, 'Boards view: the print sheet to PDF, six boards on one or two pages', `${pages} pages: ${printed}`);
  await page.click('#view-boards');
}

// The Boards view of a large match: the page's thread never held over 100 ms
// while the view opens, lists its boards and jumps to one far down.
async function checkBoardsOfLargeMatch(page, long) {
  await (await page.$('#input-files')).uploadFile(long);
  await page.select('#kind', 'tourney');
  await clickAndWaitForRun(page, '#convert');
  const { count, tasks, label, index } = await page.evaluate(async () => {
    const longTasks = [];
    new PerformanceObserver((list) => { for (const entry of list.getEntries()) longTasks.push(Math.round(entry.duration)); })
      .observe({ type: 'longtask' });
    document.getElementById('view-boards').click();
    const until = (condition) => new Promise((resolve) => {
      const look = () => (condition() ? resolve() : setTimeout(look, 50));
      look();
    });
    await until(() => !document.getElementById('boards-print').disabled);
    const jump = document.getElementById('boards-jump');
    jump.value = jump.options[jump.options.length - 1].value;
    jump.dispatchEvent(new Event('change'));
    await until(() => document.activeElement.matches('section.board'));
    await new Promise((resolve) => setTimeout(resolve, 200));
    document.getElementById('view-boards').click();
    return { count: document.getElementById('boards-status').textContent, tasks: longTasks,
      label: document.activeElement.dataset.label, index: Number(jump.value) };
  });
  console.log(`     Boards view of ${(fs.statSync(long).size / 1048576).toFixed(1)} MB: ${count}, long tasks ${tasks.join(' ') || 'none'} ms`);
  // The large match is one match many times over: the board jumped to is that of the match.
  const boards = JSON.parse(nativeConvert(path.join(corpus, 'real', 'ab_84_boards.lin'), ['--to', 'json']).toString()).boards;
  check(count === `${boards.length * 400} boards` && label === boards[index % boards.length].label && Math.max(0, ...tasks) < 100,
    'Boards view of a large match: no task over 100 ms, the last board reached', `${count}, ${label}, ${tasks}`);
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
    check(await statusText(page) === 'ab_84_boards.lin -> ab_84_boards.pbn (84 boards)' && !await listShown(page),
      'chosen file: the summary line, once');
    check(await captionText(page) === 'ab_84_boards.pbn: PBN file from ab_84_boards.lin', 'chosen file: the caption names the file shown and its kind');
    await page.click('#download');
    const downloaded = await waitForDownload('ab_84_boards.pbn');
    check(downloaded !== null && Buffer.compare(downloaded, expectedPbn) === 0, 'chosen file: the download is the program\'s file');
    await page.screenshot({ path: screenshot });

    // The options a kind shows.
    await page.select('#kind', 'fullhand');
    const shown = await page.evaluate(() => ['play-option', 'courier-option', 'dd-option', 'notes-option']
      .map((id) => !document.getElementById(id).hidden));
    check(shown[0] && shown[1] && !shown[2] && !shown[3], 'a forum kind shows Include Play and the Courier tag');
    // Each kind says what it is for and the ending of its file.
    const kindList = await page.$$eval('#kind option', (options) => options.map((option) => option.textContent));
    check(kindList.length === 12 &&
      kindList[1] === '*.pbn File (.pbn): for other bridge programs, databases and double-dummy solvers' &&
      kindList[9] === 'Lin File - Tournament (_Tourney.lin): to upload the deals for a Bridge Base Online tournament' &&
      await page.$eval('#kind-about', (element) => element.textContent) ===
        'forum post [FULLHAND] tag: all four hands, then the auction; saved as NAME.txt.',
      'the kind list: what each kind is for, and its ending', kindList.join(' | '));
    // The JSON kind keeps the seats as recorded: its seat choice is greyed out.
    const seatEnabled = async (kind) => {
      await page.select('#kind', kind);
      return page.$eval('#rotate', (select) => !select.disabled);
    };
    check(!await seatEnabled('json') && await seatEnabled('fullhand'), 'the seat choice greyed out for the JSON kind alone');

    // Notes ticked on a kind that keeps them: the program's --notes output.
    await page.select('#kind', 'pbn');
    await page.click('#notes');
    await clickAndWaitForRun(page, '#convert');
    const expectedNotes = nativeConvert(match, ['--to', 'pbn', '--rotate', 'west', '--notes']);
    check(Buffer.compare(expectedNotes, expectedPbn) !== 0 && await outputText(page) === displayText(expectedNotes),
      'Notes ticked: the output box holds the program\'s PBN with notes');
    await page.click('#notes');

    // Several files, one of them failing: a line each, as the program prints
    // it; Download for the converted files only, and only they in the zip.
    const second = path.join(corpus, 'real', 'bs_claim_midtrick.lin');
    const failing = path.join(corpus, 'real', 'zb_teaching_problems.lin');
    await (await page.$('#input-files')).uploadFile(match, second, failing);
    await page.select('#kind', 'text');
    await page.select('#rotate', 'south');
    await page.click('#play');
    await clickAndWaitForRun(page, '#convert');
    const several = nativeSummaries([match, second, failing], ['convert', '--to', 'text', '--play']);
    const listed = await listedFiles(page);
    check(several.status === 1 && JSON.stringify(listed.map((item) => item.line)) === JSON.stringify(several.lines) &&
      listed.map((item) => item.buttons).join('|') === 'Show Download|Show Download|',
      'three files, one failing: the program\'s line for each; no Download of the failed one', JSON.stringify(listed));
    const boardsWritten = several.lines.slice(0, 2).reduce((sum, line) => sum + Number(/\((\d+) boards?\)$/.exec(line)[1]), 0);
    check(await statusText(page) === `Converted 2 of 3 files: ${boardsWritten} boards written` && await statusIsError(page),
      'three files, one failing: the summary counts the converted files', await statusText(page));
    await page.click('#result-list li:nth-child(2) button.show');
    await waitUntilIdle(page);
    check(await captionText(page) === 'bs_claim_midtrick.txt: text file from bs_claim_midtrick.lin' &&
      await page.$eval('#result-list li:nth-child(2) button.show', (button) => button.getAttribute('aria-pressed')) === 'true' &&
      await outputText(page) === displayText(nativeConvert(second, ['--to', 'text', '--play'])),
      'Show: the caption names the file the box shows');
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
      'three files: the zip holds the two converted outputs, as the program writes them');

    // A link dropped after files were chosen replaces them, and converts as the command line converts it.
    const lin = fs.readFileSync(path.join(corpus, 'real', 'bb_single.lin'), 'latin1').trim();
    const link = `https://www.bridgebase.com/tools/handviewer.html?lin=${encodeURIComponent(lin)}`;
    await page.evaluate((text) => {
      const data = new DataTransfer();
      data.setData('text/plain', text);
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, link);
    check(await page.$eval('#chosen-files', (element) => element.textContent) === 'Convert and Verify take the pasted text.',
      'a link dropped after chosen files: the page says it takes the pasted text');
    await page.select('#kind', 'pbn');
    await clickAndWaitForRun(page, '#convert');
    const linkRun = nativeRun(['convert', '-q', '--to', 'pbn', '-o', '-', link]);
    check(linkRun.status === 0 && await outputText(page) === displayText(linkRun.stdout) &&
      await statusText(page) === 'pasted.lin -> pasted.pbn (1 board)', 'dropped link: the program\'s PBN');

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
    check(cancelStatus === 'Cancelled: long.lin' && !await statusIsError(page) && !await listShown(page) &&
      await captionText(page) === '', 'a long run cancelled: said once, as a cancel', cancelStatus);
    const afterCancel = await page.evaluate(async (bytes) => {
      const result = await window.Boardlark.convert(new Uint8Array(bytes), { kind: 'pbn', name: 'again.lin' });
      return { ok: result.ok, output: Array.from(result.output) };
    }, Array.from(fs.readFileSync(match)));
    check(afterCancel.ok && Buffer.compare(Buffer.from(afterCancel.output), nativeConvert(match, ['--to', 'pbn'])) === 0,
      'after Cancel the script interface converts again');

    // A run that fails part-way: the command line's message, and what was
    // written before it, not offered for download.
    await (await page.$('#input-files')).uploadFile(failing);
    await clickAndWaitForRun(page, '#convert');
    const failed = nativeRun(['convert', '-q', '--to', 'pbn', '-o', path.join(work, 'failed.pbn'), failing]);
    const failedStatus = await statusText(page);
    check(failedStatus === failed.stderr.toString().trim().replace(failing, 'zb_teaching_problems.lin') &&
      await outputText(page) === displayText(fs.readFileSync(path.join(work, 'failed.pbn'))) &&
      await page.$eval('#download', (button) => button.disabled) && !await listShown(page),
      'a failing file: the program\'s message and partial output, no Download', failedStatus);

    // A message quoting a byte that is not UTF-8: the program's bytes, shown as \xNN.
    const badLabel = path.join(work, 'label.lin');
    fs.writeFileSync(badLabel, Buffer.concat([Buffer.from('qx|o1'), Buffer.from([0xe9]),
      Buffer.from('|md|3SAKQHAKQDAKQCAKQJ,S2345H2345D2345C2,S6789H6789D6789C3,|sv|o|\n')]));
    const labelRun = nativeRun(['convert', '-q', '--to', 'pbn', '-o', path.join(work, 'label.pbn'), badLabel]);
    const labelMessage = labelRun.stderr.subarray(`boardlark: ${badLabel}: `.length, labelRun.stderr.length - 1);
    await (await page.$('#input-files')).uploadFile(badLabel);
    await clickAndWaitForRun(page, '#convert');
    const pageMessage = await page.evaluate(async (bytes) => Array.from((await window.Boardlark.convert(
      new Uint8Array(bytes), { kind: 'pbn', name: 'label.lin' })).errorBytes), Array.from(fs.readFileSync(badLabel)));
    check(labelRun.status === 1 && Buffer.compare(Buffer.from(pageMessage), labelMessage) === 0 &&
      await statusText(page) === `boardlark: label.lin: ${labelMessage.toString('latin1').replace('\xe9', '\\xE9')}`,
      'a message quoting a byte that is not UTF-8: the program\'s bytes, the byte shown as \\xE9', await statusText(page));

    // Verify: the report, and how many deals are not correct.
    const faulty = path.join(corpus, 'real', 'ab_empty_deals.lin');
    await (await page.$('#input-files')).uploadFile(faulty);
    await clickAndWaitForRun(page, '#verify');
    const report = nativeRun(['verify', faulty]).stdout;
    const counts = dealCounts(report);
    check(counts.faulty > 0 && await outputText(page) === displayText(report) &&
      await statusText(page) === `ab_empty_deals.lin: ${counts.deals} deals, ${counts.faulty} not correct` &&
      await captionText(page) === 'Verifier\'s report on ab_empty_deals.lin', 'verify: the program\'s report and its count',
      await statusText(page));
    await (await page.$('#input-files')).uploadFile(faulty, match);
    await clickAndWaitForRun(page, '#verify');
    const matchDeals = dealCounts(nativeRun(['verify', match]).stdout).deals;
    check(JSON.stringify((await listedFiles(page)).map((item) => item.line)) === JSON.stringify([
      `ab_empty_deals.lin: ${counts.deals} deals, ${counts.faulty} not correct`, `ab_84_boards.lin: ${matchDeals} deals, all correct`]) &&
      await statusText(page) === 'Verified 2 of 2 files: 1 file with deals not correct',
      'verify two files: a line each, and the files whose deals are not all correct counted', await statusText(page));

    await checkBoardsView(page, path.dirname(screenshot));
    await checkBoardsOfLargeMatch(page, long);
    await checkLongOutput(page, long);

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

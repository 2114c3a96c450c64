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

// ---- The Boards view.
// Opens the Boards view of a file straight after it is chosen (no
// conversion first) and waits until its boards are read and the first drawn.
async function openBoardsOf(page, file) {
  await (await page.$('#input-files')).uploadFile(file);
  if (await page.$eval('#view-boards', (button) => button.getAttribute('aria-pressed') !== 'true')) await page.click('#view-boards');
  await page.waitForFunction(() => /^\d+ boards?$/.test(document.getElementById('boards-status').textContent) &&
    document.querySelector('#boards-list section.board'), { timeout: 120000, polling: 50 });
}

// Types a board number into "Go to" and waits until that board has the focus.
async function goToBoard(page, label) {
  await page.$eval('#boards-goto', (input, value) => { input.value = value; }, label);
  await page.focus('#boards-goto');
  await page.keyboard.press('Enter');
  await page.waitForFunction((value) => document.activeElement.matches('section.board') &&
    document.activeElement.dataset.label === value, { timeout: 60000, polling: 20 }, label);
}

// What is wrong with the layout of the boards drawn: a hand that does not
// show all its cards (a card outside its box, a box over another), a diagram
// pulled apart, a board wider than the list.
const layoutFaults = (page) => page.$$eval('#boards-list section.board', (sections) => {
  const faults = [];
  const inside = (a, b) => a.left >= b.left - 0.5 && a.right <= b.right + 0.5 && a.top >= b.top - 0.5 && a.bottom <= b.bottom + 0.5;
  const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
  for (const section of sections) {
    const name = section.querySelector('h3').textContent;
    const box = (selector) => section.querySelector(selector).getBoundingClientRect();
    const boxes = { N: box('[data-seat=N]'), E: box('[data-seat=E]'), S: box('[data-seat=S]'), W: box('[data-seat=W]'), middle: box('.compass') };
    const played = new Set(section.cards.slice(0, section.playAt).map((card) => card.card));
    for (const hand of section.querySelectorAll('[data-seat]')) {
      const seat = hand.dataset.seat;
      const ranks = Object.entries(section.board.hands[seat]).reduce((count, [suit, holding]) =>
        count + Array.from(holding).filter((rank) => !played.has(suit + rank)).length, 0);
      if (hand.querySelectorAll('.card').length !== ranks) faults.push(`${name}: ${seat} shows ${hand.querySelectorAll('.card').length} of ${ranks} cards`);
      if (hand.scrollWidth > hand.clientWidth + 1) faults.push(`${name}: ${seat} runs over its box`);
      for (const card of hand.querySelectorAll('.card')) {
        if (!inside(card.getBoundingClientRect(), boxes[seat])) faults.push(`${name}: ${seat}'s ${card.textContent} outside its box`);
      }
      for (const [other, rect] of Object.entries(boxes)) {
        if (other !== seat && overlap(boxes[seat], rect)) faults.push(`${name}: ${seat} over ${other}`);
      }
    }
    const middleRow = Math.max(boxes.W.height, boxes.E.height, boxes.middle.height);
    if (boxes.S.top - boxes.N.bottom > middleRow + 20) faults.push(`${name}: North ${Math.round(boxes.N.bottom)}, South ${Math.round(boxes.S.top)}`);
    if (section.scrollWidth > section.clientWidth + 1) faults.push(`${name}: ${section.scrollWidth} px wide in ${section.clientWidth}`);
  }
  return faults;
});

// Each board drawn: its label, room, vulnerability and the seats marked vulnerable.
const vulnerabilityMarks = (page) => page.$$eval('#boards-list section.board', (sections) => sections.map((section) =>
  `${section.dataset.label} ${section.board.room} ${section.dataset.vulnerability} ` +
  Array.from(section.querySelectorAll('[data-seat]')).filter((hand) => hand.querySelector('[data-vulnerable]'))
    .map((hand) => hand.dataset.seat).sort().join('')));

// The faults found by hand in the view, each mended: the vulnerable seats, a
// long suit, a long remark, remarks' suit codes, boards without play or passed
// out, a board without a number; and a team match as its players follow it.
async function checkBoardsFaults(page, work) {
  const match = path.join(corpus, 'real', 'ab_84_boards.lin');
  const before = await statusText(page);
  await openBoardsOf(page, match);
  check(await statusText(page) === before && await page.$eval('#boards-status', (element) => element.textContent) === '84 boards',
    'Boards view: opens from a chosen file without a conversion', await statusText(page));
  const json = JSON.parse(nativeConvert(match, ['--to', 'json']).toString()).boards;
  const seatsOf = { None: '', NS: 'NS', EW: 'EW', All: 'ENSW' };
  const marked = [];
  for (const label of ['1', '2', '3', '4', '7', '15']) {
    await goToBoard(page, label);
    marked.push(...await vulnerabilityMarks(page));
  }
  const expectedMarks = marked.map((line) => {
    const [label, room] = line.split(' ');
    const board = json.find((b) => b.label === label && b.room === room);
    return `${label} ${room} ${board.vulnerability} ${seatsOf[board.vulnerability]}`;
  });
  check(marked.length > 6 && JSON.stringify(marked) === JSON.stringify(expectedMarks) && marked.some((line) => / None $/.test(line)),
    'Boards view: the vulnerable seats marked as the file has them, none on a board nobody is vulnerable on', marked.join(' | '));
  // Board 7: West's nine clubs; board 15: a long remark beside the diagram.
  await goToBoard(page, '7');
  const west = await page.$eval('section.board[data-label="7"] [data-seat=W]', (hand) => hand.innerText);
  const faults7 = await layoutFaults(page);
  check(west === 'West: Karlsson\n\u2660 9 5\n\u2665 A 8\n\u2666 \u2014\n\u2663 A K Q J 8 6 4 3 2' && faults7.length === 0,
    'Boards view: a long suit shows all its cards in its own box', `${west} ${faults7.join('; ')}`);
  await goToBoard(page, '15');
  const faults15 = await layoutFaults(page);
  check(faults15.length === 0, 'Boards view: a long remark wraps beside a diagram that keeps its shape', faults15.join('; '));
  // Remarks show suit symbols where the file writes "@C", "2@D".
  await goToBoard(page, '7');
  const remarks = await page.$eval('section.board[data-label="7"] .remarks', (list) => list.innerText);
  check(!/@[SHDCshdc]/.test(remarks) && remarks.includes('but went for the safer 5\u2663') && remarks.includes('decl only losing \u2660AK'),
    'Boards view: remarks show suit symbols for the file\'s suit codes', remarks);
  // Board 3 of the team match: both rooms side by side, the swing and the
  // running score, as a reading of the lin by hand gives them: board 1 -150
  // against -570 (9 IMPs), board 2 660 against 630 (1), board 3 100 against -600 (12).
  await goToBoard(page, '3');
  const rooms = await page.$eval('section.board[data-label="3"]', (section) =>
    `${section.dataset.imps} ${section.querySelector('.rooms').innerText}`);
  check(rooms === '12 Both rooms\nRoom\tContract\tBy\tLead\tTricks\tN-S\nOpen\t4\u2660\tWest\t\u2663A\t9\t+100\n' +
    'Closed\t3NT\tEast\t\u2665J\t9\t-600\n\nSwing: 12 IMPs to Team Blue; running score Team Blue 22, Team Yellow 0',
  'Boards view: a team-match board shows both rooms, the swing in IMPs and the running score', rooms);
  const imps = await page.$$eval('#boards-list section.board', (sections) => sections.map((s) => `${s.dataset.label}:${s.dataset.imps}`).join(' '));
  await goToBoard(page, '4');
  const level = await page.$eval('section.board[data-label="4"]', (section) => section.dataset.imps);
  check(/^(\d+:-?\d+ )*\d+:-?\d+$/.test(imps) && imps.includes('3:12') && level === '0',
    'Boards view: each board played in both rooms carries its swing, 0 when level', `${imps} ${level}`);
  const head = await page.$eval('#boards-head', (element) => element.innerText);
  check(head.startsWith('Falkenberg Bridgefestival 2017 - PRO-AM IMP PAIRS, Pro-Am IMP-pairs\n\nTeam Blue '), 'Boards view: the event and the teams at the head', head);
  // Find: the slams, then a player's boards.
  await page.select('#boards-contract', 'slam');
  await page.waitForFunction(() => /found$/.test(document.getElementById('boards-status').textContent), { timeout: 60000, polling: 50 });
  const slams = await page.$$eval('#boards-list section.board .result', (lines) => lines.map((line) => line.textContent));
  const slamCount = json.filter((b) => b.result && /^[67]/.test(b.result.contract || '')).length;
  check(slamCount > 0 && await page.$eval('#boards-status', (e) => e.textContent) === `${slamCount} of 84 boards found` &&
    slams.length > 0 && slams.every((line) => /^Contract [67]/.test(line)), 'Boards view: find the slams', slams.join(' | '));
  await page.select('#boards-contract', 'any');
  await page.$eval('#boards-find', (input) => { input.value = 'stenlund'; });
  await page.focus('#boards-find');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => /found$/.test(document.getElementById('boards-status').textContent), { timeout: 60000, polling: 50 });
  const found = await page.$$eval('#boards-list section.board', (sections) => sections.map((s) => s.board.players.W));
  const stenlund = json.filter((b) => Object.values(b.players).some((name) => name.toLowerCase().includes('stenlund'))).length;
  check(await page.$eval('#boards-status', (e) => e.textContent) === `${stenlund} of 84 boards found` && found.every((name) => name === 'Stenlund'),
    'Boards view: find a player\'s boards', found.join(' '));
  await page.$eval('#boards-find', (input) => { input.value = ''; });
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('boards-status').textContent === '84 boards', { timeout: 60000, polling: 50 });
  // PgDn and PgUp go from board to board.
  await goToBoard(page, '7');
  await page.keyboard.press('PageDown');
  await page.waitForFunction(() => document.activeElement.matches('section.board') && document.activeElement.board.room === 'Closed', { timeout: 60000, polling: 20 });
  await page.keyboard.press('PageDown');
  await page.waitForFunction(() => document.activeElement.dataset.label === '8', { timeout: 60000, polling: 20 });
  await page.keyboard.press('PageUp');
  await page.waitForFunction(() => document.activeElement.dataset.label === '7' && document.activeElement.board.room === 'Closed', { timeout: 60000, polling: 20 });
  check(true, 'Boards view: Page Down and Page Up go from board to board');
  // A board passed out without a number, and a board with no play: no opening lead to wait for.
  const passed = path.join(work, 'passed.lin');
  fs.writeFileSync(passed, 'qx||md|3SAKQHAKQDAKQCAKQJ,S2345H2345D2345C2,S6789H6789D6789C3,|sv|o|mb|p|mb|p|mb|p|mb|p|\n');
  await openBoardsOf(page, passed);
  const passedText = await page.$eval('#boards-list section.board', (section) => `${section.dataset.vulnerability} ${section.innerText}`);
  await openBoardsOf(page, path.join(corpus, 'real', 'bs_deal_only.lin'));
  const unplayed = await page.$eval('#boards-list section.board', (section) => section.querySelector('.play-at').textContent);
  check(passedText.startsWith('None Board without a number\nNorth (dealer)\n') && !passedText.includes('Board \n') &&
    !passedText.includes('Before the opening lead') && passedText.includes('Passed out') && unplayed === 'No play recorded',
  'Boards view: a board without a number, passed out, or without play', `${passedText} | ${unplayed}`);
  await page.click('#view-boards');
}

// A large match in the view: read off the page's thread, with progress; the
// page's thread never held over 100 ms; a jump asked for while it reads is
// kept, and "Go to" reaches any board exactly, its last too; the boards drawn
// stay few while it is scrolled; the view opened again reads nothing again.
async function checkBoardsOfLargeMatch(page, large, lastLabel, boardCount) {
  if (await page.$eval('#view-boards', (button) => button.getAttribute('aria-pressed') === 'true')) await page.click('#view-boards');
  await (await page.$('#input-files')).uploadFile(large);
  const seen = await page.evaluate(async (label) => {
    window.boardsLongTasks = [];
    window.boardsLongTaskTimes = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        window.boardsLongTasks.push(Math.round(entry.duration));
        window.boardsLongTaskTimes.push(`${Math.round(entry.duration)} ms at ${Math.round(entry.startTime - window.boardsStarted)}`);
      }
    })
      .observe({ type: 'longtask' });
    const until = (condition) => new Promise((resolve) => {
      const look = () => (condition() ? resolve() : setTimeout(look, 20));
      look();
    });
    const started = performance.now();
    window.boardsStarted = started;
    document.getElementById('view-boards').click();
    await until(() => !document.getElementById('boards-progress').hidden);
    const progressShown = !document.getElementById('boards-cancel').hidden;
    const goto = document.getElementById('boards-goto');
    goto.value = label;
    goto.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
    await until(() => document.activeElement.matches('section.board'));
    const read = performance.now() - started;
    const scrolled = read;
    const reached = document.activeElement.dataset.label;
    const box = document.getElementById('boards-list');
    let most = 0;
    for (let i = 0; i < 40; i++) {
      box.scrollTop -= box.clientHeight / 2;
      await new Promise((resolve) => setTimeout(resolve, 30));
      most = Math.max(most, box.querySelectorAll('*').length);
    }
    await new Promise((resolve) => setTimeout(resolve, 500));
    return { progressShown, read, scrolled, most, label: reached, status: document.getElementById('boards-status').textContent,
      height: box.scrollHeight };
  }, lastLabel);
  console.log(`     Boards view of ${(fs.statSync(large).size / 1048576).toFixed(1)} MB: ${seen.status} in ${Math.round(seen.read)} ms, ` +
    `at most ${seen.most} elements in the list, long tasks ${(await page.evaluate(() => window.boardsLongTasks)).join(' ') || 'none'} ms`);
  const tasks = await page.evaluate(() => window.boardsLongTasks);
  check(seen.progressShown && seen.status === `${boardCount} boards` && seen.label === lastLabel && Math.max(0, ...tasks) < 100,
    'Boards view of a large match: progress and Cancel while it reads, no task over 100 ms, the jump asked for meanwhile lands on the last board',
    `${JSON.stringify(seen)} ${(await page.evaluate(() => window.boardsLongTaskTimes)).join(', ')}`);
  check(seen.most < 4000 && seen.height < 100000, 'Boards view of a large match: the boards drawn stay few while it is scrolled', JSON.stringify(seen));
  // Exact "Go to" anywhere, after the view was closed and opened again without reading again.
  await page.click('#view-boards');
  await page.click('#view-boards');
  const reopened = await page.$eval('#boards-status', (element) => element.textContent);
  await goToBoard(page, String(Math.floor(Number(lastLabel) / 2) + 1));
  check(reopened === `${boardCount} boards` && await page.$eval('#boards-progress', (bar) => bar.hidden),
    'Boards view of a large match: opened again, not read again; "Go to" exact in the middle');
  // Print's Cancel: a long range (1,800 boards) stopped while its boards are drawn leaves no sheet and prints nothing.
  await page.evaluate(() => { window.printed = false; window.print = () => { window.printed = true; }; });
  await page.$eval('#boards-print-from', (input) => { input.value = '1'; });
  await page.$eval('#boards-print-to', (input) => { input.value = '900'; });
  await page.click('#boards-print');
  await page.waitForFunction(() => !document.getElementById('boards-print-cancel').hidden, { timeout: 60000, polling: 20 });
  await page.click('#boards-print-cancel');
  await page.waitForFunction(() => document.getElementById('boards-status').textContent === 'Printing cancelled',
    { timeout: 60000, polling: 20 });
  const printCancelled = await page.evaluate(() => ({ printed: window.printed, sheet: document.getElementById('boards-sheet').children.length,
    printEnabled: !document.getElementById('boards-print').disabled, cancelHidden: document.getElementById('boards-print-cancel').hidden }));
  check(JSON.stringify(printCancelled) === JSON.stringify({ printed: false, sheet: 0, printEnabled: true, cancelHidden: true }),
    'Boards view: Cancel while a range is drawn for printing leaves no sheet and prints nothing', JSON.stringify(printCancelled));
  await page.click('#view-boards');
  // Cancel while the view reads: it says so and draws nothing; opened again, it reads the file.
  const again = path.join(path.dirname(large), 'again.lin');
  fs.copyFileSync(large, again);
  await (await page.$('#input-files')).uploadFile(again);
  await page.click('#view-boards');
  await page.waitForFunction(() => !document.getElementById('boards-cancel').hidden, { timeout: 60000, polling: 20 });
  await page.click('#boards-cancel');
  await page.waitForFunction(() => document.getElementById('boards-status').textContent === 'Cancelled: the boards were not read.',
    { timeout: 60000, polling: 20 });
  const cancelled = await page.evaluate(() => document.getElementById('boards-progress').hidden &&
    document.querySelectorAll('#boards-list section').length === 0);
  await page.click('#view-boards');
  await page.click('#view-boards');
  await page.waitForFunction((count) => document.getElementById('boards-status').textContent === `${count} boards`,
    { timeout: 120000, polling: 50 }, boardCount);
  check(cancelled, 'Boards view of a large match: Cancel while it reads, then read again when opened again');
  await page.click('#view-boards');
}

// The Boards view of a real file: one board's diagram, both rooms, auction
// and result as read off the lin file, its play stepped through with the keys
// and by its cards, an explanation shown on focus, a phone's width, and a
// range of boards printed on the hand-record sheet to PDF.
async function checkBoardsView(page, screenshotFolder) {
  const file = path.join(corpus, 'real', 'ab_redbl_alert.lin');
  await (await page.$('#input-files')).uploadFile(file);
  await page.select('#kind', 'pbn');
  await clickAndWaitForRun(page, '#convert');
  await page.click('#view-boards');
  await goToBoard(page, '26');
  // Board 26 of the closed room, the one after the board jumped to.
  await page.keyboard.press('PageDown');
  await page.waitForFunction(() => document.activeElement.dataset.label === '26' && document.activeElement.board.room === 'Closed',
    { timeout: 60000, polling: 20 });
  const board = await page.evaluateHandle(() => document.activeElement);
  const text = () => board.evaluate((section) => section.innerText);
  const deal = (north, west, east, south, table) => `North: Cayne\n${north}\nWest: Blasket\n${west}\n` +
    `Dealer East\nVulnerable: all\n${table}East (dealer): Brunn\n${east}\nSouth: Seamon\n${south}\n`;
  const hand = (s, h, d, c) => `\u2660 ${s}\n\u2665 ${h}\n\u2666 ${d}\n\u2663 ${c}`;
  // The open room: 1NT doubled by West made, -180; here 2♣ redoubled three down, -1600: 16 IMPs to the
  // open room's North-South (De Knijff, the first team of the header), after 17 to Cayne on board 25.
  const rooms = 'Both rooms\nRoom\tContract\tBy\tLead\tTricks\tN-S\nOpen\t1NTX\tWest\t\u26657\t7\t-180\n' +
    'Closed\t2\u2663XX\tNorth\t\u2666Q\t5\t-1600\n\nSwing: 16 IMPs to De Knijff; running score De Knijff 16, Cayne 17\n\n';
  const auction = 'Auction\nWest\tNorth\tEast\tSouth\n\t\t1NT!\tPass\nPass\t2\u2663!\tX\tXX!\nPass\tPass\tPass\n\n' +
    'Contract 2\u2663XX by North, 5 tricks (2CNxx-3), N-S -1600\n\n';
  const buttons = 'Start\n\u25C0 Trick\n\u25C0 Card\nCard \u25B6\nTrick \u25B6\nEnd\n\n';
  const symbols = { S: '\u2660', H: '\u2665', D: '\u2666', C: '\u2663' };
  const json = JSON.parse(nativeConvert(file, ['--to', 'json']).toString()).boards.find((b) => b.label === '26' && b.room === 'Closed');
  const tricks = json.play.map((trick) => trick.cards.map(({ card }) => `${symbols[card[0]]}${card[1] === 'T' ? '10' : card[1]}`).join(' ')).join('\n');
  const after = (line, won) => `${line}\n\nTricks won: ${won}\n\n${tricks}\nAfter card 1 (\u2666Q): vugraphzfg: oops\n` +
    'After card 1 (\u2666Q): vugraphzfg: clearly error';
  const dealt = deal(hand('A J 10 4', 'A 8 7 6', 'K 3', '7 5 4'), hand('9 6 3', 'K J 4', '10 6 5 4', 'A J 6'),
    hand('K 8 5', 'Q 5 2', 'Q 7', 'K Q 9 3 2'), hand('Q 7 2', '10 9 3', 'A J 9 8 2', '10 8'), '');
  check(await text() === `Board 26, Closed room\n${dealt}${rooms}${auction}${buttons}${after('Before the opening lead', 'N-S 0, E-W 0')}`,
    'Boards view: the diagram, both rooms with the swing, the auction and the result of board 26', await text());
  // Five cards on, then to the end of the trick: the hands lose the eight cards played; North led, East won.
  await board.evaluate((section) => section.querySelector('.play button:nth-child(4)').focus());
  for (const key of ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowDown']) await page.keyboard.press(key);
  const afterTwo = deal(hand('A J 10 4', 'A 8 7 6', '3', '7 5'), hand('9 6 3', 'K J 4', '10 6 5', 'A J'),
    hand('K 8 5', 'Q 5 2', '7', 'K 9 3 2'), hand('Q 7 2', '10 9 3', 'A J 9 8', '10'), '\u26634\n\u2663Q\n\u26638\n\u26636\n');
  const led = await board.evaluate((section) => section.querySelector('.table-card.led').textContent);
  check(await text() === `Board 26, Closed room\n${afterTwo}${rooms}${auction}${buttons}` +
    `${after('Trick 2, card 4: West \u26636 (North led); won by East', 'N-S 1, E-W 1')}` && led === '\u26634',
  'Boards view: the arrow keys step through the play, the tricks won counted and the lead marked', `${led} ${await text()}`);
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowLeft');
  const played = await board.evaluate((section) => section.querySelector('.play-at').innerText);
  await page.keyboard.press('End');
  const empty = hand('\u2014', '\u2014', '\u2014', '\u2014');
  const lastTrick = '\u26655\n\u26669\n\u2665J\n\u26658\n';
  check(played === 'Trick 1, card 3: West \u26664 (East led)' && await text() === `Board 26, Closed room\n` +
    `${deal(empty, empty, empty, empty, lastTrick)}${rooms}${auction}${buttons}` +
    `${after('Trick 13, card 4: North \u26658 (East led); won by West', 'N-S 5, E-W 8')}`,
  'Boards view: a trick and a card back, then to the end with every card played and the tricks of each side', `${played} | ${await text()}`);
  // A card of the tricks played, and a card still in a hand, step the play to them.
  await board.evaluate((section) => section.querySelector('.tricks li:nth-child(3) .trick-card').click());
  const third = await board.evaluate((section) => section.querySelector('.play-at').innerText);
  await board.evaluate((section) => section.querySelector('.play button:nth-child(1)').click());
  await board.evaluate((section) => Array.from(section.querySelectorAll('[data-seat=S] .card')).find((card) => card.textContent === 'A' &&
    card.parentNode.textContent.startsWith('\u2666')).click());
  const ace = await board.evaluate((section) => section.querySelector('.play-at').innerText);
  check(third === 'Trick 3, card 1: East \u26667' && ace === 'Trick 9, card 1: South \u2666A',
    'Boards view: a card clicked steps the play to it', `${third} | ${ace}`);
  // Back to the start and six cards on, for the screenshot.
  await board.evaluate((section) => section.querySelector('.play button:nth-child(4)').focus());
  for (const key of ['Home', ...Array(6).fill('ArrowRight')]) await page.keyboard.press(key);
  // The explanation of an alerted call shows when the call has the focus.
  await board.evaluate((section) => section.querySelector('.call.alerted').focus());
  const explained = await board.evaluate((section) => {
    const call = section.querySelector('.call.alerted');
    const note = document.getElementById(call.getAttribute('aria-describedby'));
    return `${call.textContent} ${note.textContent} ${getComputedStyle(note).display}`;
  });
  check(explained === '1NT! 10-14 block', 'Boards view: an alerted call\'s explanation on focus', explained);
  await board.evaluate((section) => section.scrollIntoView({ block: 'start' }));
  await page.screenshot({ path: path.join(screenshotFolder, 'boards.png') });
  await page.setViewport({ width: 360, height: 740 });
  const width = await page.evaluate(() => document.documentElement.scrollWidth);
  const phoneFaults = await layoutFaults(page);
  check(width <= 360 && phoneFaults.length === 0, 'Boards view: a phone\'s width fits, every hand whole', `${width} px wide ${phoneFaults.join('; ')}`);
  await page.setViewport({ width: 1100, height: 900 });
  // The print sheet of boards 25 to 26: one diagram a deal with both rooms' results.
  await page.evaluate(() => { window.print = () => { window.printed = true; }; });
  await page.$eval('#boards-print-from', (input) => { input.value = '25'; });
  await page.$eval('#boards-print-to', (input) => { input.value = '26'; });
  await page.click('#boards-print');
  await page.waitForFunction(() => window.printed, { timeout: 60000, polling: 50 });
  await page.emulateMediaType('print');
  const sheet = await page.$eval('#boards-sheet', (element) => Array.from(element.children).map((entry) => entry.innerText));
  const pdf = Buffer.from(await page.pdf({ format: 'A4', printBackground: true }));
  await page.emulateMediaType(null);
  const pages = Number((/\/Type \/Pages\n\/Count (\d+)/.exec(pdf.toString('latin1')) || [])[1]);
  const openDealt = dealt.replace('North: Cayne', 'North: Fredin').replace('West: Blasket', 'West: Versace')
    .replace('East (dealer): Brunn', 'East (dealer): Lauria').replace('South: Seamon', 'South: De Knijff').replace('Dealer East\nVulnerable: all\n', '');
  check(sheet.length === 2 && sheet[1] === `Board 26: dealer East, vulnerable all\n${openDealt}\n` +
    'Open: 1NTX by West, 7 tricks, N-S -180\n\nClosed: 2\u2663XX by North, 5 tricks, N-S -1600\n\nSwing +16 IMPs to the open room\'s N-S' &&
    pages === 1, 'Boards view: boards 25 to 26 on the print sheet, one diagram a deal with both rooms, on one page', `${pages} pages: ${sheet.join(' | ')}`);
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  await page.click('#view-boards');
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
    // A run that fails before its first board leaves no file: its partial output is empty.
    const failedOutput = path.join(work, 'failed.pbn');
    const partial = fs.existsSync(failedOutput) ? fs.readFileSync(failedOutput) : Buffer.alloc(0);
    check(failedStatus === failed.stderr.toString().trim().replace(failing, 'zb_teaching_problems.lin') &&
      await outputText(page) === displayText(partial) &&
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

    await checkBoardsFaults(page, work);
    await checkBoardsView(page, path.dirname(screenshot));
    // A large match whose boards all have numbers of their own: the 84-board match again and again,
    // renumbered, to the size of the benchmark's large match (84 MB).
    const large = path.join(work, 'large.lin');
    const matchText = fs.readFileSync(match, 'latin1');
    const copies = Math.ceil(84e6 / matchText.length);
    fs.writeFileSync(large, Array.from({ length: copies }, (_, copy) => matchText.replace(/qx\|([oc])(\d+)/g,
      (item, room, number) => `qx|${room}${copy * 42 + Number(number)}`)).join(''), 'latin1');
    await checkBoardsOfLargeMatch(page, large, String(copies * 42), copies * 84);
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

// The Boards view's boards from the core against a whole conversion to the
// JSON kind, in the WebAssembly core: for every input given, each board the
// core writes again alone is, byte for byte, the line the whole document
// holds for it; the facts the index is built from are that line's; the event
// is the document's; a failing input fails with the conversion's message.
//   node board_shelf.js CORE_JS INPUT...
'use strict';
const fs = require('fs');
const path = require('path');
const boardlarkCoreApi = require('../core_api.js');
const { boardShelfCalls } = require('../boards_worker.js');

const [coreJs, ...inputs] = process.argv.slice(2).map((arg) => path.resolve(arg));
const failures = [];
function fail(what) {
  failures.push(what);
  if (failures.length <= 20) console.error(`MISMATCH ${what}`);
}
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// The document's board lines (their commas cut) and its opening, as bytes.
function documentParts(output) {
  const lines = [];
  let start = 0;
  for (let end = output.indexOf(10); end >= 0; start = end + 1, end = output.indexOf(10, start)) {
    lines.push(output.subarray(start, end));
  }
  const boards = lines.slice(1).filter((line) => line[0] === 0x7b)
    .map((line) => (line[line.length - 1] === 0x2c ? line.subarray(0, line.length - 1) : line));
  return { opening: lines.length > 0 ? Buffer.from(lines[0]).toString() : '', boards };
}

// What the index takes of a board, as the JSON kind's object gives it.
function factsOf(board) {
  const { result } = board;
  const lead = board.play.length > 0 ? board.play[0].cards[0].card : null;
  return [board.label, board.room, board.vulnerability, board.players.N, board.players.E, board.players.S,
    board.players.W, lead, result === null ? null
      : [result.passedOut, result.declarer, result.contract, result.tricks, result.scoreNS]];
}

function checkInput(api, shelf, file) {
  const name = path.basename(file);
  const bytes = new Uint8Array(fs.readFileSync(file));
  const whole = api.convert(bytes, { kind: 'json', name });
  const { opening, boards } = documentParts(whole.output);
  const facts = [];
  const read = shelf.read(bytes.slice(), name, (batch) => facts.push(...batch));
  if (read.ok !== whole.ok || Buffer.compare(Buffer.from(read.errorBytes), Buffer.from(whole.errorBytes)) !== 0) {
    fail(`${name}: read ${read.ok} "${Buffer.from(read.errorBytes)}", conversion ${whole.ok} "${whole.error}"`);
  }
  if (!whole.ok) return 0;
  if (read.boards !== boards.length || facts.length !== boards.length) {
    fail(`${name}: ${read.boards} boards kept, ${facts.length} facts, the document has ${boards.length}`);
    return 0;
  }
  const event = boards.length > 0 ? JSON.parse(`${opening}]}`).event : null;
  if (!same(shelf.event(), event)) fail(`${name}: event ${JSON.stringify(shelf.event())}, document ${JSON.stringify(event)}`);
  boards.forEach((line, i) => {
    const text = shelf.boardText(i, false);
    if (text === null || Buffer.compare(Buffer.from(text), Buffer.from(line)) !== 0) {
      fail(`${name} board ${i}:\n  alone    ${text}\n  document ${Buffer.from(line)}`);
    }
    const expected = factsOf(JSON.parse(Buffer.from(line).toString()));
    if (!same(facts[i], expected)) fail(`${name} board ${i}: facts ${JSON.stringify(facts[i])}, document ${JSON.stringify(expected)}`);
  });
  return boards.length;
}

require(coreJs)().then((core) => {
  const api = boardlarkCoreApi(core);
  const shelf = boardShelfCalls(core);
  let boards = 0;
  for (const file of inputs) boards += checkInput(api, shelf, file);
  if (failures.length > 0) {
    console.error(`board_shelf: ${failures.length} mismatches`);
    process.exit(1);
  }
  console.log(`board_shelf: ${inputs.length} inputs, ${boards} boards written alone as in the whole document`);
});

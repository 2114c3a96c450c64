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

// Inputs whose boards lean on what lines before them carried: results found
// by the count of boards (no event header, labels empty), names and event changed
// part-way, a board item without a deal, a dealer digit that keeps the dealer
// before it, records of a hand history and links, each a unit of its own.
const dealA = 'md|3S54HAJDAKQJ73CAKQ,SK8H85DT52CJ97642,SA762HKQTD986C853,|';
const dealB = 'md|2S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|';
const play = 'mb|p|mb|1N|mb|p|mb|3N|mb|p|mb|p|mb|p|pg||pc|SK|pc|S2|pc|S3|pc|S4|pg||mc|9|';
const carriedCases = {
  'results by count': ['rs|3NN=,3NN-1,4SS=,,P|', 'pn|Ann,Bob,Cid,Dee,Eve,Fay,Gus,Hal|',
    `qx|o5|${dealA}sv|o|${play}`, `qx|c5|${dealA}sv|o|${play}`, `qx|o|${dealB}sv|n|${play}`, `qx|c|${dealB}sv|n|${play}`,
    `qx|o9|${dealA}sv|b|mb|p|mb|p|mb|p|mb|p|`].join('\n'),
  'names and event changed part-way': ['vg|Cup,Round 1,I,1,2,Owls,0,Larks,0|', 'rs|3NN=,3NN-1,4SS=,4SS-2|',
    'pn|Ann,Bob,Cid,Dee,Eve,Fay,Gus,Hal|', `qx|o1|${dealA}sv|o|${play}`, 'pn|Ian,Jo,Kim,Lee,Max,Ned,Oli,Pat|',
    `qx|c1|${dealA}sv|o|${play}`, 'vg|Cup,Round 2,I,7,8,Owls,0,Larks,0|rs|2HS=,2HS+1|',
    `qx|o7|${dealB}sv|e|${play}`, `qx|c7|${dealB}sv|e|${play}`].join('\r\n'),
  'a board item without a deal, a dealer digit kept': ['vg|Cup,Final,I,1,3,Owls,0,Larks,0|pn|Ann,Bob,Cid,Dee|',
    `qx|o1|${dealA}sv|n|${play}`, 'qx|o2|nt|no deal|', `qx|o3|md|0S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|b|${play}`].join('\n'),
  'hand history': [`pn|a,b,c,d|st||${dealA}rh||ah|Board 3|sv|e|${play}`, `pn|e,f,g,h|st||${dealB}rh||ah|Board 4|sv|b|${play}`,
    'nt|a note kept with the hand before|'].join('\n'),
  'links': ['https://www.bridgebase.com/tools/handviewer.html?lin=pn%7CAnn,Bob,Cid,Dee%7Cst%7C%7Cmd%7C3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,%7Crh%7C%7Cah%7CBoard+3%7Csv%7Ce%7Cmb%7C1S%7Cmb%7Cp%7Cmb%7Cp%7Cmb%7Cp%7Cpg%7C%7C',
    '', 'https://www.bridgebase.com/tools/handviewer.html?lin=pn%7CEve,Fay,Gus,Hal%7Cst%7C%7Cmd%7C2S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,%7Cah%7CBoard+4%7Csv%7Cb%7Cmb%7Cp%7Cmb%7Cp%7Cmb%7Cp%7Cmb%7Cp%7C'].join('\n'),
};

function checkInput(api, shelf, file) {
  return checkBytes(api, shelf, path.basename(file), new Uint8Array(fs.readFileSync(file)));
}

function checkBytes(api, shelf, name, bytes) {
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
  for (const [name, text] of Object.entries(carriedCases)) {
    const count = checkBytes(api, shelf, name, new TextEncoder().encode(text));
    if (count < 2) fail(`${name}: ${count} boards, the case holds more`);
    boards += count;
  }
  if (failures.length > 0) {
    console.error(`board_shelf: ${failures.length} mismatches`);
    process.exit(1);
  }
  console.log(`board_shelf: ${inputs.length} inputs and ${Object.keys(carriedCases).length} cases, ${boards} boards written alone as in the whole document`);
});

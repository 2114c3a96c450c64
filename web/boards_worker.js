// The worker's side of the Boards view. The view has a worker of its own: the
// core reads the input once and keeps its boards (see run/board_shelf.h),
// handing this worker, in batches as it reads, the few facts of each board
// that the view finds, jumps and keeps the score by; the index here keeps
// them. The view asks for boards a few at a time: the core writes each again,
// alone, as the JSON kind's object for it, which goes to the page parsed,
// with what the match adds to it (the other room, the swing, the running score).
'use strict';
let keptBoards = null;
let lastBoardSet = 0;

const noScore = -0x80000000;  // a board whose North-South score is not known
const roomNumbers = { Open: 0, Closed: 1 };

// Strings met again and again (players, contracts, leads) are kept once and
// referred to by number.
class StringTable {
  constructor() { this.numbers = new Map(); this.strings = []; }
  numberOf(text) {
    let number = this.numbers.get(text);
    if (number === undefined) {
      number = this.strings.length;
      this.numbers.set(text, number);
      this.strings.push(text);
    }
    return number;
  }
}

// The index of the boards the core read, built from their facts.
class BoardIndex {
  constructor() {
    this.strings = new StringTable();
    this.labels = [];
    this.rooms = [];      // 0 open, 1 closed
    this.players = [];    // four string numbers a board, N E S W
    this.contracts = [];  // string numbers: the contract ("4SX"), '' passed out or no result
    this.declarers = [];
    this.leads = [];      // string numbers: the opening lead, '' none
    this.tricks = [];     // declarer's tricks, -1 not known
    this.scores = [];     // North-South score, noScore when not known
    this.passedOut = [];
    this.partner = [];    // the same board in the other room, -1 none
    this.imps = [];       // the swing to the open room's North-South, for both rooms' boards; null none
    this.unpaired = new Map();  // label -> the last board of that label still waiting for its other room
  }

  // facts: [label, room, vulnerability, north, east, south, west, lead, result], result
  // null or [passedOut, declarer, contract, tricks, scoreNS], as the core hands them.
  add(facts, imps) {
    const [label, room, , north, east, south, west, lead, result] = facts;
    const index = this.labels.length;
    this.labels.push(label);
    this.rooms.push(roomNumbers[room] || 0);
    for (const name of [north, east, south, west]) this.players.push(this.strings.numberOf(name));
    const [passedOut, declarer, contract, tricks, scoreNS] = result || [false, null, null, null, null];
    this.contracts.push(this.strings.numberOf(contract || ''));
    this.declarers.push(declarer || '');
    this.leads.push(this.strings.numberOf(lead || ''));
    this.tricks.push(tricks === null ? -1 : tricks);
    this.scores.push(scoreNS === null ? noScore : scoreNS);
    this.passedOut.push(passedOut);
    this.partner.push(-1);
    this.imps.push(null);
    this.pair(index, imps);
  }

  // A board meets the same board of the other room read last: the two rooms of one deal.
  pair(index, imps) {
    const label = this.labels[index];
    const other = this.unpaired.get(label);
    if (other !== undefined && this.rooms[other] !== this.rooms[index]) {
      this.unpaired.delete(label);
      this.partner[index] = other;
      this.partner[other] = index;
      const open = this.rooms[index] === 0 ? index : other;
      const closed = open === index ? other : index;
      if (this.scores[open] !== noScore && this.scores[closed] !== noScore) {
        this.imps[index] = this.imps[other] = imps(this.scores[open] - this.scores[closed]);
      }
    } else this.unpaired.set(label, index);
  }

  // The running score after each board's deal, to the team of the open room's
  // North-South and to that of its East-West, counted when a deal's second room is read.
  finish() {
    this.unpaired = null;
    const count = this.labels.length;
    this.runningOpenNS = new Int32Array(count);
    this.runningOpenEW = new Int32Array(count);
    let openNS = 0;
    let openEW = 0;
    for (let i = 0; i < count; i++) {
      const other = this.partner[i];
      if (other >= 0 && other < i && this.imps[i] !== null) {
        if (this.imps[i] > 0) openNS += this.imps[i];
        else openEW -= this.imps[i];
        this.runningOpenNS[other] = openNS;
        this.runningOpenEW[other] = openEW;
      }
      this.runningOpenNS[i] = openNS;
      this.runningOpenEW[i] = openEW;
    }
    this.firstOfLabel = new Map();
    for (let i = count - 1; i >= 0; i--) this.firstOfLabel.set(this.labels[i], i);
  }

  // One room's result as the other room's board shows it.
  roomOf(index) {
    const string = (number) => this.strings.strings[number];
    return { room: this.rooms[index] === 0 ? 'Open' : 'Closed', contract: string(this.contracts[index]),
      declarer: this.declarers[index], lead: string(this.leads[index]), passedOut: this.passedOut[index],
      tricks: this.tricks[index] < 0 ? null : this.tricks[index],
      scoreNS: this.scores[index] === noScore ? null : this.scores[index] };
  }

  // What the match adds to a board: both rooms (the open room first), the swing and the running score.
  matchOf(index) {
    const other = this.partner[index];
    if (other < 0) return null;
    const rooms = [this.roomOf(index), this.roomOf(other)];
    if (this.rooms[index] === 1) rooms.reverse();
    return { other, rooms, imps: this.imps[index], running: { openNS: this.runningOpenNS[index], openEW: this.runningOpenEW[index] } };
  }

  // Whether a board is one the find asks for: a player's name or a board
  // number, slams or doubled contracts, contracts made, gone down or passed out.
  matches(index, find) {
    if (find.number !== null && this.labels[index] !== find.number) return false;
    if (find.name !== null) {
      let found = false;
      for (let seat = 0; seat < 4 && !found; seat++) {
        found = this.strings.strings[this.players[index * 4 + seat]].toLowerCase().includes(find.name);
      }
      if (!found) return false;
    }
    const contract = this.strings.strings[this.contracts[index]];
    if (find.contract === 'slam' && !/^[67]/.test(contract)) return false;
    if (find.contract === 'doubled' && !/X$/.test(contract)) return false;
    if (find.result === 'passed') return this.passedOut[index];
    if (find.result === 'made' || find.result === 'down') {
      if (contract === '' || this.tricks[index] < 0) return false;
      const made = this.tricks[index] >= Number(contract[0]) + 6;
      return find.result === 'made' ? made : !made;
    }
    return true;
  }
}

// The core's calls for the view: read the input into the core's shelf, its
// event, one board. A chosen file is mounted for the core to read a piece at
// a time (it is never copied whole into the module); pasted text is copied in.
function boardShelfCalls(core) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const mountPoint = '/boards-view';
  const coreText = (bytes) => {
    const text = core._boardlark_new_text(bytes.length);
    core.HEAPU8.set(bytes, core._boardlark_text_data(text));
    return text;
  };
  const takeText = (pointer) => {
    const text = core.UTF8ToString(pointer);
    core._boardlark_free_text(pointer);
    return text;
  };
  function readFrom(input, name) {
    if (!(input instanceof Blob)) return core._boardlark_read_boards(coreText(input), coreText(encoder.encode(name)), 0);
    if (!core.FS.analyzePath(mountPoint).exists) core.FS.mkdir(mountPoint);
    core.FS.mount(core.FS.filesystems.WORKERFS, { blobs: [{ name: 'input.lin', data: input }] }, mountPoint);
    try {
      return core._boardlark_read_boards(coreText(encoder.encode(`${mountPoint}/input.lin`)), coreText(encoder.encode(name)), 1);
    } finally {
      core.FS.unmount(mountPoint);
    }
  }
  return {
    // Reads the boards of the input (a file or the bytes of pasted text);
    // onFacts takes each batch of facts, parsed.
    read(input, name, onFacts) {
      core.onBoardFacts = (start, size) => onFacts(JSON.parse(decoder.decode(core.HEAPU8.subarray(start, start + size))));
      let result;
      try {
        result = readFrom(input, name);
      } finally {
        core.onBoardFacts = null;
      }
      const start = core._boardlark_result_error(result);
      const taken = { ok: core._boardlark_result_ok(result) === 1, boards: core._boardlark_result_boards(result),
        error: core.UTF8ToString(core._boardlark_result_shown_error(result)),
        errorBytes: core.HEAPU8.slice(start, start + core._boardlark_result_error_size(result)) };
      core._boardlark_free_result(result);
      return taken;
    },
    // The event and the teams, as the JSON kind's document gives them; null without boards.
    event() {
      const document = takeText(core._boardlark_boards_event());
      return document === '' ? null : JSON.parse(document).event;
    },
    // The board (from 0) as the JSON kind writes it; null when the core could not write it.
    boardText(index, withAnalysis) {
      const pointer = core._boardlark_board_json(index, withAnalysis ? 1 : 0);
      return pointer === 0 ? null : takeText(pointer);
    },
    board(index, withAnalysis) {
      const text = this.boardText(index, withAnalysis);
      return text === null ? null : JSON.parse(text);
    },
  };
}

// Has the core read the input and keep its boards, indexes them, and answers
// with the event and the number of boards.
function keepBoards(api, request) {
  keptBoards = null;
  const shelf = boardShelfCalls(api.core);
  const index = new BoardIndex();
  const read = shelf.read(request.input, request.name, (batch) => {
    for (const facts of batch) index.add(facts, api.imps);
  });
  if (!read.ok) {
    return { ok: false, outputWritten: false, boards: 0, error: read.error, errorBytes: read.errorBytes };
  }
  index.finish();
  const event = shelf.event();
  keptBoards = { set: ++lastBoardSet, shelf, index, event, withAnalysis: Boolean(request.dd) };
  const count = index.labels.length;
  const hasRooms = index.rooms.includes(1);
  // The match's score after its last board, when it has two rooms.
  const score = hasRooms && count > 0 ? { openNS: index.runningOpenNS[count - 1], openEW: index.runningOpenEW[count - 1] } : null;
  return { ok: true, outputWritten: false, boards: count, set: keptBoards.set, event, hasRooms, score };
}

// The boards of the indexes asked for, as objects, each with its place and
// what the match adds; lost when the worker no longer keeps that set.
function keptBoardsOf(request) {
  if (!keptBoards || keptBoards.set !== request.set) return { ok: false, lost: true, boards: 0 };
  const { index, shelf, withAnalysis } = keptBoards;
  const list = [];
  for (const i of request.indexes) {
    if (i < 0 || i >= index.labels.length) continue;
    const board = shelf.board(i, withAnalysis);
    if (board !== null) list.push({ index: i, board, match: index.matchOf(i) });
  }
  return { ok: true, boards: list.length, list };
}

// The indexes of the boards the find asks for (all boards for an empty find),
// and the first board of a label.
function foundBoards(request) {
  if (!keptBoards || keptBoards.set !== request.set) return { ok: false, lost: true, boards: 0 };
  const { index } = keptBoards;
  const text = String(request.find.text || '').trim();
  const find = { number: /^\d+$/.test(text) ? text : null, name: text !== '' && !/^\d+$/.test(text) ? text.toLowerCase() : null,
    contract: request.find.contract, result: request.find.result };
  const found = [];
  for (let i = 0; i < index.labels.length; i++) if (index.matches(i, find)) found.push(i);
  return { ok: true, boards: found.length, indexes: Int32Array.from(found) };
}

function boardOfLabel(request) {
  if (!keptBoards || keptBoards.set !== request.set) return { ok: false, lost: true, boards: 0 };
  const found = keptBoards.index.firstOfLabel.get(String(request.label).trim());
  return { ok: true, boards: 0, index: found === undefined ? -1 : found };
}

if (typeof module !== 'undefined') module.exports = { boardShelfCalls };

// The worker's side of the Boards view. The view has a worker of its own: it
// converts the input to the JSON kind once and keeps the output as a Blob
// (which the browser holds, not this worker's heap) with an index: where each
// board's line is, and the few facts of each board that the view finds, jumps
// and keeps the score by. The view asks for boards a few at a time and gets
// them as plain board objects, parsed with JSON.parse, each with what the
// match adds to it (the other room, the swing, the running score).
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

// A line's bytes: the line as it came, or its parts from several pieces put together.
function lineOf(parts) {
  if (parts.length === 1) return parts[0];
  const whole = new Uint8Array(parts.reduce((size, part) => size + part.length, 0));
  let at = 0;
  for (const part of parts) {
    whole.set(part, at);
    at += part.length;
  }
  return whole;
}

// The index a conversion to the JSON kind builds, line by line.
class BoardIndex {
  constructor() {
    this.strings = new StringTable();
    this.starts = [];     // where each board's line begins in the output, and ends (its comma left out)
    this.ends = [];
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

  // board: the facts indexFactsOf reads.
  add(board, start, end, imps) {
    const index = this.labels.length;
    this.starts.push(start);
    this.ends.push(end);
    this.labels.push(board.label);
    this.rooms.push(roomNumbers[board.room] || 0);
    for (const seat of ['N', 'E', 'S', 'W']) this.players.push(this.strings.numberOf(board.players[seat] || ''));
    const result = board.result;
    this.contracts.push(this.strings.numberOf(result && result.contract ? result.contract : ''));
    this.declarers.push(result && result.declarer ? result.declarer : '');
    this.leads.push(this.strings.numberOf(board.lead));
    this.tricks.push(result && result.tricks !== null ? result.tricks : -1);
    this.scores.push(result && result.scoreNS !== null ? result.scoreNS : noScore);
    this.passedOut.push(Boolean(result && result.passedOut));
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

// What the index keeps of a board, read from its line of JSON. The line's keys
// come in a fixed order, and a key's name in quotes with its colon can stand
// in the line only as that key (a quote inside a string is escaped), so the
// parts the index needs are cut out at their keys and parsed alone: parsing
// every board whole would take longer than the conversion itself.
function indexFactsOf(text) {
  const keyAt = (key, from) => text.indexOf(`,"${key}":`, from);
  const hands = keyAt('hands', 0);
  const head = JSON.parse(`${text.slice(0, hands)}}`);
  const play = keyAt('play', hands) + ',"play":'.length;
  let lead = '';
  if (text.startsWith('[{', play)) {
    const card = text.indexOf('{"seat":', play);
    lead = JSON.parse(text.slice(card, text.indexOf('}', card) + 1)).card;
  }
  const result = text.lastIndexOf(',"result":') + ',"result":'.length;
  const analysis = text.indexOf(',"doubleDummy":', result);
  return { label: head.label, room: head.room, players: head.players, lead,
    result: JSON.parse(text.slice(result, analysis < 0 ? text.length - 1 : analysis)) };
}

// The output of a conversion to the JSON kind that the page has already (with
// its analysis, when it was asked for), read a piece at a time as the core
// would hand it on.
function readJson(blob, onPiece) {
  const reader = new FileReaderSync();
  const pieceSize = 1 << 20;
  for (let at = 0; at < blob.size; at += pieceSize) {
    onPiece(new Uint8Array(reader.readAsArrayBuffer(blob.slice(at, at + pieceSize))));
    reportProgress((at + pieceSize) / blob.size);
  }
  return { ok: true };
}

// Converts the input to JSON (or takes the JSON given), keeps its output and an index of its boards,
// and answers with the event and the number of boards.
function keepBoards(api, request, onRead) {
  keptBoards = null;
  const index = new BoardIndex();
  const pieces = [];
  let header = null;
  let partial = [];  // the start of a line that goes on in the next piece
  let offset = 0;    // of the piece being read, in the whole output
  let lineStart = 0;
  const decoder = new TextDecoder();
  const takeLine = (line, start) => {
    if (header === null) {
      header = line;
      return;
    }
    if (line[0] !== 0x7b) return;
    const length = line[line.length - 1] === 0x2c ? line.length - 1 : line.length;
    index.add(indexFactsOf(decoder.decode(line.subarray(0, length))), start, start + length, api.imps);
  };
  const onPiece = (piece) => {
    pieces.push(new Blob([piece]));
    let start = 0;
    for (let end = piece.indexOf(10); end >= 0; end = piece.indexOf(10, start)) {
      partial.push(piece.subarray(start, end));
      takeLine(lineOf(partial), lineStart);
      partial = [];
      start = end + 1;
      lineStart = offset + start;
    }
    if (start < piece.length) partial.push(piece.subarray(start));
    offset += piece.length;
  };
  const result = request.json ? readJson(request.json, onPiece)
    : api.convert(request.input, { kind: 'json', name: request.name, dd: Boolean(request.dd) }, { onPiece, onRead });
  if (!result.ok) return result;
  index.finish();
  const event = header ? JSON.parse(`${decoder.decode(header)}]}`).event : null;
  keptBoards = { set: ++lastBoardSet, output: new Blob(pieces), index, event };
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
  const { index, output } = keptBoards;
  const wanted = request.indexes.filter((i) => i >= 0 && i < index.labels.length);
  const list = [];
  if (wanted.length > 0) {
    // One read for the lines asked for, which mostly stand together.
    const first = Math.min(...wanted.map((i) => index.starts[i]));
    const last = Math.max(...wanted.map((i) => index.ends[i]));
    const bytes = new Uint8Array(new FileReaderSync().readAsArrayBuffer(output.slice(first, last)));
    const decoder = new TextDecoder();
    for (const i of wanted) {
      const board = JSON.parse(decoder.decode(bytes.subarray(index.starts[i] - first, index.ends[i] - first)));
      list.push({ index: i, board, match: index.matchOf(i) });
    }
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

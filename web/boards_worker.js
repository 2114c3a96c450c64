// The worker's side of the Boards view: converts an input to the JSON kind
// and keeps the output's bytes, one board a line, so that the page asks for
// the boards it draws one batch at a time and never holds the whole output.
'use strict';
let keptBoards = null;  // { set, lines: [Uint8Array] }
let lastBoardSet = 0;

// A line's bytes: the line as it came, or its parts from several pieces put together.
function lineOf(parts) {
  return parts.length === 1 ? parts[0] : new Uint8Array(new FileReaderSync().readAsArrayBuffer(new Blob(parts)));
}

// Converts the input to JSON, keeps its board lines and answers with the
// event, the number of boards and each board's label and room.
function keepBoards(api, request, onRead) {
  keptBoards = null;
  const lines = [];
  let header = null;
  let partial = [];  // the start of a line that goes on in the next piece
  const takeLine = (line) => {
    if (header === null) header = line;
    else if (line[0] === 0x7b) lines.push(line[line.length - 1] === 0x2c ? line.subarray(0, line.length - 1) : line);
  };
  const onPiece = (piece) => {
    let start = 0;
    for (let end = piece.indexOf(10); end >= 0; end = piece.indexOf(10, start)) {
      partial.push(piece.subarray(start, end));
      takeLine(lineOf(partial));
      partial = [];
      start = end + 1;
    }
    if (start < piece.length) partial.push(piece.subarray(start));
  };
  const result = api.convert(request.input, { kind: 'json', name: request.name, dd: Boolean(request.dd) },
    { onPiece, onRead });
  if (!result.ok) return result;
  const decoder = new TextDecoder();
  const event = header ? JSON.parse(`${decoder.decode(header)}]}`).event : null;
  // The label and room open each board's line; the rest is read when the board is asked for.
  const labels = [];
  const rooms = [];
  for (const line of lines) {
    const opening = /^\{"label":("(?:[^"\\]|\\.)*"),"room":"(\w+)"/.exec(decoder.decode(line.subarray(0, 300)));
    const board = opening ? { label: JSON.parse(opening[1]), room: opening[2] } : JSON.parse(decoder.decode(line));
    labels.push(board.label);
    rooms.push(board.room);
  }
  keptBoards = { set: ++lastBoardSet, lines };
  return { ok: true, outputWritten: false, boards: lines.length, set: keptBoards.set, event, labels, rooms };
}

// Boards from..to-1 of the set kept, as objects; lost when the worker no longer keeps that set.
function keptBoardsOf(request) {
  if (!keptBoards || keptBoards.set !== request.set) return { ok: false, lost: true, boards: 0 };
  const decoder = new TextDecoder();
  const list = [];
  for (let i = request.from; i < Math.min(request.to, keptBoards.lines.length); i++) {
    list.push(JSON.parse(decoder.decode(keptBoards.lines[i])));
  }
  return { ok: true, boards: list.length, list };
}

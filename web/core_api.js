// The conversion core as JavaScript calls: takes the module the WebAssembly
// build makes and gives convert, verify and the facts of the output kinds and
// of the options. The page's worker and the tests in node both use it. The
// core checks each request and words how it ended, as for the command line.
function boardlarkCoreApi(core) {
  const seats = ['south', 'west', 'north', 'east'];
  const encoder = new TextEncoder();

  function takeText(pointer) {
    const text = core.UTF8ToString(pointer);
    core._boardlark_free_text(pointer);
    return text;
  }

  const kinds = JSON.parse(takeText(core._boardlark_kinds()));
  // The options the page offers: {field, caption, hint, switch, onByDefault, shownFor, takenBy}.
  const options = JSON.parse(takeText(core._boardlark_options()));
  const optionOf = (field) => options.find((facts) => facts.field === field);
  // Whether the kind (its command name) takes the option, or the page shows it with the kind.
  const kindTakes = (kind, field) => optionOf(field).takenBy.includes(kind);
  const kindShows = (kind, field) => optionOf(field).shownFor.includes(kind);

  function joined(pieces) {
    const whole = new Uint8Array(pieces.reduce((total, piece) => total + piece.length, 0));
    let at = 0;
    for (const piece of pieces) {
      whole.set(piece, at);
      at += piece.length;
    }
    return whole;
  }

  function bytesOf(input) {
    return typeof input === 'string' ? encoder.encode(input) : input;
  }

  // A text in the module's memory holding the input's bytes; the core call it
  // is handed to takes it over. A file (in a worker) is read straight into
  // it, a piece at a time, with onRead told the share read after each.
  function textOf(input, onRead) {
    if (typeof Blob !== 'undefined' && input instanceof Blob) return textOfFile(input, onRead);
    const bytes = bytesOf(input);
    const text = core._boardlark_new_text(bytes.length);
    core.HEAPU8.set(bytes, core._boardlark_text_data(text));
    return text;
  }

  function textOfFile(file, onRead) {
    const text = core._boardlark_new_text(file.size);
    const reader = new FileReaderSync();
    const pieceSize = 8 << 20;
    for (let at = 0; at < file.size; at += pieceSize) {
      const piece = new Uint8Array(reader.readAsArrayBuffer(file.slice(at, at + pieceSize)));
      core.HEAPU8.set(piece, core._boardlark_text_data(text) + at);
      if (onRead) onRead((at + piece.length) / file.size);
    }
    return text;
  }

  // The message's bytes as the core wrote them: they need not be UTF-8.
  function errorOf(result) {
    const start = core._boardlark_result_error(result);
    return core.HEAPU8.slice(start, start + core._boardlark_result_error_size(result));
  }

  function bytesAt(start, size) { return core.HEAPU8.slice(start, start + size); }

  // Where the core's output goes while a call runs: each piece is copied out
  // of the module's memory as it comes.
  let outputPiece = () => {};
  core.onOutput = (start, size) => outputPiece(core.HEAPU8.slice(start, start + size));

  // Runs a core call that hands its output on in pieces: to onPiece when it is
  // given, else gathered into one array. Reads the result and frees it.
  function runWithOutput(call, onPiece) {
    const pieces = [];
    outputPiece = onPiece || ((piece) => pieces.push(piece));
    let result;
    try {
      result = call();
    } finally {
      outputPiece = () => {};
    }
    const errorBytes = errorOf(result);
    const summaryBytes = bytesAt(core._boardlark_result_summary(result), core._boardlark_result_summary_size(result));
    const taken = {
      ok: core._boardlark_result_ok(result) === 1,
      outputWritten: core._boardlark_result_output_written(result) === 1,
      boards: core._boardlark_result_boards(result),
      dealsCorrect: core._boardlark_result_deals_correct(result),
      dealsFaulty: core._boardlark_result_deals_faulty(result),
      output: onPiece ? new Uint8Array(0) : joined(pieces),
      error: shownMessage(errorBytes),
      errorBytes,
      // The run's line as the command line prints it: "NAME -> OUTPUT (N boards)", or "NAME: message".
      summary: shownMessage(summaryBytes),
      outputName: core.UTF8ToString(core._boardlark_result_output_name(result)),
    };
    core._boardlark_free_result(result);
    return taken;
  }

  // The number of a kind given by its command-line word or its number.
  function kindNumber(kind) {
    const word = String(kind).toLowerCase();
    const named = kinds.findIndex((facts) => facts.name.toLowerCase() === word);
    if (named >= 0) return named;
    return /^\d+$/.test(word) && Number(word) < kinds.length ? Number(word) : -1;
  }

  // The request as named fields, one a line: the kind, then each option given.
  function requestFields(given) {
    const fields = [`kind=${given.kind === undefined ? 'pbn' : String(given.kind).replace(/\n/g, ' ')}`];
    for (const facts of options) {
      const value = given[facts.field];
      if (value === undefined) continue;
      // A line end in a value would start another field: it is read as a space.
      fields.push(`${facts.field}=${facts.switch ? (value ? 1 : 0) : String(value).replace(/\n/g, ' ')}`);
    }
    return fields.join('\n');
  }

  // given: {kind, rotate, play, courier, notes, dd, name}; the words of the command line.
  // events.onPiece, when given, takes the output piece by piece and the
  // result's output stays empty; events.onRead follows the reading of a file.
  // A request the core refuses gives its message, as the command line's.
  function convert(input, given = {}, { onPiece, onRead } = {}) {
    const name = given.name === undefined ? 'input' : String(given.name);
    return runWithOutput(() => core._boardlark_convert(textOf(input, onRead), textOf(name), textOf(requestFields(given))),
      onPiece);
  }

  // The report is the output; dealsCorrect and dealsFaulty count the verdicts.
  function verify(input, { onPiece, onRead } = {}) {
    const result = runWithOutput(() => core._boardlark_verify(textOf(input, onRead)), onPiece);
    return { ok: result.ok, report: result.output, error: result.error, errorBytes: result.errorBytes,
      dealsCorrect: result.dealsCorrect, dealsFaulty: result.dealsFaulty };
  }

  function outputName(inputName, kind) {
    return takeText(core._boardlark_output_name(textOf(inputName), kindNumber(kind)));
  }

  const cancelledLine = (inputName) => takeText(core._boardlark_cancelled_line(textOf(inputName)));
  const severalRunsLine = (converted, given, boards) =>
    takeText(core._boardlark_several_runs_line(converted, given, boards));

  // The IMPs of a difference of two North-South scores, by the core's scale.
  const imps = (difference) => core._boardlark_imps(difference);
  const hasDoubleDummy = core._boardlark_has_double_dummy() === 1;
  // The module's memory: it grows as a run needs and never shrinks, so this is its peak.
  const memoryBytes = () => core.HEAPU8.length;
  return { kinds, options, seats, hasDoubleDummy, convert, verify, outputName, kindNumber, kindTakes, kindShows,
    cancelledLine, severalRunsLine, imps, memoryBytes,
    core };  // the module itself, for the Boards view's calls (boards_worker.js)
}

// A message as the page shows it: well-formed UTF-8 as its characters, and
// every byte that would show as nothing, break the line or be lost (a control
// byte, DEL, a byte outside a well-formed UTF-8 sequence) as \xNN, so that
// every byte of it can be told.
function shownMessage(bytes) {
  let text = '';
  let at = 0;
  const hex = (byte) => `\\x${byte.toString(16).toUpperCase().padStart(2, '0')}`;
  while (at < bytes.length) {
    const byte = bytes[at];
    const length = utf8SequenceLength(bytes, at);
    if (length === 0 || byte < 0x20 || byte === 0x7f) {
      text += hex(byte);
      at++;
    } else {
      let end = at + length;
      // A run of well-formed characters is decoded in one go.
      for (let next; end < bytes.length && bytes[end] >= 0x20 && bytes[end] !== 0x7f &&
        (next = utf8SequenceLength(bytes, end)) > 0;) end += next;
      text += new TextDecoder().decode(bytes.subarray(at, end));
      at = end;
    }
  }
  return text;
}

// The length of the well-formed UTF-8 sequence at `at`, 0 when the bytes
// there are not one (a stray byte, an overlong form, a surrogate, one cut short).
function utf8SequenceLength(bytes, at) {
  const lead = bytes[at];
  if (lead < 0x80) return 1;
  let length = 0;
  let low = 0x80;
  let high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) length = 2;
  else if (lead >= 0xe0 && lead <= 0xef) length = 3;
  else if (lead >= 0xf0 && lead <= 0xf4) length = 4;
  else return 0;
  if (lead === 0xe0) low = 0xa0;
  if (lead === 0xed) high = 0x9f;
  if (lead === 0xf0) low = 0x90;
  if (lead === 0xf4) high = 0x8f;
  if (bytes.length - at < length || bytes[at + 1] < low || bytes[at + 1] > high) return 0;
  for (let i = 2; i < length; i++) if (bytes[at + i] < 0x80 || bytes[at + i] > 0xbf) return 0;
  return length;
}

if (typeof module !== 'undefined') module.exports = Object.assign(boardlarkCoreApi, { shownMessage });

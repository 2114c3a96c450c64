// The conversion core as JavaScript calls: takes the module the WebAssembly
// build makes and gives convert, verify and the facts of the output kinds and
// of the options. The page's worker and the tests in node both use it. The
// core checks each request and words how it ended, as for the command line.
function boardlarkCoreApi(core) {
  const encoder = new TextEncoder();

  function takeText(pointer) {
    const text = core.UTF8ToString(pointer);
    core._boardlark_free_text(pointer);
    return text;
  }

  // The kinds, each with the ending its output name gets (shownEnding: ".pbn", "_Tourney.lin").
  const kinds = JSON.parse(takeText(core._boardlark_kinds()));
  // The seat choice, in turn order: {name, caption}; the index is the rotation.
  const seatChoices = JSON.parse(takeText(core._boardlark_seats()));
  const seats = seatChoices.map((seat) => seat.name);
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
    const taken = {
      ok: core._boardlark_result_ok(result) === 1,
      outputWritten: core._boardlark_result_output_written(result) === 1,
      boards: core._boardlark_result_boards(result),
      dealsCorrect: core._boardlark_result_deals_correct(result),
      dealsFaulty: core._boardlark_result_deals_faulty(result),
      output: onPiece ? new Uint8Array(0) : joined(pieces),
      outputIsUtf8: core._boardlark_result_output_is_utf8(result) === 1,
      // The message as the page shows it (every byte told), and its bytes.
      error: core.UTF8ToString(core._boardlark_result_shown_error(result)),
      errorBytes: errorOf(result),
      // The line the page shows for the call, as the command line prints a run:
      // "NAME -> OUTPUT (N boards)", "boardlark: NAME: message", "NAME: 30 deals, all correct".
      line: core.UTF8ToString(core._boardlark_result_line(result)),
      outputName: core.UTF8ToString(core._boardlark_result_output_name(result)),
    };
    core._boardlark_free_result(result);
    return taken;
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
  // name: the input's, for the line.
  function verify(input, { onPiece, onRead, name = 'input' } = {}) {
    const result = runWithOutput(() => core._boardlark_verify(textOf(input, onRead), textOf(String(name))), onPiece);
    return { ok: result.ok, report: result.output, error: result.error, errorBytes: result.errorBytes,
      dealsCorrect: result.dealsCorrect, dealsFaulty: result.dealsFaulty, line: result.line,
      outputIsUtf8: result.outputIsUtf8 };
  }

  function outputName(inputName, kind) {
    return takeText(core._boardlark_output_name(textOf(inputName), textOf(String(kind))));
  }

  const cancelledLine = (inputName) => takeText(core._boardlark_cancelled_line(textOf(inputName)));
  const severalRunsLine = (converted, given, boards) =>
    takeText(core._boardlark_several_runs_line(converted, given, boards));
  // The line of a call that failed: "boardlark: NAME: message", as the command line prints it.
  const failureLine = (inputName, message) =>
    takeText(core._boardlark_failure_line(textOf(inputName), textOf(message)));
  const severalChecksLine = (checked, given, withFaultyDeals, failed) =>
    takeText(core._boardlark_several_checks_line(checked, given, withFaultyDeals, failed));

  // The IMPs of a difference of two North-South scores, by the core's scale.
  const imps = (difference) => core._boardlark_imps(difference);
  const hasDoubleDummy = core._boardlark_has_double_dummy() === 1;
  // The module's memory: it grows as a run needs and never shrinks, so this is its peak.
  const memoryBytes = () => core.HEAPU8.length;
  return { kinds, options, seats, seatChoices, hasDoubleDummy, convert, verify, outputName, kindTakes,
    kindShows, cancelledLine, failureLine, severalRunsLine, severalChecksLine, imps, memoryBytes,
    core };  // the module itself, for the Boards view's calls (boards_worker.js)
}

if (typeof module !== 'undefined') module.exports = boardlarkCoreApi;

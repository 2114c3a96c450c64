// The conversion core as JavaScript calls: takes the module the WebAssembly
// build makes and gives convert, verify and the facts of the output kinds.
// The page's worker and the tests in node both use it.
function boardlarkCoreApi(core) {
  const seats = ['south', 'west', 'north', 'east'];
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  function takeText(pointer) {
    const text = core.UTF8ToString(pointer);
    core._boardlark_free_text(pointer);
    return text;
  }

  const kinds = JSON.parse(takeText(core._boardlark_kinds()));

  function bytesOf(input) {
    return typeof input === 'string' ? encoder.encode(input) : input;
  }

  // A text in the module's memory holding the input's bytes; the core call it
  // is handed to takes it over.
  function textOf(input) {
    const bytes = bytesOf(input);
    const text = core._boardlark_new_text(bytes.length);
    core.HEAPU8.set(bytes, core._boardlark_text_data(text));
    return text;
  }

  function errorOf(result) {
    const start = core._boardlark_result_error(result);
    return decoder.decode(core.HEAPU8.subarray(start, start + core._boardlark_result_error_size(result)));
  }

  // Reads a result out of the module's memory and frees it.
  function takeResult(result) {
    const blocks = [];
    for (let i = 0; i < core._boardlark_result_block_count(result); i++) {
      const start = core._boardlark_result_block(result, i);
      blocks.push([start, core._boardlark_result_block_size(result, i)]);
    }
    const output = new Uint8Array(blocks.reduce((total, [, size]) => total + size, 0));
    let at = 0;
    for (const [start, size] of blocks) {
      output.set(core.HEAPU8.subarray(start, start + size), at);
      at += size;
    }
    const taken = {
      ok: core._boardlark_result_ok(result) === 1,
      outputWritten: core._boardlark_result_output_written(result) === 1,
      boards: core._boardlark_result_boards(result),
      output,
      error: errorOf(result),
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

  function seatNumber(seat) {
    return seats.indexOf(String(seat === undefined ? 'south' : seat).toLowerCase());
  }

  // The command names of the kinds that have the fact, as "text and pbn".
  function namesOf(fact) {
    const names = kinds.filter((facts) => facts[fact]).map((facts) => facts.name);
    return names.length < 2 ? names.join('') : `${names.slice(0, -1).join(', ')} and ${names[names.length - 1]}`;
  }

  function failure(error) {
    return { ok: false, outputWritten: false, boards: 0, output: new Uint8Array(0), error };
  }

  // options: {kind, rotate, play, courier, notes, dd, name}; the words of the command line.
  function convert(input, options = {}) {
    const kind = kindNumber(options.kind === undefined ? 'pbn' : options.kind);
    const seat = seatNumber(options.rotate);
    if (kind < 0) return failure(`output kind '${options.kind}' is not available in this version`);
    if (seat < 0) return failure(`--rotate: ${options.rotate} not in {south, west, north, east}`);
    if (options.dd && !kinds[kind].dd) return failure(`--dd goes with the ${namesOf('dd')} kinds`);
    if (options.notes && !kinds[kind].notes) return failure(`--notes goes with the ${namesOf('notes')} kinds`);
    if (options.dd && !hasDoubleDummy) return failure('--dd: double-dummy analysis is not available in this build');
    const courier = options.courier === undefined ? true : Boolean(options.courier);
    const name = options.name === undefined ? 'input' : String(options.name);
    return takeResult(core._boardlark_convert(textOf(input), textOf(name), kind, seat, options.play ? 1 : 0,
      courier ? 1 : 0, options.notes ? 1 : 0, options.dd ? 1 : 0));
  }

  function verify(input) {
    const result = takeResult(core._boardlark_verify(textOf(input)));
    return { ok: result.ok, report: result.output, error: result.error };
  }

  function outputName(inputName, kind) {
    return takeText(core._boardlark_output_name(textOf(inputName), kindNumber(kind)));
  }

  const hasDoubleDummy = core._boardlark_has_double_dummy() === 1;
  // The module's memory: it grows as a run needs and never shrinks, so this is its peak.
  const memoryBytes = () => core.HEAPU8.length;
  return { kinds, seats, hasDoubleDummy, convert, verify, outputName, kindNumber, memoryBytes };
}

if (typeof module !== 'undefined') module.exports = boardlarkCoreApi;

// The WebAssembly core against the native program, byte for byte: every input
// given, every output kind, every seat, with and without the play; the
// message of each failed run; the verifier's report. A module with the solver
// is compared on the kinds that take the analysis, with --dd. The native program runs
// once for each choice over all inputs; the module runs in this process.
//   node core_vs_native.js BOARDLARK CORE_JS INPUT...
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { dealCounts } = require('./deal_counts.js');
const boardlarkCoreApi = require('../core_api.js');

const [native, coreJs, ...inputs] = process.argv.slice(2).map((arg) => path.resolve(arg));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'boardlark-web-'));
const failures = [];
let failedRuns = 0;  // runs that end in a message, compared as well

function fail(what) {
  failures.push(what);
  if (failures.length <= 20) console.error('MISMATCH ' + what);
}

// The messages of failed runs, by input name: "boardlark: NAME: message".
function messagesByInput(stderr, names) {
  const messages = new Map();
  for (const line of stderr.toString('latin1').split('\n')) {
    for (const name of names) {
      const prefix = `boardlark: ${name}: `;
      if (line.startsWith(prefix)) messages.set(name, line.slice(prefix.length));
    }
  }
  return messages;
}

// The inputs under short names of their own, in a folder for each choice.
const names = inputs.map((_, i) => `f${String(i).padStart(3, '0')}.lin`);
const contents = inputs.map((file) => fs.readFileSync(file));

function runNative(folder, args) {
  fs.mkdirSync(folder);
  names.forEach((name, i) => fs.writeFileSync(path.join(folder, name), contents[i]));
  const run = spawnSync(native, [...args, ...names], { cwd: folder, maxBuffer: 1 << 28 });
  if (run.error) throw run.error;
  return run;
}

// The reference for the core's own check: the platform's strict decoder.
function isUtf8(bytes) {
  try {
    new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    return true;
  } catch (notUtf8) {
    return false;
  }
}

function sameBytes(a, b) {
  return Buffer.compare(Buffer.from(a.buffer, a.byteOffset, a.length), b) === 0;
}

function compareConvert(api, choice, args) {
  const folder = path.join(work, `${choice.kind}-${choice.rotate}-${choice.play ? 'play' : 'noplay'}` +
    `${choice.notes ? '-notes' : ''}${choice.dd ? '-dd' : ''}`);
  const run = runNative(folder, ['convert', '-q', ...args]);
  const messages = messagesByInput(run.stderr, names);
  names.forEach((name, i) => {
    const label = `${inputs[i]} ${JSON.stringify(choice)}`;
    const result = api.convert(contents[i], choice);
    if (!result.ok) failedRuns++;
    const outputFile = path.join(folder, api.outputName(name, choice.kind));
    const written = fs.existsSync(outputFile);
    if (written !== result.outputWritten) fail(`${label}: output file made ${written}, page ${result.outputWritten}`);
    if (written && !sameBytes(result.output, fs.readFileSync(outputFile))) fail(`${label}: output differs`);
    if (!written && result.output.length !== 0) fail(`${label}: output where the program wrote none`);
    if (result.outputIsUtf8 !== isUtf8(result.output)) fail(`${label}: output said UTF-8 ${result.outputIsUtf8}`);
    // The message's bytes, which need not be UTF-8 (a value quoted from the input).
    const message = messages.get(name) || '';
    if (Buffer.compare(Buffer.from(result.errorBytes), Buffer.from(message, 'latin1')) !== 0) {
      fail(`${label}: message '${result.error}', program '${message}'`);
    }
    if (result.ok !== (message === '')) fail(`${label}: ok ${result.ok}`);
  });
  fs.rmSync(folder, { recursive: true });
}


// The core says whether an output is all UTF-8, checking its pieces (of about a
// megabyte) as it hands them on: the largest input, its names in UTF-8 and in
// Latin-1, repeated until the output runs over several pieces.
function compareUtf8Check(api) {
  const largest = contents.reduce((a, b) => (b.length > a.length ? b : a)).toString('latin1');
  for (const name of ['Jos\xc3\xa9 \xe2\x99\xa0\xf0\x9f\x82\xa1', 'Jos\xe9']) {
    const one = largest.replace(/pn\|/g, `pn|${name}`);
    const input = Buffer.from(one.repeat(Math.ceil((4 << 20) / one.length)), 'latin1');
    const result = api.convert(input, { kind: 'text', play: true });
    if (result.output.length <= (1 << 20) || result.outputIsUtf8 !== isUtf8(result.output)) {
      fail(`names ${JSON.stringify(name)}: ${result.output.length} bytes said UTF-8 ${result.outputIsUtf8}`);
    }
  }
}

function compareVerify(api) {
  const folder = path.join(work, 'verify');
  const run = runNative(folder, ['verify']);
  const report = run.stdout.toString('latin1');
  names.forEach((name, i) => {
    const start = report.indexOf(`${name}:\n`);
    const next = i + 1 < names.length ? report.indexOf(`${names[i + 1]}:\n`, start) : report.length;
    const expected = Buffer.from(report.slice(start + name.length + 2, next), 'latin1');
    const result = api.verify(contents[i]);
    if (!result.ok || !sameBytes(result.report, expected)) fail(`${inputs[i]}: verify report differs`);
    if (result.outputIsUtf8 !== isUtf8(result.report)) fail(`${inputs[i]}: report said UTF-8 ${result.outputIsUtf8}`);
    // The counts of the summary: every deal the report names, and those it calls correct.
    const counts = dealCounts(expected.toString('latin1'));
    if (result.dealsCorrect !== counts.correct || result.dealsFaulty !== counts.faulty) {
      fail(`${inputs[i]}: verify counts ${result.dealsCorrect} correct, ${result.dealsFaulty} faulty; ` +
        `the report ${counts.correct} and ${counts.faulty}`);
    }
  });
}

// Every kind, seat and play choice, and the kinds that keep notes with them
// (turned, with and without the play). A module with the solver is slow to run
// through all of them: its two kinds with --dd, turned, the text with the play.
function choices(api) {
  if (api.hasDoubleDummy) {
    return [{ kind: 'text', rotate: 'east', play: true }, { kind: 'pbn', rotate: 'west', play: false }]
      .map((choice) => ({ ...choice, dd: true }));
  }
  const list = [];
  for (const facts of api.kinds) {
    for (const rotate of api.kindTakes(facts.name, 'rotate') ? api.seats : [undefined]) {
      for (const play of [false, true]) list.push({ kind: facts.name, rotate, play, dd: false });
    }
  }
  const notesKinds = api.kinds.filter((facts) => api.kindTakes(facts.name, 'notes'));
  notesKinds.forEach((facts, i) => list.push({ kind: facts.name, rotate: api.seats[i + 1], play: i === 0, notes: true, dd: false }));
  return list;
}

function argsOf(choice) {
  return ['--to', choice.kind, ...(choice.rotate ? ['--rotate', choice.rotate] : []), ...(choice.play ? ['--play'] : []),
    ...(choice.notes ? ['--notes'] : []), ...(choice.dd ? ['--dd'] : [])];
}

// Requests the core refuses, in the command line's words: its first line after "boardlark: ".
function compareRefusals(api) {
  // Without the solver the module refuses --dd for that, as a program built without it does.
  const refused = [{ kind: 'df', notes: true }, { kind: 'json', rotate: 'west' },
    ...(api.hasDoubleDummy ? [{ kind: 'tourney', dd: true }] : [])];
  for (const choice of refused) {
    const run = spawnSync(native, ['convert', ...argsOf(choice), 'never-read.lin'], { cwd: work });
    const expected = run.stderr.toString('latin1').split('\n')[0];
    const result = api.convert(contents[0], choice);
    if (run.status !== 2 || result.ok || result.outputWritten || `boardlark: ${result.error}` !== expected) {
      fail(`refused ${JSON.stringify(choice)}: page '${result.error}', program '${expected}' (status ${run.status})`);
    }
  }
}

require(coreJs)().then((core) => {
  const api = boardlarkCoreApi(core);
  let runs = 0;
  for (const choice of choices(api)) {
    compareConvert(api, choice, argsOf(choice));
    runs += names.length;
  }
  if (!api.hasDoubleDummy) {
    compareVerify(api);
    compareUtf8Check(api);
  }
  compareRefusals(api);
  fs.rmSync(work, { recursive: true });
  console.log(`${runs} conversions of ${names.length} inputs compared (${failedRuns} failing with a message), ` +
    `${failures.length} differences`);
  process.exit(failures.length === 0 ? 0 : 1);
});

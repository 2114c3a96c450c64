// The worker: runs the conversion core off the page's thread. The core
// module and boardlarkCoreApi come before this in the same script.
'use strict';
let currentRequest = 0;
// A chosen file is read here first: that takes this share of the progress,
// the core's run the rest.
const readingShare = 0.05;
let progressAfterReading = 0;
function reportProgress(share) { postMessage({ type: 'progress', id: currentRequest, share }); }
// The line of a call the module failed in (out of memory), worded by the core
// while it still answers: "{input}" and "{message}" stand for the two.
let failureLine = '';
const coreReady = createBoardlarkCore({
  onProgress(share) { reportProgress(progressAfterReading + (1 - progressAfterReading) * share); },
  onAnalysis(done, total) { postMessage({ type: 'analysis', id: currentRequest, done, total }); },
}).then((core) => {
  const api = boardlarkCoreApi(core);
  // The page words a cancelled run as the core does: the template's {input} is the input's name.
  postMessage({ type: 'ready', kinds: api.kinds, options: api.options, seats: api.seatChoices,
    hasDoubleDummy: api.hasDoubleDummy, cancelledLine: api.cancelledLine('{input}') });
  failureLine = api.failureLine('{input}', '{message}');
  return api;
});

const crcTable = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

// The output goes to the page piece by piece as the core writes it, so that
// the worker holds no more than the input and one piece. On the way the
// worker works out what the page needs of the whole output without reading it
// again: its size and its checksum for a zip. Whether it is all UTF-8 the core
// finds as it hands the pieces on.
class OutputToPage {
  constructor(id) {
    this.id = id;
    this.size = 0;
    this.crc = 0xffffffff;
  }

  take(piece) {
    let crc = this.crc;
    for (let i = 0; i < piece.length; i++) crc = crcTable[(crc ^ piece[i]) & 0xff] ^ (crc >>> 8);
    this.crc = crc;
    this.size += piece.length;
    postMessage({ type: 'output', id: this.id, piece }, [piece.buffer]);
  }

  facts() {
    return { outputSize: this.size, outputCrc: (this.crc ^ 0xffffffff) >>> 0 };
  }
}

function runRequest(api, request, output) {
  // A chosen file comes as itself, pasted text as bytes.
  progressAfterReading = request.input instanceof Blob ? readingShare : 0;
  const events = { onPiece: (piece) => output.take(piece), onRead: (share) => reportProgress(share * readingShare) };
  switch (request.op) {
    case 'convert': return api.convert(request.input, request.options, events);
    case 'verify': return api.verify(request.input, { ...events, name: request.name });
    case 'several': return { ok: true, line: api.severalRunsLine(request.converted, request.given, request.boards) };
    case 'several-checks':
      return { ok: true,
        line: api.severalChecksLine(request.checked, request.given, request.withFaultyDeals, request.failed) };
    case 'boards': return keepBoards(api, request, events.onRead);
    case 'board': return keptBoardsOf(request);
    case 'find': return foundBoards(request);
    case 'label': return boardOfLabel(request);
    default: throw new Error(`unknown request ${request.op}`);
  }
}

onmessage = async (event) => {
  const api = await coreReady;
  const request = event.data;
  currentRequest = request.id;
  const output = new OutputToPage(request.id);
  let result;
  try {
    result = runRequest(api, request, output);
  } catch (error) {
    const message = String(error && error.message || error);
    const line = failureLine.replace(/\{input\}|\{message\}/g, (held) => (held === '{input}' ? request.name : message));
    result = { ok: false, outputWritten: false, boards: 0, error: message, line,
      errorBytes: new TextEncoder().encode(message), outputIsUtf8: true, moduleFailed: true };
  }
  delete result.output;
  delete result.report;
  Object.assign(result, output.facts());
  result.workerMemory = api.memoryBytes();
  postMessage({ type: 'result', id: request.id, result });
};

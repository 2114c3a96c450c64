// The worker: runs the conversion core off the page's thread. The core
// module and boardlarkCoreApi come before this in the same script.
'use strict';
let currentRequest = 0;
const coreReady = createBoardlarkCore({
  onProgress(share) { postMessage({ type: 'progress', id: currentRequest, share }); },
  onAnalysis(done, total) { postMessage({ type: 'analysis', id: currentRequest, done, total }); },
}).then((core) => {
  const api = boardlarkCoreApi(core);
  postMessage({ type: 'ready', kinds: api.kinds, hasDoubleDummy: api.hasDoubleDummy });
  return api;
});

function runRequest(api, request) {
  switch (request.op) {
    case 'convert': {
      const result = api.convert(request.input, request.options);
      result.outputName = api.outputName(request.name, request.options.kind);
      return result;
    }
    case 'verify': return api.verify(request.input);
    default: throw new Error(`unknown request ${request.op}`);
  }
}

onmessage = async (event) => {
  const api = await coreReady;
  const request = event.data;
  currentRequest = request.id;
  let result;
  try {
    result = runRequest(api, request);
  } catch (error) {
    result = { ok: false, outputWritten: false, boards: 0, output: new Uint8Array(0),
      error: String(error && error.message || error), moduleFailed: true };
  }
  result.workerMemory = api.memoryBytes();
  const bytes = result.output || result.report;
  postMessage({ type: 'result', id: request.id, result }, bytes ? [bytes.buffer] : []);
};

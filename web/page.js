// The page: its controls, the worker that converts, and window.Boardlark,
// the script interface for pages that embed Boardlark and for tests.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  const workerUrl = URL.createObjectURL(new Blob([$('worker-source').textContent], { type: 'text/javascript' }));

  // ---- The worker: requests by number; Cancel ends it and starts a fresh one.
  // The output comes in pieces while the request runs; each piece goes into a
  // Blob at once, so the page holds no copy of a large output in its own memory.
  let worker = null;
  let nextRequest = 1;
  const pending = new Map();  // id -> { resolve, pieces }
  let readyResolve;
  const ready = new Promise((resolve) => { readyResolve = resolve; });
  let progressListener = () => {};
  let analysisListener = () => {};

  function startWorker() {
    worker = new Worker(workerUrl);
    worker.onmessage = (event) => {
      const message = event.data;
      if (message.type === 'ready') readyResolve(message);
      else if (message.type === 'progress') progressListener(message.share);
      else if (message.type === 'analysis') analysisListener(message.done, message.total);
      else if (message.type === 'output' && pending.has(message.id)) {
        pending.get(message.id).pieces.push(new Blob([message.piece]));
      } else if (message.type === 'result' && pending.has(message.id)) {
        const { resolve, pieces } = pending.get(message.id);
        pending.delete(message.id);
        resolve(Object.assign(message.result, { blob: new Blob(pieces) }));
      }
    };
  }

  function ask(request, transfer) {
    return ready.then(() => new Promise((resolve) => {
      request.id = nextRequest++;
      pending.set(request.id, { resolve, pieces: [] });
      worker.postMessage(request, transfer || []);
    }));
  }

  const encoder = new TextEncoder();

  function cancelAll() {
    worker.terminate();
    for (const { resolve } of pending.values()) {
      resolve({ ok: false, cancelled: true, outputWritten: false, boards: 0, blob: new Blob([]), outputSize: 0,
        error: 'Cancelled', errorBytes: encoder.encode('Cancelled') });
    }
    pending.clear();
    startWorker();
  }

  // What the worker is handed: a file as itself (the worker reads it), else bytes.
  function inputBytes(input) {
    if (input instanceof Blob) return input;
    if (typeof input === 'string') return encoder.encode(input);
    // A copy, handed over to the worker; the caller's bytes stay with the caller.
    return input instanceof ArrayBuffer ? new Uint8Array(input.slice(0)) : new Uint8Array(input);
  }

  // Output bytes as text to show: UTF-8 when the whole output is (the core
  // says so), else Windows-1252.
  function decoderFor(result) {
    return new TextDecoder(result.outputIsUtf8 ? 'utf-8' : 'windows-1252');
  }

  // The next turn of the page's event loop, without the delay of a timer.
  const nextTurnChannel = new MessageChannel();
  const nextTurnWaiting = [];
  nextTurnChannel.port1.onmessage = () => nextTurnWaiting.shift()();
  function nextTurn() {
    return new Promise((resolve) => {
      nextTurnWaiting.push(resolve);
      nextTurnChannel.port2.postMessage(null);
    });
  }

  // The whole output as text, decoded a megabyte at a time between the page's other events.
  async function wholeText(result) {
    const decoder = decoderFor(result);
    const parts = [];
    for (let at = 0; at < result.blob.size; at += 1 << 20) {
      const bytes = new Uint8Array(await result.blob.slice(at, at + (1 << 20)).arrayBuffer());
      parts.push(decoder.decode(bytes, { stream: true }));
    }
    parts.push(decoder.decode());
    return parts.join('');
  }

  // A worker whose memory grew large on a big input is replaced once idle, so
  // that the page does not keep that memory; so is one whose module failed
  // (out of memory), which cannot be trusted with another run.
  const mostKeptWorkerMemory = 64 << 20;
  function releaseLargeWorker(result) {
    if ((result.moduleFailed || result.workerMemory > mostKeptWorkerMemory) && pending.size === 0) {
      worker.terminate();
      startWorker();
    }
    return result;
  }

  // input: a file, or bytes that are the page's own copy, handed over to the worker.
  const handedOver = (input) => (input instanceof Blob ? [] : [input.buffer]);

  // The output is in result.blob.
  function convertInput(input, options) {
    return ask({ op: 'convert', input, name: options.name || 'input.lin', options }, handedOver(input))
      .then(releaseLargeWorker);
  }

  function verifyInput(input, name) {
    return ask({ op: 'verify', input, name: name || 'input.lin' }, handedOver(input)).then(releaseLargeWorker);
  }

  // The script interface gives the output as bytes (and as a Blob).
  async function convert(input, options = {}) {
    const result = await convertInput(inputBytes(input), options);
    result.output = new Uint8Array(await result.blob.arrayBuffer());
    return result;
  }

  async function verify(input, name) {
    const result = await verifyInput(inputBytes(input), name);
    return { ok: result.ok, report: decoderFor(result).decode(await result.blob.arrayBuffer()), error: result.error,
      errorBytes: result.errorBytes, dealsCorrect: result.dealsCorrect, dealsFaulty: result.dealsFaulty };
  }

  window.Boardlark = { ready: ready.then(() => undefined), convert, verify, cancel: cancelAll };

  // ---- A zip of the outputs, stored without compression. Each file brings
  // its size and checksum from the worker, so its bytes are never read here.
  function zipStore(files) {
    const parts = [];
    const central = [];
    let offset = 0;
    const now = new Date();
    const time = (now.getHours() << 11) | (now.getMinutes() << 5) | (now.getSeconds() >> 1);
    const date = ((now.getFullYear() - 1980) << 9) | ((now.getMonth() + 1) << 5) | now.getDate();
    for (const file of files) {
      const name = encoder.encode(file.name);
      const header = (signature, extra) => {
        const h = new DataView(new ArrayBuffer(extra ? 46 : 30));
        let p = 0;
        const u32 = (v) => { h.setUint32(p, v, true); p += 4; };
        const u16 = (v) => { h.setUint16(p, v, true); p += 2; };
        u32(signature);
        if (extra) u16(20);
        u16(20); u16(0x0800); u16(0); u16(time); u16(date);
        u32(file.crc); u32(file.size); u32(file.size); u16(name.length); u16(0);
        if (extra) { u16(0); u16(0); u16(0); u32(0); u32(offset); }
        return new Uint8Array(h.buffer);
      };
      const local = header(0x04034b50, false);
      parts.push(local, name, file.blob);
      central.push(header(0x02014b50, true), name);
      offset += local.length + name.length + file.size;
    }
    const centralSize = central.reduce((sum, part) => sum + part.length, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, files.length, true);
    end.setUint16(10, files.length, true);
    end.setUint32(12, centralSize, true);
    end.setUint32(16, offset, true);
    return new Blob([...parts, ...central, new Uint8Array(end.buffer)], { type: 'application/zip' });
  }

  // ---- The page's controls.
  let kinds = [];
  let options = [];  // the table of options, as the page offers them
  let seats = [];    // the seat choice: {name, caption}
  let cancelledLine = '';  // the core's words, "{input}" standing for the input's name
  let hasDoubleDummy = false;
  // What Convert and Verify take: the last thing the user gave, chosen or
  // dropped files, or the text in the paste box.
  let chosenFiles = [];
  let inputIsPaste = false;
  let results = [];      // {inputName, outputName, blob, outputSize, ok, cancelled, error, boards, ...}
  let shownResult = null;
  let busy = false;

  function setStatus(text, isError) {
    $('status').textContent = text;
    $('status').classList.toggle('error', Boolean(isError));
  }

  function currentKind() { return kinds.find((facts) => facts.name === $('kind').value); }
  function kindOfName(name) { return kinds.find((facts) => facts.name === name); }

  // Whether the page shows the option with the kind chosen: the table's word,
  // and the solver in this page for the analysis.
  function showsOption(facts) {
    return facts.shownFor.includes(currentKind().name) && (facts.field !== 'dd' || hasDoubleDummy);
  }

  // A check box for each switch of the table of options.
  function makeOptionBoxes() {
    for (const facts of options.filter((row) => row.switch)) {
      const box = Object.assign(document.createElement('input'), { type: 'checkbox', id: facts.field,
        checked: facts.onByDefault });
      const label = Object.assign(document.createElement('label'), { htmlFor: facts.field, textContent: facts.caption });
      const option = Object.assign(document.createElement('span'), { id: `${facts.field}-option` });
      if (facts.hint) option.title = facts.hint;
      option.append(box, label);
      $('option-boxes').append(option);
    }
  }

  function showOptionsOfKind() {
    const facts = currentKind();
    for (const option of options) {
      if (option.switch) $(`${option.field}-option`).hidden = !showsOption(option);
      else $(option.field).disabled = !showsOption(option);  // the kind keeps the seats as recorded
    }
    $('kind-about').textContent = `${facts.purpose}; saved as NAME${facts.shownEnding}.`;
  }

  function setBusy(running) {
    busy = running;
    $('convert').disabled = running;
    $('verify').disabled = running;
    $('cancel').disabled = !running;
    if (!running) $('progress').value = 0;
  }

  // A result whose output can be saved: a file converted to the end.
  const savable = (result) => Boolean(result && result.ok && result.outputName);

  function updateOutputButtons() {
    $('copy').disabled = !shownResult;
    $('download').disabled = !savable(shownResult);
    $('download-all').disabled = results.filter(savable).length < 2;
  }

  // ---- The box: a bounded preview of the output, put in piece by piece
  // between the page's other events, so the page answers while it fills.
  // A megabyte is some ten thousand lines; every piece in the box costs the
  // page a little on each frame it scrolls, so there are some sixty of them.
  const mostShownBytes = 1 << 20;
  const pieceChars = 16 * 1024;
  const fillSliceMs = 8;
  let boxFilling = 0;  // counts the fills begun; a newer one stops an older one

  function sizeInWords(bytes) {
    if (bytes < 1024) return `${bytes} ${bytes === 1 ? 'byte' : 'bytes'}`;
    if (bytes < 1048576) return `${Math.ceil(bytes / 1024)} KB`;
    return `${(bytes / 1048576).toFixed(1)} MB`;
  }

  // The caption over the box: what it shows.
  function captionOf(result) {
    if (!result || result.cancelled) return '';
    if (result.caption) return result.caption;
    if (result.verifyReport) return `Verifier's report on ${result.inputName}`;
    const noun = kindOfName(result.kind).fileNoun;
    if (result.ok) return `${result.outputName}: ${noun} from ${result.inputName}`;
    if (result.blob.size === 0) return '';
    return `${result.outputName}: the ${noun} as far as it was written before the failure (not saved)`;
  }

  async function fillBox(result, generation) {
    const box = $('output');
    box.textContent = '';
    if (!result || result.blob.size === 0) return;
    let bytes = new Uint8Array(await result.blob.slice(0, mostShownBytes).arrayBuffer());
    if (generation !== boxFilling) return;
    if (result.blob.size > mostShownBytes) {
      // Whole lines: the preview ends at the last line end it holds.
      const lastEnd = bytes.lastIndexOf(10);
      if (lastEnd >= 0) bytes = bytes.subarray(0, lastEnd + 1);
    }
    const text = decoderFor(result).decode(bytes);
    let at = 0;
    while (at < text.length) {
      const sliceStart = performance.now();
      while (at < text.length && performance.now() - sliceStart < fillSliceMs) {
        let end = text.indexOf('\n', Math.min(at + pieceChars, text.length) - 1);
        end = end < 0 ? text.length : end + 1;
        const piece = document.createElement('div');
        piece.textContent = text.slice(at, end);
        // Until it is scrolled into view a piece is laid out as a block of its lines' height.
        let lines = 0;
        for (let i = text.indexOf('\n', at); i >= 0 && i < end; i = text.indexOf('\n', i + 1)) lines++;
        piece.style.containIntrinsicBlockSize = `auto ${Math.max(lines, 1) * 1.3}em`;
        box.append(piece);
        at = end;
      }
      if (at < text.length) await nextTurn();
      if (generation !== boxFilling) return;
    }
    if (bytes.length < result.blob.size) {
      const rest = document.createElement('p');
      rest.className = 'rest';
      rest.textContent = `… ${sizeInWords(result.blob.size - bytes.length)} more: Download and Copy give the whole output`;
      box.append(rest);
    }
  }

  function show(result) {
    shownResult = result;
    $('output-caption').textContent = captionOf(result);
    // The box is named by its caption, or plainly when there is none.
    if (captionOf(result)) {
      $('output').setAttribute('aria-labelledby', 'output-caption');
      $('output').removeAttribute('aria-label');
    } else {
      $('output').removeAttribute('aria-labelledby');
      $('output').setAttribute('aria-label', 'Output');
    }
    for (const item of $('result-list').querySelectorAll('button.show')) {
      item.setAttribute('aria-pressed', String(item.result === result));
      item.closest('li').classList.toggle('shown', item.result === result);
    }
    updateOutputButtons();
    showInBoardsView(result);
    const generation = ++boxFilling;
    $('output').setAttribute('aria-busy', 'true');
    return fillBox(result, generation).finally(() => {
      if (generation === boxFilling) $('output').setAttribute('aria-busy', 'false');
    });
  }

  function saveBlob(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function download(result) { saveBlob(result.blob.slice(0, result.blob.size, 'application/octet-stream'), result.outputName); }

  // The line for one file, as the core words it: what the command line prints
  // for a run (the summary, or the message after the file's name), what the
  // verifier found, or that it was cancelled.
  function runLine(result) {
    if (result.cancelled) return cancelledLine.replace('{input}', result.inputName);
    return result.line;
  }

  const failedRun = (result) => !result.ok && !result.cancelled;

  function listResult(result) {
    const item = document.createElement('li');
    const line = document.createElement('span');
    line.textContent = runLine(result);
    if (failedRun(result)) line.className = 'failed';
    item.append(line);
    if (result.blob.size > 0 && !result.verifyReport) {
      const showButton = document.createElement('button');
      showButton.type = 'button';
      showButton.className = 'show';
      showButton.textContent = 'Show';
      showButton.setAttribute('aria-label', `Show ${result.outputName}`);
      showButton.result = result;
      showButton.onclick = () => show(result);
      item.append(showButton);
    }
    if (savable(result)) {
      const save = document.createElement('button');
      save.type = 'button';
      save.textContent = 'Download';
      save.setAttribute('aria-label', `Download ${result.outputName}`);
      save.onclick = () => download(result);
      item.append(save);
    }
    $('result-list').append(item);
  }

  // The inputs of a run: the chosen files (the worker reads them), or the pasted text.
  function gatherInputs() {
    if (!inputIsPaste) return chosenFiles.map((file) => ({ name: file.name, data: file }));
    const text = $('paste').value;
    if (text.trim() === '') return [];
    return [{ name: 'pasted.lin', data: encoder.encode(text), source: text }];
  }

  function clearResults() {
    results = [];
    $('result-list').textContent = '';
    $('result-list').hidden = true;
    show(null);
  }

  // The summary after several files, as the core words it.
  async function summaryOf(doneResults, inputCount) {
    if (doneResults[0].verifyReport) {
      const checked = doneResults.filter((r) => r.ok);
      return (await ask({ op: 'several-checks', checked: checked.length, given: inputCount,
        withFaultyDeals: checked.filter((r) => r.dealsFaulty > 0).length,
        failed: doneResults.filter(failedRun).length })).line;
    }
    const converted = doneResults.filter((r) => r.ok);
    const boards = converted.reduce((sum, r) => sum + r.boards, 0);
    return (await ask({ op: 'several', converted: converted.length, given: inputCount, boards })).line;
  }

  async function runAll(step) {
    const inputs = gatherInputs();
    if (inputs.length === 0) {
      setStatus('Choose or drop a lin file, or paste lin text or a link, first.', true);
      return;
    }
    clearResults();
    setBusy(true);
    try {
      for (let i = 0; i < inputs.length; i++) {
        const working = `Working on ${inputs[i].name} (${i + 1} of ${inputs.length})…`;
        let analysing = false;
        progressListener = (share) => { if (!analysing) $('progress').value = (i + share) / inputs.length; };
        // The solver takes the deals one by one, far slower than the reading: the bar moves per deal.
        analysisListener = (done, total) => {
          analysing = done < total;
          $('progress').value = (i + done / total) / inputs.length;
          setStatus(analysing ? `${working} Analysing deal ${done + 1} of ${total}` : working);
        };
        setStatus(working);
        const result = await step(inputs[i]);
        results.push(result);
        if (inputs.length > 1) {
          $('result-list').hidden = false;
          listResult(result);
        }
        if (!shownResult || (!shownResult.ok && result.ok)) show(result);
        if (result.cancelled) break;
      }
    } finally {
      setBusy(false);
      progressListener = () => {};
      analysisListener = () => {};
    }
    const last = results[results.length - 1];
    if (inputs.length === 1) setStatus(runLine(last), failedRun(last));
    else setStatus(await summaryOf(results, inputs.length), results.some(failedRun));
    if (last.verifyReport && results.length > 1) {
      const parts = [];
      for (const r of results) parts.push(`${r.inputName}:\n`, r.blob);
      show({ caption: `Verifier's reports on ${results.length} files`, ok: true, outputName: null,
        blob: new Blob(parts), outputIsUtf8: results.every((r) => r.outputIsUtf8) });
    }
    updateOutputButtons();
  }

  function convertStep(input) {
    // The request as named fields: the kind and each option the page shows.
    const request = { kind: $('kind').value, name: input.name };
    for (const option of options.filter(showsOption)) {
      request[option.field] = option.switch ? $(option.field).checked : $(option.field).value;
    }
    return convertInput(input.data, request).then((result) => Object.assign(result, { inputName: input.name,
      kind: request.kind, source: input.source || input.data }));
  }

  async function verifyStep(input) {
    const result = await verifyInput(input.data, input.name);
    return Object.assign(result, { inputName: input.name, boards: 0, outputName: null, verifyReport: true,
      source: input.source || input.data });
  }

  // Says what Convert and Verify will take.
  function describeInput() {
    let text = '';
    if (inputIsPaste) text = 'Convert and Verify take the pasted text.';
    else if (chosenFiles.length === 1) text = `Convert and Verify take ${chosenFiles[0].name}.`;
    else if (chosenFiles.length > 1) {
      text = `Convert and Verify take ${chosenFiles.length} files: ${chosenFiles.map((f) => f.name).join(', ')}.`;
    }
    $('chosen-files').textContent = text;
  }

  function chooseFiles(files) {
    chosenFiles = Array.from(files);
    inputIsPaste = chosenFiles.length === 0 && $('paste').value.trim() !== '';
    describeInput();
    showInBoardsView(null);
  }

  // The Boards view shows the input of the result shown, or else the first
  // file chosen, which it reads itself: no conversion is needed first.
  function showInBoardsView(result) {
    if (result && result.source) {
      boardsView.shown(result.source, result.inputName, result.ok && result.kind === 'json' ? result.blob : null);
    }
    else if (!inputIsPaste && chosenFiles.length > 0) boardsView.shown(chosenFiles[0], chosenFiles[0].name);
    else boardsView.shown(null);
  }

  // Text typed, pasted or dropped replaces the chosen files.
  function takePastedText() {
    chosenFiles = [];
    $('input-files').value = '';
    inputIsPaste = $('paste').value.trim() !== '';
    describeInput();
  }

  async function copyOutput() {
    const result = shownResult;
    if (!result) return;
    setStatus('Copying…');
    const text = await wholeText(result);
    try {
      await navigator.clipboard.writeText(text);
    } catch (notAllowed) {
      const area = document.createElement('textarea');
      area.value = text;
      document.body.append(area);
      area.select();
      document.execCommand('copy');
      area.remove();
    }
    setStatus('Output copied to the clipboard.');
  }

  function wireControls() {
    $('kind').onchange = showOptionsOfKind;
    $('input-files').onchange = (event) => chooseFiles(event.target.files);
    $('paste').oninput = takePastedText;
    $('convert').onclick = () => runAll(convertStep);
    $('verify').onclick = () => runAll(verifyStep);
    $('cancel').onclick = () => { if (busy) cancelAll(); };
    $('copy').onclick = copyOutput;
    $('download').onclick = () => savable(shownResult) && download(shownResult);
    $('download-all').onclick = () => {
      const used = new Set();
      const files = results.filter(savable).map((r) => {
        let name = r.outputName;
        for (let n = 2; used.has(name); n++) name = `${n}-${r.outputName}`;
        used.add(name);
        return { name, blob: r.blob, size: r.outputSize, crc: r.outputCrc };
      });
      saveBlob(zipStore(files), 'boardlark.zip');
    };
    const zone = document.body;
    zone.addEventListener('dragover', (event) => { event.preventDefault(); $('drop-zone').classList.add('over'); });
    zone.addEventListener('dragleave', () => $('drop-zone').classList.remove('over'));
    zone.addEventListener('drop', (event) => {
      event.preventDefault();
      $('drop-zone').classList.remove('over');
      if (event.dataTransfer.files.length > 0) {
        $('input-files').value = '';
        chooseFiles(event.dataTransfer.files);
      } else if (event.dataTransfer.getData('text')) {
        $('paste').value = event.dataTransfer.getData('text');
        takePastedText();
      }
    });
  }

  // The Boards view reads the input of the file shown in a worker of its own.
  const boardsView = boardlarkBoardsView({ workerUrl, nextTurn, withAnalysis: () => hasDoubleDummy && $('dd').checked });
  startWorker();
  wireControls();
  ready.then((message) => {
    kinds = message.kinds;
    options = message.options;
    seats = message.seats;
    cancelledLine = message.cancelledLine;
    hasDoubleDummy = message.hasDoubleDummy;
    makeOptionBoxes();
    // The controls that are not check boxes (the seat choice) take their captions from the table too.
    for (const facts of options.filter((row) => !row.switch)) $(facts.field).labels[0].textContent = facts.caption;
    for (const seat of seats) $('rotate').append(new Option(seat.caption, seat.name));
    for (const facts of kinds) {
      $('kind').append(new Option(`${facts.caption} (${facts.shownEnding}): ${facts.use}`, facts.name));
    }
    $('kind').value = 'pbn';
    showOptionsOfKind();
    setBusy(false);
    setStatus('Ready.');
  });
})();

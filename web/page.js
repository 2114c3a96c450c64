// The page: its controls, the worker that converts, and window.Boardlark,
// the script interface for pages that embed Boardlark and for tests.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  const workerUrl = URL.createObjectURL(new Blob([$('worker-source').textContent], { type: 'text/javascript' }));

  // ---- The worker: requests by number; Cancel ends it and starts a fresh one.
  let worker = null;
  let nextRequest = 1;
  const pending = new Map();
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
      else if (message.type === 'result' && pending.has(message.id)) {
        pending.get(message.id)(message.result);
        pending.delete(message.id);
      }
    };
  }

  function ask(request, transfer) {
    return ready.then(() => new Promise((resolve) => {
      request.id = nextRequest++;
      pending.set(request.id, resolve);
      worker.postMessage(request, transfer || []);
    }));
  }

  function cancelAll() {
    worker.terminate();
    for (const resolve of pending.values()) {
      resolve({ ok: false, outputWritten: false, boards: 0, output: new Uint8Array(0), report: new Uint8Array(0),
        error: 'Cancelled' });
    }
    pending.clear();
    startWorker();
  }

  const encoder = new TextEncoder();
  function inputBytes(input) {
    if (typeof input === 'string') return encoder.encode(input);
    // A copy, handed over to the worker; the caller's bytes stay with the caller.
    return input instanceof ArrayBuffer ? new Uint8Array(input.slice(0)) : new Uint8Array(input);
  }

  // Output bytes as text to show: UTF-8 when they are, else Windows-1252.
  function displayText(bytes) {
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch (notUtf8) {
      return new TextDecoder('windows-1252').decode(bytes);
    }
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

  // bytes: the page's own copy, handed over to the worker.
  function convertBytes(bytes, options) {
    return ask({ op: 'convert', input: bytes, name: options.name || 'input.lin', options }, [bytes.buffer])
      .then(releaseLargeWorker);
  }

  async function convert(input, options = {}) {
    return convertBytes(inputBytes(input), options);
  }

  async function verify(input, name) {
    const bytes = inputBytes(input);
    const result = releaseLargeWorker(await ask({ op: 'verify', input: bytes, name: name || 'input.lin' }, [bytes.buffer]));
    return { ok: result.ok, report: displayText(result.report || new Uint8Array(0)), error: result.error };
  }

  window.Boardlark = { ready: ready.then(() => undefined), convert, verify, cancel: cancelAll };

  // ---- A zip of the outputs, stored without compression.
  const crcTable = new Uint32Array(256).map((_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  function crc32(bytes) {
    let crc = 0xffffffff;
    for (let i = 0; i < bytes.length; i++) crc = crcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
  }
  function zipStore(files) {
    const parts = [];
    const central = [];
    let offset = 0;
    const now = new Date();
    const time = (now.getHours() << 11) | (now.getMinutes() << 5) | (now.getSeconds() >> 1);
    const date = ((now.getFullYear() - 1980) << 9) | ((now.getMonth() + 1) << 5) | now.getDate();
    for (const file of files) {
      const name = encoder.encode(file.name);
      const crc = crc32(file.bytes);
      const header = (signature, extra) => {
        const h = new DataView(new ArrayBuffer(extra ? 46 : 30));
        let p = 0;
        const u32 = (v) => { h.setUint32(p, v, true); p += 4; };
        const u16 = (v) => { h.setUint16(p, v, true); p += 2; };
        u32(signature);
        if (extra) u16(20);
        u16(20); u16(0x0800); u16(0); u16(time); u16(date);
        u32(crc); u32(file.bytes.length); u32(file.bytes.length); u16(name.length); u16(0);
        if (extra) { u16(0); u16(0); u16(0); u32(0); u32(offset); }
        return new Uint8Array(h.buffer);
      };
      const local = header(0x04034b50, false);
      parts.push(local, name, file.bytes);
      central.push(header(0x02014b50, true), name);
      offset += local.length + name.length + file.bytes.length;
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
  let hasDoubleDummy = false;
  let chosenFiles = [];
  let results = [];      // {inputName, outputName, output, ok, error, boards}
  let shownResult = null;
  let busy = false;

  function setStatus(text, isError) {
    $('status').textContent = text;
    $('status').classList.toggle('error', Boolean(isError));
  }

  function currentKind() { return kinds.find((facts) => facts.name === $('kind').value); }

  function showOptionsOfKind() {
    const facts = currentKind();
    $('play-option').hidden = !facts.play;
    $('courier-option').hidden = !facts.courier;
    $('notes-option').hidden = !facts.notes;
    $('dd-option').hidden = !(facts.dd && hasDoubleDummy);
  }

  function setBusy(running) {
    busy = running;
    $('convert').disabled = running;
    $('verify').disabled = running;
    $('cancel').disabled = !running;
    if (!running) $('progress').value = 0;
  }

  function updateOutputButtons() {
    $('copy').disabled = !shownResult;
    $('download').disabled = !shownResult || !shownResult.outputName;
    $('download-all').disabled = results.filter((r) => r.outputName).length < 2;
  }

  // A box of many megabytes makes the page crawl; the whole output is in the download.
  const mostShownBytes = 4 << 20;

  function show(result) {
    shownResult = result;
    if (!result) $('output').textContent = '';
    else if (result.output.length <= mostShownBytes) $('output').textContent = displayText(result.output);
    else {
      $('output').textContent = displayText(result.output.subarray(0, mostShownBytes)) +
        `\n… (the first 4 MB of ${(result.output.length / 1048576).toFixed(1)} MB; Download has it all)`;
    }
    for (const item of $('result-list').querySelectorAll('button.show')) {
      item.setAttribute('aria-pressed', String(item.result === result));
    }
    updateOutputButtons();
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

  function download(result) { saveBlob(new Blob([result.output], { type: 'application/octet-stream' }), result.outputName); }

  // What the command line prints for a run: the summary, or the message after the file's name.
  function runLine(result) {
    if (!result.ok) return `boardlark: ${result.inputName}: ${result.error}`;
    return `${result.inputName} -> ${result.outputName} (${result.boards} ${result.boards === 1 ? 'board' : 'boards'})`;
  }

  function listResult(result) {
    const item = document.createElement('li');
    const line = document.createElement('span');
    line.textContent = runLine(result);
    if (!result.ok) line.className = 'failed';
    item.append(line);
    if (result.outputName) {
      const showButton = document.createElement('button');
      showButton.type = 'button';
      showButton.className = 'show';
      showButton.textContent = 'Show';
      showButton.setAttribute('aria-label', `Show ${result.outputName}`);
      showButton.result = result;
      showButton.onclick = () => show(result);
      const save = document.createElement('button');
      save.type = 'button';
      save.textContent = 'Download';
      save.setAttribute('aria-label', `Download ${result.outputName}`);
      save.onclick = () => download(result);
      item.append(showButton, save);
    }
    $('result-list').append(item);
  }

  // The inputs of a run: the chosen files, else the pasted text.
  async function gatherInputs() {
    if (chosenFiles.length > 0) {
      return Promise.all(chosenFiles.map(async (file) => ({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) })));
    }
    const text = $('paste').value;
    if (text.trim() === '') return [];
    return [{ name: 'pasted.lin', bytes: encoder.encode(text) }];
  }

  function clearResults() {
    results = [];
    $('result-list').textContent = '';
    show(null);
  }

  async function runAll(step) {
    const inputs = await gatherInputs();
    if (inputs.length === 0) {
      setStatus('Choose or drop a lin file, or paste lin text or a link, first.', true);
      return;
    }
    clearResults();
    setBusy(true);
    let failed = 0;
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
        if (!result.ok) failed++;
        listResult(result);
        if (!shownResult || (!shownResult.ok && result.ok)) show(result);
        if (result.error === 'Cancelled') break;
      }
    } finally {
      setBusy(false);
      progressListener = () => {};
      analysisListener = () => {};
    }
    const last = results[results.length - 1];
    if (results.length === 1) setStatus(runLine(last), !last.ok);
    else setStatus(`${results.length} files, ${failed} failed.`, failed > 0);
    updateOutputButtons();
  }

  function convertStep(input) {
    const options = {
      kind: $('kind').value, rotate: $('rotate').value, name: input.name,
      play: !$('play-option').hidden && $('play').checked,
      courier: $('courier').checked,
      notes: !$('notes-option').hidden && $('notes').checked,
      dd: !$('dd-option').hidden && $('dd').checked,
    };
    return convertBytes(input.bytes, options).then((result) => Object.assign(result, { inputName: input.name }));
  }

  async function verifyStep(input) {
    const result = await verify(input.bytes, input.name);
    return { inputName: input.name, ok: result.ok, error: result.error, boards: 0, outputName: null,
      output: encoder.encode(result.report), verifyReport: true };
  }

  function chooseFiles(files) {
    chosenFiles = Array.from(files);
    $('chosen-files').textContent = chosenFiles.length === 0 ? '' :
      `${chosenFiles.length === 1 ? 'Chosen' : chosenFiles.length + ' files chosen'}: ${chosenFiles.map((f) => f.name).join(', ')}`;
  }

  async function copyOutput() {
    const text = shownResult ? displayText(shownResult.output) : '';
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
    $('paste').oninput = () => { if ($('paste').value !== '') { chooseFiles([]); $('input-files').value = ''; } };
    $('convert').onclick = () => runAll(convertStep);
    $('verify').onclick = () => runAll(verifyStep).then(() => {
      if (results.length > 1) {
        const joined = results.map((r) => `${r.inputName}:\n${displayText(r.output)}`).join('');
        show({ inputName: 'verify', outputName: null, output: encoder.encode(joined) });
      }
    });
    $('cancel').onclick = () => { if (busy) cancelAll(); };
    $('copy').onclick = copyOutput;
    $('download').onclick = () => shownResult && shownResult.outputName && download(shownResult);
    $('download-all').onclick = () => {
      const used = new Set();
      const files = results.filter((r) => r.outputName).map((r) => {
        let name = r.outputName;
        for (let n = 2; used.has(name); n++) name = `${n}-${r.outputName}`;
        used.add(name);
        return { name, bytes: r.output };
      });
      saveBlob(zipStore(files), 'boardlark.zip');
    };
    const zone = document.body;
    zone.addEventListener('dragover', (event) => { event.preventDefault(); $('drop-zone').classList.add('over'); });
    zone.addEventListener('dragleave', () => $('drop-zone').classList.remove('over'));
    zone.addEventListener('drop', (event) => {
      event.preventDefault();
      $('drop-zone').classList.remove('over');
      if (event.dataTransfer.files.length > 0) chooseFiles(event.dataTransfer.files);
      else if (event.dataTransfer.getData('text')) $('paste').value = event.dataTransfer.getData('text');
    });
  }

  startWorker();
  wireControls();
  ready.then((message) => {
    kinds = message.kinds;
    hasDoubleDummy = message.hasDoubleDummy;
    for (const facts of kinds) $('kind').append(new Option(facts.caption, facts.name));
    $('kind').value = 'pbn';
    showOptionsOfKind();
    setBusy(false);
    setStatus('Ready.');
  });
})();

// Drives the page through a large conversion as a person would (a chosen
// file, Convert, the box scrolled through, three letters typed after) and
// measures what the page's thread went through: every task over 50 ms, and
// how long after the click the progress first moved.
//   const { measureLongOutput } = require('./long_output.js');
'use strict';

// Resolves once the run has ended and the box is filled.
function waitUntilIdle(page, timeout) {
  return page.waitForFunction(() => !document.getElementById('convert').disabled &&
    document.getElementById('cancel').disabled &&
    !document.getElementById('status').textContent.startsWith('Working on') &&
    document.getElementById('output').getAttribute('aria-busy') !== 'true', { timeout, polling: 50 });
}

async function measureLongOutput(page, inputFile, { kind, play, timeout = 120000 }) {
  await page.evaluate(() => {
    window.longTasks = [];
    window.longTaskTimes = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        window.longTasks.push(Math.round(entry.duration));
        window.longTaskTimes.push(`${Math.round(entry.duration)} ms at ${Math.round(entry.startTime - window.runStarted)}`);
      }
    }).observe({ type: 'longtask' });
  });
  await (await page.$('#input-files')).uploadFile(inputFile);
  await page.select('#kind', kind);
  if (await page.$eval('#play', (box) => box.checked) !== Boolean(play)) await page.click('#play');
  await page.evaluate(() => {
    window.firstProgress = null;
    window.runStarted = performance.now();
    const watch = setInterval(() => {
      if (document.getElementById('progress').value > 0) {
        window.firstProgress = performance.now() - window.runStarted;
        clearInterval(watch);
      }
    }, 5);
    document.getElementById('convert').click();
  });
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Working on'),
    { timeout, polling: 20 });
  await waitUntilIdle(page, timeout);
  const seconds = await page.evaluate(() => (performance.now() - window.runStarted) / 1000);
  const scrollStart = Math.round(seconds * 1000);
  // Scrolled through in about forty steps, each shown.
  await page.evaluate(async () => {
    const box = document.getElementById('output');
    for (let top = 0; top < box.scrollHeight; top += Math.max(box.clientHeight, box.scrollHeight / 40)) {
      box.scrollTop = top;
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    }
  });
  const typingStart = await page.evaluate(() => Math.round(performance.now() - window.runStarted));
  await page.type('#paste', 'abc');
  await page.$eval('#paste', (element) => { element.value = ''; element.dispatchEvent(new Event('input')); });
  const { longTasks, longTaskTimes, firstProgress } = await page.evaluate(() => ({ longTasks: window.longTasks,
    longTaskTimes: window.longTaskTimes, firstProgress: window.firstProgress }));
  // Where each long task fell, in ms from the click, for a report.
  const timeline = `${longTaskTimes.join(', ')} (shown and scrolled from ${scrollStart}, typing from ${typingStart})`;
  return { longTasks, longest: Math.max(0, ...longTasks), firstProgress, seconds, timeline };
}

module.exports = { measureLongOutput, waitUntilIdle };

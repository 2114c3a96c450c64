// The deals a verifier's report names, and how many of them it calls
// correct and not correct: what the page's verify summary counts.
'use strict';

function dealCounts(report) {
  const named = new Set();
  const correct = new Set();
  for (const line of report.toString('latin1').split('\n')) {
    const deal = /^Hand (\d+) (.*)$/.exec(line);
    if (!deal) continue;
    named.add(deal[1]);
    if (deal[2] === 'Correct') correct.add(deal[1]);
  }
  return { deals: named.size, correct: correct.size, faulty: named.size - correct.size };
}

module.exports = { dealCounts };

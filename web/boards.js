// The Boards view: the boards of the file shown, drawn from the JSON kind as
// diagrams, with the auction, the result, the play step by step, the remarks
// and the double-dummy table. The worker keeps the boards; the page holds
// their labels and draws a board when it comes near the view.
'use strict';
// hooks: ask (a request to the worker), nextTurn, withAnalysis (whether the
// double-dummy table is asked for).
function boardlarkBoardsView({ ask, nextTurn, withAnalysis }) {
  const $ = (id) => document.getElementById(id);
  const seatNames = { N: 'North', E: 'East', S: 'South', W: 'West' };
  const suitSymbols = { S: '\u2660', H: '\u2665', D: '\u2666', C: '\u2663' };
  const suitNames = { S: 'spades', H: 'hearts', D: 'diamonds', C: 'clubs' };
  const vulnerableWords = { None: 'none', NS: 'N-S', EW: 'E-W', All: 'all' };
  const groupSize = 25;   // boards made, asked of the worker and drawn together

  let source = null;      // the input of the file shown: a file or pasted text
  let sourceName = '';
  let loaded = null;      // { set, labels, rooms, hasRooms, sections }
  let loadedFor;          // the input the boards shown (or being read) are of
  let generation = 0;     // counts the loads begun; a newer one stops an older one
  let observer = null;
  const waiting = [];     // groups come near the view, not yet drawn
  let drawing = false;
  let idCount = 0;

  const element = (tag, className, text) => {
    const made = document.createElement(tag);
    if (className) made.className = className;
    if (text !== undefined) made.textContent = text;
    return made;
  };
  const rankText = (rank) => (rank === 'T' ? '10' : rank);
  // A suit's symbol in its colour, read out by its name.
  function suitMark(suit) {
    const mark = element('span', `suit suit-${suit}`, suitSymbols[suit]);
    mark.setAttribute('role', 'img');
    mark.setAttribute('aria-label', suitNames[suit]);
    return mark;
  }
  // "1♣", "3NT", "Pass", "X", "XX".
  function callNodes(call) {
    const bid = /^([1-7])(C|D|H|S)$/.exec(call);
    return bid ? [bid[1], suitMark(bid[2])] : [call];
  }
  function cardNodes(card) {
    return suitSymbols[card[0]] ? [suitMark(card[0]), rankText(card.slice(1))] : [card];
  }
  // "4♠X", "3NT".
  function contractNodes(contract) {
    const parts = /^([1-7])(C|D|H|S)(.*)$/.exec(contract);
    return parts ? [parts[1], suitMark(parts[2]), parts[3]] : [contract];
  }

  const status = (text) => { $('boards-status').textContent = text; };

  // ---- One board.
  function handOf(board, seat, played) {
    const hand = element('div', `hand hand-${seat}`);
    const who = element('div', 'who');
    const seatName = element('strong', board.vulnerability === 'All' || (board.vulnerability || '').includes(seat) ? 'vulnerable' : '',
      seatNames[seat]);
    who.append(seatName);
    if (board.dealer === seat) who.append(' (dealer)');
    if (board.players[seat]) who.append(`: ${board.players[seat]}`);
    hand.append(who);
    for (const suit of ['S', 'H', 'D', 'C']) {
      const ranks = Array.from(board.hands[seat][suit]).filter((rank) => !played.has(`${suit}${rank}`));
      const row = element('div', 'holding');
      row.append(suitMark(suit), ` ${ranks.length > 0 ? ranks.map(rankText).join(' ') : '\u2014'}`);
      hand.append(row);
    }
    return hand;
  }

  function auctionOf(board, explained) {
    const table = element('table', 'auction');
    const caption = element('caption', '', 'Auction');
    const head = element('tr');
    for (const seat of ['W', 'N', 'E', 'S']) head.append(element('th', '', seatNames[seat]));
    head.querySelectorAll('th').forEach((cell) => cell.setAttribute('scope', 'col'));
    table.append(caption, element('thead'), element('tbody'));
    table.tHead.append(head);
    let row = null;
    let column = board.auction.length > 0 && board.auction[0].seat ? 'WNES'.indexOf(board.auction[0].seat) : 0;
    const newRow = () => { row = element('tr'); table.tBodies[0].append(row); };
    newRow();
    for (let i = 0; i < column; i++) row.append(element('td'));
    for (const call of board.auction) {
      if (column === 4) { newRow(); column = 0; }
      const cell = element('td');
      const shown = element('span', 'call');
      shown.append(...callNodes(call.call));
      if (call.alerted) {
        shown.classList.add('alerted');
        shown.append('!');
        if (call.explanation !== null) {
          const note = element('span', 'explanation', call.explanation);
          note.id = `boards-note-${++idCount}`;
          note.setAttribute('role', 'tooltip');
          shown.tabIndex = 0;
          shown.setAttribute('aria-describedby', note.id);
          explained.push(note);
          cell.append(shown, note);
        } else cell.append(shown);
      } else cell.append(shown);
      row.append(cell);
      column++;
    }
    return table;
  }

  function resultOf(board) {
    const line = element('p', 'result');
    const result = board.result;
    if (!result) line.append('No result');
    else if (result.passedOut) line.append('Passed out');
    else {
      line.append('Contract ', ...contractNodes(result.contract), ` by ${seatNames[result.declarer] || result.declarer}`);
      if (result.tricks !== null) line.append(`, ${result.tricks} ${result.tricks === 1 ? 'trick' : 'tricks'}`);
      line.append(` (${result.entry})`);
      if (result.scoreNS !== null) line.append(`, N-S ${result.scoreNS > 0 ? '+' : ''}${result.scoreNS}`);
    }
    return line;
  }

  function remarksOf(board) {
    const list = element('ul', 'remarks');
    list.setAttribute('aria-label', 'Remarks');
    const cards = board.play.flatMap((trick) => trick.cards);
    for (const remark of board.remarks) {
      const item = element('li');
      if (remark.follows === 'call') {
        item.append(`After call ${remark.index} (`, ...callNodes(board.auction[remark.index - 1].call), '): ');
      } else if (remark.follows === 'card') {
        item.append(`After card ${remark.index} (`, ...cardNodes(cards[remark.index - 1].card), '): ');
        item.dataset.card = remark.index;
      } else item.append('Before the auction: ');
      item.append(remark.text);
      list.append(item);
    }
    return list;
  }

  function doubleDummyOf(analysis) {
    if (analysis.notAnalysed !== undefined) return element('p', 'dd', `Not analysed: ${analysis.notAnalysed}`);
    const box = element('div', 'dd');
    const table = element('table');
    table.append(element('caption', '', 'Double dummy tricks'));
    const head = element('tr');
    head.append(element('td'));
    for (const strain of ['NT', 'S', 'H', 'D', 'C']) {
      const cell = element('th');
      cell.scope = 'col';
      cell.append(strain === 'NT' ? 'NT' : suitMark(strain));
      head.append(cell);
    }
    table.append(head);
    for (const seat of ['N', 'S', 'E', 'W']) {
      const row = element('tr');
      const name = element('th', '', seatNames[seat]);
      name.scope = 'row';
      row.append(name);
      for (const strain of ['NT', 'S', 'H', 'D', 'C']) row.append(element('td', '', String(analysis.tricks[seat][strain])));
      table.append(row);
    }
    box.append(table);
    if (analysis.par) box.append(element('p', 'par', `Par ${analysis.par.score}: ${analysis.par.contracts}`));
    return box;
  }

  // The play: where it stands (cards played), the hands without those cards,
  // the trick on the table and a line saying what was played last.
  function setPlay(section, board, at) {
    const cards = board.play.flatMap((trick) => trick.cards);
    at = Math.max(0, Math.min(cards.length, at));
    section.playAt = at;
    const played = new Set(cards.slice(0, at).map((card) => card.card));
    for (const seat of ['N', 'W', 'E', 'S']) {
      section.querySelector(`.hand-${seat}`).replaceWith(handOf(board, seat, played));
    }
    const table = section.querySelector('.table-cards');
    table.textContent = '';
    const line = section.querySelector('.play-at');
    line.textContent = '';
    for (const item of section.querySelectorAll('.remarks li')) item.classList.toggle('current', Number(item.dataset.card) === at);
    if (at === 0) {
      line.textContent = 'Before the opening lead';
      return;
    }
    const trick = Math.floor((at - 1) / 4);
    const inTrick = cards.slice(trick * 4, at);
    for (const card of inTrick) {
      const shown = element('span', `table-card at-${card.seat || 'none'}`);
      shown.append(...cardNodes(card.card));
      table.append(shown);
    }
    const last = cards[at - 1];
    line.append(`Trick ${trick + 1}, card ${at - trick * 4}: ${seatNames[last.seat] || 'nobody'} `, ...cardNodes(last.card));
    const winner = board.play[trick].winner;
    if (at - trick * 4 === board.play[trick].cards.length && winner) line.append(`; won by ${seatNames[winner]}`);
    const remarks = board.remarks.filter((remark) => remark.follows === 'card' && remark.index === at);
    for (const remark of remarks) line.append(`. ${remark.text}`);
  }

  function playControlsOf(section, board) {
    const cards = board.play.reduce((count, trick) => count + trick.cards.length, 0);
    const group = element('div', 'play');
    group.setAttribute('role', 'group');
    group.setAttribute('aria-label', 'Play: the arrow keys move a card (left, right) or a trick (up, down)');
    // A trick back goes to the end of the trick before, a trick on to the end of this one.
    const moves = [
      ['Start', 'To the start of the play', () => 0],
      ['\u25C0 Trick', 'One trick back', (at) => Math.max(0, at % 4 === 0 ? at - 4 : at - (at % 4))],
      ['\u25C0 Card', 'One card back', (at) => at - 1],
      ['Card \u25B6', 'One card on', (at) => at + 1],
      ['Trick \u25B6', 'One trick on', (at) => Math.min(cards, (Math.floor(at / 4) + 1) * 4)],
      ['End', 'To the end of the play', () => cards],
    ];
    const buttons = element('div', 'play-buttons');
    for (const [text, label, to] of moves) {
      const button = element('button', '', text);
      button.type = 'button';
      button.setAttribute('aria-label', label);
      button.onclick = () => setPlay(section, board, to(section.playAt));
      buttons.append(button);
    }
    const line = element('p', 'play-at');
    line.setAttribute('aria-live', 'polite');
    group.append(buttons, line);
    const keys = { ArrowLeft: 2, ArrowRight: 3, ArrowUp: 1, ArrowDown: 4, Home: 0, End: 5 };
    group.addEventListener('keydown', (event) => {
      if (!(event.key in keys) || event.altKey || event.ctrlKey || event.metaKey) return;
      event.preventDefault();
      setPlay(section, board, moves[keys[event.key]][2](section.playAt));
    });
    return group;
  }

  function drawBoard(section, board) {
    section.textContent = '';
    const title = element('h3', '', `Board ${board.label}${loaded.hasRooms ? `, ${board.room} room` : ''}`);
    title.id = `boards-title-${++idCount}`;
    section.setAttribute('aria-labelledby', title.id);
    section.removeAttribute('aria-label');
    const deal = element('div', 'deal');
    const middle = element('div', 'compass');
    middle.append(element('div', '', `Dealer ${seatNames[board.dealer] || 'not known'}`),
      element('div', '', `Vulnerable: ${vulnerableWords[board.vulnerability] || 'not known'}`),
      element('div', 'table-cards'));
    deal.append(element('div', 'hand-N'), element('div', 'hand-W'), middle, element('div', 'hand-E'), element('div', 'hand-S'));
    const explained = [];
    const facts = element('div', 'facts');
    facts.append(auctionOf(board, explained), resultOf(board));
    section.append(title, deal, facts);
    if (board.play.length > 0) facts.append(playControlsOf(section, board));
    else facts.append(element('p', 'play-at'));
    if (board.remarks.length > 0) facts.append(remarksOf(board));
    if (board.doubleDummy) facts.append(doubleDummyOf(board.doubleDummy));
    setPlay(section, board, 0);
    section.board = board;
    section.classList.add('drawn');
  }

  // ---- The list: the boards in groups; a group's sections are made and
  // drawn when it comes near the view, so that a match of a hundred thousand
  // boards costs the page a few thousand empty blocks.
  const nameOf = (i) => `Board ${loaded.labels[i]}${loaded.hasRooms ? `, ${loaded.rooms[i]} room` : ''}`;

  // Draws the group's boards; false when the boards are no longer there to draw.
  async function fillGroup(group, run) {
    if (group.filled) return true;
    const result = await ask({ op: 'board', set: loaded.set, from: group.first, to: group.first + group.count });
    if (run !== generation) return false;
    if (!result.ok) {
      // The worker was replaced (after a large run, or Cancel): read the boards again.
      if (result.lost) load(true);
      return false;
    }
    if (group.filled) return true;
    group.filled = true;
    const sections = result.list.map((board, i) => {
      const section = element('section', 'board');
      section.dataset.label = board.label;
      drawBoard(section, board);
      loaded.sections[group.first + i] = section;
      return section;
    });
    group.replaceChildren(...sections);
    group.style.height = '';
    group.classList.add('filled');
    observer.unobserve(group);
    return true;
  }

  async function drawWaiting(run) {
    if (drawing) return;
    drawing = true;
    try {
      while (waiting.length > 0 && run === generation) {
        if (!await fillGroup(waiting.shift(), run)) return;
      }
    } finally {
      drawing = false;
      if (waiting.length > 0 && run !== generation) drawWaiting(generation);
    }
  }

  function watch(run) {
    observer = new IntersectionObserver((entries) => {
      for (const entry of entries) {
        if (entry.isIntersecting && !entry.target.filled && !waiting.includes(entry.target)) waiting.push(entry.target);
      }
      drawWaiting(run);
    }, { root: $('boards-list'), rootMargin: '100% 0px' });
  }

  async function load(again) {
    const run = ++generation;
    loadedFor = source;
    if (observer) observer.disconnect();
    waiting.length = 0;
    const list = $('boards-list');
    list.textContent = '';
    $('boards-jump').textContent = '';
    $('boards-print').disabled = true;
    loaded = null;
    if (!source) {
      status('Convert a file first: the Boards view shows its boards.');
      return;
    }
    status(again ? 'Reading the boards again…' : 'Reading the boards…');
    $('boards').setAttribute('aria-busy', 'true');
    const input = typeof source === 'string' ? new TextEncoder().encode(source) : source;
    const result = await ask({ op: 'boards', input, name: sourceName, dd: withAnalysis() },
      input instanceof Blob ? [] : [input.buffer]);
    if (run !== generation) return;
    $('boards').setAttribute('aria-busy', 'false');
    if (!result.ok) {
      loadedFor = undefined;
      status(result.cancelled ? 'Cancelled.' : `No boards: ${result.error}`);
      return;
    }
    const count = result.labels.length;
    loaded = { set: result.set, labels: result.labels, rooms: result.rooms, sections: [], groups: [],
      hasRooms: result.rooms.includes('Closed') };
    status(`${count} ${count === 1 ? 'board' : 'boards'}`);
    watch(run);
    // The list to jump with: every board, or of a long match every so many.
    const step = count <= 1000 ? 1 : Math.ceil(count / 1000 / groupSize) * groupSize;
    const entries = document.createDocumentFragment();
    for (let i = 0; i < count; i += step) {
      const last = Math.min(i + step, count) - 1;
      entries.append(new Option(last === i ? nameOf(i) : `${nameOf(i)} to ${nameOf(last)}`, String(i)));
    }
    $('boards-jump').append(entries);
    // The groups, made a slice at a time.
    for (let first = 0; first < count;) {
      const groups = document.createDocumentFragment();
      const made = [];
      for (const end = Math.min(count, first + 100 * groupSize); first < end; first += groupSize) {
        const group = element('div', 'boards-group');
        group.first = first;
        group.count = Math.min(groupSize, count - first);
        group.style.height = `${group.count * 30}rem`;
        made.push(group);
        groups.append(group);
      }
      list.append(groups);
      for (const group of made) observer.observe(group);
      loaded.groups.push(...made);
      if (first < count) await nextTurn();
      if (run !== generation) return;
    }
    $('boards-print').disabled = count === 0;
  }

  // Every board drawn at the start of its play, for the print sheet.
  async function drawAll() {
    const run = generation;
    for (const group of loaded ? loaded.groups : []) {
      if (!await fillGroup(group, run)) return false;
      for (const section of group.children) setPlay(section, section.board, 0);
      status(`Drawing the boards for printing: ${group.first + group.count} of ${loaded.labels.length}`);
      await nextTurn();
      if (run !== generation) return false;
    }
    status(`${loaded.labels.length} ${loaded.labels.length === 1 ? 'board' : 'boards'}, all drawn for printing`);
    return true;
  }

  const active = () => $('view-boards').getAttribute('aria-pressed') === 'true';

  function setActive(on) {
    $('view-boards').setAttribute('aria-pressed', String(on));
    $('boards').hidden = !on;
    $('output').hidden = on;
    if (on && loadedFor !== source) load(false);
  }

  $('view-boards').onclick = () => setActive(!active());
  $('boards-jump').onchange = async () => {
    const index = Number($('boards-jump').value);
    const group = loaded && loaded.groups[Math.floor(index / groupSize)];
    if (!group) return;
    group.scrollIntoView({ block: 'start' });
    if (!await fillGroup(group, generation)) return;
    const section = loaded.sections[index];
    section.scrollIntoView({ block: 'start' });
    section.tabIndex = -1;
    section.focus({ preventScroll: true });
  };
  $('boards-print').onclick = async () => {
    $('boards-print').disabled = true;
    const done = await drawAll();
    $('boards-print').disabled = false;
    if (done) window.print();
  };

  return {
    // The file shown changed: its input (a file, or pasted text) and name, or none.
    shown(input, name) {
      if (input === source) return;
      source = input || null;
      sourceName = name || 'input.lin';
      $('view-boards').disabled = !source;
      if (!source && active()) setActive(false);
      else if (active()) load(false);
    },
  };
}

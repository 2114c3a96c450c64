// The Boards view: the boards of the file shown as diagrams, with the
// auction, the result, both rooms of a team match with the swing and the
// running score, the play step by step, the remarks and the double-dummy
// table. The view has a worker of its own, which reads the file once and
// keeps its boards; the page draws only the boards near the view and drops
// those that left it, so a match of any size costs the page a few boards.
'use strict';
// hooks: workerUrl (the worker's script), nextTurn, withAnalysis (whether the
// double-dummy table is asked for).
function boardlarkBoardsView({ workerUrl, nextTurn, withAnalysis }) {
  const $ = (id) => document.getElementById(id);
  const seatNames = { N: 'North', E: 'East', S: 'South', W: 'West' };
  const suitSymbols = { S: '\u2660', H: '\u2665', D: '\u2666', C: '\u2663' };
  const suitNames = { S: 'spades', H: 'hearts', D: 'diamonds', C: 'clubs' };
  const vulnerableWords = { None: 'none', NS: 'N-S', EW: 'E-W', All: 'all' };
  const vulnerableSeats = { None: '', NS: 'NS', EW: 'EW', All: 'NESW' };
  const boardsAsked = 1;   // boards asked of the worker and drawn at a time while scrolling
  const mostPrinted = 2000;

  // ---- The view's worker: a request at a time by number; Cancel ends it.
  let worker = null;
  let workerReady = null;
  let nextRequest = 1;
  const pending = new Map();
  function startWorker() {
    worker = new Worker(workerUrl);
    workerReady = new Promise((resolve) => {
      worker.onmessage = (event) => {
        const message = event.data;
        if (message.type === 'ready') resolve();
        else if (message.type === 'progress') $('boards-progress').value = message.share;
        else if (message.type === 'result' && pending.has(message.id)) {
          pending.get(message.id)(message.result);
          pending.delete(message.id);
        }
      };
    });
  }
  async function ask(request, transfer) {
    if (!worker) startWorker();
    await workerReady;
    return new Promise((resolve) => {
      request.id = nextRequest++;
      pending.set(request.id, resolve);
      worker.postMessage(request, transfer || []);
    });
  }
  function stopWorker() {
    if (worker) worker.terminate();
    worker = null;
    for (const resolve of pending.values()) resolve({ ok: false, cancelled: true, boards: 0 });
    pending.clear();
  }

  let source = null;      // the input of the file shown: a file or pasted text
  let sourceName = '';
  let loadedFor;          // the input the boards shown (or being read) are of
  let loaded = null;      // { set, count, event, hasRooms, score }
  let loadRun = 0;        // counts the reads begun; a newer one stops an older one
  let requestedJump = null;  // a board number asked for before the boards were read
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
  // A remark as written, its suit codes ("2@D", "@SAK") shown as suit symbols.
  function remarkNodes(text) {
    const nodes = [];
    let at = 0;
    for (const code of text.matchAll(/@([SHDCshdc])/g)) {
      if (code.index > at) nodes.push(text.slice(at, code.index));
      nodes.push(suitMark(code[1].toUpperCase()));
      at = code.index + 2;
    }
    if (at < text.length) nodes.push(text.slice(at));
    return nodes;
  }
  const signed = (score) => `${score > 0 ? '+' : ''}${score}`;
  const boardTitle = (board) => (board.label === '' ? 'Board without a number' : `Board ${board.label}`);
  const status = (text) => { $('boards-status').textContent = text; };
  // The teams by where they sat in the open room: the first team of the
  // file's header (the JSON's "visiting") sits North-South there.
  const teamNames = () => {
    const teams = loaded && loaded.event && loaded.event.teams;
    return { openNS: (teams && teams.visiting) || 'N-S of the open room', openEW: (teams && teams.home) || 'E-W of the open room' };
  };

  // ---- One board.
  // The play as one list of cards, each with its trick and whether it led.
  function cardsOf(board) {
    const cards = [];
    board.play.forEach((trick, number) => trick.cards.forEach((card, place) => {
      cards.push({ seat: card.seat, card: card.card, trick: number, led: place === 0 });
    }));
    return cards;
  }

  function handOf(board, seat, playedAt) {
    const hand = element('div', `hand hand-${seat}`);
    hand.dataset.seat = seat;
    const who = element('div', 'who');
    const seatName = element('strong', '', seatNames[seat]);
    if ((vulnerableSeats[board.vulnerability] || '').includes(seat)) seatName.dataset.vulnerable = '';
    who.append(seatName);
    if (board.dealer === seat) who.append(' (dealer)');
    if (board.players[seat]) who.append(`: ${board.players[seat]}`);
    hand.append(who);
    for (const suit of ['S', 'H', 'D', 'C']) {
      const ranks = Array.from(board.hands[seat][suit]).filter((rank) => !playedAt.has(`${suit}${rank}`));
      const row = element('div', 'holding');
      row.append(suitMark(suit), ' ');
      if (ranks.length === 0) row.append('\u2014');
      ranks.forEach((rank, i) => {
        const card = element('span', 'card', rankText(rank));
        const at = playedAt.when.get(`${suit}${rank}`);
        if (at !== undefined) card.dataset.at = at;
        row.append(...(i > 0 ? [' ', card] : [card]));
      });
      hand.append(row);
    }
    return hand;
  }

  function auctionOf(board) {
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
      cell.append(shown);
      if (call.alerted) {
        shown.classList.add('alerted');
        shown.append('!');
        if (call.explanation !== null) {
          const note = element('span', 'explanation');
          note.append(...remarkNodes(call.explanation));
          note.id = `boards-note-${++idCount}`;
          note.setAttribute('role', 'tooltip');
          shown.tabIndex = 0;
          shown.setAttribute('aria-describedby', note.id);
          cell.append(note);
        }
      }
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
      if (result.scoreNS !== null) line.append(`, N-S ${signed(result.scoreNS)}`);
    }
    return line;
  }

  // Both rooms of a team match side by side, the swing and the running score.
  function roomsOf(board, match) {
    const box = element('div', 'rooms');
    const table = element('table');
    table.append(element('caption', '', 'Both rooms'));
    const head = element('tr');
    for (const word of ['Room', 'Contract', 'By', 'Lead', 'Tricks', 'N-S']) {
      const cell = element('th', '', word);
      cell.scope = 'col';
      head.append(cell);
    }
    table.append(head);
    for (const room of match.rooms) {
      const row = element('tr', room.room === board.room ? 'this-room' : '');
      const cells = room.passedOut ? [room.room, 'Passed out', '', '', '', '0']
        : [room.room, room.contract ? contractNodes(room.contract) : '\u2014', seatNames[room.declarer] || '',
          room.lead ? cardNodes(room.lead) : '', room.tricks === null ? '' : String(room.tricks),
          room.scoreNS === null ? '' : signed(room.scoreNS)];
      for (const cell of cells) {
        const shown = element('td');
        shown.append(...(Array.isArray(cell) ? cell : [cell]));
        row.append(shown);
      }
      table.append(row);
    }
    box.append(table);
    if (match.imps !== null) {
      const teams = teamNames();
      const swing = match.imps === 0 ? 'No swing' : `Swing: ${Math.abs(match.imps)} ${Math.abs(match.imps) === 1 ? 'IMP' : 'IMPs'} to ` +
        `${match.imps > 0 ? teams.openNS : teams.openEW}`;
      box.append(element('p', 'swing', `${swing}; running score ${teams.openNS} ${match.running.openNS}, ` +
        `${teams.openEW} ${match.running.openEW}`));
    }
    return box;
  }

  function remarksOf(board, cards) {
    const list = element('ul', 'remarks');
    list.setAttribute('aria-label', 'Remarks');
    for (const remark of board.remarks) {
      const item = element('li');
      if (remark.follows === 'call') {
        item.append(`After call ${remark.index} (`, ...callNodes(board.auction[remark.index - 1].call), '): ');
      } else if (remark.follows === 'card') {
        item.append(`After card ${remark.index} (`, ...cardNodes(cards[remark.index - 1].card), '): ');
        item.dataset.card = remark.index;
      } else item.append('Before the auction: ');
      item.append(...remarkNodes(remark.text));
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

  // The tricks as played, one a row, the lead of each marked and each card
  // steps the play to it when clicked (the keys step it with the play's buttons;
  // plain marks rather than buttons keep a board quick to lay out).
  function tricksOf(cards) {
    const list = element('ol', 'tricks');
    list.setAttribute('aria-label', 'Tricks (the lead marked)');
    let row = null;
    cards.forEach((card, i) => {
      if (card.led) { row = element('li'); list.append(row); }
      const button = element('span', card.led ? 'trick-card led' : 'trick-card');
      button.setAttribute('role', 'button');
      button.dataset.at = i + 1;
      button.append(...cardNodes(card.card));
      button.setAttribute('aria-label', `${seatNames[card.seat] || 'nobody'} ${card.card}${card.led ? ', led' : ''}`);
      row.append(...(card.led ? [button] : [' ', button]));
    });
    return list;
  }

  // The tricks each side has won when `at` cards are played.
  function tricksWon(board, at) {
    const won = { NS: 0, EW: 0 };
    let counted = 0;
    for (const trick of board.play) {
      counted += trick.cards.length;
      if (counted > at) break;
      if (trick.winner) won['NS'.includes(trick.winner) ? 'NS' : 'EW']++;
    }
    return won;
  }

  function claimText(claim) {
    if (claim.tricks === null) return `Claim: ${claim.written}`;
    return `Claim: ${claim.tricks} ${claim.tricks === 1 ? 'trick' : 'tricks'} in all for declarer's side`;
  }

  // The play: where it stands (cards played), the hands without those cards,
  // the trick on the table with its lead marked, the tricks won by each side,
  // and after the last card the claim.
  function setPlay(section, board, at) {
    const cards = section.cards;
    at = Math.max(0, Math.min(cards.length, at));
    section.playAt = at;
    const playedAt = new Set(cards.slice(0, at).map((card) => card.card));
    playedAt.when = new Map(cards.map((card, i) => [card.card, i + 1]));
    for (const seat of ['N', 'W', 'E', 'S']) {
      section.querySelector(`.hand-${seat}`).replaceWith(handOf(board, seat, playedAt));
    }
    const table = section.querySelector('.table-cards');
    table.textContent = '';
    const line = section.querySelector('.play-at');
    line.textContent = '';
    for (const item of section.querySelectorAll('.remarks li')) item.classList.toggle('current', Number(item.dataset.card) === at);
    for (const button of section.querySelectorAll('.tricks .trick-card')) {
      button.classList.toggle('current', Number(button.dataset.at) === at);
      button.classList.toggle('played', Number(button.dataset.at) <= at);
    }
    const claim = at === cards.length && board.claim ? claimText(board.claim) : '';
    if (cards.length === 0) {
      line.textContent = board.result && board.result.passedOut ? '' : 'No play recorded';
      if (claim) line.append(line.textContent ? '. ' : '', claim);
      return;
    }
    const won = tricksWon(board, at);
    section.querySelector('.tricks-won').textContent = `Tricks won: N-S ${won.NS}, E-W ${won.EW}`;
    if (at === 0) {
      line.textContent = 'Before the opening lead';
      return;
    }
    const trick = cards[at - 1].trick;
    const inTrick = cards.slice(0, at).filter((card) => card.trick === trick);
    for (const card of inTrick) {
      const shown = element('span', `table-card at-${card.seat || 'none'}${card.led ? ' led' : ''}`);
      shown.append(...cardNodes(card.card));
      if (card.led) shown.title = 'Led';
      table.append(shown);
    }
    const last = cards[at - 1];
    line.append(`Trick ${trick + 1}, card ${inTrick.length}: ${seatNames[last.seat] || 'nobody'} `, ...cardNodes(last.card));
    if (inTrick[0].seat && inTrick.length > 1) line.append(` (${seatNames[inTrick[0].seat]} led)`);
    const winner = board.play[trick].winner;
    if (inTrick.length === board.play[trick].cards.length && winner) line.append(`; won by ${seatNames[winner]}`);
    for (const remark of board.remarks.filter((r) => r.follows === 'card' && r.index === at)) line.append('. ', ...remarkNodes(remark.text));
    if (claim) line.append('. ', claim);
  }

  function playControlsOf(section, board) {
    const cards = section.cards.length;
    const group = element('div', 'play');
    group.setAttribute('role', 'group');
    group.setAttribute('aria-label', 'Play: the arrow keys move a card (left, right) or a trick (up, down)');
    // A trick back goes to the end of the trick before, a trick on to the end of this one.
    const trickEnds = [];
    board.play.forEach((trick) => trickEnds.push((trickEnds.length > 0 ? trickEnds[trickEnds.length - 1] : 0) + trick.cards.length));
    const trickOn = (at) => { const end = trickEnds.find((e) => e > at); return end === undefined ? cards : end; };
    const trickBack = (at) => { const ends = trickEnds.filter((e) => e < at); return ends.length === 0 ? 0 : ends[ends.length - 1]; };
    const moves = [
      ['Start', 'To the start of the play', () => 0],
      ['\u25C0 Trick', 'One trick back', trickBack],
      ['\u25C0 Card', 'One card back', (at) => at - 1],
      ['Card \u25B6', 'One card on', (at) => at + 1],
      ['Trick \u25B6', 'One trick on', trickOn],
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
    group.append(buttons);
    const keys = { ArrowLeft: 2, ArrowRight: 3, ArrowUp: 1, ArrowDown: 4, Home: 0, End: 5 };
    group.addEventListener('keydown', (event) => {
      if (!(event.key in keys) || event.altKey || event.ctrlKey || event.metaKey) return;
      event.preventDefault();
      setPlay(section, board, moves[keys[event.key]][2](section.playAt));
    });
    return group;
  }

  // item: { index, board, match } as the worker gives it.
  function boardSection(item) {
    const { board, match } = item;
    const section = element('section', 'board');
    section.dataset.label = board.label;
    section.dataset.vulnerability = board.vulnerability === null ? '' : board.vulnerability;
    if (match && match.imps !== null) section.dataset.imps = match.imps;
    section.tabIndex = -1;
    section.cards = cardsOf(board);
    const title = element('h3', '', `${boardTitle(board)}${loaded.hasRooms ? `, ${board.room} room` : ''}`);
    title.id = `boards-title-${++idCount}`;
    section.setAttribute('aria-labelledby', title.id);
    const deal = element('div', 'deal');
    const middle = element('div', 'compass');
    middle.append(element('div', '', `Dealer ${seatNames[board.dealer] || 'not known'}`),
      element('div', '', `Vulnerable: ${vulnerableWords[board.vulnerability] || 'not known'}`),
      element('div', 'table-cards'));
    deal.append(element('div', 'hand-N'), element('div', 'hand-W'), middle, element('div', 'hand-E'), element('div', 'hand-S'));
    const facts = element('div', 'facts');
    if (match) facts.append(roomsOf(board, match));
    facts.append(auctionOf(board), resultOf(board));
    section.append(title, deal, facts);
    if (section.cards.length > 0) facts.append(playControlsOf(section, board));
    const line = element('p', 'play-at');
    line.setAttribute('aria-live', 'polite');
    facts.append(line);
    if (section.cards.length > 0) facts.append(element('p', 'tricks-won'), tricksOf(section.cards));
    if (board.remarks.length > 0) facts.append(remarksOf(board, section.cards));
    if (board.doubleDummy) facts.append(doubleDummyOf(board.doubleDummy));
    section.addEventListener('click', (event) => {
      const card = event.target.closest('[data-at]');
      if (card && section.contains(card)) setPlay(section, board, Number(card.dataset.at));
    });
    setPlay(section, board, 0);
    section.board = board;
    section.boardIndex = item.index;
    section.classList.add('drawn');
    return section;
  }

  // ---- The list: the boards of the find (all of them when there is none)
  // by their place in it. Only the boards near the view are drawn; the list
  // grows as it is scrolled and drops what went out of reach, keeping where
  // the view stands: no element is ever taller than a few boards.
  const list = { order: null, count: 0, run: 0, filling: false, again: false };
  const shownCount = () => (list.order ? list.order.length : list.count);
  const indexAt = (place) => (list.order ? list.order[place] : place);
  function placeOf(index) {
    if (!list.order) return index < list.count ? index : -1;
    let low = 0;
    let high = list.order.length - 1;
    while (low <= high) {
      const middle = (low + high) >> 1;
      if (list.order[middle] === index) return middle;
      if (list.order[middle] < index) low = middle + 1;
      else high = middle - 1;
    }
    return -1;
  }
  const drawnSections = () => $('boards-list').children;

  async function sectionsAt(from, to) {
    const places = [];
    for (let place = Math.max(0, from); place < Math.min(to, shownCount()); place++) places.push(place);
    const result = await ask({ op: 'board', set: loaded.set, indexes: places.map(indexAt) });
    if (!result.ok) return null;
    return result.list.map((item, i) => Object.assign(boardSection(item), { place: places[i] }));
  }

  // One step of filling the view: a few boards drawn below or above, or the
  // boards far out of view dropped. False when nothing is left to do.
  async function fillStep(run) {
    const box = $('boards-list');
    const sections = drawnSections();
    if ($('boards').hidden || sections.length === 0) return false;
    const top = box.scrollTop;
    const height = box.clientHeight;
    const reach = Math.max(height, 400);
    const first = sections[0];
    const last = sections[sections.length - 1];
    if (last.offsetTop + last.offsetHeight < top + height + reach && last.place < shownCount() - 1) {
      const made = await sectionsAt(last.place + 1, last.place + 1 + boardsAsked);
      if (!made || run !== list.run) return false;
      box.append(...made);
      return true;
    }
    if (first.offsetTop > top - reach && first.place > 0) {
      const made = await sectionsAt(first.place - boardsAsked, first.place);
      if (!made || run !== list.run) return false;
      const before = first.offsetTop;
      box.prepend(...made);
      box.scrollTop += first.offsetTop - before;
      return true;
    }
    // The boards far above or below the view go, measured once and dropped together.
    const drawn = Array.from(sections);
    const tops = drawn.map((section) => section.offsetTop);
    const far = 2 * reach;
    let above = 0;
    while (above < drawn.length - 1 && tops[above] + drawn[above].offsetHeight < top - far) above++;
    let kept = drawn.length;
    while (kept - 1 > above && tops[kept - 1] > top + height + far) kept--;
    if (above === 0 && kept === drawn.length) return false;
    for (const section of [...drawn.slice(0, above), ...drawn.slice(kept)]) section.remove();
    box.scrollTop = top - (tops[above] - tops[0]);
    return true;
  }

  async function fill() {
    if (list.filling) {
      list.again = true;
      return;
    }
    list.filling = true;
    try {
      do {
        list.again = false;
        while (await fillStep(list.run)) showWhere();
      } while (list.again);
    } finally {
      list.filling = false;
    }
    showWhere();
  }

  // Says which board stands at the top of the view.
  function showWhere() {
    const box = $('boards-list');
    const top = Array.from(drawnSections()).find((section) => section.offsetTop + section.offsetHeight > box.scrollTop);
    if (!top || !loaded) return;
    $('boards-position').max = String(Math.max(1, shownCount()));
    $('boards-position').value = String(top.place + 1);
    $('boards-where').textContent = `${boardTitle(top.board)}${loaded.hasRooms ? `, ${top.board.room}` : ''} ` +
      `(${top.place + 1} of ${shownCount()})`;
  }

  // Draws the list from the board at `place`, that board at the top.
  async function jump(place, focus) {
    const run = ++list.run;
    if (shownCount() === 0) {
      $('boards-list').textContent = '';
      $('boards-where').textContent = '';
      return;
    }
    place = Math.max(0, Math.min(shownCount() - 1, place));
    const made = await sectionsAt(place, place + 2);
    if (!made || run !== list.run) return;
    const box = $('boards-list');
    box.replaceChildren(...made);
    box.scrollTop = 0;
    if (focus) made[0].focus({ preventScroll: true });
    showWhere();
    await fill();
  }

  // The board whose number is given: the first of that number (its open room).
  async function goTo(label) {
    label = String(label).trim();
    if (label === '') return;
    if (!loaded) {
      requestedJump = label;
      return;
    }
    requestedJump = null;
    const answer = await ask({ op: 'label', set: loaded.set, label });
    if (!answer.ok) return;
    if (answer.index < 0) {
      status(`No board ${label} in this file`);
      return;
    }
    let place = placeOf(answer.index);
    if (place < 0) {
      // Not among the boards found: the find gives way to the board asked for.
      clearFind();
      place = answer.index;
    }
    await jump(place, true);
  }

  function clearFind() {
    list.order = null;
    $('boards-find').value = '';
    $('boards-contract').value = 'any';
    $('boards-result').value = 'any';
    status(countText());
  }
  const countText = () => `${loaded.count} ${loaded.count === 1 ? 'board' : 'boards'}`;

  async function find() {
    if (!loaded) return;
    const wanted = { text: $('boards-find').value, contract: $('boards-contract').value, result: $('boards-result').value };
    if (wanted.text.trim() === '' && wanted.contract === 'any' && wanted.result === 'any') {
      clearFind();
    } else {
      const set = loaded.set;
      const answer = await ask({ op: 'find', set, find: wanted });
      if (!answer.ok || !loaded || loaded.set !== set) return;
      list.order = answer.indexes;
      status(`${answer.indexes.length} of ${countText()} found`);
    }
    await jump(0, false);
  }

  // The board in view, or the one with the focus, a step on or back.
  function stepBoard(step) {
    const focused = document.activeElement && document.activeElement.closest && document.activeElement.closest('section.board');
    const box = $('boards-list');
    const current = focused && focused.parentNode === box ? focused
      : Array.from(drawnSections()).find((section) => section.offsetTop + section.offsetHeight > box.scrollTop);
    if (current) jump(current.place + step, true);
  }

  function showHead() {
    const head = $('boards-head');
    head.textContent = '';
    const event = loaded.event;
    if (event && (event.name || event.site)) head.append(element('h3', '', [event.name, event.site].filter(Boolean).join(', ')));
    if (event && event.teams) {
      const teams = teamNames();
      head.append(element('p', 'teams', loaded.score
        ? `${teams.openNS} ${loaded.score.openNS}, ${teams.openEW} ${loaded.score.openEW} IMPs (${teams.openNS} sat North-South in the open room)`
        : `${teams.openNS} v ${teams.openEW}`));
    }
  }

  function setReading(on) {
    $('boards-progress').hidden = !on;
    $('boards-cancel').hidden = !on;
    $('boards-progress').value = 0;
    $('boards').setAttribute('aria-busy', String(on));
  }

  async function load() {
    const run = ++loadRun;
    ++list.run;
    loadedFor = source;
    loaded = null;
    list.order = null;
    $('boards-list').textContent = '';
    $('boards-head').textContent = '';
    $('boards-where').textContent = '';
    $('boards-print').disabled = true;
    if (!source) {
      status('Choose a file first: the Boards view shows its boards.');
      return;
    }
    status('Reading the boards…');
    setReading(true);
    const input = typeof source === 'string' ? new TextEncoder().encode(source) : source;
    // The core reads the input and keeps its boards; the analysis, when asked for, comes with each board drawn.
    const result = await ask({ op: 'boards', input, name: sourceName, dd: withAnalysis() }, input instanceof Blob ? [] : [input.buffer]);
    if (run !== loadRun) return;
    setReading(false);
    if (!result.ok) {
      loadedFor = undefined;
      status(result.cancelled ? 'Cancelled: the boards were not read.' : `No boards: ${result.error}`);
      return;
    }
    loaded = { set: result.set, count: result.boards, event: result.event, hasRooms: result.hasRooms, score: result.score };
    list.count = result.boards;
    status(countText());
    showHead();
    $('boards-print').disabled = result.boards === 0;
    if (requestedJump !== null) await goTo(requestedJump);
    else await jump(0, false);
  }

  // ---- Print: a range of boards on a compact hand-record sheet, one
  // diagram a deal with both rooms' results, the auction when asked for.
  let printRun = 0;
  function sheetBoardOf(item) {
    const { board, match } = item;
    const entry = element('section', 'sheet-board');
    entry.dataset.label = board.label;
    entry.append(element('h3', '', `${boardTitle(board)}: dealer ${seatNames[board.dealer] || 'not known'}, ` +
      `vulnerable ${vulnerableWords[board.vulnerability] || 'not known'}`));
    const deal = element('div', 'deal');
    const playedAt = new Set();
    playedAt.when = new Map();
    for (const seat of ['N', 'W', 'E', 'S']) deal.append(handOf(board, seat, playedAt));
    deal.append(element('div', 'compass'));
    entry.append(deal);
    const rooms = match ? match.rooms : [{ room: board.room, passedOut: Boolean(board.result && board.result.passedOut),
      contract: board.result && board.result.contract, declarer: board.result && board.result.declarer,
      tricks: board.result ? board.result.tricks : null, scoreNS: board.result ? board.result.scoreNS : null }];
    for (const room of rooms) {
      const line = element('p', 'sheet-result', `${room.room}: `);
      if (room.passedOut) line.append('passed out');
      else if (!room.contract) line.append('no result');
      else {
        line.append(...contractNodes(room.contract), ` by ${seatNames[room.declarer] || room.declarer}`);
        if (room.tricks !== null) line.append(`, ${room.tricks} tricks`);
        if (room.scoreNS !== null) line.append(`, N-S ${signed(room.scoreNS)}`);
      }
      entry.append(line);
    }
    if (match && match.imps !== null) entry.append(element('p', 'sheet-result', `Swing ${signed(match.imps)} IMPs to the open room's N-S`));
    if ($('boards-print-auction').checked) entry.append(auctionOf(board));
    const analysis = board.doubleDummy;
    if (analysis && analysis.tricks) entry.append(makeableOf(analysis.tricks));
    if (analysis && analysis.par) entry.append(element('p', 'sheet-result', `Par ${analysis.par.score}: ${analysis.par.contracts}`));
    return entry;
  }

  // The highest contract each side makes in each strain with every card seen: "N-S 4♠ 3NT; E-W 2♦".
  function makeableOf(tricks) {
    const line = element('p', 'sheet-result', 'Makes:');
    for (const [side, seats] of [['N-S', ['N', 'S']], ['E-W', ['E', 'W']]]) {
      const contracts = [];
      for (const strain of ['NT', 'S', 'H', 'D', 'C']) {
        const level = Math.max(...seats.map((seat) => tricks[seat][strain])) - 6;
        if (level >= 1) contracts.push(` ${level}`, strain === 'NT' ? 'NT' : suitMark(strain));
      }
      line.append(` ${side}`, ...(contracts.length > 0 ? contracts : [' nothing']), side === 'N-S' ? ';' : '');
    }
    return line;
  }

  async function printBoards() {
    if (!loaded) return;
    const run = ++printRun;
    const ends = [];
    for (const [field, fallback] of [['boards-print-from', 0], ['boards-print-to', loaded.count - 1]]) {
      const label = $(field).value.trim();
      if (label === '') ends.push(fallback);
      else {
        const answer = await ask({ op: 'label', set: loaded.set, label });
        if (!answer.ok || answer.index < 0) {
          status(`No board ${label} to print`);
          return;
        }
        ends.push(answer.index);
      }
    }
    // The last board of the number printed to: its other room as well.
    let [from, to] = ends;
    if ($('boards-print-to').value.trim() !== '' && to + 1 < loaded.count) {
      const next = await ask({ op: 'board', set: loaded.set, indexes: [to + 1] });
      if (next.ok && next.list[0].board.label === $('boards-print-to').value.trim()) to++;
    }
    if (to < from) [from, to] = [to, from];
    if (to - from + 1 > mostPrinted) {
      status(`Print at most ${mostPrinted} boards at a time: give a smaller range`);
      return;
    }
    const sheet = $('boards-sheet');
    sheet.textContent = '';
    $('boards-print').disabled = true;
    $('boards-print-cancel').hidden = false;
    const printed = new Set();
    for (let at = from; at <= to; at += 10) {
      const answer = await ask({ op: 'board', set: loaded.set, indexes: Array.from({ length: Math.min(10, to - at + 1) }, (_, i) => at + i) });
      if (run !== printRun || !answer.ok) break;
      for (const item of answer.list) {
        // One diagram a deal: the other room of a deal already on the sheet is in its results.
        const deal = item.match ? Math.min(item.index, item.match.other) : item.index;
        if (printed.has(deal)) continue;
        printed.add(deal);
        sheet.append(sheetBoardOf(item));
      }
      status(`Drawing the boards for printing: ${Math.min(at + 10, to + 1) - from} of ${to - from + 1}`);
      await nextTurn();
    }
    $('boards-print').disabled = false;
    $('boards-print-cancel').hidden = true;
    if (run !== printRun) {
      sheet.textContent = '';
      status('Printing cancelled');
      return;
    }
    status(`${sheet.children.length} ${sheet.children.length === 1 ? 'deal' : 'deals'} ready to print`);
    document.body.classList.add('printing-boards');
    window.print();
  }

  const active = () => $('view-boards').getAttribute('aria-pressed') === 'true';

  function setActive(on) {
    $('view-boards').setAttribute('aria-pressed', String(on));
    $('boards').hidden = !on;
    $('output').hidden = on;
    if (on && loadedFor !== source) load();
    else if (on) fill();
  }

  $('view-boards').onclick = () => setActive(!active());
  $('boards-list').addEventListener('scroll', () => fill(), { passive: true });
  window.addEventListener('resize', () => fill());
  $('boards-goto').addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    goTo($('boards-goto').value);
  });
  $('boards-position').addEventListener('change', () => jump(Number($('boards-position').value) - 1, false));
  let findTimer = 0;
  $('boards-find').addEventListener('input', () => {
    clearTimeout(findTimer);
    findTimer = setTimeout(find, 300);
  });
  $('boards-find').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') { clearTimeout(findTimer); find(); }
  });
  $('boards-contract').onchange = find;
  $('boards-result').onchange = find;
  $('boards-list').addEventListener('keydown', (event) => {
    if (event.key !== 'PageDown' && event.key !== 'PageUp') return;
    event.preventDefault();
    stepBoard(event.key === 'PageDown' ? 1 : -1);
  });
  $('boards-cancel').onclick = () => {
    stopWorker();
    loadedFor = undefined;
  };
  $('boards-print').onclick = printBoards;
  $('boards-print-cancel').onclick = () => { printRun++; };
  window.addEventListener('afterprint', () => {
    document.body.classList.remove('printing-boards');
    $('boards-sheet').textContent = '';
  });

  return {
    // The file shown changed: its input (a file, or pasted text) and name, or
    // none. (The converter's JSON output, given third, is not needed: the
    // core gives the view its boards from the input.)
    shown(input, name) {
      if (input === source) return;
      source = input || null;
      sourceName = name || 'input.lin';
      requestedJump = null;
      $('view-boards').disabled = !source;
      if (!source && active()) setActive(false);
      else if (active()) load();
    },
  };
}

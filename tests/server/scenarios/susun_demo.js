// The Susun window demo: the DMS table list shows table 43, whose play-now
// button seats the guest at seat 2 (whichever seat it asks for) between Sari
// (seat 0) and Rina (seat 3); susun.js deals the round, the user leads on the
// empty line and every turn of the user's waits for its own play or pass.
// The two opponents play by a simple rule: the first tile of their hand that
// fits the left end, else the right end, else a pass paying the last player
// who laid a tile. The round ends when a hand is empty, or after three passes
// in a row with the lowest pip total winning: reveal, result, the winner's
// 1,500 less a fee of 150, discard, "gamestate_none".
'use strict';

const { tableList } = require('./play_now.js');
const { susunServer } = require('./susun.js');

const TABLE_ID = 43;
const USER_SEAT = 2;
const ORDER = [USER_SEAT, 3, 0]; // who plays after whom
const USER_HAND = [27, 7, 2, 8, 1, 13, 0]; // what susun.js deals the user
const ANTE = 500;
const STAKE_PASS = 500;

// A tile's index is its place in (0,0) (0,1) .. (0,6) (1,1) .. (6,6).
const PAIRS = [];
for (let a = 0; a <= 6; a += 1) for (let b = a; b <= 6; b += 1) PAIRS.push([a, b]);
const indexOf = (card) => PAIRS.findIndex(([a, b]) => (a === card[0] && b === card[1]) || (a === card[1] && b === card[0]));
const pips = (hand) => hand.reduce((sum, i) => sum + PAIRS[i][0] + PAIRS[i][1], 0);

function newRound(uid, chip) {
  const rest = PAIRS.map((p, i) => i).filter((i) => !USER_HAND.includes(i));
  return {
    uid,
    ends: null, // [left, right] once the first tile lies
    laid: 0,
    lastLaid: -1,
    passesInRow: 0,
    over: false,
    hands: { [USER_SEAT]: USER_HAND.slice(), 3: rest.filter((i, k) => k % 2 === 0).slice(0, 7), 0: rest.filter((i, k) => k % 2 === 1).slice(0, 7) },
    chips: { 0: 60000 - ANTE, [USER_SEAT]: Number(chip) - ANTE, 3: 40000 - ANTE },
    start: { 0: 60000, [USER_SEAT]: Number(chip), 3: 40000 },
    passes: { 0: 0, [USER_SEAT]: 0, 3: 0 },
  };
}

const nextOf = (seat) => ORDER[(ORDER.indexOf(seat) + 1) % ORDER.length];

const turn = (current, side, next, extra) => ({
  emit: 'gamestate_playerturn', to: 'all',
  body: Object.assign({ currentTurnSeatID: current, side, card: [], index: 0, nextTurnSeatID: next, randomDomino: false,
    payToSeatid: -1 }, extra || {}),
});

// Lays tile `i` of `seat` on `side` if it fits there; the turn message, or null.
function lay(g, seat, i, side) {
  const [a, b] = PAIRS[i];
  if (!g.ends) {
    if (side !== 0) return null;
    g.ends = [a, b];
  } else {
    const end = side === 1 ? 0 : side === 2 ? 1 : -1;
    if (end < 0 || (a !== g.ends[end] && b !== g.ends[end])) return null;
    g.ends[end] = a === g.ends[end] ? b : a;
  }
  g.hands[seat] = g.hands[seat].filter((t) => t !== i);
  g.lastLaid = seat;
  g.passesInRow = 0;
  const index = g.laid;
  g.laid += 1;
  return turn(seat, side, nextOf(seat), { card: [a, b], index });
}

function pass(g, seat) {
  // A pass pays the last one who laid a tile, unless that is the passer itself.
  const payee = g.lastLaid !== seat ? g.lastLaid : -1;
  g.passesInRow += 1;
  g.passes[seat] += 1;
  if (payee >= 0) {
    g.chips[seat] -= STAKE_PASS;
    g.chips[payee] += STAKE_PASS;
  }
  return turn(seat, -2, nextOf(seat), { payToSeatid: payee });
}

function roundEnd(g) {
  g.over = true;
  const emptied = ORDER.find((s) => g.hands[s].length === 0);
  const winner = emptied !== undefined ? emptied : ORDER.reduce((w, s) => (pips(g.hands[s]) < pips(g.hands[w]) ? s : w));
  g.chips[winner] += 3 * ANTE - 150;
  const seats = [0, USER_SEAT, 3];
  return [
    { delay: 1500, emit: 'gamestate_actiondone', to: 'all', body: {} },
    { delay: 300, emit: 'game_result', to: 'all', body: {
      seatids: seats, handTotals: seats.map((s) => pips(g.hands[s])), passCounts: seats.map((s) => g.passes[s]),
      winType: 1, profits: seats.map((s) => String(g.chips[s] - g.start[s])),
      winnerUid: winner === USER_SEAT ? g.uid : winner === 0 ? 8001 : 7001, winnerSeatid: winner,
    } },
    { emit: 'player_win', to: 'all', body: { seatid: winner, betwin: String(3 * ANTE), fee: '150', currentChip: String(g.chips[winner]) } },
    { delay: 1500, emit: 'gamestate_discard', to: 'all', body: {} },
    { delay: 300, emit: 'gamestate_none', to: 'all', body: {} },
  ];
}

// The opponents' turns up to the user's next one, or the round's end.
function opponents(g) {
  const steps = [];
  for (const seat of ORDER.slice(1)) {
    if (g.passesInRow >= ORDER.length) break;
    const hand = g.hands[seat];
    let step = null;
    for (const side of g.ends ? [1, 2] : [0]) {
      for (const i of hand) if (!step) step = lay(g, seat, i, side);
    }
    steps.push(Object.assign({ delay: 1200 }, step || pass(g, seat)));
    if (g.hands[seat].length === 0) break;
  }
  const finished = g.passesInRow >= ORDER.length || ORDER.some((s) => g.hands[s].length === 0);
  return finished ? steps.concat(roundEnd(g)) : steps;
}

function demoServer() {
  const server = susunServer();
  const join = server.on.player_join.handler;
  server.on.player_join = {
    handler: (b, ctx) => {
      if (!ctx.state.roundTable || ctx.state.round) return join(b, ctx);
      const steps = join(Object.assign({}, b, { seatid: USER_SEAT }), ctx);
      ctx.state.demo = newRound(b.uid, b.chip);
      return steps;
    },
  };
  server.on.player_action = {
    handler: (b, ctx) => {
      const g = ctx.state.demo;
      const i = indexOf((b && b.card) || []);
      if (!g || g.over || i < 0 || !g.hands[USER_SEAT].includes(i)) return undefined;
      const step = lay(g, USER_SEAT, i, b.side);
      if (!step) return undefined;
      ctx.state.round.hand = g.hands[USER_SEAT].slice();
      if (g.hands[USER_SEAT].length === 0) return [step].concat(roundEnd(g));
      return [step].concat(opponents(g));
    },
  };
  server.on.player_pass = {
    handler: (b, ctx) => {
      const g = ctx.state.demo;
      if (!g || g.over) return undefined;
      const step = pass(g, USER_SEAT);
      if (g.passesInRow >= ORDER.length) return [step].concat(roundEnd(g));
      return [step].concat(opponents(g));
    },
  };
  return server;
}

const table = {
  id: TABLE_ID, name: 'Meja Susun', playerCount: 2, maxPlayer: 4, timer: 0, minBuy: '5000', maxBuy: '500000',
  category: 'Novice', players: [], stake: '500',
};
module.exports = tableList('DMS', table, { dms: demoServer() });

// signin.js with the lobby's table lists ("table_list" -> "table_ok").
//   TPK: 250 tables and one malformed record (its "minBuy" a number): ids
//        1001..1250, every fifth full, player counts repeating so many are
//        equal (1001 and 1002 one short of full, so they come after the
//        full tables); small blinds "500" and "500.00" alternate; table 1001 asks
//        a "minBuy" of "25000" (budi's chips), table 1002 "25001", the
//        others "1000"; table 1003 has the id 16777217.
//   DMQ, DMS, BGT: 250 tables and the malformed record the same way, stakes
//        "500" and "500.00"; but Susun leaves its first request unanswered
//        and Big Two's first reply is unreadable (no "tables" array).
'use strict';

const scenario = require('./signin.js');

const classes = ['Novice', 'Intermediate', 'Pro'];

function table(game, i) {
  const id = i === 3 ? 16777217 : 1000 + i;
  const maxPlayer = game === 'TPK' ? 9 : 4;
  const playerCount = i <= 2 ? maxPlayer - 1 : i % 5 === 0 ? maxPlayer : i % 3;
  const minBuy = i === 1 ? '25000' : i === 2 ? '25001' : '1000';
  const t = {
    id,
    name: game + ' ' + i,
    playerCount,
    maxPlayer,
    timer: i % 2,
    minBuy,
    maxBuy: '100000',
    category: classes[i % 3],
    players: [],
  };
  const stake = i % 2 ? '500' : '500.00';
  if (game === 'TPK') {
    t.smallBlind = stake;
    t.bigBlind = '1000';
  } else {
    t.stake = stake;
  }
  return t;
}

function tables(game, n, malformed) {
  const out = [];
  for (let i = 1; i <= n; ++i) out.push(table(game, i));
  if (malformed) out.push(Object.assign(table(game, n + 1), { id: 9999, minBuy: 500 }));
  return out;
}

const reply = (body) => ({ emit: 'table_ok', body });
const list = (game, n, malformed) => reply({ tables: tables(game, n, malformed) });

const on = Object.assign({}, scenario.sockets.lobby.on, {
  table_list: [
    { match: { gameCode: 'TPK' }, reply: list('TPK', 250, true) },
    { match: { gameCode: 'DMQ' }, reply: list('DMQ', 250, true) },
    { match: { gameCode: 'DMS' }, once: true, reply: [] },
    { match: { gameCode: 'DMS' }, reply: list('DMS', 250, true) },
    { match: { gameCode: 'BGT' }, once: true, reply: reply({ tables: 'none' }) },
    { match: { gameCode: 'BGT' }, reply: list('BGT', 250, true) },
  ],
});
const lobby = Object.assign({}, scenario.sockets.lobby, { on });
module.exports = Object.assign({}, scenario, { sockets: Object.assign({}, scenario.sockets, { lobby }) });

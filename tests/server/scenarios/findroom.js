// signin_lobby.js with the find-room carousels' tables: "table_list" answers
// "table_ok" for the game asked for with an open table, a full table and one
// record without its "minBuy". Poker's open table 16777217 seats ani at
// "seatid" 0 and budi at 4 on five seats; the full one, 31, seats citra,
// dedi, eka and fajar at "seatid" 0 to 3.
'use strict';

const scenario = require('./signin_lobby.js');

function table(gameCode, id, fields) {
  const t = Object.assign({
    id, name: 'Meja ' + id, playerCount: 0, maxPlayer: 4, timer: 0, minBuy: '1000', maxBuy: '100000',
    category: 'Novice', players: [],
  }, fields);
  if (gameCode === 'TPK') Object.assign(t, { smallBlind: '250', bigBlind: '500' });
  else t.stake = '500';
  return t;
}

function tables(gameCode) {
  const seated = (name, seatid) => Object.assign(gameCode === 'TPK' ? { seatid } : {},
    { username: name, avatar: 2, oauth_id: '' });
  const size = gameCode === 'TPK' ? 5 : 4;
  const seats = gameCode === 'TPK' ? [seated('ani', 0), seated('budi', 4)] : [seated('ani'), seated('budi')];
  const full = ['citra', 'dedi', 'eka', 'fajar'].map((name, i) => seated(name, i));
  const broken = table(gameCode, 99, {});
  delete broken.minBuy;
  return [
    table(gameCode, 16777217, { playerCount: 2, maxPlayer: size, players: seats }),
    table(gameCode, 31, { playerCount: 4, maxPlayer: 4, players: full }),
    broken,
  ];
}

const on = Object.assign({}, scenario.sockets.lobby.on, {
  table_list: { handler: (body, ctx) => ctx.emit('table_ok', { tables: tables(body && body.gameCode) }) },
});
const lobby = Object.assign({}, scenario.sockets.lobby, { on });
module.exports = Object.assign({}, scenario, { sockets: Object.assign({}, scenario.sockets, { lobby }) });

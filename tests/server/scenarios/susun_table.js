// signin.js with the Susun table of susun.js to choose from the table list:
// the lobby's "table_list" for DMS answers one table, 42, with a buy-in of
// 5,000 to 500,000, and the `dms` server serves it in the middle of a round
// (the joiner seated at seat 1, Rina at seat 3, three tiles on the line, a
// prize pool of 2,000). The window's screenshot test plays the road through it.
'use strict';

const scenario = require('./signin.js');
const { susunServer } = require('./susun.js');

const table = {
  id: 42, name: 'Meja Susun', playerCount: 2, maxPlayer: 4, timer: 0, minBuy: '5000', maxBuy: '500000',
  category: 'Novice', players: [], stake: '500',
};
const on = Object.assign({}, scenario.sockets.lobby.on, {
  table_list: [
    { match: { gameCode: 'DMS' }, reply: { emit: 'table_ok', body: { tables: [table] } } },
    { reply: { emit: 'table_ok', body: { tables: [] } } },
  ],
});
const lobby = Object.assign({}, scenario.sockets.lobby, { on });
const dms = Object.assign({}, scenario.sockets.dms, susunServer());
module.exports = Object.assign({}, scenario, { sockets: Object.assign({}, scenario.sockets, { lobby, dms }) });

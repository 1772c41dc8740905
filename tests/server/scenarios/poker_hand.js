// signin.js with a poker table to play one hand at: the lobby's "quick_play"
// answers poker table 12 with a buy-in of 5000 (other games: no table), and
// the `tpk` server is poker.js's, dealing the "sidepots" hand by itself a
// second after the user sits. `poker_hand.script` drives the client through it.
'use strict';

const scenario = require('./signin.js');
const { pokerServer } = require('./poker.js');

const on = Object.assign({}, scenario.sockets.lobby.on, {
  quick_play: [
    {
      match: { gameCode: 'TPK' },
      reply: { emit: 'quick_play', body: { code: 200, data: { tables: [12], buyIn: '5000', gameCode: 'TPK' } } },
    },
    { reply: { emit: 'quick_play', body: { code: 1500 } } },
  ],
});
const lobby = Object.assign({}, scenario.sockets.lobby, { on });
const tpk = Object.assign({}, scenario.sockets.tpk, pokerServer({ handOnSit: 'sidepots' }));
module.exports = Object.assign({}, scenario, { sockets: Object.assign({}, scenario.sockets, { lobby, tpk }) });

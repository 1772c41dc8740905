// signin.js with the Big Two table of big_two.js to play now at, in the
// middle of a round: the lobby's "quick_play" answers Big Two table 31 with
// a buy-in of 20000 (other games: no table), and the `bgt` server seats the
// user at seat 0 beside Rina on turn and Budi, with their cards on the
// field. The window's screenshot test plays the road through it.
'use strict';

const scenario = require('./signin.js');
const { bigTwoServer, midRound } = require('./big_two.js');

const on = Object.assign({}, scenario.sockets.lobby.on, {
  quick_play: [
    {
      match: { gameCode: 'BGT' },
      reply: { emit: 'quick_play', body: { code: 200, data: { tables: [31], buyIn: '20000', gameCode: 'BGT' } } },
    },
    { reply: { emit: 'quick_play', body: { code: 1500 } } },
  ],
});
const lobby = Object.assign({}, scenario.sockets.lobby, { on });
const bgt = Object.assign({}, scenario.sockets.bgt, bigTwoServer(midRound));
module.exports = Object.assign({}, scenario, { sockets: Object.assign({}, scenario.sockets, { lobby, bgt }) });

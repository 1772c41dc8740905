// signin.js with the QiuQiu table of qiuqiu_round.js to play now at: the
// lobby's "quick_play" answers QiuQiu table 21 with a buy-in of 10000 (other
// games: no table), and the `dmq` server serves the table in the middle of a
// round. The window's screenshot test plays the road through it.
'use strict';

const scenario = require('./signin.js');
const { qiuqiuServer } = require('./qiuqiu.js');
const { midRound } = require('./qiuqiu_round.js');

const on = Object.assign({}, scenario.sockets.lobby.on, {
  quick_play: [
    {
      match: { gameCode: 'DMQ' },
      reply: { emit: 'quick_play', body: { code: 200, data: { tables: [21], buyIn: '10000', gameCode: 'DMQ' } } },
    },
    { reply: { emit: 'quick_play', body: { code: 1500 } } },
  ],
});
const lobby = Object.assign({}, scenario.sockets.lobby, { on });
// The user keeps watching: the shot shows the round as the others play it.
const dmq = Object.assign({}, scenario.sockets.dmq, qiuqiuServer(midRound, { seats: false }));
module.exports = Object.assign({}, scenario, { sockets: Object.assign({}, scenario.sockets, { lobby, dmq }) });

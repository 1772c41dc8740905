// signin.js with the QiuQiu table of qiuqiu_round.js to play now at: the
// lobby's "quick_play" answers QiuQiu table 21 with a buy-in of 10000 (other
// games: no table), and the `dmq` server serves the table in the middle of a
// round. The window's screenshot test plays the road through it.
'use strict';

const scenario = require('./signin.js');
const { qiuqiuServer } = require('./qiuqiu.js');
const { midRound } = require('./qiuqiu_round.js');

// signin.js whose play now for QiuQiu answers table 21 with `buyIn`, served
// by `dmqServer`.
function quickPlayAt(buyIn, dmqServer) {
  const on = Object.assign({}, scenario.sockets.lobby.on, {
    quick_play: [
      {
        match: { gameCode: 'DMQ' },
        reply: { emit: 'quick_play', body: { code: 200, data: { tables: [21], buyIn, gameCode: 'DMQ' } } },
      },
      { reply: { emit: 'quick_play', body: { code: 1500 } } },
    ],
  });
  const lobby = Object.assign({}, scenario.sockets.lobby, { on });
  const dmq = Object.assign({}, scenario.sockets.dmq, dmqServer);
  return Object.assign({}, scenario, { sockets: Object.assign({}, scenario.sockets, { lobby, dmq }) });
}

// The user keeps watching: the shot shows the round as the others play it.
module.exports = quickPlayAt('10000', qiuqiuServer(midRound, { seats: false }));
Object.defineProperty(module.exports, 'quickPlayAt', { value: quickPlayAt, enumerable: false });

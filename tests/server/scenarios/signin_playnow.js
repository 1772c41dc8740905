// signin_lobby.js with play now: "quick_play" seats a player of 1000 chips or
// more at table 17 (23 being the next choice) with a buy-in of 500 in the game
// asked for, and answers 1500 (not enough chips) below that.
'use strict';

const scenario = require('./signin_lobby.js');

const enough = (body) => Number(body && body.chip) >= 1000;
const on = Object.assign({}, scenario.sockets.lobby.on, {
  quick_play: [
    {
      match: (body) => enough(body),
      reply: {
        emit: 'quick_play',
        body: { code: 200, data: { tables: [17, 23], buyIn: '500', gameCode: '{{body.gameCode}}' } },
      },
    },
    { reply: { emit: 'quick_play', body: { code: 1500 } } },
  ],
});
const lobby = Object.assign({}, scenario.sockets.lobby, { on });
module.exports = Object.assign({}, scenario, { sockets: Object.assign({}, scenario.sockets, { lobby }) });

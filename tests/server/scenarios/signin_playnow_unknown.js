// signin_playnow.js whose first play now seats the player at table 31 of
// "DMB", a game the client has no scene for; every later one is answered as
// signin_playnow.js answers it.
'use strict';

const scenario = require('./signin_playnow.js');

const elsewhere = {
  once: true,
  reply: { emit: 'quick_play', body: { code: 200, data: { tables: [31], buyIn: '800', gameCode: 'DMB' } } },
};
const on = Object.assign({}, scenario.sockets.lobby.on, {
  quick_play: [elsewhere].concat(scenario.sockets.lobby.on.quick_play),
});
const lobby = Object.assign({}, scenario.sockets.lobby, { on });
module.exports = Object.assign({}, scenario, { sockets: Object.assign({}, scenario.sockets, { lobby }) });

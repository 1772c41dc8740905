// signin.js for the lobby's tests: a short heartbeat (a frozen lobby server is
// noticed within two seconds), and the web file server refusing the Susun
// table's content (its picture bundle's index), so that a lobby download of
// "DMS" fails while the other games download.
'use strict';

const scenario = require('./signin.js');

const lobby = Object.assign({}, scenario.sockets.lobby, { pingInterval: 1000, pingTimeout: 1000 });
module.exports = Object.assign({}, scenario, {
  sockets: Object.assign({}, scenario.sockets, { lobby }),
  web: { fail: { 'content/dms/index.json': { status: 500 } } },
});

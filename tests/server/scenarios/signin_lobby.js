// signin.js for the lobby's tests: a short heartbeat (a frozen lobby server is
// noticed within two seconds), and the web file server refusing the Susun
// table's content file, so that a lobby download of "DMS" fails while the
// other games download.
'use strict';

const scenario = require('./signin.js');

const lobby = Object.assign({}, scenario.sockets.lobby, { pingInterval: 1000, pingTimeout: 1000 });
module.exports = Object.assign({}, scenario, {
  sockets: Object.assign({}, scenario.sockets, { lobby }),
  web: { fail: { 'content/dms/dms_table.bin': { status: 500 } } },
});

// The window demo's roads into a table: signin.js with the lobby answering
// one game's "quick_play" (play now) or "table_list" (choose table) with the
// table given, and the game servers given in place of lobby.json's.
//   playNow('DMQ', 21, '275000', { dmq })      play now seats at table 21
//   tableList('DMS', record, { dms })          the table list shows `record`
'use strict';

const scenario = require('./signin.js');

function withLobby(on, servers) {
  const lobby = Object.assign({}, scenario.sockets.lobby, { on: Object.assign({}, scenario.sockets.lobby.on, on) });
  const sockets = Object.assign({}, scenario.sockets, { lobby });
  for (const [name, server] of Object.entries(servers)) sockets[name] = Object.assign({}, scenario.sockets[name], server);
  return Object.assign({}, scenario, { sockets });
}

function playNow(gameCode, tableId, buyIn, servers) {
  return withLobby({
    quick_play: [
      { match: { gameCode }, reply: { emit: 'quick_play', body: { code: 200, data: { tables: [tableId], buyIn, gameCode } } } },
      { reply: { emit: 'quick_play', body: { code: 1500 } } },
    ],
  }, servers);
}

function tableList(gameCode, record, servers) {
  return withLobby({
    table_list: [
      { match: { gameCode }, reply: { emit: 'table_ok', body: { tables: [record] } } },
      { reply: { emit: 'table_ok', body: { tables: [] } } },
    ],
  }, servers);
}

module.exports = { playNow, tableList };

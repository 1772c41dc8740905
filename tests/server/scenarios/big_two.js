// The Big Two server for the stand-in servers: lobby.json with its `bgt`
// server answering the Big Two table's requests.
//
// The table: "Pemula", table 31, four seats, stake 1000, buy-in 10000 to
// 1000000, a turn time of 15 s. Two players sit there: Rina (user 7001,
// seat 1, 250000 chips) and Budi (user 16777219, seat 3, 16777217 chips);
// the user who joins only watches.
//
// Requests and replies:
//   "get_join_room"    "got_player" {"player": {"chip": "123456789.01"}}, then
//                      "got_join_room" with the seats above and "got_table"
//                      with the table's description; another table id is
//                      refused with "got_player" {"code": 1510}
//   "get_ping"         "got_ping" {}, unless the state's "pingSilent" is set
//                      ({"cmd":"set","state":{"pingSilent":true}})
//   "get_leave"        "got_leave" {}
//   "get_disconnect"   nothing (recorded)
// The refusals ("got_auth_fail", "got_user_conflict", "got_connection_failed",
// "got_disconnect"), a silent server (`freeze`, or "pingSilent" for the pings
// alone) and a dropped connection (`drop`) are the tests' control commands.
//
// Other scenarios take the Big Two server alone:
//   const { bigTwoServer } = require('./big_two.js');
'use strict';

const fs = require('fs');
const path = require('path');

const TABLE_ID = 31;
const USER_CHIP = '123456789.01';
const TABLE = {
  name: 'Pemula', stake: 1000, timer: 15, max_player: 4, min_buy: 10000, max_buy: 1000000, roundid: 0,
};

function player(seat, id, name, credit, avatar) {
  return { seat, id, name, credit, card_remain: 0, avatar, oauth: '', gift: -1 };
}

function bigTwoServer() {
  const seated = [player(1, 7001, 'Rina', 250000, 3), player(3, 16777219, 'Budi', 16777217, 4)];
  const handle = (fn) => ({ handler: (body, ctx) => fn(body || {}, ctx) });

  return {
    state: { pingSilent: false },
    on: {
      get_join_room: handle((b, ctx) => {
        if (b.tableid !== TABLE_ID) return ctx.emit('got_player', { code: 1510 });
        ctx.emit('got_player', { player: { chip: USER_CHIP } });
        ctx.emit('got_join_room', { turn: -1, turn_time: 15, seated: false, players: seated });
        return ctx.emit('got_table', { version: '1.0.0', table: TABLE });
      }),
      get_ping: [
        { ifState: { pingSilent: true }, reply: [] },
        { reply: { emit: 'got_ping', body: {} } },
      ],
      get_leave: { reply: { emit: 'got_leave', body: {} } },
      get_disconnect: { reply: [] },
    },
  };
}

function lobbyScenario() {
  return JSON.parse(fs.readFileSync(path.join(__dirname, 'lobby.json'), 'utf8'));
}

const scenario = lobbyScenario();
scenario.sockets = scenario.sockets || {};
scenario.sockets.bgt = Object.assign({}, scenario.sockets.bgt, bigTwoServer());
module.exports = scenario;
Object.defineProperty(module.exports, 'bigTwoServer', { value: bigTwoServer, enumerable: false });

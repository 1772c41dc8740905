// The Susun server for the stand-in servers: lobby.json with its `dms`
// server answering the Susun table's requests.
//
// The table: four seats, table 42, stake 500, buy-in 5,000 to 500,000, a
// normal table (turn time 10 s). The user who joins sits at seat 1 with
// 250000 chips and Rina (user 7001) at seat 3 with 40000; Budi (user 9001)
// watches. Three tiles lie on the line: (5,5) first, (2,5) on the left and
// (5,6) on the right, so the open ends are 2 and 6; Rina's turn runs with
// 5.5 s left.
//
// Requests and replies:
//   "join_room"     "join_room" with the room of table 42 and the asker's
//                   chip balance "12345678901.25"; another table id is refused
//                   with {"code": 1510}, a body without the session texts
//                   with {"code": 401}
//   "player_join"   a free seat 0 to 3: "player_join" with that seat to the
//                   whole table; a taken seat or none: {"code": 1201}
//   "ping"          "ping"
//   "user_chip"     "user_chip" {"chip": "12345678901.25"}
//   "exit_room"     "exit_room" {}
//   "update_user_profile", "client_disconnect"  nothing (recorded)
// The fatal events ("auth_fail", "login_process_timeout", "account_banned",
// "room_error", "not_valid", "account_conflict", "kick_player", "clear_room",
// "block_spam", "room_unavailable"), the code-only ones ("no_seat_available",
// "exit_room" with a code, "player_stand_pending" ...) and a dropped
// connection are sent by the tests with the control commands "emit" and
// "drop".
//
// Other scenarios take the Susun server alone:
//   const { susunServer } = require('./susun.js');
'use strict';

const fs = require('fs');
const path = require('path');

const TABLE_ID = 42;
const USER_CHIP = '12345678901.25';

function seated(uid, username, seatid, chip, avatar) {
  return {
    uid, username, avatar, oauthid: '', seatid, chip, isplay: true, cardCount: 5, passCount: 0, itemGift: 0,
  };
}

function susunServer() {
  const handle = (fn) => ({ handler: (body, ctx) => fn(body || {}, ctx) });

  function roomState(uid, username) {
    return {
      gameId: 3, roomid: TABLE_ID, roundId: 4294967301, roomname: 'Meja Susun', category: 'Pemula', stake: 500,
      stakePass: 500, minBuy: '5000', maxBuy: '500000', timer: 10, currentState: 3, currentTurnSeatid: 3,
      turnDuration: 10, currentTimerRemaining: 5.5, currentBetPool: 2000, firstTurnSeatid: 1,
      serverVersion: '2.4.1', chip: USER_CHIP,
      clients: [{ uid: 9001, username: 'Budi' }],
      players: [seated(uid, username || 'user' + uid, 1, 250000, 3), seated(7001, 'Rina', 3, 40000, 4)],
      dominoPiles: [{ dominoIndex: 25, pileSide: 0 }, { dominoIndex: 16, pileSide: 1 }, { dominoIndex: 26, pileSide: 2 }],
    };
  }

  return {
    on: {
      join_room: handle((b, ctx) => {
        if (typeof b.sessionId !== 'string' || typeof b.userKey !== 'string') {
          return ctx.emit('join_room', { code: 401 });
        }
        if (b.roomid !== TABLE_ID) return ctx.emit('join_room', { code: 1510 });
        return ctx.emit('join_room', roomState(b.uid, b.username));
      }),
      player_join: handle((b, ctx) => {
        const taken = [1, 3];
        if (!Number.isInteger(b.seatid) || b.seatid < 0 || b.seatid > 3 || taken.includes(b.seatid)) {
          return ctx.emit('player_join', { code: 1201 });
        }
        return ctx.emitAll('player_join', {
          uid: b.uid, username: b.username, avatar: 0, oauthid: '', seatid: b.seatid, chip: b.chip,
        });
      }),
      ping: { reply: { emit: 'ping', body: {} } },
      user_chip: { reply: { emit: 'user_chip', body: { chip: USER_CHIP } } },
      exit_room: { reply: { emit: 'exit_room', body: {} } },
      update_user_profile: { reply: [] },
      client_disconnect: { reply: [] },
    },
  };
}

function lobbyScenario() {
  return JSON.parse(fs.readFileSync(path.join(__dirname, 'lobby.json'), 'utf8'));
}

const scenario = lobbyScenario();
scenario.sockets = scenario.sockets || {};
scenario.sockets.dms = Object.assign({}, scenario.sockets.dms, susunServer());
module.exports = scenario;
Object.defineProperty(module.exports, 'susunServer', { value: susunServer, enumerable: false });

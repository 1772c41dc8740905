// The QiuQiu server for the stand-in servers: lobby.json with its `dmq`
// server answering the QiuQiu table's requests.
//
// The table: seven seats, table 21, stake 1,000, buy-in 10,000 to 1,000,000,
// a fast table (turn time 7 s). Two players sit there: Rina (user 7001,
// seat 2, 250000 chips) and Tono (user 5002, seat 5, 40000 chips); the user
// who joins only watches and is listed among the table's watchers.
//
// Requests and replies:
//   "join_room"          "join_room" with the room state for table 21 and
//                        the asker's chip balance "123456789.01"; another
//                        table id is refused with {"code": 1510}, a body
//                        without the session texts with {"code": 401}
//   "ping"               "ping"
//   "user_chip"          "user_chip" {"chip": "123456789.01"}
//   "exit_room"          "client_exit" {"uid": the asker} to the whole table
//   "update_user_profile", "client_disconnect"  nothing (recorded)
// The code-only events ("no_seat_available", "player_action" with a code),
// the fatal ones ("auth_fail", "login_process_timeout", "account_banned",
// "room_error", "not_valid", "account_conflict", "room_unavailable",
// "clear_room", "block_spam"), "client_exit" and a dropped connection are
// sent by the tests with the control commands "emit" and "drop".
//
// Other scenarios take the QiuQiu server alone, with what they change in the
// room state (the players among it):
//   const { qiuqiuServer } = require('./qiuqiu.js');
//   qiuqiuServer({ currentState: 2, players: [...] });
'use strict';

const fs = require('fs');
const path = require('path');

const TABLE_ID = 21;
const USER_CHIP = '123456789.01';

function player(uid, username, seatid, chip, avatar) {
  return {
    cards: [], uid, username, avatar, oauthid: '', seatid, chip, isfold: false, lastAction: -1, cardCount: 0,
    currentBet: 0, itemGift: 0,
  };
}

function qiuqiuServer(changes = {}) {
  const seated = changes.players || [player(7001, 'Rina', 2, 250000, 3), player(5002, 'Tono', 5, 40000, 4)];
  const users = new Map();
  const handle = (fn) => ({ handler: (body, ctx) => fn(body || {}, ctx) });

  function roomState(uid) {
    return {
      roomid: TABLE_ID, gameId: 'dmq', roundId: 0, roomname: 'Pemula', stake: 1000, minBuy: '10000',
      maxBuy: '1000000', timer: 7, currentState: 0, currentTotalBet: 0, currentBetPool: [], currentBet: 0,
      firstTurnSeatid: -1, currentTurnSeatid: -1, currentTimerRemaining: 0, lastAction: -1, maxPlayer: 7,
      jackpot: '2500000', serverVersion: '1.2.3', chip: USER_CHIP,
      clients: [{ uid, username: 'user' + uid }], ...changes, players: seated,
    };
  }

  return {
    on: {
      join_room: handle((b, ctx) => {
        if (typeof b.sessionId !== 'string' || typeof b.userKey !== 'string') {
          return ctx.emit('join_room', { code: 401 });
        }
        if (b.roomid !== TABLE_ID) return ctx.emit('join_room', { code: 1510 });
        users.set(ctx.client.id, b.uid);
        return ctx.emit('join_room', roomState(b.uid));
      }),
      ping: { reply: { emit: 'ping', body: {} } },
      user_chip: { reply: { emit: 'user_chip', body: { chip: USER_CHIP } } },
      exit_room: handle((b, ctx) => ctx.emitAll('client_exit', { uid: users.get(ctx.client.id) })),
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
scenario.sockets.dmq = Object.assign({}, scenario.sockets.dmq, qiuqiuServer());
module.exports = scenario;
Object.defineProperty(module.exports, 'qiuqiuServer', { value: qiuqiuServer, enumerable: false });
Object.defineProperty(module.exports, 'player', { value: player, enumerable: false });

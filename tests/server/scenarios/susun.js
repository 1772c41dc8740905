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
// Table 43 plays a round against two scripted opponents, Sari (user 8001,
// seat 0) and Rina (seat 3); the user sits at seat 2:
//   "join_room"     the two opponents waiting; once the user has sat, the
//                   round as it stands (the user at seat 2 with the hand left)
//                   followed by "player_reconnect" and, 1.5 s later, the
//                   round's end: reveal, result, Sari's win of 1,500 less a
//                   fee of 150, discard, "gamestate_none"
//   "player_join"   seat 2: the join to all, then the countdown, the new round
//                   (seats 0, 2, 3; the user starts), the deal (the user's
//                   hand (6,6) (1,1) (0,2) (1,2) (0,1) (2,2) (0,0)) and the
//                   user's turn on the empty line
//   "player_action" the user's (6,6) first: the play, then Rina lays [3,6]
//                   on the left and Sari [5,6] on the right (1.2 s apart), so
//                   the user holds nothing for the ends 3 and 5; later the
//                   user's (0,2) at either end: the play, then Rina's pass
//                   paying the user
//   "player_pass"   the user's pass paying Sari, then Rina lays [0,3] on the
//                   left and Sari [0,5] on the right (0.3 s apart), so both
//                   ends are 0 when the turn comes back to the user
//   "request_profile", "get_avatar"  nothing (recorded)
// Other scenarios take the Susun server alone:
//   const { susunServer } = require('./susun.js');
'use strict';

const fs = require('fs');
const path = require('path');

const TABLE_ID = 42;
const ROUND_TABLE_ID = 43;
const ROUND_SEAT = 2;
const ROUND_HAND = [27, 7, 2, 8, 1, 13, 0];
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

  const turn = (current, side, next, extra) => ({
    emit: 'gamestate_playerturn',
    to: 'all',
    body: Object.assign({
      currentTurnSeatID: current, side, card: [], index: 0, nextTurnSeatID: next, randomDomino: false, payToSeatid: -1,
    }, extra || {}),
  });

  function roundRoom(round) {
    const room = Object.assign(roomState(0, ''), {
      roomid: ROUND_TABLE_ID, roundId: 4294967302, currentState: 0, currentTurnSeatid: -1, currentTimerRemaining: -1,
      currentBetPool: 0, firstTurnSeatid: -1, clients: [],
      players: [seated(8001, 'Sari', 0, 60000, 5), seated(7001, 'Rina', 3, 40000, 4)].map(
        (p) => Object.assign(p, { isplay: false, cardCount: 0 })),
      dominoPiles: [],
    });
    if (!round) return room;
    return Object.assign(room, {
      currentState: 3, currentTurnSeatid: round.turn, currentBetPool: 1500, firstTurnSeatid: ROUND_SEAT,
      players: [
        Object.assign(seated(8001, 'Sari', 0, 59500, 5), { cardCount: 6 }),
        Object.assign(seated(round.uid, round.username, ROUND_SEAT, Number(round.chip), 3), { cardCount: round.hand.length }),
        Object.assign(seated(7001, 'Rina', 3, 39500, 4), { cardCount: 6 }),
      ],
      dominoPiles: round.piles,
    });
  }

  function roundEnd(round) {
    return [
      { delay: 1500, emit: 'gamestate_actiondone', to: 'all', body: {} },
      {
        delay: 300, emit: 'game_result', to: 'all', body: {
          seatids: [0, 2, 3], handTotals: [20, 13, 25], passCounts: [0, 1, 1], winType: 1,
          profits: ['1350', '-1000', '-500'], winnerUid: 8001, winnerSeatid: 0,
        },
      },
      { emit: 'player_win', to: 'all', body: { seatid: 0, betwin: '1500', fee: '150', currentChip: '60850' } },
      // The balances, Sari's win counted, while the win's chips still fly.
      { emit: 'player_status', to: 'all', body: { players: [
        { seatid: 0, chip: '60850' }, { seatid: 2, chip: round.chip }, { seatid: 3, chip: '39500' }] } },
      { delay: 1500, emit: 'gamestate_discard', to: 'all', body: {} },
      { delay: 300, emit: 'gamestate_none', to: 'all', body: {} },
    ];
  }

  return {
    on: {
      join_room: handle((b, ctx) => {
        if (typeof b.sessionId !== 'string' || typeof b.userKey !== 'string') {
          return ctx.emit('join_room', { code: 401 });
        }
        if (b.roomid === ROUND_TABLE_ID) {
          ctx.state.roundTable = true;
          const round = ctx.state.round;
          ctx.emit('join_room', roundRoom(round));
          if (!round) return undefined;
          ctx.emit('player_reconnect', { seatid: ROUND_SEAT, cardsIndex: round.hand, isAuto: false });
          return roundEnd(round);
        }
        if (b.roomid !== TABLE_ID) return ctx.emit('join_room', { code: 1510 });
        return ctx.emit('join_room', roomState(b.uid, b.username));
      }),
      player_action: handle((b, ctx) => {
        const round = ctx.state.round;
        if (!round) return undefined;
        const card = JSON.stringify(b.card);
        if (round.piles.length === 5 && (b.side === 1 || b.side === 2) && (card === '[0,2]' || card === '[2,0]')) {
          round.hand = round.hand.filter((i) => i !== 2);
          round.piles.push({ dominoIndex: 2, pileSide: b.side });
          round.turn = 0;
          round.chip = String(Number(round.chip) + 450);
          return [
            turn(ROUND_SEAT, b.side, 3, { card: [0, 2], index: 5 }),
            Object.assign({ delay: 1500 }, turn(3, -2, 0, { payToSeatid: ROUND_SEAT })),
          ];
        }
        if (b.side !== 0 || card !== '[6,6]') return undefined;
        round.hand = round.hand.filter((i) => i !== 27);
        round.piles.push({ dominoIndex: 27, pileSide: 0 }, { dominoIndex: 21, pileSide: 1 }, { dominoIndex: 26, pileSide: 2 });
        round.turn = ROUND_SEAT;
        return [
          turn(ROUND_SEAT, 0, 3, { card: [6, 6], index: 0 }),
          Object.assign({ delay: 1200 }, turn(3, 1, 0, { card: [3, 6], index: 1 })),
          Object.assign({ delay: 1200 }, turn(0, 2, ROUND_SEAT, { card: [5, 6], index: 2 })),
        ];
      }),
      player_pass: handle((b, ctx) => {
        const round = ctx.state.round;
        if (!round || round.piles.length !== 3) return undefined;
        round.piles.push({ dominoIndex: 3, pileSide: 1 }, { dominoIndex: 5, pileSide: 2 });
        round.chip = String(Number(round.chip) - 500);
        return [
          turn(ROUND_SEAT, -2, 3, { payToSeatid: 0 }),
          Object.assign({ delay: 300 }, turn(3, 1, 0, { card: [0, 3], index: 3 })),
          Object.assign({ delay: 300 }, turn(0, 2, ROUND_SEAT, { card: [0, 5], index: 4 })),
        ];
      }),
      player_join: handle((b, ctx) => {
        if (b.seatid === ROUND_SEAT && !ctx.state.round && ctx.state.roundTable) {
          ctx.state.round = { uid: b.uid, username: b.username, chip: b.chip, hand: ROUND_HAND.slice(), piles: [], turn: ROUND_SEAT };
          return [
            { emit: 'player_join', to: 'all', body: {
              uid: b.uid, username: b.username, avatar: 0, oauthid: '', seatid: b.seatid, chip: b.chip,
            } },
            { delay: 300, emit: 'start_countdown', to: 'all', body: {} },
            { delay: 500, emit: 'newround', to: 'all', body: {
              roundId: 4294967302, totalbet: 1500, firstTurnSeatid: ROUND_SEAT, seatids: [0, ROUND_SEAT, 3],
            } },
            { delay: 300, emit: 'gamestate_drawcard', to: 'all', body: {} },
            { emit: 'player_card', body: { seatid: ROUND_SEAT, cards: ROUND_HAND } },
            { delay: 500, ...turn(ROUND_SEAT, -1, ROUND_SEAT) },
          ];
        }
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

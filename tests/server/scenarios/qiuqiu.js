// The QiuQiu server for the stand-in servers: lobby.json with its `dmq`
// server answering the QiuQiu table's requests.
//
// The table: seven seats, table 21, stake 1,000, buy-in 10,000 to 1,000,000,
// a fast table (turn time 7 s). Two players sit there: Rina (user 7001,
// seat 2, 250000 chips) and Tono (user 5002, seat 5, 40000 chips); the user
// who joins watches (listed among the table's watchers) until it sits.
//
// Requests and replies:
//   "join_room"          "join_room" with the room state for table 21 and
//                        the asker's chip balance "123456789.01", then, when
//                        the asker sits there, "player_reconnect" {seatid,
//                        "cards": [], "isAuto": false}; another
//                        table id is refused with {"code": 1510}, a body
//                        without the session texts with {"code": 401}
//   "ping"               "ping" (not while the state's `silentPing` is set:
//                        {"cmd":"set","state":{"silentPing":true}})
//   "user_chip"          "user_chip" {"chip": the asker's balance}
//   "player_join"        "player_join" to the table {uid, username, chip (the
//                        buy-in as decimal text), seatid, avatar, oauthid,
//                        firstTurnSeatID}: the seat asked for, the first free
//                        one for -1; a taken seat {"code": 1201}
//   "player_stand"       "player_stand" {uid, seatid} to the table; the
//                        seat's chips go back to the balance
//   "exit_room"          "player_stand" to the table when seated, then
//                        "client_exit" {"uid": the asker} to the whole table
//   "play_now"           "play_now" {"tableInfo": {"tableId": 21, "buyIn": "20000"}}
//   "set_autoplay"       "set_autoplay" {"isAutoplay": on, off, on ...}
//   "player_action"      while the round waits for the asker's turn: the
//                        action to the table as "player_action" {action,
//                        seatid, raisebet, playerCurrentChip}, then the round
//                        goes on; a raise or all-in whose raisebet is not a
//                        whole amount within the seat's chips is refused
//                        with {"code": 1301} and the turn still waits; at
//                        any other time nothing
//   "deal_round"         (the tests' own request) {"round": "sidepot"} or
//                        {"round": "folds"}: one whole round, see below;
//                        with "jackpotStatus": ms, a second "player_status"
//                        (the jackpot counted) that long after the jackpot
//   "update_user_profile", "client_disconnect"  nothing (recorded)
// The code-only events ("no_seat_available", "player_action" with a code),
// the fatal ones ("auth_fail", "login_process_timeout", "account_banned",
// "room_error", "not_valid", "account_conflict", "room_unavailable",
// "clear_room", "block_spam", "kick_player"), "client_exit" and a dropped
// connection are sent by the tests with the control commands "emit" and
// "drop".
//
// A whole round between Rina, Tono and the asking user (seated), phase by
// phase, the steps 80 ms apart, the deals given time to land:
//   "sidepot": "gamestate_newround" (first turn Rina's seat), "gamestate_drawcard",
//   "player_card" with three tiles to the user, the turns: Rina raises to
//   188,000, Tono goes all in short with his 39,000, the user's turn waits
//   for its action; "gamestate_actiondone", "gamestate_phase2", the fourth tile,
//   Rina checks, the user's turn waits, Rina calls; "gamestate_actiondone",
//   every opponent's four tiles,
//   "gamestate_showcard", "player_win" with a main pot to the user (betwin
//   54,000, fee 6,000, chips 55,000) and a side pot to Rina (27,000, 3,000,
//   30,000; a user who sat with 275,000, called and raised to 31,000 holds
//   55,000 then, and Rina 30,000), "player_jackpot" for the user (500,000; the jackpot then
//   2,000,000; booked to the user's chips), "gamestate_discard" and
//   "gamestate_none"; 300 ms after
//   "player_win", while the chips fly, "player_status" with every seat's
//   count after the payout.
//   "folds": "gamestate_newround", then Rina and Tono fold before any deal
//   and the user wins the antes alone ("player_win": betwin 3,000, fee 300),
//   "player_status", "gamestate_discard", "gamestate_none".
//
// Other scenarios take the QiuQiu server alone, with what they change in the
// room state (the players among it) and options:
//   const { qiuqiuServer } = require('./qiuqiu.js');
//   qiuqiuServer({ currentState: 2, players: [...] }, { seats: false });
// `seats: false` leaves "player_join" unanswered (the user keeps watching);
// `roundOnSit: 'sidepot'` (or 'folds') plays that round by itself a second
// after the user sits.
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

const FOUR_TILES = { user: [26, 19, 7, 12], 7001: [3, 15, 22, 9], 5002: [0, 11, 17, 24] };

function qiuqiuServer(changes = {}, options = {}) {
  const seated = changes.players || [player(7001, 'Rina', 2, 250000, 3), player(5002, 'Tono', 5, 40000, 4)];
  const users = new Map();
  const balances = new Map();
  const autoplay = new Map();
  // The seats as this server keeps them: seat -> {uid, username, chip}.
  const seats = {};
  seated.forEach((p) => { seats[p.seatid] = { uid: p.uid, username: p.username, chip: Number(p.chip) }; });
  const rounds = new Map();
  const handle = (fn) => ({ handler: (body, ctx) => fn(body || {}, ctx) });
  const seatOf = (uid) => Number(Object.keys(seats).find((s) => seats[s].uid === uid) ?? -1);
  const balanceOf = (uid) => (balances.has(uid) ? balances.get(uid) : Number(USER_CHIP));

  function roomState(uid) {
    return {
      roomid: TABLE_ID, gameId: 'dmq', roundId: 0, roomname: 'Pemula', stake: 1000, minBuy: '10000',
      maxBuy: '1000000', timer: 7, currentState: 0, currentTotalBet: 0, currentBetPool: [], currentBet: 0,
      firstTurnSeatid: -1, currentTurnSeatid: -1, currentTimerRemaining: 0, lastAction: -1, maxPlayer: 7,
      jackpot: '2500000', serverVersion: '1.2.3', chip: String(balanceOf(uid)),
      clients: [{ uid, username: 'user' + uid }], ...changes, players: seated,
    };
  }

  // One round's script as segments; each but the last ends at the user's
  // turn and waits for its "player_action".
  function roundScript(name, r) {
    const all = (emit, body, delay) => ({ emit, body, to: 'all', delay: delay || 80 });
    const seatIds = Object.keys(seats).map(Number).sort((a, b) => a - b);
    const uids = seatIds.map((s) => seats[s].uid);
    const act = (seat, action, raisebet, pay) => {
      const p = seats[seat];
      p.chip -= pay;
      r.bets[seat] = (r.bets[seat] || 0) + pay;
      return all('player_action', { action, seatid: seat, raisebet, playerCurrentChip: p.chip });
    };
    const turn = (seat) => all('gamestate_playerturn', { currentTurnSeatID: seat });
    const pot = () => Object.values(r.paid).reduce((a, b) => a + b, 0);
    const close = (event) => {
      Object.keys(r.bets).forEach((s) => { r.paid[s] = (r.paid[s] || 0) + r.bets[s]; });
      r.bets = {};
      return all(event, { currentBet: 0, totalBet: pot(), betpool: [pot()] });
    };
    const start = () => {
      seatIds.forEach((s) => { seats[s].chip -= 1000; r.paid[s] = 1000; });
      return [all('gamestate_newround', { roundId: name === 'folds' ? 102 : 101, totalBet: pot(), uids, seatids: seatIds,
        firstTurn: 2 })];
    };
    const deal = (tiles) => [
      all('gamestate_drawcard', {}),
      { emit: 'player_card', body: { uid: r.uid, seatid: r.seat, cards: tiles }, to: 'self', delay: 300 },
    ];
    const end = (winners, jackpot) => {
      // The pots fly for about 1.5 s each, the jackpot's shower 1.5 s. The
      // seats' counts after the payout are reported while the chips fly.
      const steps = [all('player_win', { winners }, 600)];
      const status = (delay) => all('player_status', {
        players: Object.keys(seats).map((s) => ({ seatid: Number(s), chip: String(seats[s].chip) })),
      }, delay);
      winners.forEach((w) => { seats[w.seatid].chip = w.currentChip + w.betwin - w.fee; });
      steps.push(status(300));
      if (jackpot) {
        steps.push(all('player_jackpot', jackpot, 1500 * winners.length + 900));
        seats[jackpot.seatids].chip += jackpot.jackpotWin;
        if (r.jackpotStatus !== undefined) steps.push(status(r.jackpotStatus));
      }
      steps.push(all('gamestate_discard', {}, 2500), all('gamestate_none', {}, 1000));
      return steps;
    };
    if (name === 'folds') {
      return [[...start(), turn(2), act(2, 3, 0, 0), turn(5), act(5, 3, 0, 0),
        ...end([{ seatid: r.seat, betwin: 3000, fee: 300, currentChip: seats[r.seat].chip }])]];
    }
    return [
      [...start(), ...deal(FOUR_TILES.user.slice(0, 3)), Object.assign(turn(2), { delay: 2500 }),
        act(2, 2, 188000, 188000), turn(5), act(5, 4, seats[5].chip, seats[5].chip), turn(r.seat)],
      () => [close('gamestate_actiondone'), close('gamestate_phase2'), ...deal(FOUR_TILES.user.slice(3)),
        Object.assign(turn(2), { delay: 1200 }), act(2, 0, 0, 0), turn(r.seat)],
      () => [turn(2), act(2, 1, 0, r.userBet), close('gamestate_actiondone'),
        ...[2, 5].map((s) => all('player_card', { uid: seats[s].uid, seatid: s, cards: FOUR_TILES[seats[s].uid] })),
        all('gamestate_showcard', { currentBet: 0, totalBet: pot(), betpool: [54000, 27000] }),
        ...end([{ seatid: r.seat, betwin: 54000, fee: 6000, currentChip: 55000 },
          { seatid: 2, betwin: 27000, fee: 3000, currentChip: 30000 }],
        { seatids: r.seat, jackpotWin: 500000, currentJackpot: '2000000' })],
    ];
  }

  // Round `name` for the asker, seated: its first segment's steps.
  function startRound(name, ctx, jackpotStatus) {
    const uid = users.get(ctx.client.id);
    const seat = seatOf(uid);
    if (seat < 0) return [];
    const r = { uid, seat, bets: {}, paid: {}, userBet: 0, waiting: false, jackpotStatus };
    r.segments = roundScript(name, r);
    rounds.set(ctx.client.id, r);
    return nextSegment(r);
  }

  function nextSegment(r) {
    const next = r.segments.shift();
    if (!next) return [];
    r.waiting = r.segments.length > 0;
    return typeof next === 'function' ? next() : next;
  }

  return {
    on: {
      join_room: handle((b, ctx) => {
        if (typeof b.sessionId !== 'string' || typeof b.userKey !== 'string') {
          return ctx.emit('join_room', { code: 401 });
        }
        if (b.roomid !== TABLE_ID) return ctx.emit('join_room', { code: 1510 });
        users.set(ctx.client.id, b.uid);
        ctx.emit('join_room', roomState(b.uid));
        // A user who already sits hears its seat back after the reply.
        const seat = seatOf(b.uid);
        if (seat >= 0) ctx.emit('player_reconnect', { seatid: seat, cards: [], isAuto: false });
        return undefined;
      }),
      ping: [
        { ifState: { silentPing: true }, reply: [] },
        { reply: { emit: 'ping', body: {} } },
      ],
      user_chip: handle((b, ctx) => ctx.emit('user_chip', { chip: String(balanceOf(users.get(ctx.client.id))) })),
      player_join: handle((b, ctx) => {
        if (options.seats === false) return undefined;
        const uid = users.get(ctx.client.id);
        let seat = Number(b.seatid);
        if (seat === -1) seat = [0, 1, 2, 3, 4, 5, 6].find((s) => !seats[s]);
        if (seat === undefined || seat < 0 || seat > 6 || seats[seat] || seatOf(uid) >= 0) {
          return ctx.emit('player_join', { code: 1201 });
        }
        const chip = Number(b.chip);
        seats[seat] = { uid, username: 'user' + uid, chip };
        balances.set(uid, balanceOf(uid) - chip);
        ctx.emitAll('player_join', { uid, username: 'user' + uid, chip: String(b.chip), seatid: seat, avatar: 1,
          oauthid: '', firstTurnSeatID: -1 });
        if (!options.roundOnSit) return undefined;
        const steps = startRound(options.roundOnSit, ctx);
        if (steps.length) steps[0] = Object.assign({}, steps[0], { delay: 1000 });
        return steps;
      }),
      player_stand: handle((b, ctx) => {
        const uid = users.get(ctx.client.id);
        const seat = seatOf(uid);
        if (seat < 0) return undefined;
        balances.set(uid, balanceOf(uid) + seats[seat].chip);
        delete seats[seat];
        return ctx.emitAll('player_stand', { uid, seatid: seat });
      }),
      exit_room: handle((b, ctx) => {
        const uid = users.get(ctx.client.id);
        const seat = seatOf(uid);
        if (seat >= 0) {
          delete seats[seat];
          ctx.emitAll('player_stand', { uid, seatid: seat });
        }
        ctx.emitAll('client_exit', { uid });
      }),
      play_now: { reply: { emit: 'play_now', body: { tableInfo: { tableId: TABLE_ID, buyIn: '20000' } } } },
      set_autoplay: handle((b, ctx) => {
        const on = !autoplay.get(ctx.client.id);
        autoplay.set(ctx.client.id, on);
        ctx.emit('set_autoplay', { isAutoplay: on });
      }),
      deal_round: handle((b, ctx) => startRound(b.round, ctx, b.jackpotStatus)),
      player_action: handle((b, ctx) => {
        const r = rounds.get(ctx.client.id);
        if (!r || !r.waiting) return undefined;
        const p = seats[r.seat];
        const had = r.bets[r.seat] || 0;
        // A raise must be a whole amount the seat holds, exactly as sent.
        const asked = Number(b.raisebet);
        if ((b.action === 2 || b.action === 4) && asked && (!Number.isSafeInteger(asked) || asked - had > p.chip)) {
          return ctx.emit('player_action', { code: 1301 });
        }
        r.waiting = false;
        const top = Math.max(0, ...Object.values(r.bets));
        let raisebet = 0;
        let pay = 0;
        if (b.action === 1) pay = Math.min(top - had, p.chip);
        if (b.action === 2 || b.action === 4) {
          raisebet = b.action === 4 && !b.raisebet ? had + p.chip : Number(b.raisebet);
          pay = raisebet - had;
        }
        p.chip -= pay;
        r.bets[r.seat] = had + pay;
        r.userBet = r.bets[r.seat];
        const shown = { emit: 'player_action', to: 'all', delay: 40,
          body: { action: b.action, seatid: r.seat, raisebet, playerCurrentChip: p.chip } };
        return [shown, ...nextSegment(r)];
      }),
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

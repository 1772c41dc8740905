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
//   "get_join_table"   a free seat of the table: "got_join_table" with "mysit"
//                      and the new player to the sender, the same without
//                      "mysit" (a "broadcast") to the others; a taken seat:
//                      "got_join_table" {"code": 1520} to the sender
//   "get_stand"        "got_stand" {"seatid"} to everyone; -1 for a sender
//                      without a seat
//   "get_leave"        "got_leave" {}
//   "get_disconnect"   nothing (recorded)
// With the state's "earlySeats" set, the join reply is preceded by Sari's
// join at seat 0 (a broadcast) and Budi's stand from seat 3, which the table
// holds until its join reply. The table's other events go out on command
// ({"cmd":"emit","server":"bgt","event":..., "body":...}); `tableEvents`
// holds a body for each of "got_sync_time", "got_cards", "got_round",
// "got_update_chip_table" and "got_levelup".
// The refusals ("got_auth_fail", "got_user_conflict", "got_connection_failed",
// "got_disconnect"), a silent server (`freeze`, or "pingSilent" for the pings
// alone) and a dropped connection (`drop`) are the tests' control commands.
//
//
// A whole game (the state's "game" set): the user's sit at seat 0 starts a
// round for seats 0, 1 and 3 ("got_prepare", "got_pre_round_start",
// "got_round_start" with `GAME_HAND`, the user to lead). Each
// "get_turn_action" of the user is answered with its "got_turn_action" (the
// power of a single, the only kind the script plays) and the two scripted
// opponents' answers in `GAME_SCRIPT`, which end on the user's turn: Rina
// beats the user's first single and Budi passes; both pass the second, so
// the user leads freely; Rina covers the third with the 2 of spades, so the
// user has nothing and is passed for; then Rina leads her last card and wins
// ("got_round_end" with `GAME_END`, then "got_update_chip_table" with each
// seat's bank after its result, the winner's less the fee). `roundEvents` holds bodies to send on
// command: a round end without a positive credit, a 13-card win, a pair on
// the field and a new round's start.
//
// A rejoin (the state's "rejoin" set, for a server built without a round):
// the user, who held seat 0 in a running round, sits there again with the
// round of `rejoinRound`: the own pair of 7s on top of the field, Rina on
// turn, the user's hand [3D, 4C, 5S]. Each "get_turn_action" of the user is
// then answered with its "got_turn_action" alone; the others' passes, plays
// and the round's end go out on command.
//
// Other scenarios take the Big Two server alone, optionally in the middle of
// a round (`midRound`: Rina on turn with two cards on her field, Budi
// passed, each seat's cards left, and the hand dealt to the user who sits):
//   const { bigTwoServer, midRound } = require('./big_two.js');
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

// Bodies of the table's events for tests to send on command.
const tableEvents = {
  got_sync_time: { turnaction: -1, timeremain: 10, isplay: 0 },
  got_cards: { cards: [1, 14, 27, 40, 52], cardremain: [0, 13, -3, 13], last_action: [1, 1, 0, 1] },
  got_round: { roundid: 42 },
  got_update_chip_table: { chip: [0, 1500.9, 0, 16777217] },
  got_levelup: {},
};

// Seat 0 stays free for the user, who is dealt `hand` on sitting there.
const midRound = {
  turn: 1, timeremain: 12, field_power: 25, field_card: [[], [20, 33], [], [7]], cardremain: [0, 9, 0, 6],
  last_action: [1, 1, 1, 0], hand: [1, 15, 28, 42, 52],
};

// The power of a single: rank first, suit second.
const single = (id) => 4 * ((id - 1) % 13) + Math.floor((id - 1) / 13) + 1;

// Seat 0 is the user's again, its pair of 7s (diamonds, hearts) on top.
const rejoinRound = {
  turn: 1, timeremain: 12, field_power: 100 + single(31), field_card: [[5, 31], [], [], [8]], cardremain: [0, 9, 0, 6],
  last_action: [1, 1, 0, 1], hand: [1, 15, 42],
};
const GAME_HAND = [1, 2, 16, 5, 33, 7, 8, 22, 10, 37, 12, 26, 13];
const turn = (sit, next, cards, lastAction, extra) => Object.assign(
  { sit, next_turn: next, win: false, card_action: cards, last_action: lastAction, boom: false },
  cards.length ? { card_power: single(cards[cards.length - 1]) } : {}, extra || {});
// What the opponents answer to the user's n-th turn action.
const GAME_SCRIPT = [
  [turn(1, 3, [3], [1, 1, 1, 1]), turn(3, 0, [], [1, 1, 1, 0])],
  [turn(1, 3, [], [1, 0, 1, 1]), turn(3, 0, [], [1, 0, 1, 0])],
  [turn(1, 3, [52], [1, 1, 1, 1]), turn(3, 0, [], [1, 1, 1, 0])],
  [turn(1, -1, [39], [0, 1, 1, 0], { win: true })],
];
const GAME_END = { credits: [-300, 500, -1, -200], total_fee: 15, winner_cards: [] };
const roundEvents = {
  no_winner: { credits: [0, 0, -1, 0], total_fee: 0, winner_cards: [] },
  dragon: { credits: [-100, 300, -1, -200], total_fee: 0,
    winner_cards: [40, 1, 14, 2, 15, 3, 16, 4, 17, 5, 18, 6, 19] },
  pair_on_field: turn(1, 3, [6, 19], [1, 1, 1, 1], { card_power: 150 }),
  pre_round: { in_play: [1, 1, 0, 1], turnsecond: 15, current_seat: 0 },
  round_start: { current_seat: 0, hands: GAME_HAND },
};

function bigTwoServer(fixedRound) {
  // Seat number to its player; the joining users are found by their client.
  const seats = new Map([[1, player(1, 7001, 'Rina', 250000, 3)], [3, player(3, 16777219, 'Budi', 16777217, 4)]]);
  const users = new Map();
  const handle = (fn) => ({ handler: (body, ctx) => fn(body || {}, ctx) });
  const seatOf = (client) => [...seats.entries()].find(([, p]) => p.client === client);
  const joinBody = (p) => ({
    broadcast: true, seatid: p.seat, userid: p.id, username: p.name, chip: p.credit, card_remain: 0,
    avatar: p.avatar, oauth: p.oauth, turn: -1,
  });
  const roundOf = (ctx) => fixedRound || (ctx.state.rejoin ? rejoinRound : null);
  if (fixedRound) for (const [seat, p] of seats) p.card_remain = fixedRound.cardremain[seat];

  return {
    state: { pingSilent: false, earlySeats: false, game: false, rejoin: false, actions: 0 },
    on: {
      get_join_room: handle((b, ctx) => {
        if (b.tableid !== TABLE_ID) return ctx.emit('got_player', { code: 1510 });
        const round = roundOf(ctx);
        if (round) for (const [seat, p] of seats) p.card_remain = round.cardremain[seat];
        users.set(ctx.client, b.userid);
        ctx.emit('got_player', { player: { chip: USER_CHIP } });
        if (ctx.state.earlySeats) {
          ctx.emit('got_join_table', joinBody(player(0, 7002, 'Sari', 50000, 2)));
          ctx.emit('got_stand', { seatid: 3 });
        }
        const listed = [...seats.values()].map(({ client, ...p }) => p);
        ctx.emit('got_join_room', { turn: round ? round.turn : -1, turn_time: 15, seated: false, players: listed });
        ctx.emit('got_table', { version: '1.0.0', table: TABLE });
        if (!round) return undefined;
        ctx.emit('got_sync_time', { turnaction: round.turn, timeremain: round.timeremain, isplay: 1 });
        return ctx.emit('got_cards', { cards: [], cardremain: round.cardremain, last_action: round.last_action });
      }),
      get_join_table: handle((b, ctx) => {
        const seat = b.seatid;
        const round = roundOf(ctx);
        if (!Number.isInteger(seat) || seat < 0 || seat >= TABLE.max_player || seats.has(seat) || seatOf(ctx.client))
          return ctx.emit('got_join_table', { code: 1520 });
        const id = users.get(ctx.client) || 0;
        const p = Object.assign(player(seat, id, `Tamu ${id}`, Number(b.buyin) || 0, 1), { client: ctx.client });
        seats.set(seat, p);
        const field = round ? { turn: round.turn, field_power: round.field_power, field_card: round.field_card } : {};
        ctx.emit('got_join_table', Object.assign({ mysit: seat }, joinBody(p), field));
        if (round) {
          const cardremain = round.cardremain.map((n, i) => (i === seat ? round.hand.length : n));
          ctx.emit('got_cards', { cards: round.hand, cardremain, last_action: round.last_action });
        }
        ctx.run([{ emit: 'got_join_table', body: joinBody(p), to: 'others' }]);
        if (!ctx.state.game || seat !== 0) return undefined;
        ctx.emit('got_prepare', { success: true });
        ctx.emit('got_pre_round_start', roundEvents.pre_round);
        return ctx.emit('got_round_start', roundEvents.round_start);
      }),
      get_turn_action: handle((b, ctx) => {
        const taken = seatOf(ctx.client);
        const n = ctx.state.actions;
        const cards = Array.isArray(b.sendcardaction) ? b.sendcardaction : [];
        if (taken && ctx.state.rejoin && !ctx.state.game)
          return ctx.emitAll('got_turn_action', turn(taken[0], 1, cards, [cards.length ? 1 : 0, 1, 0, 1]));
        if (!taken || !ctx.state.game || n >= GAME_SCRIPT.length) return undefined;
        ctx.state.actions = n + 1;
        ctx.emitAll('got_turn_action', turn(taken[0], 1, cards, [cards.length ? 1 : 0, 1, 1, 1]));
        for (const body of GAME_SCRIPT[n]) ctx.emitAll('got_turn_action', body);
        if (n !== GAME_SCRIPT.length - 1) return undefined;
        ctx.emitAll('got_round_end', GAME_END);
        // The banks after the round: each seat's result, the winner's less the fee.
        for (const [seat, p] of seats) {
          const result = GAME_END.credits[seat];
          if (result !== -1) p.credit += result > 0 ? result - GAME_END.total_fee : result;
        }
        const chip = [0, 1, 2, 3].map((seat) => (seats.has(seat) ? seats.get(seat).credit : 0));
        return ctx.emitAll('got_update_chip_table', { chip });
      }),
      get_stand: handle((b, ctx) => {
        const taken = seatOf(ctx.client);
        if (!taken) return ctx.emit('got_stand', { seatid: -1 });
        seats.delete(taken[0]);
        return ctx.emitAll('got_stand', { seatid: taken[0] });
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
Object.defineProperty(module.exports, 'tableEvents', { value: tableEvents, enumerable: false });
Object.defineProperty(module.exports, 'midRound', { value: midRound, enumerable: false });
Object.defineProperty(module.exports, 'rejoinRound', { value: rejoinRound, enumerable: false });
Object.defineProperty(module.exports, 'roundEvents', { value: roundEvents, enumerable: false });

// The poker server for the stand-in servers: lobby.json with its `tpk` server
// answering the poker table's requests.
//
// The table: nine seats, table 12, blinds 50/100, buy-in 1,000 to 100,000.
// Two players sit there: Rina (user 16777217, seat 2, bank 123456789) and
// Tono (user 5002, seat 7, bank 25000); the user who asks for the state only
// watches until "playerjoin_listener" seats them. The seats are the server's:
// a join, a stand-up and an exit change what the next "sync_sender" shows.
//
// Requests and replies:
//   "room_sync"            "sync_sender" (the table state; "code" 401 when
//                          the body lacks "sessionid" or "userkey")
//   "user_chip"            "get_user_chip" (chip 50000 for the user of the sync)
//   "playerjoin_listener"  "playerjoin_sender" to the table, with "mysit" and
//                          "currentchip" for the one who sat; a taken seat or
//                          a full table: "get_table_full" 1201
//   "turnaction_listener"  "player_action_sender" to the table
//   "user_autoplay"        "set_autoplay" (on, off, on ...)
//   "player_stand"         "player_stand" to the table
//   "cancel_player_stand"  "cancel_player_stand"
//   "exit_game"            "exit_room" type 1
//   "cancel_exit_room"     "cancel_exit_room"
//   "player_chat"          "player_chat" to the table
//   "player_emoticon"      "player_emoticon" to the table
//   "player_gift"          "player_send_gift" to the table
//   "request_profile"      "request_profile_ok"
//   "play_now"             "get_play_now_ok" (table 13, buy-in 5000)
//   "get_avatars"          "get_list_avatar"
//   "get_emoticon"         "get_emoticon_ok", "get_gift" "get_gift_ok" of the
//                          category asked for: the catalogues the content's
//                          pictures are drawn for (www/content/gifts.json,
//                          written by tools/content/generate.py)
//   "ping"                 "ping"
//   "get_disconnect"       nothing (recorded)
//   "deal_hand"            (the tests' own request) one whole hand to the
//                          table, phase by phase, see below
// The events that carry only a code ("get_auth_fail", "get_not_valid",
// "got_user_conflict", "player_banned", "get_problem_server",
// "get_table_full", "kick_player_fail") and the hand messages are sent by
// the tests with the control command "emit"; so are the forced leaves
// ("exit_room" with "type" 2 or 3, "room_unavailable", "block_spam"). The
// state "silentPing": true leaves "ping" unanswered.
//
// A whole hand: "deal_hand" with {"hand": "sidepots"} or {"hand": "split"}
// plays one hand between Rina, Tono and the asking user when seated (Rina
// deals and posts the small blind, the next seat the big blind): "prepare_game",
// "roundstart_sender" phases 1 to 3, "player_card" to the asker, the turns and
// actions of each betting round, "OnChipTable" and "OnCardTable" per street,
// the showdown (12), the payout (13), and the final banks (14). "sidepots"
// ends in a main pot and two side pots, one winner each, then Rina wins the
// jackpot; "split" ends in one pot split between the two first players.
// The phases follow each other 80 ms apart, the payout 1.5 s after the
// showdown and the banks 1 s after the payout's last pot; {"banksAfter": ms}
// sends the banks that long after the payout instead, with no jackpot;
// {"nextAfter": ms} ends the hand, that long after the banks, with the
// "prepare_game" that clears the table for the next hand; {"userActs": true}
// waits at each of the asker's turns for its "turnaction_listener". A
// betting round nobody has bet in carries "mraise" 0. Every player puts the
// same into the hand's pots: the blinds called before the flop, then in
// "sidepots" a bet and its calls on the flop and on the turn; "split" is
// checked through. Each action reports the seat's bank less what it put in.
//
// Other scenarios take the poker server alone, with options:
//   const { pokerServer } = require('./poker.js');
//   pokerServer({ handOnSit: 'sidepots' })  the user who sits is dealt that
//                                           hand by itself a second later,
//                                           the table cleared 10 s after it
//   pokerServer({ handOnSit: 'sidepots', userActs: true })
//                                           the same hand, but each of the
//                                           user's turns waits for its
//                                           "turnaction_listener"; the cards,
//                                           the others' moves and the result
//                                           stay the script's
'use strict';

const fs = require('fs');
const path = require('path');

const TABLE_ID = 12;
const START_CHIP = 50000;
// A hand dealt by itself is followed, this long after its final banks, by the
// "prepare_game" that clears the table for the next hand.
const NEXT_HAND_AFTER = 10000;

// The gift and emoticon catalogues as the content's generator wrote them.
function giftCatalogue() {
  try {
    return JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'www', 'content', 'gifts.json'), 'utf8'));
  } catch (e) {
    return { gifts: [], emoticons: [] };
  }
}

function catalogueEntry(item, withCategory) {
  const entry = { id: item.id };
  if (withCategory) entry.category_id = item.category;
  return Object.assign(entry, { frame: item.frames, width: 160, height: 160, image_version: 1, price: item.price });
}

function initialSeats() {
  return {
    2: { userid: 16777217, name: 'Rina', avatar: 3, oauthid: '', credit: 123456789 },
    7: { userid: 5002, name: 'Tono', avatar: 4, oauthid: '', credit: 25000 },
  };
}

function pokerServer(options) {
  const opts = options || {};
  const seats = initialSeats();
  const catalogue = giftCatalogue();
  const clients = new Map();
  const clientState = (ctx) => {
    if (!clients.has(ctx.client.id)) clients.set(ctx.client.id, { chip: START_CHIP, autoplay: false });
    return clients.get(ctx.client.id);
  };
  const seatOf = (userid) => {
    for (const [seat, p] of Object.entries(seats)) if (p.userid === userid) return Number(seat);
    return -1;
  };
  const handle = (fn) => ({ handler: (body, ctx) => fn(body || {}, ctx) });

  function playerState(seat, p) {
    return {
      userid: p.userid, seatid: seat, isfold: 0, isplay: 0, isaction: 0, action: -1, itemgift: 0,
      isautoplay: false, credit: p.credit, bet: 0, raise: 0, name: p.name, avatar: p.avatar, oauthid: p.oauthid,
    };
  }

  function syncSender(st) {
    const body = {
      version: '1.0.0',
      dataTable: {
        timer: 15, currentTimerRemaining: 0, minbuy: '1000', maxbuy: '100000', sb: 50, bb: 100, pot: 0, bet: 0,
        raise: 0, mraise: 100, maxraise: 0, jackpot: '2500000', maxplayer: 9, dealer: 2, playersb: 2, playerbb: 7,
        hand: 0, turn: -1, nametable: 'Meja ' + TABLE_ID, playersit: Object.keys(seats).length,
        currentchip: String(st.chip),
      },
    };
    for (const [seat, p] of Object.entries(seats)) body['player' + seat] = playerState(Number(seat), p);
    return body;
  }

  function playerList() {
    return Object.entries(seats).map(([seat, p]) => ({
      playerseat: Number(seat), name: p.name, avatar: p.avatar, oauthid: p.oauthid, playerid: p.userid,
      credit: p.credit,
    }));
  }

  // The hand scripts. Cards: 1..52, 13 a suit (deuce first, ace last);
  // `names` are the hands each player's cards make with the board. Every
  // player puts the same into the pots (a pot of null is the blinds called):
  // 100 before the flop, the rest bet on the flop and the turn, the first
  // player betting and the others calling; the river is checked through.
  const HANDS = {
    sidepots: {
      pockets: [[13, 26], [12, 25], [1, 2]],
      board: [39, 52, 11, 24, 5],
      names: ['Four of a Kind', 'Two Pair', 'Two Pair'],
      pots: [[0, 3000, 30], [1, 2000, 20], [2, 1000, 10]], // [winner index, totalBet, totalFee]
      jackpot: { winner: 0, prize: 100000 },
    },
    // Nobody bets past the blinds: the one pot is the blinds called.
    split: {
      pockets: [[13, 12], [26, 25], [2, 3]],
      board: [39, 38, 5, 20, 30],
      names: ['Two Pair', 'Two Pair', 'High Card'],
      pots: [[[0, 1], null, 20]],
    },
  };

  function dealHand(name, ctx, timing, waitOwn) {
    const script = HANDS[name];
    const banksAfter = timing && Number.isFinite(timing.banksAfter) ? timing.banksAfter : null;
    const nextAfter = timing && Number.isFinite(timing.nextAfter) ? timing.nextAfter : null;
    if (!script) return [];
    const st = clientState(ctx);
    const own = seatOf(st.userid);
    // Rina first, then the asker when seated, then Tono.
    const players = [2, own, 7].filter((s) => s >= 0 && seats[s]).map((s) => ({ seat: s, p: seats[s] }));
    const steps = [];
    const all = (event, body, delay) => steps.push({ emit: event, body, to: 'all', delay: delay || 80 });
    const perPlayer = (fn) => {
      const body = {};
      players.forEach((x, i) => { body['player' + x.seat] = fn(x, i); });
      return body;
    };
    const turn = (hand, seat, bet, pot) => all('turnaction_sender', {
      dataTable: { hand, turn: seat, bet, pot, raise: bet, mraise: 2 * bet, maxraise: 100000,
                   actplayer: players.length },
    });
    // Each seat's bank goes down by what it puts in: `paid` before this
    // betting round, `round` in it ("raise" is the seat's bet of the round).
    players.forEach((x) => { x.paid = 0; x.round = 0; });
    const bank = (x) => x.p.credit - x.paid - x.round;
    const putIn = (x, roundBet) => { x.round = roundBet; return bank(x); };
    const act = (x, action, raise) => all('player_action_sender', {
      playerdata: { userid: x.p.userid, seatid: x.seat, action, raise, credit: putIn(x, raise) },
    });
    const endRound = () => players.forEach((x) => { x.paid += x.round; x.round = 0; });
    const share = script.pots.some((pot) => pot[1] === null)
      ? 100 : script.pots.reduce((sum, pot) => sum + pot[1], 0) / players.length;
    const potsOf = script.pots.map(([w, bet, fee]) => [w, bet === null ? 100 * players.length : bet, fee]);
    const total = share * players.length;
    // What each player bets on the flop, the turn and the river.
    const rest = share - 100;
    const flopBet = Math.floor(rest / 200) * 100;
    const streetBets = [flopBet, rest - flopBet, 0];
    const streets = [[5, script.board.slice(0, 3)], [7, [script.board[3]]], [9, [script.board[4]]]];

    all('prepare_game', {});
    all('roundstart_sender', { dataTable: { hand: 1, actplayer: players.length, roundid: 4294967301 } });
    all('roundstart_sender', Object.assign({ dataTable: { hand: 2, dealer: players[0].seat } }, perPlayer((x, i) => ({
      userid: x.p.userid, seatid: x.seat, credit: putIn(x, i === 0 ? 50 : i === 1 ? 100 : 0), isplay: 1,
      isfold: 0, isaction: i < 2 ? 1 : 0, raise: i === 0 ? 50 : i === 1 ? 100 : 0, action: i === 0 ? 7 : i === 1 ? 6 : -1,
    }))));
    all('roundstart_sender', { dataTable: { hand: 3 } });
    if (own >= 0) steps.push({ emit: 'player_card', body: { player: { userid: st.userid,
      card: script.pockets[players.findIndex((x) => x.seat === own)] } }, to: 'self', delay: 80 });
    // Where the user acts itself, its turn ends the segment and its own request goes on.
    // A check or call brings the seat's bet of the round up to the table's.
    // The user's own move waits for its request, which the bank before the
    // round answers; the script goes on as if the user had called.
    const move = (x, action, raise) => {
      if (!(waitOwn && x.seat === own)) return act(x, action, raise);
      steps.push({ wait: true, bet: raise, bank: x.p.credit - x.paid, roundBet: x.round });
      return putIn(x, raise);
    };
    players.forEach((x) => { turn(4, x.seat, 100, 150); move(x, 1, 100); });
    endRound();
    let pot = 100 * players.length;
    streets.forEach(([hand, cards], k) => {
      const spread = k === 2 && potsOf.length > 1 ? potsOf.map((p) => p[1]) : [pot];
      all('OnChipTable', { dataTable: { hand, pot, spreadPot: spread } });
      all('OnCardTable', { dataTable: { hand, cardtable: cards } });
      const bet = streetBets[k];
      players.forEach((x, i) => {
        const tableBet = i === 0 ? 0 : bet;
        turn(hand + 1, x.seat, tableBet, pot);
        if (!bet) move(x, 0, 0);
        else if (i === 0) move(x, BETS.BET, bet);
        else move(x, ACTIONS.CALL, bet);
      });
      endRound();
      pot += bet * players.length;
    });
    turn(11, -1, 0, total);
    all('turnaction_sender', Object.assign({ dataTable: { hand: 12 } }, perPlayer((x, i) => ({
      userid: x.p.userid, seatid: x.seat, card: script.pockets[i], hand: script.pockets[i].concat(script.board.slice(0, 3)),
      typecard: script.names[i], win: 0,
    }))));
    // A winner index past the players wraps round to the first ones.
    const winnersOf = (w) => [].concat(w).map((i) => i % players.length);
    const pots = potsOf.map(([w, totalBet, totalFee]) => ({
      uids: winnersOf(w).map((i) => players[i].p.userid), totalBet, totalFee,
    }));
    const winOf = (i) => potsOf.reduce((sum, [w, bet]) => {
      const list = winnersOf(w);
      return list.includes(i) ? sum + bet / list.length : sum;
    }, 0);
    all('turnaction_sender', Object.assign({ dataTable: { hand: 13, msg: '', winbetarray: pots } }, perPlayer((x, i) => ({
      userid: x.p.userid, seatid: x.seat, typewin: winOf(i) > 0 ? 'win' : '', win: winOf(i),
    }))), 1500);
    players.forEach((x, i) => { x.p.credit += winOf(i) - x.paid; });
    let after = 1000 + 900 * pots.length;
    if (banksAfter !== null) {
      after = banksAfter;
    } else if (script.jackpot) {
      const w = players[script.jackpot.winner];
      w.p.credit += script.jackpot.prize;
      all('win_jackpot', { dataTable: { jackpot: '2400000' }, ['player' + w.seat]: {
        uid: w.p.userid, seatid: w.seat, winjackpot: script.jackpot.prize, credit: w.p.credit } }, after);
      after = 80;
    }
    all('turnaction_sender', Object.assign({ dataTable: { hand: 14, jackpot: '2400000' } }, perPlayer((x) => ({
      userid: x.p.userid, seatid: x.seat, credit: x.p.credit,
    }))), after);
    // Between hands the table is cleared for the next one.
    if (nextAfter !== null) all('prepare_game', {}, nextAfter);
    return steps;
  }

  // The steps in segments, each but the last ending at a turn of the user's;
  // a segment after one carries that turn's table bet as `bet`, the user's
  // bank before the betting round as `bank` and its bet so far in the round
  // as `roundBet`.
  function segments(steps) {
    const out = [[]];
    steps.forEach((step) => {
      if (!step.wait) return out[out.length - 1].push(step);
      const next = [];
      Object.assign(next, { bet: step.bet, bank: step.bank, roundBet: step.roundBet });
      return out.push(next);
    });
    return out;
  }

  const ACTIONS = { CHECK: 0, CALL: 1, FOLD: 3 };
  const BETS = { BET: 4, RAISE: 2, ALLIN: 5 };

  return {
    on: {
      ping: [
        { ifState: { silentPing: true }, reply: [] },
        { reply: { emit: 'ping', body: {} } },
      ],
      room_sync: handle((b, ctx) => {
        if (typeof b.sessionid !== 'string' || typeof b.userkey !== 'string') return ctx.emit('sync_sender', { code: 401 });
        const st = clientState(ctx);
        st.userid = b.userid;
        st.name = 'user' + b.userid;
        return ctx.emit('sync_sender', syncSender(st));
      }),
      user_chip: handle((b, ctx) => {
        const st = clientState(ctx);
        ctx.emit('get_user_chip', { error: { err: 0, msg: '' }, profile: { chip: String(st.chip), userId: st.userid } });
      }),
      playerjoin_listener: handle((b, ctx) => {
        const st = clientState(ctx);
        let seat = Number(b.seat);
        if (seat === -1) seat = [0, 1, 2, 3, 4, 5, 6, 7, 8].find((s) => !seats[s]);
        if (seat === undefined || seats[seat] || seat < 0 || seat > 8) return ctx.emit('get_table_full', { code: 1201 });
        const buyin = Number(b.buyin);
        seats[seat] = { userid: st.userid, name: st.name, avatar: 1, oauthid: '', credit: buyin };
        st.chip -= buyin;
        const join = { playersit: Object.keys(seats).length, playerlist: playerList() };
        ctx.emit('playerjoin_sender', Object.assign({ mysit: seat, currentchip: st.chip }, join));
        ctx.client.socket.broadcast.emit('playerjoin_sender', join);
        if (!opts.handOnSit) return undefined;
        const parts = segments(dealHand(opts.handOnSit, ctx, { nextAfter: NEXT_HAND_AFTER }, opts.userActs));
        if (parts[0].length) parts[0][0].delay = 1000;
        st.waiting = parts.slice(1);
        return parts[0];
      }),
      turnaction_listener: handle((b, ctx) => {
        const st = clientState(ctx);
        const seat = seatOf(st.userid);
        if (seat < 0) return undefined;
        const p = seats[seat];
        const action = b.action === 'BET' ? BETS[b.typeAction] : ACTIONS[b.action];
        const bet = b.action === 'BET' ? Number(b.betAmount) : 0;
        // In a hand waiting for the user, a check or a call stands at the
        // turn's table bet, as the script's own players' moves do, and the
        // bank goes down by the seat's bet of the round; the hand's final
        // banks are the script's.
        const waited = st.waiting && st.waiting.length ? st.waiting[0] : null;
        let raise = bet;
        let credit;
        if (waited) {
          if (b.action === 'CHECK' || b.action === 'CALL') raise = waited.bet;
          else if (b.action !== 'BET') raise = waited.roundBet;
          credit = waited.bank - raise;
        } else {
          p.credit -= bet;
          credit = p.credit;
        }
        ctx.emitAll('player_action_sender', {
          playerdata: { userid: p.userid, seatid: seat, action: action === undefined ? -1 : action, raise, credit },
        });
        // A hand waiting for the user goes on to its next turn.
        return st.waiting && st.waiting.length ? st.waiting.shift() : undefined;
      }),
      user_autoplay: handle((b, ctx) => {
        const st = clientState(ctx);
        st.autoplay = !st.autoplay;
        ctx.emit('set_autoplay', { isAutoplay: st.autoplay });
      }),
      player_stand: handle((b, ctx) => {
        const st = clientState(ctx);
        const seat = seatOf(st.userid);
        if (seat >= 0) {
          st.chip += seats[seat].credit;
          delete seats[seat];
        }
        ctx.emitAll('player_stand', { userid: st.userid, chip: st.chip, playersit: Object.keys(seats).length });
      }),
      cancel_player_stand: { reply: { emit: 'cancel_player_stand', body: {} } },
      exit_game: handle((b, ctx) => {
        const st = clientState(ctx);
        const seat = seatOf(st.userid);
        if (seat >= 0) delete seats[seat];
        ctx.emit('exit_room', { type: 1 });
      }),
      cancel_exit_room: { reply: { emit: 'cancel_exit_room', body: {} } },
      player_chat: handle((b, ctx) => {
        ctx.emitAll('player_chat', { userid: clientState(ctx).userid, msg: b.msg, tableid: TABLE_ID });
      }),
      player_emoticon: handle((b, ctx) => {
        ctx.emitAll('player_emoticon', { userid: clientState(ctx).userid, emotId: String(b.emotId) });
      }),
      player_gift: handle((b, ctx) => {
        const st = clientState(ctx);
        const receive = (b.receiver || []).map((uid, seat) => (uid === -1 ? -1 : seat)).filter((s) => s !== -1);
        st.chip -= 100 * receive.length;
        ctx.emitAll('player_send_gift', {
          sender: b.sender, giftId: String(b.giftId), ctgr_id: b.category, receive, currentchip: st.chip,
        });
      }),
      request_profile: handle((b, ctx) => {
        const seat = seatOf(b.requestUserId);
        const name = seat >= 0 ? seats[seat].name : 'unknown';
        ctx.emit('request_profile_ok', {
          username: name, gender: 1, userId: b.requestUserId, chip: '1500000', gold: '2500', point: '999', exp: 50,
          min_exp: 0, max_exp: 100, level_name: 'Pro', level: 12, joinDate: '2020-01-31', tpk_round: 16, bgt_round: 1,
          dms_round: 2, dmq_round: 3, dmb_round: 4, tpk_big_win: 2500000000, tpk_win: 1, tpk_fullhouse: 5,
          tpk_four_kind: 4, tpk_straight_flush: 3, tpk_royal_flush: 2, friendStatus: -1,
        });
      }),
      play_now: { reply: { emit: 'get_play_now_ok', body: { tableInfo: { tableId: 13, buyIn: 5000 } } } },
      get_avatars: {
        reply: { emit: 'get_list_avatar', body: [1, 2, 3, 4].map((id) => ({ id, path: id + '.jpg' })) },
      },
      get_emoticon: handle((b, ctx) => {
        ctx.emit('get_emoticon_ok', { response: catalogue.emoticons.map((e) => catalogueEntry(e, false)) });
      }),
      get_gift: handle((b, ctx) => {
        const items = catalogue.gifts.filter((g) => String(g.category) === String(b.category));
        ctx.emit('get_gift_ok', items.length ? { response: items.map((g) => catalogueEntry(g, true)) } : {});
      }),
      get_disconnect: { reply: [] },
      deal_hand: handle((b, ctx) => {
        if (!b.userActs) return dealHand(b.hand, ctx, b);
        const parts = segments(dealHand(b.hand, ctx, b, true));
        clientState(ctx).waiting = parts.slice(1);
        return parts[0];
      }),
    },
  };
}

function lobbyScenario() {
  return JSON.parse(fs.readFileSync(path.join(__dirname, 'lobby.json'), 'utf8'));
}

const scenario = lobbyScenario();
scenario.sockets = scenario.sockets || {};
scenario.sockets.tpk = Object.assign({}, scenario.sockets.tpk, pokerServer());
module.exports = scenario;
Object.defineProperty(module.exports, 'pokerServer', { value: pokerServer, enumerable: false });

// The QiuQiu replay log server for the stand-in servers: the socket server
// `replay` answering "get_log" {"roundId"}.
//
//   178663  a recorded round of four players: Budi (seat 2) acts first; the
//           three-tile deal, a first betting round of two checks, a raise to
//           1,000 and three calls, the fourth tile, a second round of a
//           check, Citra's all in to 4,000, a call, Ayu's fold and a call.
//           Citra takes the main pot with QQ, Dewi the side pot with 9 : 7
//           and a jackpot of 250,000 out of 5,000,000.
//   1       {"code": 404}
//   2       the same log with a hand of five tiles (malformed)
//   3       no answer
// A dropped connection is the tests' control command "drop".
'use strict';

function startPlayer(uid, username, chip, seat, avatar, hand) {
  return { uid, username, chip, seat, avatar, hand };
}

function act(code, seat, chip, bet) {
  const a = { act: code };
  if (seat !== undefined) Object.assign(a, { seat, chip });
  if (bet !== undefined) a.bet = bet;
  return a;
}

function endPlayer(seat, stat, val, fee, chip, jp) {
  return { seat, stat, val, fee, chip, jp };
}

const DEAL = 9, CHECK = 2, CALL = 1, RAISE = 3, ALL_IN = 10, FOLD = 4;

function recordedLog() {
  return {
    start: {
      jp: 5000000, maxPlayer: 7, stake: 1000, name: 'Ruby', timer: 10, turn: 2,
      // In the log's own order, not the seats'.
      players: [
        startPlayer(7004, 'Dewi', 40000, 5, 4, [14, 9, 8, 4]),
        startPlayer(16777301, 'Ayu', 50000, 0, 2, [27, 25, 26, 22]),
        startPlayer(7003, 'Citra', 6000, 4, 3, [21, 0, 23, 24]),
        startPlayer(7002, 'Budi', 20000, 2, 1, [7, 1, 2, 3]),
      ],
    },
    acts: [
      act(DEAL), act(DEAL), act(DEAL), act(DEAL),
      act(CHECK, 2, 19000), act(CHECK, 4, 5000), act(RAISE, 5, 38000, 1000), act(CALL, 0, 48000),
      act(CALL, 2, 18000), act(CALL, 4, 4000),
      act(DEAL), act(DEAL), act(DEAL), act(DEAL),
      act(CHECK, 2, 18000), act(ALL_IN, 4, 0, 4000), act(CALL, 5, 34000), act(FOLD, 0, 48000), act(CALL, 2, 14000),
    ],
    end: {
      players: [
        endPlayer(4, 1, 16000, 800, 0, 0),
        endPlayer(5, 1, 4000, 200, 34000, 250000),
        endPlayer(2, 0, 0, 0, 14000, 0),
        endPlayer(0, 0, 0, 0, 48000, 0),
      ],
    },
  };
}

function malformedLog() {
  const log = recordedLog();
  log.start.players[2].hand = [21, 0, 23, 24, 5];
  return log;
}

module.exports = {
  sockets: {
    replay: {
      on: {
        get_log: [
          { match: { roundId: 178663 }, reply: { emit: 'get_log', body: { log: recordedLog() } } },
          { match: { roundId: 1 }, reply: { emit: 'get_log', body: { code: 404 } } },
          { match: { roundId: 2 }, reply: { emit: 'get_log', body: { log: malformedLog() } } },
        ],
      },
    },
  },
};
Object.defineProperty(module.exports, 'recordedLog', { value: recordedLog, enumerable: false });

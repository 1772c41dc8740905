// The Susun replay log server for the stand-in servers: the socket server
// `replay` answering "get_log" {"roundId"}.
//
//   68419     a logged round of three players at a stake of 1,000: Andi
//             (seat 0) plays first and passes on the empty line; Bima lays
//             3:3, Citra 2:3 on the left; Andi passes again and pays Citra;
//             Bima lays 3:6 on the right, Citra 2:2 on the left. Citra wins
//             2,000 less a fee of 100.
//   any other {"code": 404}
//
// With ZARN_REPLAY_TLS_DIR set (a folder holding server.pem and server.key)
// the server speaks TLS with that certificate.
'use strict';

const path = require('path');

const DEAL = 9, TILE = 5, PASS = 6;

function startPlayer(uid, username, avatar, chip, seat) {
  return { uid, username, avatar, chip, seat };
}

function act(code, seat, passTo, more) {
  return Object.assign({ act: code, seat, passTo }, more || {});
}

function tile(seat, index, pos) {
  return act(TILE, seat, -1, { card: [index], pos });
}

function pass(seat, passTo, bet) {
  return act(PASS, seat, passTo, { bet });
}

function endPlayer(seat, stat, val, fee, chip, type, total, hand) {
  return { hand, seat, stat, val, fee, chip, type, total };
}

function loggedRound() {
  return {
    start: {
      name: 'Bronze', stake: 1000, timer: 15, turn: 0,
      // In the log's own order, not the seats'; Citra's id is past a
      // float's exact integers.
      players: [
        startPlayer(8102, 'Bima', 2, 15000, 1),
        startPlayer(16777301, 'Citra', 3, 30000, 3),
        startPlayer(8101, 'Andi', 1, 20000, 0),
      ],
    },
    acts: [
      act(DEAL, -1, -1),
      pass(0, 3, 1000),
      tile(1, 18, 0),
      tile(3, 14, 1),
      pass(0, 3, 1000),
      tile(1, 21, 2),
      tile(3, 13, 1),
    ],
    end: {
      players: [
        endPlayer(3, 1, 2000, 100, 30900, 1, 8, [0, 1, 7, 8, 2]),
        endPlayer(0, 0, 1000, 0, 18000, 0, 54, [25, 23, 22, 20, 16, 15, 11]),
        endPlayer(1, 0, 1000, 0, 14000, 0, 48, [27, 26, 24, 12, 17]),
      ],
    },
  };
}

const tlsDir = process.env.ZARN_REPLAY_TLS_DIR;

module.exports = {
  sockets: {
    replay: Object.assign(
      {
        on: {
          get_log: [
            { match: { roundId: 68419 }, reply: { emit: 'get_log', body: { log: loggedRound() } } },
            { match: () => true, reply: { emit: 'get_log', body: { code: 404 } } },
          ],
        },
      },
      tlsDir ? { tls: { cert: path.join(tlsDir, 'server.pem'), key: path.join(tlsDir, 'server.key') } } : {},
    ),
  },
};
Object.defineProperty(module.exports, 'loggedRound', { value: loggedRound, enumerable: false });

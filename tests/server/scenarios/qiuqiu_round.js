// The QiuQiu server of qiuqiu.js with table 21 joined in the middle of a
// round: the first betting round has closed (state 5, action done) with a
// pot of 6,000 and the first turn at seat 5. Rina (seat 2) has called 2,000
// and Tono (seat 5) checked; each holds three face-down tiles. The user who
// joins watches.
'use strict';

const fs = require('fs');
const path = require('path');
const { qiuqiuServer, player } = require('./qiuqiu.js');

function inRound(uid, username, seatid, chip, avatar, lastAction, currentBet) {
  return Object.assign(player(uid, username, seatid, chip, avatar), { cardCount: 3, lastAction, currentBet });
}

// The room state's changes, for the scenarios that reach the table through
// the lobby.
const midRound = {
  roundId: 88, currentState: 5, currentTotalBet: 6000, currentBetPool: [6000], currentBet: 2000,
  firstTurnSeatid: 5, lastAction: 1,
  players: [inRound(7001, 'Rina', 2, 248000, 3, 1, 2000), inRound(5002, 'Tono', 5, 38000, 4, 0, 0)],
};

const scenario = JSON.parse(fs.readFileSync(path.join(__dirname, 'lobby.json'), 'utf8'));
scenario.sockets = scenario.sockets || {};
scenario.sockets.dmq = Object.assign({}, scenario.sockets.dmq, qiuqiuServer(midRound));
module.exports = scenario;
Object.defineProperty(module.exports, 'midRound', { value: midRound, enumerable: false });

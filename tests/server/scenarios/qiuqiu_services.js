// The QiuQiu server of qiuqiu.js with the joining user already seated: Budi
// (user 16777217, seat 6, 500000 chips) beside Rina (seat 2) and Tono
// (seat 5), for the table's services over a real connection.
//
// Requests and replies, besides those of qiuqiu.js:
//   "player_chat"   "player_chat" {"roomid", "uid": the asker, "msg"} to the table
//   "send_gift"     "send_gift" {"roomid", "sender", "giftId", "receiver",
//                   "currentChip": "123456000.01", "price": 100, "category"}
//                   to the table
'use strict';

const fs = require('fs');
const path = require('path');
const { qiuqiuServer, player } = require('./qiuqiu.js');

const USER_ID = 16777217;
const TABLE_ID = 21;

const dmq = qiuqiuServer({
  players: [player(7001, 'Rina', 2, 250000, 3), player(5002, 'Tono', 5, 40000, 4), player(USER_ID, 'Budi', 6, 500000, 1)],
});
dmq.on.player_chat = {
  handler: (b, ctx) => ctx.emitAll('player_chat', { roomid: TABLE_ID, uid: USER_ID, msg: (b || {}).msg }),
};
dmq.on.send_gift = {
  handler: (b, ctx) => {
    const body = b || {};
    ctx.emitAll('send_gift', {
      roomid: TABLE_ID, sender: body.sender, giftId: body.giftId, receiver: body.receiver,
      currentChip: '123456000.01', price: 100, category: body.category,
    });
  },
};

const scenario = JSON.parse(fs.readFileSync(path.join(__dirname, 'lobby.json'), 'utf8'));
scenario.sockets = scenario.sockets || {};
scenario.sockets.dmq = Object.assign({}, scenario.sockets.dmq, dmq);
module.exports = scenario;

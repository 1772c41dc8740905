// signin_lobby.js with the friends screen's conversation for budi (1001):
// friends ani (501, online at poker table 17) and cici (503, offline); one
// pending request from siti (1002); "accept_friend" and "delete_friend"
// change those lists; "search_user" finds 250 users named after the keyword;
// "request_profile" answers a profile with the friendship the lists give;
// "join_player" grants the seat.
'use strict';

const scenario = require('./signin_lobby.js');

const user = (userId, username, isOnline) => ({ userId, username, avatar: 1, isOnline, oauth_id: '' });
const friends = [
  Object.assign(user(501, 'ani', 1), { tableid: 17, gameCode: 'TPK' }),
  Object.assign(user(503, 'cici', 0), { tableid: 0, gameCode: '' }),
];
let requests = [user(1002, 'siti', 1)];

function friendStatus(id) {
  if (friends.some((f) => f.userId === id)) return 2;
  if (requests.some((r) => r.userId === id)) return 1;
  return -1;
}

function profile(id) {
  const p = { userId: id, username: 'user' + id, oauth_id: '', avatar: 1, chip: '1500', gender: 2,
    friendStatus: friendStatus(id), level: 4, exp: 12.5 };
  for (const game of ['tpk', 'bgt', 'dmq', 'dms']) Object.assign(p, { [game + '_round']: 8, [game + '_win']: 1, [game + '_big_win']: 900 });
  for (const key of ['tpk_fullhouse', 'tpk_four_kind', 'tpk_straight_flush', 'tpk_royal_flush', 'dmq_qq', 'dmq_big',
    'dmq_small', 'dmq_twin', 'dmq_six', 'dms_triple', 'dms_quartet', 'dms_quintet', 'bgt_boom', 'bgt_dragon']) p[key] = 0;
  return p;
}

const on = Object.assign({}, scenario.sockets.lobby.on, {
  user_friends: { handler: (b, ctx) => ctx.emit('user_friends', { friends }) },
  get_friend_request: { handler: (b, ctx) => ctx.emit('get_friend_request', { users: requests }) },
  accept_friend: {
    handler: (b, ctx) => {
      const accepted = requests.find((r) => r.userId === b.acceptUserId);
      if (!accepted) return;
      requests = requests.filter((r) => r !== accepted);
      friends.push(Object.assign({}, accepted, { tableid: 0, gameCode: '' }));
      ctx.emit('accept_success', { acceptUserId: String(accepted.userId) });
    },
  },
  delete_friend: {
    handler: (b, ctx) => {
      const at = friends.findIndex((f) => f.userId === b.deleteUserId);
      if (at >= 0) friends.splice(at, 1);
      ctx.emit('delete_ok', {});
    },
  },
  search_user: {
    handler: (b, ctx) => {
      const users = [];
      for (let i = 0; i < 250; i++) users.push(Object.assign(user(3000 + i, b.keyword + i, i % 2), { friendStatus: -1 }));
      ctx.emit('found_user', { users });
    },
  },
  add_friend: { reply: { emit: 'request_sended', body: {} } },
  request_profile: { handler: (b, ctx) => ctx.emit('request_profile_ok', profile(b.requestUserId)) },
  join_player: { reply: { emit: 'join_room_friend', body: {} } },
});
const lobby = Object.assign({}, scenario.sockets.lobby, { on });
module.exports = Object.assign({}, scenario, { sockets: Object.assign({}, scenario.sockets, { lobby }) });

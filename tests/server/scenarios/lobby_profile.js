// signin_lobby.js with the own profile's requests: "change_username" takes any
// name but "taken", which it refuses with 1503; "change_gender" refuses
// female with 1500 (a refusal the client must not count as done) and stores
// male; "update_user_avatar" stores the id it is sent.
'use strict';

const scenario = require('./signin_lobby.js');

const on = Object.assign({}, scenario.sockets.lobby.on, {
  change_username: [
    { match: { newUsername: 'taken' }, reply: { emit: 'change_username', body: { isError: true, errCode: 1503 } } },
    { reply: { emit: 'change_username', body: { isError: false, username: '{{body.newUsername}}' } } },
  ],
  change_gender: [
    { match: { gender: 2 }, reply: { emit: 'change_gender', body: { isError: true, errCode: 1500, gender: 2 } } },
    { reply: { emit: 'change_gender', body: { isError: false, errCode: 0, gender: '{{body.gender}}' } } },
  ],
  update_user_avatar: { reply: { emit: 'update_user_avatar', body: { newAvatar: '{{body.avatarId}}' } } },
});
const lobby = Object.assign({}, scenario.sockets.lobby, { on });
module.exports = Object.assign({}, scenario, { sockets: Object.assign({}, scenario.sockets, { lobby }) });

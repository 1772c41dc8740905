// signin_lobby.js whose first "user_notif" reply (the one sign-in asks for)
// carries a chip decrease and a gold addition; later replies a point addition.
'use strict';

const scenario = require('./signin_lobby.js');

let replies = 0;
const on = Object.assign({}, scenario.sockets.lobby.on, {
  user_notif: {
    handler: (body, ctx) => {
      const notification = replies++ === 0
        ? [{ type: 20, message: '-5000' }, { type: 24, message: '100' }]
        : [{ type: 25, message: '300' }];
      return ctx.emit('user_notif', { notification, chip: '20000', gold: '150', point: '7' });
    },
  },
});
const lobby = Object.assign({}, scenario.sockets.lobby, { on });
module.exports = Object.assign({}, scenario, { sockets: Object.assign({}, scenario.sockets, { lobby }) });

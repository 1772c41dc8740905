// The Big Two server of big_two.js with the table's services: chat, gifts,
// emoticons and the avatar catalogue, answered to everyone at the table as
// the Big Two server relays them.
//
//   "get_chat" {"message"}            "got_chat" {"sit", "newchat"} to all; the
//                                     sender's seat, -1 for a watcher
//   "get_send_gift" {"id", "sender", "receiver"}
//                                     "got_send_gift" to all with the receivers
//                                     that sit (the server's choice for "all"),
//                                     gift category 1, image version 2
//   "get_send_emoticon" {"id", "sender"}
//                                     "got_send_emoticon" to all, 4 frames of 64
//   "get_avatars"                     "got_avatars" [{"id": 3, "path": "3.jpg"}]
'use strict';

const base = require('./big_two.js');

const AVATARS = [{ id: 3, path: '3.jpg' }];

function servicesServer() {
  const server = base.bigTwoServer();
  // Seats taken through this server, by client; Rina and Budi sit from the start.
  const sits = new Map();
  const seated = () => new Set([1, 3, ...sits.values()]);
  const join = server.on.get_join_table.handler;
  const stand = server.on.get_stand.handler;
  server.on.get_join_table = {
    handler: (b, ctx) => {
      const free = Number.isInteger(b.seatid) && !seated().has(b.seatid) && !sits.has(ctx.client);
      if (free) sits.set(ctx.client, b.seatid);
      return join(b, ctx);
    },
  };
  server.on.get_stand = {
    handler: (b, ctx) => {
      sits.delete(ctx.client);
      return stand(b, ctx);
    },
  };
  const seatOf = (ctx) => (sits.has(ctx.client) ? sits.get(ctx.client) : -1);
  server.on.get_chat = {
    handler: (b, ctx) => ctx.emitAll('got_chat', { sit: seatOf(ctx), newchat: String((b || {}).message || '') }),
  };
  server.on.get_send_gift = {
    handler: (b, ctx) => {
      const receiver = ((b || {}).receiver || []).filter((s) => seated().has(s));
      return ctx.emitAll('got_send_gift', {
        sender: seatOf(ctx), receiver, gift: { id: (b || {}).id, category_id: 1, image_version: 2 },
      });
    },
  };
  server.on.get_send_emoticon = {
    handler: (b, ctx) => ctx.emitAll('got_send_emoticon', {
      sender: seatOf(ctx),
      emoticon: { id: (b || {}).id, frame: 4, width: 64, height: 64, image_version: 1, price: 0 },
    }),
  };
  server.on.get_avatars = { reply: { emit: 'got_avatars', body: AVATARS } };
  return server;
}

const scenario = JSON.parse(JSON.stringify(base));
scenario.sockets.bgt = Object.assign({}, base.sockets.bgt, servicesServer());
module.exports = scenario;

// Scenario of the Socket.IO client's own integration tests.
'use strict';

// An event whose argument is `depth` arrays inside each other: 2 bytes a
// level, so 100,000 levels make 200 KB.
function nestedEvent(name, depth) {
  return '2["' + name + '",' + '['.repeat(depth) + ']'.repeat(depth) + ']';
}

module.exports = {
  sockets: {
    // Echoes every event it does not script; a few events ask for more.
    main: {
      echo: true,
      on: {
        burst: { reply: { emit: 'burst_item', body: { i: '{{i}}' }, repeat: '{{body.n}}' } },
        big: {
          handler(body, ctx) {
            ctx.emit('big_reply', { text: 'x'.repeat(body.size), size: body.size });
          },
        },
        no_body: { reply: { emit: 'empty' } },
        // The body's member names in the order the server read them.
        keys: {
          handler(body, ctx) {
            ctx.emit('key_order', { keys: Object.keys(body) });
          },
        },
        two_args: {
          handler(body, ctx) {
            ctx.client.socket.emit('two_args_reply', { first: true }, { second: true });
          },
        },
        bad_input: {
          reply: [
            { raw: '2["broken", {' },
            { raw: '2{"not":"an array"}' },
            { raw: '2[42]' },
            { rawBinary: [1, 2, 3] },
            { rawFrame: '9unknown' },
            { raw: '7' },
            { emit: 'after_bad', body: { ok: true } },
          ],
        },
        oversized: {
          reply: [
            { emit: 'too_big', body: { text: '{{body.text}}' } },
            { emit: 'after_big', body: { ok: true } },
          ],
        },
        nested_input: {
          reply: [{ raw: nestedEvent('nested', 100000) }, { emit: 'after_nested', body: { ok: true } }],
        },
        drop_me: { reply: { drop: true } },
        freeze_me: { reply: { freeze: true } },
      },
    },
    // Sends three events with non-ASCII text the moment a client connects, so
    // they travel in one polling payload.
    greeter: {
      onConnect: [
        { emit: 'greet', body: { n: 1, text: 'Halo 😀 dünya' } },
        { emit: 'greet', body: { n: 2, text: '日本語 🎲🂡' } },
        { emit: 'greet', body: { n: 3, text: 'plain' } },
      ],
    },
    // A 4 MB event and a small one on connection, so both travel over polling.
    big_greeter: {
      echo: true,
      onConnect: [
        { emit: 'greet', body: { n: 1, text: 'x'.repeat(4 << 20) } },
        { emit: 'greet', body: { n: 2 } },
      ],
    },
    // The nested event on connection, so it travels over polling.
    nested_greeter: {
      onConnect: [{ raw: nestedEvent('nested', 100000) }, { emit: 'greet', body: { n: 1 } }],
    },
    // The shortest heartbeat the client takes, so time-outs show within seconds.
    fastping: { echo: true, pingInterval: 1000, pingTimeout: 1000 },
    // Heartbeats no client should take.
    hugeping: { pingInterval: 1e300 },
    negativeping: { pingTimeout: -1 },
    // Accepts TCP and never answers.
    silent: { silent: true },
  },
};

#!/usr/bin/env node
// The official JavaScript client's sequential echo rate, for bench/socket_echo.
// usage: node echo_client.js URL [COUNT]
// Prints one JSON line: {"count", "seconds", "rate", "maxRssKb"}.
'use strict';
const io = require('socket.io-client');

const url = process.argv[2];
const count = Number(process.argv[3] || 10000);
const body = { seq: 0, text: 'echo round trip' };
const socket = io(url, { transports: ['polling', 'websocket'], reconnection: false, timeout: 20000 });
const fail = (why) => {
  process.stderr.write(`echo_client: ${why}\n`);
  process.exit(1);
};
const guard = setTimeout(() => fail('timed out'), 120000);

socket.on('connect_error', (e) => fail(`connect error ${e}`));
socket.on('connect', () => {
  // Time only once the transport is upgraded, as for our client.
  const start = () => {
    let done = 0;
    const t0 = process.hrtime.bigint();
    socket.on('echo', (b) => {
      if (b.seq !== done) fail(`out of order: ${b.seq} != ${done}`);
      if (++done === count) {
        const seconds = Number(process.hrtime.bigint() - t0) / 1e9;
        clearTimeout(guard);
        process.stdout.write(
          JSON.stringify({ count, seconds, rate: count / seconds, maxRssKb: process.resourceUsage().maxRSS }) + '\n',
        );
        socket.close();
        process.exit(0);
      }
      body.seq = done;
      socket.emit('echo', body);
    });
    body.seq = 0;
    socket.emit('echo', body);
  };
  if (socket.io.engine.transport.name === 'websocket') start();
  else socket.io.engine.once('upgrade', start);
});

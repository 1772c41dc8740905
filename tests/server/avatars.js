// Generated avatar pictures for the web file server: a face on a coloured
// ground, its colours taken from the number in the picture's name, so each
// catalogue entry looks different and the client has a real picture to show.
'use strict';

const zlib = require('zlib');

const SIZE = 96;
const GROUNDS = [[52, 120, 200], [200, 80, 90], [60, 160, 110], [150, 90, 190], [220, 150, 50], [60, 160, 170]];
const SKINS = [[245, 205, 160], [220, 170, 120], [180, 130, 90], [250, 220, 190]];

function crc32(buf) {
  let c = ~0;
  for (const b of buf) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([len, body, crc]);
}

// The PNG of avatar `n`.
function avatarPng(n) {
  const ground = GROUNDS[n % GROUNDS.length];
  const skin = SKINS[Math.floor(n / GROUNDS.length) % SKINS.length];
  const shirt = GROUNDS[(n + 3) % GROUNDS.length].map((v) => Math.round(v * 0.7));
  const rows = [];
  for (let y = 0; y < SIZE; y++) {
    const row = Buffer.alloc(1 + SIZE * 3);  // filter byte 0, then RGB
    for (let x = 0; x < SIZE; x++) {
      let px = ground;
      const head = (x - 48) ** 2 + (y - 38) ** 2 <= 20 ** 2;
      const body = (x - 48) ** 2 + ((y - 100) * 0.9) ** 2 <= 36 ** 2;
      const eye = (Math.abs(x - 40) <= 2 || Math.abs(x - 56) <= 2) && Math.abs(y - 34) <= 2;
      if (body) px = shirt;
      if (head) px = eye ? [40, 40, 40] : skin;
      px.forEach((v, i) => { row[1 + x * 3 + i] = v; });
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(SIZE, 0);
  header.writeUInt32BE(SIZE, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(rows))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// The picture for a request path under "/avatar/" ending in a number and
// ".jpg" or ".png" ("/avatar/3.jpg"), or null. The client reads the picture
// by its bytes, whatever the name's ending says.
function avatarFor(pathname) {
  const m = /^\/avatar\/(?:.*\/)?(\d+)\.(?:jpg|jpeg|png)$/i.exec(pathname);
  return m ? avatarPng(Number(m[1])) : null;
}

module.exports = { avatarFor, avatarPng };

// shop.js with the point tab, the histories and the problem report.
//
// Goods: "item_point" lists item 31 (a voucher for 100 points, 3 in stock)
// and item 32 (a cap for 50 points, out of stock). "purchase_item" of 31
// with a complete address succeeds and answers the new balance (budi's
// points less 100); of anything else it fails with 1522 (out of stock).
// "get_province" lists DKI Jakarta (31) and Jawa Barat (32); "get_city" of
// 31 lists Jakarta Selatan (3171) and Jakarta Timur (3172).
// Histories: "point_history" has two goods rows (status 1 and 3),
// "chip_history" one chip row (status 1).
// The "report" server takes the problem report at
// /upload/insertreportproblem.php: the six fields in their order, a
// "base64Image" that is a JPEG of 500 x 400, and a description; it answers
// 200, or the state's "reportStatus" when that is set.
'use strict';

const scenario = require('./shop.js');

const START_POINTS = 120;
const GOODS = [
  { itemId: 31, name: 'Voucher Pulsa', price: '100', qty: 3, itemGet: '1' },
  { itemId: 32, name: 'Topi Zarn', price: '50', qty: 0, itemGet: '1' },
];
const FIELDS = ['user_id', 'time', 'base64Image', 'item', 'jlh', 'description'];

// Width and height from a JPEG's start-of-frame segment; null when it is not one.
function jpegSize(bytes) {
  if (bytes.length < 4 || bytes[0] !== 0xff || bytes[1] !== 0xd8) return null;
  let at = 2;
  while (at + 9 < bytes.length) {
    if (bytes[at] !== 0xff) return null;
    const marker = bytes[at + 1];
    const length = bytes.readUInt16BE(at + 2);
    if (marker >= 0xc0 && marker <= 0xc2) return { height: bytes.readUInt16BE(at + 5), width: bytes.readUInt16BE(at + 7) };
    at += 2 + length;
  }
  return null;
}

function checkReport(fields, state) {
  if (JSON.stringify(Object.keys(fields)) !== JSON.stringify(FIELDS)) return { status: 400, body: 'fields' };
  const size = jpegSize(Buffer.from(fields.base64Image, 'base64'));
  if (!size || size.width !== 500 || size.height !== 400) return { status: 400, body: 'picture' };
  if (!/^\d+$/.test(fields.user_id) || !fields.description) return { status: 400, body: 'form' };
  return { status: state.reportStatus || 200, body: 'ok' };
}

const goodsRules = {
  item_point: { reply: { emit: 'item_point', body: { items: GOODS } } },
  get_province: {
    reply: {
      emit: 'get_province',
      body: { province: [{ province_name: 'DKI Jakarta', province_code: 31 }, { province_name: 'Jawa Barat', province_code: 32 }] },
    },
  },
  get_city: [
    {
      match: { provinceCode: 31 },
      reply: { emit: 'get_city', body: { result: [{ id: 3171, city: 'Jakarta Selatan' }, { id: 3172, city: 'Jakarta Timur' }] } },
    },
    { reply: { emit: 'get_city', body: { result: [] } } },
  ],
  purchase_item: [
    {
      match: { itemId: 31, provinceCode: 31, regionId: 3171 },
      reply: { emit: 'purchase_item_ok', body: { point: String(START_POINTS - 100) } },
    },
    { reply: { emit: 'purchase_item_fail', body: { isError: true, errCode: 1522 } } },
  ],
  point_history: {
    reply: {
      emit: 'point_history',
      body: {
        history: [
          { datetime: '2026-12-01 10:00', item_name: 'Voucher Pulsa', quantity: 1, item_price: '500', status: 1 },
          { datetime: '2026-12-02 11:00', item_name: 'Topi Zarn', quantity: 1, item_price: '200', status: 3 },
        ],
      },
    },
  },
  chip_history: {
    reply: {
      emit: 'chip_history',
      body: { history: [{ datetime: '2026-12-03 12:00', item_name: 'Paket Hemat', quantity: 1, item_price: 5, status: 1 }] },
    },
  },
};

const lobby = Object.assign({}, scenario.sockets.lobby);
lobby.on = Object.assign({}, lobby.on);
for (const [event, rule] of Object.entries(goodsRules)) lobby.on[event] = [].concat(rule);
const report = { http: { '/upload/insertreportproblem.php': { method: 'POST', check: checkReport } } };
module.exports = Object.assign({}, scenario, { sockets: Object.assign({}, scenario.sockets, { lobby, report }) });
Object.defineProperty(module.exports, 'START_POINTS', { value: START_POINTS, enumerable: false });

// signin_lobby.js with the lobby server's side of the shop.
//
// Chips: "item_gold" lists item 11 (100,000 chips for 5 gold, a chip bonus
// of 5,000) and item 12 (1,500,000 chips for 50 gold, no bonus);
// "purchase_chip" of 11 succeeds, of 12 fails with 1510 (not enough gold),
// of anything else with 1029 (banned).
// Gold: "item_cash" lists items 21 to 25 with the store ids "zarn.gold.100",
// "zarn.gold.cancel", "zarn.gold.dup", "zarn.gold.missing" and "zarn.gold.500"; item 29
// ("zarn.gold.refused") is refused by "pre_purchase" with 1600. Each other
// "pre_purchase" opens a transaction (ids from 16777217 up, beyond a 32-bit
// float's exact range), after the state's "prePurchaseDelay" ms when set. "verify_purchase" accepts a receipt whose token is
// the HMAC-SHA256 under SIGNING_KEY of transactionId|productId|orderId, for a
// transaction opened for that product and not verified before; it refuses
// everything while the state's "refuseVerify" is true.
'use strict';

const crypto = require('crypto');
const scenario = require('./signin_lobby.js');

const SIGNING_KEY = 'zarn-sandbox-key';
const CHIP_ITEMS = [
  { itemId: 11, name: 'Paket Hemat', price: '5', itemGet: '100000', bonusType: 1, bonusGet: '5000' },
  { itemId: 12, name: 'Paket Besar', price: '50', itemGet: '1500000', bonusType: 0, bonusGet: '0' },
  { itemId: 13, name: 'Paket Raja', price: '500', itemGet: '20000000', bonusType: 0, bonusGet: '0' },
];
const GOLD_ITEMS = [
  { itemId: 21, googleKey: 'zarn.gold.100', name: 'Gold 100', price: '15000', itemGet: '100', bonusType: 2, bonusGet: '10' },
  { itemId: 22, googleKey: 'zarn.gold.cancel', name: 'Gold 200', price: '30000', itemGet: '200', bonusType: 0, bonusGet: '0' },
  { itemId: 23, googleKey: 'zarn.gold.dup', name: 'Gold 300', price: '45000', itemGet: '300', bonusType: 0, bonusGet: '0' },
  { itemId: 24, googleKey: 'zarn.gold.missing', name: 'Gold 400', price: '60000', itemGet: '400', bonusType: 0, bonusGet: '0' },
  { itemId: 25, googleKey: 'zarn.gold.500', name: 'Gold 500', price: '75000', itemGet: '500', bonusType: 0, bonusGet: '0' },
  { itemId: 29, googleKey: 'zarn.gold.refused', name: 'Gold 900', price: '90000', itemGet: '900', bonusType: 0, bonusGet: '0' },
];

let nextTransaction = 16777217;
const opened = new Map();  // transaction id -> { item, verified }

function token(transactionId, productId, orderId) {
  return crypto.createHmac('sha256', SIGNING_KEY).update(`${transactionId}|${productId}|${orderId}`).digest('hex');
}

function handle(fn) {
  return { handler: fn };
}

const shopRules = {
  item_gold: handle((b, ctx) => ctx.emit('item_gold', { items: CHIP_ITEMS })),
  item_point: handle((b, ctx) => ctx.emit('item_point', { items: [] })),
  purchase_chip: handle((b, ctx) => {
    if (b && b.itemId === 11) return ctx.emit('purchase_chip_ok', { award: '100000', bonus: '5000', chip: '125000', gold: '10' });
    return ctx.emit('purchase_chip_fail', { isError: true, errCode: b && b.itemId === 12 ? 1510 : 1029 });
  }),
  item_cash: handle((b, ctx) => ctx.emit('item_cash', { items: GOLD_ITEMS })),
  pre_purchase: handle(async (b, ctx) => {
    // A slow server: the reply comes "prePurchaseDelay" ms late.
    if (ctx.state.prePurchaseDelay) await new Promise((resolve) => setTimeout(resolve, ctx.state.prePurchaseDelay));
    const item = GOLD_ITEMS.find((i) => b && i.itemId === b.itemId);
    if (!item || item.itemId === 29) return ctx.emit('pre_purchase', { isError: true, errCode: 1600 });
    const transactionId = nextTransaction++;
    opened.set(transactionId, { item, verified: false });
    return ctx.emit('pre_purchase', { isError: false, errCode: 0, transactionId });
  }),
  verify_purchase: handle((b, ctx) => {
    const open = b && opened.get(b.transactionId);
    const good = open && !open.verified && !ctx.state.refuseVerify && open.item.googleKey === b.productId &&
      typeof b.purchaseToken === 'string' && b.purchaseToken === token(b.transactionId, b.productId, b.orderId);
    if (!good) return ctx.emit('purchase_verified', { isSuccess: false, productId: (b && b.productId) || '' });
    open.verified = true;
    const i = open.item;
    return ctx.emit('purchase_verified', {
      isSuccess: true, productId: i.googleKey, award: i.itemGet, bonusType: i.bonusType, bonusGet: i.bonusGet, itemId: i.itemId,
    });
  }),
};

const lobby = Object.assign({}, scenario.sockets.lobby);
lobby.on = Object.assign({}, lobby.on);
for (const [event, rule] of Object.entries(shopRules)) lobby.on[event] = [rule].concat(lobby.on[event] || []);
module.exports = Object.assign({}, scenario, { sockets: Object.assign({}, scenario.sockets, { lobby }) });
Object.defineProperty(module.exports, 'SIGNING_KEY', { value: SIGNING_KEY, enumerable: false });

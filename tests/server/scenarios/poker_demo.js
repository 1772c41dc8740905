// The poker window demo: play now seats the guest at poker table 12 with a
// buy-in of 5000 beside Rina and Tono, and a second later poker.js's
// "sidepots" hand is dealt; each of the user's turns waits for the user's
// own action (the cards, the others' moves and the result are the script's).
'use strict';

const { playNow } = require('./play_now.js');
const { pokerServer } = require('./poker.js');

module.exports = playNow('TPK', 12, '5000', { tpk: pokerServer({ handOnSit: 'sidepots', userActs: true }) });

// The QiuQiu window demo: play now seats the guest at QiuQiu table 21 with a
// buy-in of 275,000 beside Rina and Tono, and a second later qiuqiu.js's
// "sidepot" round starts; the user's turns wait for its own actions.
'use strict';

const { playNow } = require('./play_now.js');
const { qiuqiuServer } = require('./qiuqiu.js');

module.exports = playNow('DMQ', 21, '275000', { dmq: qiuqiuServer({}, { roundOnSit: 'sidepot' }) });

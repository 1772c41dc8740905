// The QiuQiu round to play in the window: play now answers QiuQiu table 21
// with a buy-in of 275,000 (qiuqiu_table.js); the user sits at once and a
// second later qiuqiu.js's "sidepot" round starts, its turns waiting for the
// player's own actions.
'use strict';

const { qiuqiuServer } = require('./qiuqiu.js');
const { quickPlayAt } = require('./qiuqiu_table.js');

module.exports = quickPlayAt('275000', qiuqiuServer({}, { roundOnSit: 'sidepot' }));

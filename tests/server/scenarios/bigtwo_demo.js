// The Big Two window demo: play now seats the guest at seat 0 of Big Two
// table 31 with a buy-in of 20000 beside Rina and Budi, and big_two.js's
// whole game starts at once; every turn of the user's waits for its own
// play or pass, which the two scripted opponents answer.
'use strict';

const { playNow } = require('./play_now.js');
const { bigTwoServer } = require('./big_two.js');

const bgt = bigTwoServer();
bgt.state = Object.assign({}, bgt.state, { game: true });
module.exports = playNow('BGT', 31, '20000', { bgt });

// signin_lobby.js with the settings panel's requests ("change_language" is
// signin.js's: the level name in the language asked for, "Beginner" in
// English, "Pemula" in Indonesian); "change_password" succeeds with budi's password
// "rahasia123" as the current one and fails with 1507 otherwise;
// "report_feedback" answers 200.
'use strict';

const scenario = require('./signin_lobby.js');

const on = Object.assign({}, scenario.sockets.lobby.on, {
  change_password: [
    { match: { oldPassword: 'rahasia123' }, reply: { emit: 'change_password_ok', body: {} } },
    { reply: { emit: 'change_password_fail', body: { errCode: 1507 } } },
  ],
  report_feedback: { reply: { emit: 'report_feedback', body: { response: 200 } } },
});
const lobby = Object.assign({}, scenario.sockets.lobby, { on });
module.exports = Object.assign({}, scenario, { sockets: Object.assign({}, scenario.sockets, { lobby }) });

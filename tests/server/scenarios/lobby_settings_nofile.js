// lobby_settings.js with the English language file refused, so that a change
// to English is answered by the server but never gets its file.
'use strict';

const scenario = require('./lobby_settings.js');

const fail = Object.assign({}, scenario.web && scenario.web.fail, { 'Language/English/language.xml': { status: 500 } });
module.exports = Object.assign({}, scenario, { web: Object.assign({}, scenario.web, { fail }) });

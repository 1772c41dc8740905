// The lobby server's sign-in conversation for the stand-in servers: own
// accounts, guests, social providers, automatic sign-in, registration with
// phone verification, password reset, and the replies the lobby needs after
// sign-in ("game_ok", "user_notif", "daily_reward_available",
// "get_friend_request", "profile_ok").
//
// It is the lobby scenario (lobby.json) with these events added: sign-in
// rules are tried before the lobby file's own rules for the same event, so the
// two files stay separate. Other scenarios can take the rules alone:
//   const { signinRules } = require('./signin.js');
//
// Users (e-mail / password):
//   budi@example.test / rahasia123        signed in (Indonesian profile, one friend request)
//   siti@example.test / sandi456          signed in (English profile)
// A sign-in that names its "language" ("id" or "en") sets the account's
// language, which the profile's "lang_code" and level name then follow.
//   banned@example.test / banned123       "login_fail" 1029
//   problem@example.test / problem123     "login_fail" 1030
//   unverified@example.test / belum123    "login_ok" asking for the phone code 5678
//   playing@example.test / main123        signed in, then "user_on_game" DMQ table 77
//   noerrcode@example.test / any          "login_fail" without "errCode"
//   any other e-mail or a wrong password  "login_fail" 1510
// Guests: deviceId "blocked-device" gets 1500, any other device signs in.
// Providers: e-mail "conflict@example.test" gets 1525; providerId
//   "needs-phone" gets the phone-number form; others sign in.
// Automatic sign-in ("auto_login"): each user's guid is "guid-" + the user
//   name and signs that user in (banned/problem get their codes, playing its
//   "user_on_game"); "guid-noerrcode" gets a "login_fail" without "errCode";
//   any other guid gets 1510.
// Registration: taken user names budi/siti (1501), taken e-mails (1504), phone
//   "081200000000" taken (1523), user name "limit" gets 1519 and "broken"
//   1530 as a single code; the code sent is 4321, each new code adds one.
// Password reset: known e-mails succeed, banned@ gets 1520, others 1521.
// The lobby: "user_reconnect" and "login_from_game" sign a known guid in on
// the new socket ("user_reconnect_ok" with a new session and the user's
// unfinished game, or "auth_fail"; "login_from_game", or
// "login_from_game_fail" with the user's code or 1510); "update_user_profile"
// answers with the signed-in user's balances and statistics.
'use strict';

const fs = require('fs');
const path = require('path');

// The level's name in the account's language, as the server words it.
const RANK_NAMES = { id: 'Pemula', en: 'Beginner' };

function profile(u) {
  return {
    userId: u.userId, username: u.username, avatar: u.avatar || 1, lang_code: u.lang || 'id',
    gender: u.gender || 1, chip: u.chip || '25000', point: '120', gold: '15', userType: u.userType || 1,
    provider: u.provider || 1, providerId: u.providerId || '', exp: 150, min: 100, max: 300, level: 3,
    rank_name: RANK_NAMES[u.lang] || RANK_NAMES.id, tpk_round: 10, bgt_round: 4, dmq_round: 7, dms_round: 2, dmb_round: 0,
    tpk_win: 5, bgt_win: 1, dmq_win: 3, dms_win: 1, dmb_win: 0, tpk_big_win: '5000', bgt_big_win: '800',
    dmq_big_win: '1200', dms_big_win: '300', dmb_big_win: '0', tpk_fullhouse: 1, tpk_four_kind: 0,
    tpk_straight_flush: 0, tpk_royal_flush: 0, dmq_qq: 1, dmq_big: 0, dmq_small: 0, dmq_twin: 0, dmq_six: 0,
    dms_triple: 0, dms_quartet: 0, dms_quintet: 0, bgt_boom: 0, bgt_dragon: 0,
    isChangeGenderAvailable: true, isChangeUsernameAvailable: true, joinDate: '2024-01-15',
  };
}

function makeUsers() {
  return [
    { username: 'budi', email: 'budi@example.test', password: 'rahasia123', userId: 1001, phone: '081200000000',
      friendRequests: [{ userId: 1002, username: 'siti', avatar: 2 }] },
    { username: 'siti', email: 'siti@example.test', password: 'sandi456', userId: 1002, lang: 'en', gender: 2 },
    { username: 'banned', email: 'banned@example.test', password: 'banned123', userId: 1003, fail: 1029 },
    { username: 'problem', email: 'problem@example.test', password: 'problem123', userId: 1004, fail: 1030 },
    { username: 'unverified', email: 'unverified@example.test', password: 'belum123', userId: 1005,
      verifyCode: 5678 },
    { username: 'playing', email: 'playing@example.test', password: 'main123', userId: 1006,
      onGame: { id: 77, gameCode: 'DMQ', gameName: 'Domino QiuQiu' } },
  ].map((u) => Object.assign({ guid: 'guid-' + u.username }, u));
}

const GAMES = [
  { code: 'TPK', desc: 'Texas Poker' }, { code: 'DMQ', desc: 'Domino QiuQiu' },
  { code: 'DMS', desc: 'Domino Susun' }, { code: 'BGT', desc: 'Big Two' },
];

// The calendar's days say whether each was claimed, as the server's do: the
// days before today's were.
const TODAY = 1;
const DAILY = {
  todayReward: { isAvailable: true, isDeviceAvailable: true, day: TODAY, reward: '1000' },
  dailyRewardInfo: [1, 2, 3, 4, 5, 6, 7].map((day) => ({ day, reward: String(day * 1000), isClaimed: day < TODAY })),
  isReset: false,
};

// One set of users and sessions per server process.
function signinRules() {
  const users = makeUsers();
  const clients = new Map();  // socket id -> { user, pending, sessions }
  let nextUserId = 2000;
  let nextSession = 1;

  const clientState = (ctx) => {
    if (!clients.has(ctx.client.id)) clients.set(ctx.client.id, {});
    return clients.get(ctx.client.id);
  };
  const byEmail = (email) => users.find((u) => u.email === String(email || '').toLowerCase());

  function signIn(ctx, user, isNew, language) {
    if (RANK_NAMES[language]) user.lang = language;
    const st = clientState(ctx);
    st.user = user;
    st.pending = null;
    ctx.emit('login_ok', {
      sessionId: 'sess-' + user.userId + '-' + nextSession++, userKey: 'key-' + user.userId, guid: user.guid,
      userId: user.userId, username: user.username,
    });
    ctx.emit('register_reward', isNew ? { registerReward: true, reward: 5000 } : { registerReward: false });
    if (user.onGame) ctx.emit('user_on_game', user.onGame);
  }

  function newUser(fields) {
    const u = Object.assign({ userId: nextUserId++ }, fields);
    u.guid = u.guid || 'guid-' + u.username;
    users.push(u);
    return u;
  }

  const handle = (fn) => ({ handler: (body, ctx) => fn(body || {}, ctx) });

  return {
    user_login: handle((b, ctx) => {
      if (b.userType === 2) {
        if (b.deviceId === 'blocked-device') return ctx.emit('login_fail', { errCode: 1500 });
        const name = 'Guest' + String(b.deviceId || '').slice(0, 6);
        const guest = users.find((u) => u.guestDevice === b.deviceId) ||
          newUser({ username: name, guestDevice: b.deviceId, userType: 2, email: '' });
        return signIn(ctx, guest, false, b.language);
      }
      if (b.provider === 2 || b.provider === 3 || b.provider === 4) {
        if (b.email === 'conflict@example.test') return ctx.emit('login_fail', { errCode: 1525 });
        if (b.providerId === 'needs-phone') {
          clientState(ctx).pending = { username: b.username, email: b.email, provider: b.provider, code: 4321,
            language: b.language };
          return ctx.emit('login_ok', { inputPhoneNumber: true, provider: b.provider });
        }
        const social = users.find((u) => u.providerId === b.providerId && u.provider === b.provider) ||
          newUser({ username: b.username, email: b.email, provider: b.provider, providerId: b.providerId });
        return signIn(ctx, social, false, b.language);
      }
      if (b.email === 'noerrcode@example.test') return ctx.emit('login_fail', {});
      const user = byEmail(b.email);
      if (!user || user.password !== b.userpass) return ctx.emit('login_fail', { errCode: 1510 });
      if (user.fail) return ctx.emit('login_fail', { errCode: user.fail });
      if (user.verifyCode) {
        clientState(ctx).pending = { existing: user, code: user.verifyCode, phone: user.phone, language: b.language };
        return ctx.emit('login_ok', { generateValidasiNumber: user.verifyCode });
      }
      return signIn(ctx, user, false, b.language);
    }),

    auto_login: handle((b, ctx) => {
      if (b.guid === 'guid-noerrcode') return ctx.emit('login_fail', {});
      const user = users.find((u) => u.guid && u.guid === b.guid);
      if (!user) return ctx.emit('login_fail', { errCode: 1510 });
      if (user.fail) return ctx.emit('login_fail', { errCode: user.fail });
      return signIn(ctx, user, false);
    }),

    user_register: handle((b, ctx) => {
      const name = String(b.username || '');
      if (name === 'limit') return ctx.emit('register_fail', { errCode: 1519 });
      if (name === 'broken') return ctx.emit('register_fail', { errCode: 1530 });
      const errCodes = [];
      if (users.some((u) => u.username.toLowerCase() === name.toLowerCase())) errCodes.push({ errCode: 1501 });
      if (byEmail(b.email)) errCodes.push({ errCode: 1504 });
      if (users.some((u) => u.phone && u.phone === b.phone)) errCodes.push({ errCode: 1523 });
      if (errCodes.length) return ctx.emit('register_fail', { errCodes });
      clientState(ctx).pending = {
        username: name, email: String(b.email).toLowerCase(), phone: b.phone, password: b.userpass,
        gender: b.gender, code: 4321, isNew: true,
      };
      return ctx.emit('register_ok', { generateValidasiNumber: 4321 });
    }),

    verification_code: handle((b, ctx) => {
      const p = clientState(ctx).pending;
      if (!p || b.code !== p.code) return ctx.emit('verification_code_fail', {});
      if (p.existing) {
        delete p.existing.verifyCode;
        return signIn(ctx, p.existing, false, p.language);
      }
      const user = newUser({ username: p.username, email: p.email, phone: p.phone, password: p.password,
                             gender: p.gender, provider: p.provider });
      return signIn(ctx, user, !!p.isNew);
    }),

    get_verification_code: handle((b, ctx) => {
      const p = clientState(ctx).pending;
      if (!p) return ctx.emit('get_verification_code_fail', {});
      p.code += 1;
      return ctx.emit('get_verification_code_ok', { code: p.code });
    }),

    change_verification_phone: handle((b, ctx) => {
      const p = clientState(ctx).pending;
      if (!p || !b.phone || b.phone === p.phone) return ctx.emit('change_verification_phone_fail', {});
      p.phone = b.phone;
      p.code += 1;
      return ctx.emit('change_verification_phone_ok', { code: p.code });
    }),

    password_forgot: handle((b, ctx) => {
      const user = byEmail(b.email);
      if (!user) return ctx.emit('password_forgot_fail', { errCode: 1521 });
      if (user.fail === 1029) return ctx.emit('password_forgot_fail', { errCode: 1520 });
      return ctx.emit('password_forgot_ok', {});
    }),

    game_list: handle((b, ctx) => ctx.emit('game_ok', { data: GAMES })),
    user_notif: handle((b, ctx) => ctx.emit('user_notif', { notification: [] })),
    check_daily_reward: handle((b, ctx) => ctx.emit('daily_reward_available', DAILY)),
    get_friend_request: handle((b, ctx) => {
      const user = clientState(ctx).user;
      return ctx.emit('get_friend_request', { users: (user && user.friendRequests) || [] });
    }),
    user_profile: handle((b, ctx) => {
      const user = clientState(ctx).user || users[0];
      return ctx.emit('profile_ok', profile(user));
    }),

    // The lobby's own sign-ins on a new socket: after a lost connection
    // ("user_reconnect", a new session) and after a game ("login_from_game").
    user_reconnect: handle((b, ctx) => {
      const user = users.find((u) => u.guid && u.guid === b.guid);
      if (!user || user.fail) return ctx.emit('auth_fail', {});
      const st = clientState(ctx);
      st.user = user;
      const onGame = user.onGame ? { id: user.onGame.id, gameCode: user.onGame.gameCode } : {};
      return ctx.emit('user_reconnect_ok', {
        chip: user.chip || '25000', gold: '15', point: '120', sessionId: 'sess-' + user.userId + '-' + nextSession++,
        userKey: 'key-' + user.userId, guid: user.guid, userOnGame: onGame,
      });
    }),
    login_from_game: handle((b, ctx) => {
      const user = users.find((u) => u.guid && u.guid === b.guid);
      if (!user) return ctx.emit('login_from_game_fail', { errCode: 1510 });
      if (user.fail) return ctx.emit('login_from_game_fail', { errCode: user.fail });
      clientState(ctx).user = user;
      return ctx.emit('login_from_game', {});
    }),
    // The settings' language change: the account speaks the new language
    // from now on, and the level's name comes back in it.
    change_language: handle((b, ctx) => {
      const user = clientState(ctx).user;
      const language = RANK_NAMES[b.language] ? b.language : 'id';
      if (user) user.lang = language;
      return ctx.emit('change_language', { level_name: RANK_NAMES[language] });
    }),
    update_user_profile: handle((b, ctx) => {
      const user = clientState(ctx).user;
      if (!user) return undefined;
      const p = profile(user);
      const refresh = {};
      for (const key of ['chip', 'point', 'gold', 'exp', 'tpk_round', 'min', 'max', 'rank_name', 'level']) refresh[key] = p[key];
      for (const [key, value] of Object.entries(p)) if (/^(tpk|bgt|dmq|dms|dmb)_/.test(key)) refresh[key] = value;
      return ctx.emit('update_user_profile', refresh);
    }),
  };
}

// Answered only when the lobby file has no rule of its own.
const FALLBACK_RULES = {
  get_list_avatar: {
    // Paths are file names in the cloud file store's "avatar/" folder.
    reply: { emit: 'get_list_avatar', body: [1, 2, 3, 4].map((id) => ({ id, path: id + '.jpg' })) },
  },
};

function asList(x) {
  return x === undefined ? [] : Array.isArray(x) ? x : [x];
}

function lobbyScenario() {
  const file = path.join(__dirname, 'lobby.json');
  if (!fs.existsSync(file)) return { sockets: { lobby: {} } };
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

function withSignin(scenario) {
  const out = JSON.parse(JSON.stringify(scenario));
  out.sockets = out.sockets || {};
  const lobby = (out.sockets.lobby = out.sockets.lobby || {});
  const on = (lobby.on = lobby.on || {});
  for (const [event, rules] of Object.entries(signinRules())) on[event] = asList(rules).concat(asList(on[event]));
  for (const [event, rules] of Object.entries(FALLBACK_RULES)) if (!on[event]) on[event] = rules;
  return out;
}

module.exports = withSignin(lobbyScenario());
Object.defineProperty(module.exports, 'signinRules', { value: signinRules, enumerable: false });
Object.defineProperty(module.exports, 'withSignin', { value: withSignin, enumerable: false });

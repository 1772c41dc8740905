#!/usr/bin/env node
// Scripted stand-in servers for the client's tests: one web file server and
// the Socket.IO (Engine.IO 3) servers a scenario names, all on 127.0.0.1 and
// free ports. See README.md for the scenario format and the control commands.
'use strict';

const fs = require('fs');
const http = require('http');
const https = require('https');
const net = require('net');
const path = require('path');
const readline = require('readline');
const socketio = require('socket.io');
const { MailServer } = require('./smtp.js');
const { avatarFor } = require('./avatars.js');

const HOST = '127.0.0.1';
const SERVER_DIR = __dirname;

// ---------------------------------------------------------------- arguments
function parseArgs(argv) {
  const args = { scenario: null, www: null, verbose: !!process.env.ZARN_SERVER_VERBOSE };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--scenario') args.scenario = argv[++i];
    else if (a === '--www') args.www = argv[++i];
    else if (a === '--verbose') args.verbose = true;
    else if (a === '--help') {
      process.stdout.write('usage: node server.js [--scenario FILE.json|FILE.js] [--www DIR] [--verbose]\n');
      process.exit(0);
    } else {
      process.stderr.write(`unknown argument ${a}\n`);
      process.exit(2);
    }
  }
  return args;
}

const args = parseArgs(process.argv.slice(2));
function log(...parts) {
  if (args.verbose) process.stderr.write(`[standin] ${parts.join(' ')}\n`);
}

function loadScenario(file) {
  if (!file) return { scenario: {}, dir: SERVER_DIR };
  let resolved = path.resolve(file);
  if (!fs.existsSync(resolved)) {
    const inScenarios = path.join(SERVER_DIR, 'scenarios', file);
    if (fs.existsSync(inScenarios)) resolved = inScenarios;
  }
  const dir = path.dirname(resolved);
  const scenario = resolved.endsWith('.js') ? require(resolved) : JSON.parse(fs.readFileSync(resolved, 'utf8'));
  return { scenario, dir };
}

const { scenario, dir: scenarioDir } = loadScenario(args.scenario);

function resolveFrom(base, p) {
  return path.isAbsolute(p) ? p : path.join(base, p);
}

// ---------------------------------------------------------------- templates
// "{{a.b}}" placeholders. A string that is exactly one placeholder takes the
// value's own type (a number stays a number); otherwise values are spliced in
// as text. Unknown paths give null / empty text.
function lookup(ctx, expr) {
  let v = ctx;
  for (const key of expr.trim().split('.')) {
    if (v === null || v === undefined) return undefined;
    v = v[key];
  }
  return v;
}

function template(value, ctx) {
  if (typeof value === 'string') {
    const whole = value.match(/^\{\{([^{}]+)\}\}$/);
    if (whole) {
      const v = lookup(ctx, whole[1]);
      return v === undefined ? null : v;
    }
    return value.replace(/\{\{([^{}]+)\}\}/g, (_, expr) => {
      const v = lookup(ctx, expr);
      if (v === undefined || v === null) return '';
      return typeof v === 'object' ? JSON.stringify(v) : String(v);
    });
  }
  if (Array.isArray(value)) return value.map((x) => template(x, ctx));
  if (value && typeof value === 'object') {
    const out = {};
    for (const [k, v] of Object.entries(value)) out[k] = template(v, ctx);
    return out;
  }
  return value;
}

// Subset match: every member of `pattern` must be present in `value` with an
// equal value (objects recursively; arrays and scalars by equality).
function matches(pattern, value) {
  if (pattern === undefined) return true;
  if (pattern === null || typeof pattern !== 'object') return pattern === value;
  if (Array.isArray(pattern)) return JSON.stringify(pattern) === JSON.stringify(value);
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return false;
  return Object.entries(pattern).every(([k, p]) => matches(p, value[k]));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const asList = (x) => (x === undefined || x === null ? [] : Array.isArray(x) ? x : [x]);

// ---------------------------------------------------------------- socket servers
const endpoints = { web: null, sockets: {} };
const socketServers = {};

class SocketServer {
  constructor(name, def) {
    this.name = name;
    this.def = def;
    this.state = Object.assign({}, def.state || {});
    this.frozen = !!def.frozen;
    this.received = [];
    this.stats = { connections: 0, pings: 0, upgrades: 0, events: 0 };
    this.clientCounter = 0;
    this.heldRequests = [];
    this.ruleHits = new Map();
  }

  async listen() {
    const def = this.def;
    if (def.silent) {
      // Accepts TCP and never says a word: the connect time-out case.
      this.raw = net.createServer((sock) => {
        this.heldRequests.push(sock);
        sock.on('error', () => {});
      });
      await new Promise((resolve) => this.raw.listen(0, HOST, resolve));
      this.port = this.raw.address().port;
      this.scheme = 'http';
      return;
    }
    if (def.tls) {
      this.http = https.createServer({
        cert: fs.readFileSync(resolveFrom(scenarioDir, def.tls.cert)),
        key: fs.readFileSync(resolveFrom(scenarioDir, def.tls.key)),
      });
      this.scheme = 'https';
    } else {
      this.http = http.createServer();
      this.scheme = 'http';
    }
    this.http.on('clientError', (err, sock) => sock.destroy());
    // Plain HTTP routes beside Socket.IO; engine.io hands them every request
    // outside its own path.
    if (def.http) this.http.on('request', (req, res) => this.onHttp(req, res));
    this.io = socketio(this.http, {
      pingInterval: def.pingInterval !== undefined ? def.pingInterval : 25000,
      pingTimeout: def.pingTimeout !== undefined ? def.pingTimeout : 5000,
      serveClient: false,
      cookie: false,
      maxHttpBufferSize: def.maxHttpBufferSize || 64 * 1024 * 1024,
    });
    this.wrapListeners('request', (req, res) => this.heldRequests.push(res));
    this.wrapListeners('upgrade', (req, sock) => this.heldRequests.push(sock));
    this.io.on('connection', (socket) => this.onConnection(socket));
    await new Promise((resolve) => this.http.listen(0, HOST, resolve));
    this.port = this.http.address().port;
  }

  // While frozen, new HTTP requests and WebSocket upgrades are held unanswered.
  wrapListeners(eventName, hold) {
    const listeners = this.http.listeners(eventName).slice();
    this.http.removeAllListeners(eventName);
    this.http.on(eventName, (...a) => {
      if (this.frozen) {
        hold(...a);
        return;
      }
      for (const l of listeners) l.apply(this.http, a);
    });
  }

  url() {
    return `${this.scheme}://${HOST}:${this.port}`;
  }

  // A request to one of the scenario's HTTP routes: recorded among the
  // received events as "METHOD /path" with its url-encoded fields as body.
  async onHttp(req, res) {
    try {
      const p = req.url.split('?')[0];
      const route = this.def.http[p];
      if (!route || (route.method && route.method !== req.method)) return send(res, 404, 'not found');
      const raw = await readBody(req);
      const fields = {};
      const type = req.headers['content-type'] || '';
      if (type.startsWith('application/x-www-form-urlencoded')) {
        for (const [name, value] of new URLSearchParams(raw.toString('utf8'))) fields[name] = value;
      }
      this.received.push({ event: `${req.method} ${p}`, body: fields, client: 0, args: 1, contentType: type });
      // A route with a check answers as the check decides from the fields
      // (in the order they came) and the server's state.
      if (typeof route.check === 'function') {
        const verdict = route.check(fields, this.state) || {};
        return send(res, verdict.status || 200, verdict.body !== undefined ? verdict.body : 'ok');
      }
      return send(res, route.status || 200, route.body !== undefined ? route.body : 'ok');
    } catch (e) {
      log(this.name, 'http error', e.stack);
      if (!res.headersSent) send(res, 500, 'error: ' + e.message);
    }
  }

  clients() {
    return this.io ? Object.values(this.io.of('/').connected) : [];
  }

  onConnection(socket) {
    this.stats.connections++;
    const client = { id: socket.id, n: ++this.clientCounter, socket };
    socket.zarnClient = client;
    log(this.name, 'connection', socket.id);
    const conn = socket.conn;
    conn.on('packet', (p) => {
      if (p.type === 'ping') this.stats.pings++;
    });
    conn.on('upgrade', () => this.stats.upgrades++);
    if (this.frozen) this.freezeConn(conn);

    socket.use((packet, next) => {
      const [event, ...rest] = packet;
      const body = rest.length ? rest[0] : null;
      this.stats.events++;
      // `keys`: an object body's member names in the order they arrived.
      const keys = body && typeof body === 'object' && !Array.isArray(body) ? Object.keys(body) : undefined;
      this.received.push({ event, body, client: client.n, args: rest.length, keys });
      this.onEvent(client, event, body, rest).catch((e) => log('handler failed', e.stack));
      next();
    });
    socket.on('disconnect', (reason) => log(this.name, 'disconnect', socket.id, reason));
    this.run(asList(this.def.onConnect), this.context(client, null, null)).catch((e) => log(e.stack));
  }

  context(client, event, body, extra) {
    const self = this;
    return Object.assign(
      {
        server: { name: this.name, port: this.port, url: this.url() },
        web: endpoints.web,
        sockets: endpoints.sockets,
        state: this.state,
        client,
        event,
        body,
        emit(ev, b) {
          self.emitTo(client, 'self', ev, b);
        },
        emitAll(ev, b) {
          self.emitTo(client, 'all', ev, b);
        },
        drop() {
          self.dropClient(client);
        },
        freeze() {
          self.freeze();
        },
        run(actions) {
          return self.run(asList(actions), this);
        },
      },
      extra || {},
    );
  }

  async onEvent(client, event, body, args) {
    const on = this.def.on || {};
    const rules = asList(on[event]).concat(asList(on['*']));
    const ctx = this.context(client, event, body, { args });
    for (const rule of rules) {
      if (rule.ifState && !matches(rule.ifState, this.state)) continue;
      if (typeof rule.match === 'function' ? !rule.match(body, ctx) : !matches(rule.match, body)) continue;
      const hits = this.ruleHits.get(rule) || 0;
      const limit = rule.once ? 1 : rule.times;
      if (limit !== undefined && hits >= limit) continue;
      this.ruleHits.set(rule, hits + 1);
      ctx.count = hits + 1;
      if (typeof rule.handler === 'function') {
        const result = await rule.handler(body, ctx);
        if (result) await this.run(asList(result), ctx);
      }
      await this.run(asList(rule.reply), ctx);
      return;
    }
    if (this.def.echo) this.emitTo(client, 'self', event, args.length ? body : undefined);
  }

  async run(actions, ctx) {
    for (const action of actions) {
      if (action.delay) await sleep(template(action.delay, ctx));
      const repeat = action.repeat !== undefined ? Number(template(action.repeat, ctx)) : 1;
      for (let i = 0; i < repeat; i++) {
        this.perform(action, Object.assign(ctx, { i }));
      }
    }
  }

  perform(a, ctx) {
    const client = ctx.client;
    if (a.emit !== undefined) {
      const hasBody = Object.prototype.hasOwnProperty.call(a, 'body');
      this.emitTo(client, a.to || 'self', template(a.emit, ctx), hasBody ? template(a.body, ctx) : undefined);
    } else if (a.echo !== undefined) {
      const ev = a.echo === true ? ctx.event : template(a.echo, ctx);
      this.emitTo(client, a.to || 'self', ev, ctx.args && ctx.args.length === 0 ? undefined : ctx.body);
    } else if (a.set !== undefined) {
      Object.assign(this.state, template(a.set, ctx));
    } else if (a.drop) {
      if (a.to === 'all') this.clients().forEach((s) => s.disconnect(true));
      else this.dropClient(client);
    } else if (a.freeze) {
      this.freeze();
    } else if (a.thaw) {
      this.thaw();
    } else if (a.raw !== undefined) {
      // An Engine.IO message packet with this exact text ("4" + raw on the wire).
      for (const c of this.targets(client, a.to)) c.socket.conn.write(template(a.raw, ctx));
    } else if (a.rawBinary !== undefined) {
      for (const c of this.targets(client, a.to)) c.socket.conn.write(Buffer.from(a.rawBinary));
    } else if (a.rawFrame !== undefined) {
      // A WebSocket text frame outside Engine.IO's framing.
      for (const c of this.targets(client, a.to)) {
        const t = c.socket.conn.transport;
        if (t && t.name === 'websocket') t.socket.send(template(a.rawFrame, ctx));
      }
    } else if (a.kill) {
      process.exit(0);
    } else {
      log('unknown action', JSON.stringify(a));
    }
  }

  targets(client, to) {
    const all = this.clients().map((s) => s.zarnClient);
    if (to === 'all' || !client) return all;
    if (to === 'others') return all.filter((c) => c !== client);
    return [client];
  }

  emitTo(client, to, event, body) {
    if (this.frozen) return;
    for (const c of this.targets(client, to)) {
      if (body === undefined) c.socket.emit(event);
      else c.socket.emit(event, body);
    }
  }

  dropClient(client) {
    if (client && client.socket.connected) client.socket.disconnect(true);
  }

  // Stops answering anything: reads paused, no pings answered, the server's
  // own ping time-out suspended so that only the client can notice.
  freezeConn(conn) {
    clearTimeout(conn.pingTimeoutTimer);
    conn.setPingTimeout = () => {};
    const t = conn.transport;
    if (t && t.name === 'websocket' && t.socket && t.socket._socket) t.socket._socket.pause();
  }

  freeze() {
    this.frozen = true;
    if (this.io) for (const s of this.clients()) this.freezeConn(s.conn);
  }

  thaw() {
    this.frozen = false;
    for (const s of this.clients()) {
      const conn = s.conn;
      delete conn.setPingTimeout;
      conn.setPingTimeout();
      const t = conn.transport;
      if (t && t.name === 'websocket' && t.socket && t.socket._socket) t.socket._socket.resume();
    }
    for (const h of this.heldRequests.splice(0)) {
      if (h.destroy) h.destroy();
    }
  }

  info() {
    return Object.assign({ clients: this.clients().length, frozen: this.frozen }, this.stats);
  }
}

// ---------------------------------------------------------------- web file server
const webDef = scenario.web || {};
const wwwRoot = path.resolve(args.www || (webDef.root ? resolveFrom(scenarioDir, webDef.root) : path.join(SERVER_DIR, 'www')));

const contentTypes = {
  '.xml': 'application/xml; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.html': 'text/html; charset=utf-8',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.gif': 'image/gif',
  '.bin': 'application/octet-stream',
};
const templated = new Set(['.xml', '.json', '.txt', '.html']);

// Scripted failures: the first `times` requests of a path (all of them
// without `times`) answer with `status` (default 500) instead of the file.
const webFailures = new Map(
  Object.entries(webDef.fail || {}).map(([p, f]) => [
    p.startsWith('/') ? p : '/' + p,
    { times: f.times !== undefined ? Number(f.times) : Infinity, status: Number(f.status) || 500, hits: 0 },
  ]),
);

function send(res, status, body, type) {
  const buf = Buffer.isBuffer(body) ? body : Buffer.from(String(body));
  res.writeHead(status, { 'Content-Type': type || 'text/plain; charset=utf-8', 'Content-Length': buf.length });
  res.end(buf);
}

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => resolve(Buffer.concat(chunks)));
    req.on('error', reject);
  });
}

// Text files may name the live addresses: {{web.url}}, {{web.port}},
// {{sockets.NAME.url}}, .port, .host, .scheme.
function fillAddresses(text) {
  return text.replace(/\{\{((?:web|sockets)\.[\w.]+)\}\}/g, (whole, expr) => {
    const v = lookup(endpoints, expr);
    return v === undefined || v === null ? whole : String(v);
  });
}

// multipart/form-data parts: [{name, fileName (files only), contentType, data}].
function parseMultipart(raw, type) {
  const m = type.match(/boundary=(?:"([^"]+)"|([^;]+))/i);
  if (!m) throw new Error('multipart body without boundary');
  const delimiter = Buffer.from('--' + (m[1] || m[2]).trim());
  const parts = [];
  let pos = raw.indexOf(delimiter);
  while (pos !== -1) {
    let start = pos + delimiter.length;
    if (raw.slice(start, start + 2).toString() === '--') break;  // closing delimiter
    if (raw.slice(start, start + 2).toString() === '\r\n') start += 2;
    const next = raw.indexOf(delimiter, start);
    if (next === -1) break;
    const part = raw.slice(start, next - 2);  // minus the CRLF before the delimiter
    const headerEnd = part.indexOf('\r\n\r\n');
    if (headerEnd !== -1) {
      const headers = part.slice(0, headerEnd).toString('utf8');
      const disposition = (headers.match(/content-disposition:([^\r\n]*)/i) || [])[1] || '';
      const name = (disposition.match(/\bname="([^"]*)"/i) || [])[1];
      const fileName = (disposition.match(/\bfilename="([^"]*)"/i) || [])[1];
      const contentType = ((headers.match(/content-type:([^\r\n]*)/i) || [])[1] || '').trim();
      if (name !== undefined) parts.push({ name, fileName, contentType, data: part.slice(headerEnd + 4) });
    }
    pos = next;
  }
  return parts;
}

async function handleEcho(req, res, query) {
  const raw = await readBody(req);
  const type = req.headers['content-type'] || '';
  const out = {
    method: req.method,
    path: req.url.split('?')[0],
    query,
    contentType: type,
    headers: { 'user-agent': req.headers['user-agent'] || '' },
    fields: {},
    files: {},
  };
  if (type.startsWith('application/x-www-form-urlencoded')) {
    for (const [name, value] of new URLSearchParams(raw.toString('utf8'))) out.fields[name] = value;
  } else if (type.startsWith('multipart/form-data')) {
    for (const part of parseMultipart(raw, type)) {
      if (part.fileName === undefined) {
        out.fields[part.name] = part.data.toString('utf8');
      } else {
        out.files[part.name] = {
          fileName: part.fileName,
          contentType: part.contentType,
          size: part.data.length,
          text: part.data.toString('utf8'),
          base64: part.data.toString('base64'),
        };
      }
    }
  } else if (raw.length) {
    out.body = raw.toString('utf8');
  }
  send(res, 200, JSON.stringify(out), 'application/json; charset=utf-8');
}

async function handleWeb(req, res) {
  const u = new URL(req.url, `http://${HOST}`);
  const query = Object.fromEntries(u.searchParams.entries());
  try {
    if (u.pathname === '/echo') return await handleEcho(req, res, query);
    if (u.pathname === '/slow') {
      const ms = Math.min(Number(query.ms) || 1000, 600000);
      const timer = setTimeout(() => send(res, 200, query.body !== undefined ? query.body : 'slow'), ms);
      res.on('close', () => clearTimeout(timer));
      return;
    }
    if (u.pathname === '/status') {
      const code = Number(query.code) || 500;
      return send(res, code, query.body !== undefined ? query.body : `status ${code}`);
    }
    if (u.pathname === '/_control') {
      const raw = await readBody(req);
      const reply = await control(JSON.parse(raw.toString('utf8') || '{}'));
      return send(res, 200, JSON.stringify(reply), 'application/json');
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') return send(res, 405, 'method not allowed');
    const failure = webFailures.get(u.pathname);
    if (failure && failure.hits < failure.times) {
      failure.hits++;
      return send(res, failure.status, `status ${failure.status}`);
    }
    const rel = decodeURIComponent(u.pathname);
    const file = path.resolve(wwwRoot, '.' + rel);
    if (file !== wwwRoot && !file.startsWith(wwwRoot + path.sep)) return send(res, 403, 'forbidden');
    let stat;
    let served = file;
    try {
      stat = fs.statSync(file);
      // A folder answers with its index.html (the help centre's "help-center/").
      if (stat.isDirectory()) {
        served = path.join(file, 'index.html');
        stat = fs.statSync(served);
      }
    } catch (e) {
      // The cloud file store's avatars: generated where no file stands.
      const avatar = avatarFor(rel);
      if (avatar) return send(res, 200, req.method === 'HEAD' ? '' : avatar, 'image/png');
      return send(res, 404, 'not found');
    }
    if (!stat.isFile()) return send(res, 404, 'not found');
    const ext = path.extname(served).toLowerCase();
    let data = fs.readFileSync(served);
    if (templated.has(ext)) data = Buffer.from(fillAddresses(data.toString('utf8')));
    if (req.method === 'HEAD') {
      res.writeHead(200, { 'Content-Type': contentTypes[ext] || 'application/octet-stream', 'Content-Length': data.length });
      return res.end();
    }
    return send(res, 200, data, contentTypes[ext] || 'application/octet-stream');
  } catch (e) {
    log('web error', e.stack);
    if (!res.headersSent) send(res, 500, 'error: ' + e.message);
  }
}

// ---------------------------------------------------------------- control
let mailServer = null;

function serversFor(cmd) {
  if (cmd.server === 'mail' && mailServer) return [mailServer];
  if (cmd.server) {
    const s = socketServers[cmd.server];
    if (!s) throw new Error(`no socket server "${cmd.server}"`);
    return [s];
  }
  return Object.values(socketServers);
}

async function control(cmd) {
  const servers = serversFor(cmd);
  switch (cmd.cmd) {
    case 'emit':
      for (const s of servers) {
        if (s.frozen || !s.io) continue;
        if (cmd.body === undefined) s.io.emit(cmd.event);
        else s.io.emit(cmd.event, cmd.body);
      }
      return {};
    case 'run':
      for (const s of servers) {
        for (const c of s.clients().map((x) => x.zarnClient)) {
          await s.run(asList(cmd.actions), s.context(c, cmd.event || null, cmd.body === undefined ? null : cmd.body));
        }
      }
      return {};
    case 'drop':
      for (const s of servers) s.clients().forEach((c) => c.disconnect(true));
      return {};
    case 'freeze':
      servers.forEach((s) => s.freeze());
      return {};
    case 'thaw':
      servers.forEach((s) => s.thaw());
      return {};
    case 'set':
      servers.forEach((s) => Object.assign(s.state, cmd.state || {}));
      return {};
    case 'stats': {
      const out = {};
      for (const s of servers) out[s.name] = s.info();
      return out;
    }
    case 'received': {
      const out = {};
      for (const s of servers) out[s.name] = s.received;
      return out;
    }
    case 'clear':
      servers.forEach((s) => (s.received = []));
      return {};
    case 'kill':
      setImmediate(() => process.exit(0));
      return {};
    default:
      throw new Error(`unknown command "${cmd.cmd}"`);
  }
}

// Commands on standard input, one JSON object a line; each gets one line back:
// "ack ID JSON" or "nack ID MESSAGE".
function startStdinControl() {
  const rl = readline.createInterface({ input: process.stdin });
  rl.on('line', async (line) => {
    if (!line.trim()) return;
    let id = 0;
    try {
      const cmd = JSON.parse(line);
      id = cmd.id || 0;
      const reply = await control(cmd);
      process.stdout.write(`ack ${id} ${JSON.stringify(reply)}\n`);
    } catch (e) {
      process.stdout.write(`nack ${id} ${String(e.message).replace(/\n/g, ' ')}\n`);
    }
  });
  // The launcher closing our stdin means it is gone: do not outlive it.
  rl.on('close', () => {
    if (!process.env.ZARN_SERVER_KEEP) process.exit(0);
  });
}

// ---------------------------------------------------------------- start
async function main() {
  let web;
  if (webDef.tls) {
    web = https.createServer(
      { cert: fs.readFileSync(resolveFrom(scenarioDir, webDef.tls.cert)), key: fs.readFileSync(resolveFrom(scenarioDir, webDef.tls.key)) },
      handleWeb,
    );
  } else {
    web = http.createServer(handleWeb);
  }
  await new Promise((resolve) => web.listen(0, HOST, resolve));
  const webScheme = webDef.tls ? 'https' : 'http';
  const webPort = web.address().port;
  endpoints.web = { url: `${webScheme}://${HOST}:${webPort}/`, port: webPort, host: HOST, scheme: webScheme };

  for (const [name, def] of Object.entries(scenario.sockets || {})) {
    const s = new SocketServer(name, def);
    await s.listen();
    socketServers[name] = s;
    endpoints.sockets[name] = { url: s.url(), port: s.port, host: `${s.scheme}://${HOST}`, scheme: s.scheme };
  }

  if (scenario.mail) {
    mailServer = new MailServer('mail', scenario.mail, (p) => resolveFrom(scenarioDir, p));
    await mailServer.listen(HOST);
  }

  process.stdout.write(`web ${endpoints.web.url}\n`);
  for (const [name, e] of Object.entries(endpoints.sockets)) process.stdout.write(`socket ${name} ${e.url}\n`);
  if (mailServer) process.stdout.write(`mail ${mailServer.url()}\n`);
  process.stdout.write('ready\n');
  startStdinControl();
}

process.on('uncaughtException', (e) => {
  process.stderr.write(`[standin] uncaught: ${e.stack}\n`);
});

main().catch((e) => {
  process.stderr.write(`[standin] failed to start: ${e.stack}\n`);
  process.exit(1);
});

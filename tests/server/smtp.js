// A scripted SMTP server for the mail client's tests: it offers STARTTLS,
// refuses a login before the connection is encrypted, takes AUTH PLAIN (with
// or without an initial response) against its users, and records each
// message it accepts as {event: "mail", body: {from, to, user, secure, data}}.
'use strict';

const fs = require('fs');
const net = require('net');
const tls = require('tls');

class MailServer {
  constructor(name, def, resolvePath) {
    this.name = name;
    this.def = def;
    this.users = def.users || {};
    this.received = [];
    this.secureContext = def.tls
      ? tls.createSecureContext({ cert: fs.readFileSync(resolvePath(def.tls.cert)), key: fs.readFileSync(resolvePath(def.tls.key)) })
      : null;
  }

  async listen(host) {
    this.host = host;
    this.server = net.createServer((sock) => this.session(sock));
    await new Promise((resolve) => this.server.listen(0, host, resolve));
    this.port = this.server.address().port;
  }

  url() { return `smtp://${this.host}:${this.port}`; }
  clients() { return []; }
  freeze() {}
  thaw() {}
  info() { return { clients: 0, connections: 0, pings: 0, upgrades: 0, events: this.received.length, frozen: false }; }

  session(raw) {
    let sock = raw;
    let secure = false;
    let user = null;
    let from = null;
    let to = [];
    let data = null;     // the message while DATA runs
    let authWait = false; // AUTH PLAIN without an initial response
    let buf = '';
    const say = (line) => sock.write(line + '\r\n');

    const login = (b64) => {
      const parts = Buffer.from(b64, 'base64').toString('utf8').split('\u0000');
      const name = parts[1];
      const pass = parts[2];
      if (name !== undefined && this.users[name] === pass) {
        user = name;
        say('235 2.7.0 Authentication successful');
      } else {
        say('535 5.7.8 Authentication credentials invalid');
      }
    };

    const handle = (line) => {
      if (data !== null) {
        if (line === '.') {
          this.received.push({ event: 'mail', body: { from, to, user, secure, data }, client: 0, args: 1 });
          data = null;
          say('250 2.0.0 OK queued');
        } else {
          data += (line.startsWith('..') ? line.slice(1) : line) + '\r\n';
        }
        return;
      }
      if (authWait) {
        authWait = false;
        login(line);
        return;
      }
      const verb = line.split(' ')[0].toUpperCase();
      const arg = line.slice(verb.length).trim();
      if (verb === 'EHLO' || verb === 'HELO') {
        const offers = [];
        if (!secure && this.secureContext) offers.push('STARTTLS');
        if (secure) offers.push('AUTH PLAIN');
        const lines = ['stand-in', ...offers];
        lines.forEach((l, n) => say((n === lines.length - 1 ? '250 ' : '250-') + l));
      } else if (verb === 'STARTTLS' && this.secureContext && !secure) {
        say('220 2.0.0 Ready to start TLS');
        raw.removeListener('data', onData);
        sock = new tls.TLSSocket(raw, { isServer: true, secureContext: this.secureContext });
        sock.on('data', onData);
        sock.on('error', () => {});
        secure = true;
        buf = '';
      } else if (verb === 'AUTH') {
        if (!secure) return say('530 5.7.0 Must issue a STARTTLS command first');
        const [mech, initial] = arg.split(' ');
        if ((mech || '').toUpperCase() !== 'PLAIN') return say('504 5.5.4 Unrecognized authentication type');
        if (initial) return login(initial);
        authWait = true;
        say('334 ');
      } else if (verb === 'MAIL') {
        if (!user) return say('530 5.7.0 Authentication required');
        from = (arg.match(/<([^>]*)>/) || [])[1] || '';
        to = [];
        say('250 2.1.0 OK');
      } else if (verb === 'RCPT') {
        to.push((arg.match(/<([^>]*)>/) || [])[1] || '');
        say('250 2.1.5 OK');
      } else if (verb === 'DATA') {
        data = '';
        say('354 End data with <CR><LF>.<CR><LF>');
      } else if (verb === 'RSET' || verb === 'NOOP') {
        say('250 OK');
      } else if (verb === 'QUIT') {
        say('221 2.0.0 Bye');
        sock.end();
      } else {
        say('502 5.5.2 Command not recognized');
      }
    };

    const onData = (chunk) => {
      buf += chunk.toString('utf8');
      let i;
      while ((i = buf.indexOf('\r\n')) >= 0) {
        const line = buf.slice(0, i);
        buf = buf.slice(i + 2);
        handle(line);
      }
    };
    raw.on('data', onData);
    raw.on('error', () => {});
    say('220 stand-in ESMTP');
  }
}

module.exports = { MailServer };

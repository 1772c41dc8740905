/*
 * Runs one Socket.IO connection as coroutines on a single Asio loop: RunImpl handshakes over
 * polling, proves a WebSocket with a probe, switches to it and reads until the end. Packets from
 * either transport pass through OnPacket to the inbox, while outgoing ones wait in outbox_ until
 * Flush starts a Writer. The coroutines share plain flags without locks because one thread runs
 * the loop, so the state may have changed after each co_await and done_ has to be looked at again.
 * Ending a session means setting done_ first and then calling Abort, which wakes whatever still
 * waits.
 */
#include "platform/net/SocketIOSession.h"

#include <openssl/ssl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "platform/Log.h"
#include "platform/net/EngineIOHandshake.h"
#include "platform/net/EngineIOPayload.h"
#include "platform/net/SocketIONetwork.h"
#include "platform/net/SocketIOPacket.h"

namespace platform {
namespace {

namespace asio = boost::asio;
using asio::awaitable;
using asio::use_awaitable;
using error_code = SocketIOError;

// %g drops trailing zeros: 20.0 becomes "20 s" and 2.5 becomes "2.5 s".
std::string FormatSeconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g s", s);
  return buf;
}

}  // namespace

// Builds the context once per loop and hands out the same one afterwards. A certificate file that
// does not load is not thrown but kept in tlsError, so later sessions of this loop meet the same
// error.
asio::ssl::context* SocketIOLoop::Tls() {
  if (!tls) {
    tls.emplace(asio::ssl::context::tls_client);
    // Registered after OpenSSL's own exit handler, so it runs before it:
    // no network thread is left inside OpenSSL while it is torn down.
    static std::once_flag once;
    std::call_once(once, [] { std::atexit(WaitForSocketIOThreadsAtExit); });
    error_code ec;
    tls->set_default_verify_paths(ec);
    SSL_CTX_set_min_proto_version(tls->native_handle(), TLS1_2_VERSION);
    if (!options.caFile.empty()) {
      tls->load_verify_file(options.caFile, ec);
      if (ec) tlsError = "cannot load certificate authority " + options.caFile + ": " + ec.message();
    }
  }
  return &*tls;
}

SocketIOSession::SocketIOSession(SocketIOLoop& loop, uint64_t generation, SocketIOAddress url, double timeoutSeconds)
    : loop_(loop),
      generation_(generation),
      url_(std::move(url)),
      timeout_(timeoutSeconds),
      resolver_(loop.ioc),
      connectTimer_(loop.ioc),
      pingTimer_(loop.ioc),
      pongTimer_(loop.ioc),
      pollDone_(loop.ioc),
      closeTimer_(loop.ioc) {}

void SocketIOSession::Start() {
  auto self = shared_from_this();
  // One deadline covers resolving, handshake, upgrade and the namespace's connect packet;
  // MaybeConnected cancels it.
  connectTimer_.expires_after(
      std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(timeout_)));
  // The handler holds self, so the session lives at least until the wait ends. The flags are
  // tested besides ec because a handler already queued when the timer is cancelled still arrives
  // without an error.
  connectTimer_.async_wait([self](error_code ec) {
    if (!ec && !self->connected_ && !self->done_) {
      // Set before Fail, which reads it to choose ConnectTimeout over ConnectError.
      self->timedOut_ = true;
      self->Fail("no connection within " + FormatSeconds(self->timeout_));
    }
  });
  asio::co_spawn(loop_.ioc, Run(self), asio::detached);
}

void SocketIOSession::Send(std::string packet, const std::string& event) {
  if (done_ || closing_) {
    Error("emit \"" + event + "\" dropped: the connection has ended");
    return;
  }
  // Before the upgrade Flush does nothing and the packet just waits; RunImpl flushes the queue
  // once the WebSocket has taken over.
  outbox_.push_back(std::move(packet));
  Flush();
}

void SocketIOSession::Close() {
  if (done_ || closing_) return;
  closing_ = true;
  // Before the upgrade there is no channel for a goodbye, so queued packets are given up. With
  // done_ set ahead of Abort, the coroutines it wakes leave without reporting.
  if (!upgraded_) {
    done_ = true;
    Abort();
    return;
  }
  // Message type 4 around Socket.IO type 1, disconnect. It goes behind everything queued, and the
  // Writer closes the WebSocket when the queue is empty; a Writer already running picks it up as
  // well.
  outbox_.push_back("41");
  Flush();
}

void SocketIOSession::Error(std::string text) { LogLine(SocketIOInbound::Kind::Error, std::move(text)); }

void SocketIOSession::Notice(std::string text) { LogLine(SocketIOInbound::Kind::Notice, std::move(text)); }

// The generation stamped on each entry tells the inbox's reader which session it came from.
void SocketIOSession::LogLine(SocketIOInbound::Kind kind, std::string text) {
  SocketIOInbound in;
  in.kind = kind;
  in.generation = generation_;
  in.text = std::move(text);
  loop_.inbox.Push(std::move(in));
}

void SocketIOSession::PushConnection(ConnectionEvent e, std::string reason) {
  SocketIOInbound in;
  in.kind = SocketIOInbound::Kind::Connection;
  in.generation = generation_;
  in.connection = e;
  in.text = std::move(reason);
  loop_.inbox.Push(std::move(in));
}

// Ends the attempt or the connection, reporting it once (not after Close).
void SocketIOSession::Fail(const std::string& reason) {
  if (done_) return;
  // Set before Abort, so that the errors its cancellations cause in other coroutines are not taken
  // for a second failure.
  done_ = true;
  if (!closing_) {
    if (connected_) PushConnection(ConnectionEvent::Disconnect, reason);
    else PushConnection(timedOut_ ? ConnectionEvent::ConnectTimeout : ConnectionEvent::ConnectError, reason);
  }
  Abort();
}

// Does not set done_ itself; callers do that first. It can run twice in one session, from
// closeTimer_ and again at the end of Writer.
void SocketIOSession::Abort() {
  resolver_.cancel();
  connectTimer_.cancel();
  pingTimer_.cancel();
  pongTimer_.cancel();
  pollDone_.cancel();
  closeTimer_.cancel();
  if (http_) http_->Abort();
  if (ws_) ws_->Abort();
}

std::string SocketIOSession::Target(const char* transport) const {
  std::string t = url_.path + "?EIO=3&transport=" + transport;
  if (std::string_view(transport) == "polling") t += "&b64=1";
  // The handshake request has no sid, which asks the server for a new session; later requests
  // carry it and so join that session.
  if (!sid_.empty()) t += "&sid=" + SocketIOAddress::QueryEscape(sid_);
  if (std::string_view(transport) == "polling") {
    // Keeps two requests within the same millisecond distinct, so no cache answers a poll. It is
    // atomic because all sessions in the process share it.
    static std::atomic<uint64_t> counter{0};
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    t += "&t=" + std::to_string(ms) + "-" + std::to_string(counter++);
  }
  return t;
}

awaitable<bool> SocketIOSession::OpenHttp(const SocketIOEndpoints& endpoints) {
  // Assigning drops the previous link, so this also serves to reconnect when the server does not
  // keep the connection.
  http_ = url_.tls ? MakeTlsHttpLink(loop_.ioc, *loop_.Tls()) : MakePlainHttpLink(loop_.ioc);
  const error_code ec = co_await http_->Open(endpoints, url_);
  if (done_) co_return false;
  if (ec) {
    Fail("cannot connect to " + url_.hostHeader + ": " + ec.message());
    co_return false;
  }
  co_return true;
}

awaitable<void> SocketIOSession::Run(Self self) { co_await self->RunImpl(); }

awaitable<void> SocketIOSession::RunImpl() {
  error_code ec;
  // Called for its side effect: a certificate problem then shows in tlsError before any network
  // work starts.
  if (url_.tls) loop_.Tls();
  if (url_.tls && !loop_.tlsError.empty()) {
    Fail(loop_.tlsError);
    co_return;
  }
  const auto endpoints =
      co_await resolver_.async_resolve(url_.host, url_.port, asio::redirect_error(use_awaitable, ec));
  if (done_) co_return;
  if (ec) {
    Fail("cannot resolve " + url_.host + ": " + ec.message());
    co_return;
  }

  // Handshake over long-polling.
  if (!co_await OpenHttp(endpoints)) co_return;
  unsigned status = 0;
  std::string malformed;
  bool opened = false;
  // The first packet must be the open packet; others in the same payload are handled as usual. A
  // connect packet "40" behind it thus sets namespaceOpen_ long before the upgrade. The lambda may
  // capture locals by reference because this frame stays suspended until PollRequest is finished.
  ec = co_await PollRequest(status, malformed, [&](std::string&& packet) {
    if (done_) return;
    if (opened) return OnPacket(packet);
    opened = true;
    ReadOpenPacket(packet);  // a bad one fails the attempt
  });
  if (done_) co_return;
  if (ec || status != 200) {
    Fail(ec ? "handshake failed: " + ec.message() : "handshake answered HTTP " + std::to_string(status));
    co_return;
  }
  // Stricter than PollOnce, which only logs a malformed payload: here the attempt ends even if an
  // open packet was read.
  if (!malformed.empty() || !opened) {
    Fail("bad handshake payload" + (malformed.empty() ? std::string() : ": " + malformed));
    co_return;
  }

  // One poll stays in flight during the probe: the server may answer it
  // with data it wrote after the handshake (or a noop once the probe runs).
  if (!http_->KeepAlive() && !co_await OpenHttp(endpoints)) co_return;
  polling_ = true;
  // The timer serves as a signal, not a clock: it never expires by itself, and PollOnce cancels it
  // to wake the wait below.
  pollDone_.expires_at(SteadyClock::time_point::max());
  asio::co_spawn(loop_.ioc, PollOnce(shared_from_this()), asio::detached);

  ws_ = url_.tls ? MakeTlsWsLink(loop_.ioc, *loop_.Tls()) : MakePlainWsLink(loop_.ioc);
  ec = co_await ws_->Open(endpoints, url_, Target("websocket"));
  if (done_) co_return;
  if (ec) {
    Fail("WebSocket upgrade failed: " + ec.message());
    co_return;
  }
  ec = co_await ws_->Write("2probe");
  if (done_) co_return;
  std::string message;
  bool binary = false, oversized = false;
  // A failed write skips the read and keeps its error for the check below. The expected answer has
  // six bytes, so a small limit is enough.
  if (!ec) ec = co_await ws_->Read(message, binary, oversized, 64);
  if (done_) co_return;
  if (ec || binary || message != "3probe") {
    Fail(ec ? "WebSocket probe failed: " + ec.message() : "WebSocket probe not answered");
    co_return;
  }
  // The poll has to end before the upgrade packet goes out, so its packets are handled ahead of
  // those read from the WebSocket. polling_ is tested first because a cancel that came before the
  // wait would wake nobody.
  if (polling_) {
    co_await pollDone_.async_wait(asio::redirect_error(use_awaitable, ec));
    if (done_) co_return;
  }
  // PollOnce only stores its error; a probe that failed earlier has already been reported with its
  // own reason.
  if (!pollError_.empty()) {
    Fail(pollError_);
    co_return;
  }
  ec = co_await ws_->Write("5");
  if (done_) co_return;
  if (ec) {
    Fail("upgrade failed: " + ec.message());
    co_return;
  }
  // The order matters here: Flush and MaybeConnected do nothing until upgraded_ is set, and
  // Watchdog takes its first deadline from lastReceived_, which would otherwise lie far in the
  // past. MaybeConnected is called because the namespace may have opened during polling.
  upgraded_ = true;
  http_->Abort();
  lastReceived_ = SteadyClock::now();
  asio::co_spawn(loop_.ioc, Pinger(shared_from_this()), asio::detached);
  asio::co_spawn(loop_.ioc, Watchdog(shared_from_this()), asio::detached);
  Flush();
  MaybeConnected();

  // Reading until the end.
  for (;;) {
    ec = co_await ws_->Read(message, binary, oversized, loop_.options.maxMessageBytes);
    if (done_) co_return;
    if (ec) {
      Fail(ws_->IsClosedError(ec) ? "the server closed the connection" : "connection lost: " + ec.message());
      co_return;
    }
    // Set before the message is judged, so one that gets dropped still counts as a sign of life.
    lastReceived_ = SteadyClock::now();
    if (oversized) {
      Error("message above " + std::to_string(loop_.options.maxMessageBytes) + " bytes dropped");
    } else if (binary) {
      Error("binary message of " + std::to_string(message.size()) + " bytes dropped (binary data is not supported)");
    } else {
      OnPacket(message);
    }
  }
}

// On failure Fail has already set done_, which is how RunImpl notices; it ignores the returned
// value. The values read here feed Target, Pinger and Watchdog, which come later.
bool SocketIOSession::ReadOpenPacket(const std::string& packet) {
  std::string why;
  const auto handshake = EngineIOHandshake::Read(packet, &why);
  if (!handshake) {
    Fail(why);
    return false;
  }
  sid_ = handshake->sid;
  pingInterval_ = handshake->pingInterval;
  pingTimeout_ = handshake->pingTimeout;
  return true;
}

awaitable<error_code> SocketIOSession::PollRequest(unsigned& status, std::string& malformed,
                                                   const EngineIOPayloadReader::PacketHandler& onPacket) {
  const size_t max = loop_.options.maxMessageBytes;
  EngineIOPayloadReader reader(max, onPacket, [this, max](size_t) {
    Error("message above " + std::to_string(max) + " bytes dropped");
  });
  bool readable = true;
  const error_code ec = co_await http_->Get(url_, Target("polling"), status, [&](std::string_view piece) {
    // Relies on status being filled in before the first piece arrives. The body of an HTTP error
    // is never parsed, and after a failed Feed the remaining pieces are skipped, which keeps the
    // reason in malformed.
    if (status == 200 && readable && !done_) readable = reader.Feed(piece, &malformed);
  });
  if (!ec && status == 200 && readable && !done_) reader.Finish(&malformed);
  co_return ec;
}

awaitable<void> SocketIOSession::PollOnce(Self self) {
  unsigned status = 0;
  std::string malformed;
  const error_code ec = co_await self->PollRequest(status, malformed, [&](std::string&& packet) {
    if (!self->done_) self->OnPacket(packet);
  });
  if (!self->done_) {
    if (ec || status != 200) {
      // Stored instead of calling Fail, since RunImpl is still busy with the probe and reads it
      // afterwards.
      self->pollError_ = ec ? "poll failed: " + ec.message() : "poll answered HTTP " + std::to_string(status);
    } else if (!malformed.empty()) {
      self->Error("malformed polling payload: " + malformed);
    }
  }
  // Has to happen on failure too, or RunImpl would wait on pollDone_ until the connect time-out.
  self->polling_ = false;
  self->pollDone_.cancel();
}

void SocketIOSession::Flush() {
  if (!upgraded_ || writing_ || done_) return;
  // A WebSocket stream takes one write at a time, so writing_ admits a single Writer. It is set
  // before the spawn because the coroutine starts running only later.
  writing_ = true;
  asio::co_spawn(loop_.ioc, Writer(shared_from_this()), asio::detached);
}

awaitable<void> SocketIOSession::Writer(Self self) {
  while (!self->outbox_.empty() && !self->done_) {
    // Moved into the coroutine's frame, because Write takes a reference that must stay valid while
    // it is suspended and the queue changes.
    const std::string message = std::move(self->outbox_.front());
    self->outbox_.pop_front();
    const error_code ec = co_await self->ws_->Write(message);
    if (ec) {
      self->writing_ = false;
      self->Fail("send failed: " + ec.message());
      co_return;
    }
  }
  // No co_await lies between finding the queue empty and this line, so a packet cannot be queued
  // in between and left without a Writer.
  self->writing_ = false;
  if (self->closing_ && !self->done_) {
    // Goodbye said: close the WebSocket, but never wait long for it.
    self->done_ = true;
    self->pingTimer_.cancel();
    self->pongTimer_.cancel();
    self->closeTimer_.expires_after(std::chrono::seconds(1));
    self->closeTimer_.async_wait([self](error_code e) {
      if (!e) self->Abort();
    });
    // If the server does not answer within the second, the timer's Abort breaks off this wait.
    // Otherwise the Abort below cancels the timer and so releases the self its handler holds.
    co_await self->ws_->Close();
    self->Abort();
  }
}

awaitable<void> SocketIOSession::Pinger(Self self) {
  while (!self->done_) {
    error_code ec;
    self->pingTimer_.expires_after(self->pingInterval_);
    co_await self->pingTimer_.async_wait(asio::redirect_error(use_awaitable, ec));
    if (ec || self->done_ || self->closing_) co_return;
    // Pings go through the queue like other packets, so they never overlap a write in progress.
    self->outbox_.push_back("2");
    self->Flush();
  }
}

// Whatever the server sends (its pongs included) proves it alive; silence
// for pingInterval + pingTimeout does not.
awaitable<void> SocketIOSession::Watchdog(Self self) {
  const auto limit = self->pingInterval_ + self->pingTimeout_;
  while (!self->done_) {
    error_code ec;
    // The timer is not moved for each message; it re-arms from lastReceived_ when it fires. With
    // 25 s and 5 s the first check comes after 30 s, and if a message came at 12 s the next is at
    // 42 s.
    self->pongTimer_.expires_at(self->lastReceived_ + limit);
    co_await self->pongTimer_.async_wait(asio::redirect_error(use_awaitable, ec));
    if (ec || self->done_) co_return;
    if (SteadyClock::now() >= self->lastReceived_ + limit) {
      self->Fail("no answer from the server within the ping time-out");
      co_return;
    }
  }
}

void SocketIOSession::MaybeConnected() {
  // The upgrade and the namespace's connect packet can finish in either order. Both places call
  // this, and the later one gets past the test.
  if (connected_ || done_ || !upgraded_ || !namespaceOpen_) return;
  connected_ = true;
  connectTimer_.cancel();
  // Connect goes in first, then the held events in their order, so the reader never sees an event
  // of a connection it does not know yet. Later events go straight to the inbox because connected_
  // is now true.
  PushConnection(ConnectionEvent::Connect, {});
  for (auto& e : early_) loop_.inbox.Push(std::move(e));
  early_.clear();
}

// One Engine.IO packet from either transport.
void SocketIOSession::OnPacket(std::string_view packet) {
  if (packet.empty()) return;
  switch (packet[0]) {
    case '1':
      Fail("the server closed the connection");
      return;
    case '2':  // a server ping (not used by revision 3 servers): answer it
      // Answers with the same payload: "2abc" gets "3abc". During polling the answer waits for the
      // upgrade.
      outbox_.push_back("3" + std::string(packet.substr(1)));
      Flush();
      return;
    // Nothing is left to do for these: a pong has already counted through lastReceived_, and the
    // handshake's open packet is taken in RunImpl.
    case '0':
    case '3':
    case '5':
    case '6':
      return;
    case '4':
      // Strips the Engine.IO digit: "42[\"a\",1]" goes on as "2[\"a\",1]".
      OnSocketIO(packet.substr(1));
      return;
    case 'b':
      Error("binary packet of " + std::to_string(packet.size()) + " bytes dropped (binary data is not supported)");
      return;
    default:
      Error("unknown Engine.IO packet type '" + std::string(1, packet[0]) + "' (" + std::to_string(packet.size()) +
            " bytes) dropped");
  }
}

void SocketIOSession::OnSocketIO(std::string_view text) {
  std::string why;
  auto parsed = SocketIOPacket::Parse(text, &why);
  // A malformed packet costs only itself; the connection goes on.
  if (!parsed) {
    Error("malformed Socket.IO packet (" + std::to_string(text.size()) + " bytes) dropped: " + why);
    return;
  }
  SocketIOPacket& p = *parsed;
  if (p.nsp != "/") {
    Error("packet for namespace " + p.nsp + " dropped");
    return;
  }
  switch (p.type) {
    case SocketIOPacket::Type::Connect:
      namespaceOpen_ = true;
      MaybeConnected();
      return;
    case SocketIOPacket::Type::Disconnect:
      Fail("the server disconnected the socket");
      return;
    case SocketIOPacket::Type::Error:
      // Before the connection is complete an error packet is a refusal and ends the attempt;
      // afterwards it is only logged.
      if (!connected_) {
        Fail("the server refused the socket: " + SocketIOPacket::SafeDump(p.data));
      } else {
        Error("server error packet: " + SocketIOPacket::SafeDump(p.data));
      }
      return;
    case SocketIOPacket::Type::Event: {
      if (p.argc == 0) {
        // A handler takes the message's first argument; without one there is nothing to hand over.
        Notice("event \"" + p.event + "\" without an argument reaches no handler");
        return;
      }
      SocketIOInbound in;
      in.kind = SocketIOInbound::Kind::Event;
      in.generation = generation_;
      in.name = std::move(p.event);
      in.body = std::move(p.arg);
      if (connected_) loop_.inbox.Push(std::move(in));
      else early_.push_back(std::move(in));
      return;
    }
    case SocketIOPacket::Type::BinaryEvent:
    case SocketIOPacket::Type::BinaryAck:
      Error("binary event \"" + p.event + "\" dropped (binary data is not supported)");
      return;
    case SocketIOPacket::Type::Ack:
      return;  // this client asks for no acknowledgements
  }
}

}  // namespace platform

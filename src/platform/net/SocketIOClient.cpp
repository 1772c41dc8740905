// The one translation unit that includes Boost.Asio/Beast: everything that
// touches the network for Socket.IO lives here.
#include "platform/net/SocketIOClient.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Asio 1.74 looks for clang's coroutines only in <experimental/coroutine>;
// clang 14 with libstdc++ has the standard ones.
#if defined(__clang__) && defined(__cpp_impl_coroutine) && !defined(BOOST_ASIO_HAS_CO_AWAIT)
#define BOOST_ASIO_HAS_CO_AWAIT 1
#define BOOST_ASIO_HAS_STD_COROUTINE 1
#endif
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/Log.h"
#include "platform/net/EngineIOPayload.h"
#include "platform/net/SocketIOPacket.h"

namespace platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using asio::awaitable;
using asio::use_awaitable;
using error_code = boost::system::error_code;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* kLogTitle = "SocketIO";
constexpr const char* kUserAgent = "zarn-client";

// What the network thread hands to the main thread.
struct Inbound {
  enum class Kind { Event, Connection, Error };
  Kind kind = Kind::Event;
  uint64_t generation = 0;
  std::string name;  // event name
  nlohmann::json body;
  ConnectionEvent connection = ConnectionEvent::Connect;
  std::string text;  // log text or connection reason
};

struct Url {
  bool tls = false;
  std::string host;        // without brackets
  std::string port;
  std::string hostHeader;  // host[:port] as the Host header wants it
  std::string path;        // Engine.IO path, ends with '/'
};

bool ParseUrl(const std::string& address, Url& url, std::string& error) {
  auto lower = [](std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const auto sep = address.find("://");
  if (sep == std::string::npos) {
    error = "address without scheme: " + address;
    return false;
  }
  const std::string scheme = lower(address.substr(0, sep));
  if (scheme == "http" || scheme == "ws") {
    url.tls = false;
  } else if (scheme == "https" || scheme == "wss") {
    url.tls = true;
  } else {
    error = "unsupported scheme: " + scheme;
    return false;
  }
  std::string rest = address.substr(sep + 3);
  const auto pathStart = rest.find_first_of("/?#");
  std::string authority = rest.substr(0, pathStart);
  std::string path = pathStart == std::string::npos ? "" : rest.substr(pathStart);
  path = path.substr(0, path.find_first_of("?#"));
  if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  std::string port;
  if (!authority.empty() && authority[0] == '[') {
    const auto close = authority.find(']');
    if (close == std::string::npos) {
      error = "bad address: " + address;
      return false;
    }
    url.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') {
        error = "bad address: " + address;
        return false;
      }
      port = authority.substr(close + 2);
    }
  } else {
    const auto colon = authority.rfind(':');
    url.host = authority.substr(0, colon);
    if (colon != std::string::npos) port = authority.substr(colon + 1);
  }
  if (url.host.empty()) {
    error = "address without host: " + address;
    return false;
  }
  if (port.empty()) port = url.tls ? "443" : "80";
  if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos || std::stoi(port) < 1 ||
      std::stoi(port) > 65535) {
    error = "bad port in address: " + address;
    return false;
  }
  url.port = port;
  const bool v6 = url.host.find(':') != std::string::npos;
  url.hostHeader = v6 ? "[" + url.host + "]" : url.host;
  if (port != (url.tls ? "443" : "80")) url.hostHeader += ":" + port;
  if (path.empty() || path == "/") path = "/socket.io/";
  if (path.back() != '/') path += '/';
  url.path = path;
  return true;
}

std::string QueryEscape(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Live network threads. At exit we wait (briefly) for the ones still saying
// goodbye rather than tear the process down under them. Never destroyed, so
// a thread that ends during static destruction still finds it.
struct IoThreads {
  std::mutex mutex;
  std::condition_variable cv;
  int live = 0;
  void Add() {
    std::lock_guard lock(mutex);
    ++live;
  }
  void Done() {
    std::lock_guard lock(mutex);
    --live;
    cv.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex);
    cv.wait_for(lock, std::chrono::seconds(2), [&] { return live == 0; });
  }
};

IoThreads& Threads() {
  static IoThreads* threads = new IoThreads;
  return *threads;
}

void WaitForThreadsAtExit() { Threads().Wait(); }

// ---------------------------------------------------------------- streams

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

awaitable<error_code> OpenTcp(beast::tcp_stream& s, const tcp::resolver::results_type& endpoints) {
  error_code ec;
  co_await s.async_connect(endpoints, asio::redirect_error(use_awaitable, ec));
  if (!ec) {
    // Without it a small write after a small write waits for the delayed ACK.
    s.socket().set_option(tcp::no_delay(true), ec);
  }
  co_return ec;
}

error_code PrepareTls(SSL* handle, const std::string& host) {
  error_code ec;
  const auto address = asio::ip::make_address(host, ec);
  X509_VERIFY_PARAM* param = SSL_get0_param(handle);
  X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  int ok;
  if (!ec) {
    ok = X509_VERIFY_PARAM_set1_ip_asc(param, address.to_string().c_str());
  } else {
    ok = X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
    if (ok) ok = SSL_set_tlsext_host_name(handle, host.c_str());
  }
  SSL_set_verify(handle, SSL_VERIFY_PEER, nullptr);
  if (ok != 1) return error_code(static_cast<int>(ERR_get_error()), asio::error::get_ssl_category());
  return {};
}

awaitable<error_code> OpenStream(PlainStream& s, const tcp::resolver::results_type& endpoints, const Url&) {
  co_return co_await OpenTcp(s, endpoints);
}

awaitable<error_code> OpenStream(TlsStream& s, const tcp::resolver::results_type& endpoints, const Url& url) {
  error_code ec = co_await OpenTcp(beast::get_lowest_layer(s), endpoints);
  if (ec) co_return ec;
  ec = PrepareTls(s.native_handle(), url.host);
  if (ec) co_return ec;
  co_await s.async_handshake(ssl::stream_base::client, asio::redirect_error(use_awaitable, ec));
  co_return ec;
}

// One HTTP/1.1 connection of the polling transport, kept alive for the
// handshake and the one poll that follows it.
class HttpLink {
 public:
  HttpLink(asio::io_context& ioc, ssl::context* tls) {
    if (tls) tls_.emplace(ioc, *tls);
    else plain_.emplace(ioc);
  }

  awaitable<error_code> Open(const tcp::resolver::results_type& endpoints, const Url& url) {
    if (tls_) co_return co_await OpenStream(*tls_, endpoints, url);
    co_return co_await OpenStream(*plain_, endpoints, url);
  }

  awaitable<error_code> Get(const Url& url, const std::string& target, size_t limit, unsigned& status,
                            std::string& body) {
    if (tls_) co_return co_await GetOn(*tls_, url, target, limit, status, body);
    co_return co_await GetOn(*plain_, url, target, limit, status, body);
  }

  bool KeepAlive() const { return keepAlive_; }

  void Abort() {
    error_code ec;
    if (tls_) beast::get_lowest_layer(*tls_).socket().close(ec);
    if (plain_) plain_->socket().close(ec);
  }

 private:
  template <class Stream>
  awaitable<error_code> GetOn(Stream& s, const Url& url, const std::string& target, size_t limit, unsigned& status,
                              std::string& body) {
    error_code ec;
    http::request<http::empty_body> req{http::verb::get, target, 11};
    req.set(http::field::host, url.hostHeader);
    req.set(http::field::user_agent, kUserAgent);
    req.set(http::field::accept, "*/*");
    req.keep_alive(true);
    co_await http::async_write(s, req, asio::redirect_error(use_awaitable, ec));
    if (ec) co_return ec;
    http::response_parser<http::string_body> parser;
    parser.body_limit(limit);
    co_await http::async_read(s, buffer_, parser, asio::redirect_error(use_awaitable, ec));
    if (ec) co_return ec;
    status = parser.get().result_int();
    keepAlive_ = parser.get().keep_alive();
    body = std::move(parser.get().body());
    co_return ec;
  }

  std::optional<PlainStream> plain_;
  std::optional<TlsStream> tls_;
  beast::flat_buffer buffer_;
  bool keepAlive_ = false;
};

// The WebSocket transport over a plain or TLS stream.
class WsLink {
 public:
  virtual ~WsLink() = default;
  virtual awaitable<error_code> Open(const tcp::resolver::results_type& endpoints, const Url& url,
                                     const std::string& target) = 0;
  virtual awaitable<error_code> Write(const std::string& text) = 0;
  // One whole message. A message above `max` bytes is read and thrown away
  // (oversized set) so the connection can go on.
  virtual awaitable<error_code> Read(std::string& out, bool& binary, bool& oversized, size_t max) = 0;
  virtual awaitable<error_code> Close() = 0;
  virtual void Abort() = 0;
};

template <class Next>
class WsLinkOn final : public WsLink {
 public:
  template <class... Args>
  explicit WsLinkOn(Args&&... args) : ws_(std::forward<Args>(args)...) {}

  awaitable<error_code> Open(const tcp::resolver::results_type& endpoints, const Url& url,
                             const std::string& target) override {
    error_code ec = co_await OpenStream(ws_.next_layer(), endpoints, url);
    if (ec) co_return ec;
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::request_type& req) { req.set(http::field::user_agent, kUserAgent); }));
    ws_.read_message_max(0);  // the size limit is ours, see Read
    ws_.auto_fragment(false);
    co_await ws_.async_handshake(url.hostHeader, target, asio::redirect_error(use_awaitable, ec));
    if (!ec) ws_.text(true);
    co_return ec;
  }

  awaitable<error_code> Write(const std::string& text) override {
    error_code ec;
    co_await ws_.async_write(asio::buffer(text), asio::redirect_error(use_awaitable, ec));
    co_return ec;
  }

  awaitable<error_code> Read(std::string& out, bool& binary, bool& oversized, size_t max) override {
    error_code ec;
    oversized = false;
    buffer_.clear();
    do {
      co_await ws_.async_read_some(buffer_, 64 * 1024, asio::redirect_error(use_awaitable, ec));
      if (ec) co_return ec;
      if (oversized || buffer_.size() > max) {
        oversized = true;
        buffer_.clear();
      }
    } while (!ws_.is_message_done());
    binary = ws_.got_binary();
    out = beast::buffers_to_string(buffer_.data());
    buffer_.clear();
    co_return ec;
  }

  awaitable<error_code> Close() override {
    error_code ec;
    co_await ws_.async_close(websocket::close_code::normal, asio::redirect_error(use_awaitable, ec));
    co_return ec;
  }

  void Abort() override {
    error_code ec;
    beast::get_lowest_layer(ws_).socket().close(ec);
  }

 private:
  websocket::stream<Next> ws_;
  beast::flat_buffer buffer_;
};

}  // namespace

// ---------------------------------------------------------------- core

namespace {
class Session;
}  // namespace

struct SocketIOClient::Core {
  explicit Core(const SocketIOOptions& o) : options(o) {}

  void Push(Inbound item) {
    std::lock_guard lock(mutex);
    inbox.push_back(std::move(item));
  }

  // Made on the first https connection only: loading the system's
  // certificate store costs a few megabytes. Network thread only.
  ssl::context* Tls() {
    if (!tls) {
      tls.emplace(ssl::context::tls_client);
      // Registered after OpenSSL's own exit handler, so it runs before it:
      // no network thread is left inside OpenSSL while it is torn down.
      static std::once_flag once;
      std::call_once(once, [] { std::atexit(WaitForThreadsAtExit); });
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

  const SocketIOOptions options;
  std::mutex mutex;
  std::vector<Inbound> inbox;  // guarded by mutex
  std::optional<ssl::context> tls;
  std::string tlsError;
  asio::io_context ioc{1};
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::shared_ptr<Session> session;  // network thread only
};

namespace {

using Core = SocketIOClient::Core;

// One connection attempt and, once connected, the connection. Lives on the
// network thread; kept alive by its coroutines.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Core& core, uint64_t generation, Url url, double timeoutSeconds)
      : core_(core),
        generation_(generation),
        url_(std::move(url)),
        timeout_(timeoutSeconds),
        resolver_(core.ioc),
        connectTimer_(core.ioc),
        pingTimer_(core.ioc),
        pongTimer_(core.ioc),
        pollDone_(core.ioc),
        closeTimer_(core.ioc) {}

  uint64_t Generation() const { return generation_; }

  void Start() {
    auto self = shared_from_this();
    connectTimer_.expires_after(std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(timeout_)));
    connectTimer_.async_wait([self](error_code ec) {
      if (!ec && !self->connected_ && !self->done_) {
        self->timedOut_ = true;
        self->Fail("no connection within " + FormatSeconds(self->timeout_));
      }
    });
    asio::co_spawn(core_.ioc, Run(self), asio::detached);
  }

  // An Engine.IO packet ("42[...]"); queued until the upgrade is done.
  void Send(std::string packet, const std::string& event) {
    if (done_ || closing_) {
      Error("emit \"" + event + "\" dropped: the connection has ended");
      return;
    }
    outbox_.push_back(std::move(packet));
    Flush();
  }

  // Flushes what is queued, says goodbye and closes; reports nothing more.
  void Close() {
    if (done_ || closing_) return;
    closing_ = true;
    if (!upgraded_) {
      done_ = true;
      Abort();
      return;
    }
    outbox_.push_back("41");
    Flush();
  }

 private:
  static std::string FormatSeconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", s);
    return buf;
  }

  void Error(std::string text) {
    Inbound in;
    in.kind = Inbound::Kind::Error;
    in.generation = generation_;
    in.text = std::move(text);
    core_.Push(std::move(in));
  }

  void PushConnection(ConnectionEvent e, std::string reason) {
    Inbound in;
    in.kind = Inbound::Kind::Connection;
    in.generation = generation_;
    in.connection = e;
    in.text = std::move(reason);
    core_.Push(std::move(in));
  }

  // Ends the attempt or the connection, reporting it once (not after Close).
  void Fail(const std::string& reason) {
    if (done_) return;
    done_ = true;
    if (!closing_) {
      if (connected_) PushConnection(ConnectionEvent::Disconnect, reason);
      else PushConnection(timedOut_ ? ConnectionEvent::ConnectTimeout : ConnectionEvent::ConnectError, reason);
    }
    Abort();
  }

  void Abort() {
    resolver_.cancel();
    connectTimer_.cancel();
    pingTimer_.cancel();
    pongTimer_.cancel();
    pollDone_.cancel();
    closeTimer_.cancel();
    if (http_) http_->Abort();
    if (ws_) ws_->Abort();
  }

  std::string Target(const char* transport) const {
    std::string t = url_.path + "?EIO=3&transport=" + transport;
    if (std::string_view(transport) == "polling") t += "&b64=1";
    if (!sid_.empty()) t += "&sid=" + QueryEscape(sid_);
    if (std::string_view(transport) == "polling") {
      static std::atomic<uint64_t> counter{0};
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
      t += "&t=" + std::to_string(ms) + "-" + std::to_string(counter++);
    }
    return t;
  }

  size_t PayloadLimit() const { return core_.options.maxMessageBytes + 1024 * 1024; }

  static awaitable<void> Run(std::shared_ptr<Session> self) { co_await self->RunImpl(); }

  awaitable<void> RunImpl() {
    error_code ec;
    if (url_.tls) core_.Tls();
    if (url_.tls && !core_.tlsError.empty()) {
      Fail(core_.tlsError);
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
    http_ = std::make_unique<HttpLink>(core_.ioc, url_.tls ? core_.Tls() : nullptr);
    ec = co_await http_->Open(endpoints, url_);
    if (done_) co_return;
    if (ec) {
      Fail("cannot connect to " + url_.hostHeader + ": " + ec.message());
      co_return;
    }
    unsigned status = 0;
    std::string body;
    ec = co_await http_->Get(url_, Target("polling"), PayloadLimit(), status, body);
    if (done_) co_return;
    if (ec || status != 200) {
      Fail(ec ? "handshake failed: " + ec.message() : "handshake answered HTTP " + std::to_string(status));
      co_return;
    }
    std::vector<std::string> packets;
    std::string why;
    if (!EngineIOPayload::Decode(body, packets, &why) || packets.empty() || packets[0][0] != '0') {
      Fail("bad handshake payload" + (why.empty() ? std::string() : ": " + why));
      co_return;
    }
    if (!ReadOpenPacket(packets[0])) co_return;
    for (size_t i = 1; i < packets.size() && !done_; ++i) OnPacket(packets[i]);
    if (done_) co_return;

    // One poll stays in flight during the probe: the server may answer it
    // with data it wrote after the handshake (or a noop once the probe runs).
    if (!http_->KeepAlive()) {
      http_ = std::make_unique<HttpLink>(core_.ioc, url_.tls ? core_.Tls() : nullptr);
      ec = co_await http_->Open(endpoints, url_);
      if (done_) co_return;
      if (ec) {
        Fail("cannot connect to " + url_.hostHeader + ": " + ec.message());
        co_return;
      }
    }
    polling_ = true;
    pollDone_.expires_at(SteadyClock::time_point::max());
    asio::co_spawn(core_.ioc, PollOnce(shared_from_this()), asio::detached);

    if (url_.tls) ws_ = std::make_unique<WsLinkOn<TlsStream>>(core_.ioc, *core_.Tls());
    else ws_ = std::make_unique<WsLinkOn<PlainStream>>(core_.ioc);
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
    if (!ec) ec = co_await ws_->Read(message, binary, oversized, 64);
    if (done_) co_return;
    if (ec || binary || message != "3probe") {
      Fail(ec ? "WebSocket probe failed: " + ec.message() : "WebSocket probe not answered");
      co_return;
    }
    if (polling_) {
      co_await pollDone_.async_wait(asio::redirect_error(use_awaitable, ec));
      if (done_) co_return;
    }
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
    upgraded_ = true;
    http_->Abort();
    lastReceived_ = SteadyClock::now();
    asio::co_spawn(core_.ioc, Pinger(shared_from_this()), asio::detached);
    asio::co_spawn(core_.ioc, Watchdog(shared_from_this()), asio::detached);
    Flush();
    MaybeConnected();

    // Reading until the end.
    for (;;) {
      ec = co_await ws_->Read(message, binary, oversized, core_.options.maxMessageBytes);
      if (done_) co_return;
      if (ec) {
        Fail(ec == websocket::error::closed ? "the server closed the connection" : "connection lost: " + ec.message());
        co_return;
      }
      lastReceived_ = SteadyClock::now();
      if (oversized) {
        Error("message above " + std::to_string(core_.options.maxMessageBytes) + " bytes dropped");
      } else if (binary) {
        Error("binary message of " + std::to_string(message.size()) + " bytes dropped (binary data is not supported)");
      } else {
        OnPacket(message);
      }
    }
  }

  bool ReadOpenPacket(const std::string& packet) {
    auto open = nlohmann::json::parse(std::string_view(packet).substr(1), nullptr, false);
    if (!open.is_object() || !open.contains("sid") || !open["sid"].is_string()) {
      Fail("bad handshake: no session id");
      return false;
    }
    sid_ = open["sid"].get<std::string>();
    auto ms = [&](const char* key, double fallback) {
      const auto it = open.find(key);
      return it != open.end() && it->is_number() && it->get<double>() > 0 ? it->get<double>() : fallback;
    };
    pingInterval_ = std::chrono::milliseconds(static_cast<int64_t>(ms("pingInterval", 25000)));
    pingTimeout_ = std::chrono::milliseconds(static_cast<int64_t>(ms("pingTimeout", 5000)));
    bool websocket = false;
    if (auto it = open.find("upgrades"); it != open.end() && it->is_array()) {
      for (const auto& u : *it) websocket = websocket || (u.is_string() && u.get<std::string>() == "websocket");
    }
    if (!websocket) {
      Fail("the server offers no WebSocket upgrade");
      return false;
    }
    return true;
  }

  static awaitable<void> PollOnce(std::shared_ptr<Session> self) {
    unsigned status = 0;
    std::string body;
    const error_code ec = co_await self->http_->Get(self->url_, self->Target("polling"), self->PayloadLimit(), status, body);
    if (!self->done_) {
      if (ec || status != 200) {
        self->pollError_ = ec ? "poll failed: " + ec.message() : "poll answered HTTP " + std::to_string(status);
      } else {
        std::vector<std::string> packets;
        std::string why;
        if (!EngineIOPayload::Decode(body, packets, &why)) {
          self->Error("malformed polling payload (" + std::to_string(body.size()) + " bytes): " + why);
        }
        for (const auto& p : packets) {
          if (self->done_) break;
          self->OnPacket(p);
        }
      }
    }
    self->polling_ = false;
    self->pollDone_.cancel();
  }

  void Flush() {
    if (!upgraded_ || writing_ || done_) return;
    writing_ = true;
    asio::co_spawn(core_.ioc, Writer(shared_from_this()), asio::detached);
  }

  static awaitable<void> Writer(std::shared_ptr<Session> self) {
    while (!self->outbox_.empty() && !self->done_) {
      const std::string message = std::move(self->outbox_.front());
      self->outbox_.pop_front();
      const error_code ec = co_await self->ws_->Write(message);
      if (ec) {
        self->writing_ = false;
        self->Fail("send failed: " + ec.message());
        co_return;
      }
    }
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
      co_await self->ws_->Close();
      self->Abort();
    }
  }

  static awaitable<void> Pinger(std::shared_ptr<Session> self) {
    while (!self->done_) {
      error_code ec;
      self->pingTimer_.expires_after(self->pingInterval_);
      co_await self->pingTimer_.async_wait(asio::redirect_error(use_awaitable, ec));
      if (ec || self->done_ || self->closing_) co_return;
      self->outbox_.push_back("2");
      self->Flush();
    }
  }

  // Whatever the server sends (its pongs included) proves it alive; silence
  // for pingInterval + pingTimeout does not.
  static awaitable<void> Watchdog(std::shared_ptr<Session> self) {
    const auto limit = self->pingInterval_ + self->pingTimeout_;
    while (!self->done_) {
      error_code ec;
      self->pongTimer_.expires_at(self->lastReceived_ + limit);
      co_await self->pongTimer_.async_wait(asio::redirect_error(use_awaitable, ec));
      if (ec || self->done_) co_return;
      if (SteadyClock::now() >= self->lastReceived_ + limit) {
        self->Fail("no answer from the server within the ping time-out");
        co_return;
      }
    }
  }

  void MaybeConnected() {
    if (connected_ || done_ || !upgraded_ || !namespaceOpen_) return;
    connected_ = true;
    connectTimer_.cancel();
    PushConnection(ConnectionEvent::Connect, {});
    for (auto& e : early_) core_.Push(std::move(e));
    early_.clear();
  }

  // One Engine.IO packet from either transport.
  void OnPacket(std::string_view packet) {
    if (packet.empty()) return;
    switch (packet[0]) {
      case '1':
        Fail("the server closed the connection");
        return;
      case '2':  // a server ping (not used by revision 3 servers): answer it
        outbox_.push_back("3" + std::string(packet.substr(1)));
        Flush();
        return;
      case '0':
      case '3':
      case '5':
      case '6':
        return;
      case '4':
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

  void OnSocketIO(std::string_view text) {
    std::string why;
    auto parsed = SocketIOPacket::Parse(text, &why);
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
        if (!connected_) {
          Fail("the server refused the socket: " + SocketIOPacket::SafeDump(p.data));
        } else {
          Error("server error packet: " + SocketIOPacket::SafeDump(p.data));
        }
        return;
      case SocketIOPacket::Type::Event: {
        if (p.argc == 0) {
          // A handler takes the message's first argument; without one there is nothing to hand over.
          Log::Info(kLogTitle, "event \"" + p.event + "\" without an argument reaches no handler");
          return;
        }
        Inbound in;
        in.kind = Inbound::Kind::Event;
        in.generation = generation_;
        in.name = std::move(p.event);
        in.body = std::move(p.arg);
        if (connected_) core_.Push(std::move(in));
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

  Core& core_;
  const uint64_t generation_;
  const Url url_;
  const double timeout_;
  tcp::resolver resolver_;
  asio::steady_timer connectTimer_, pingTimer_, pongTimer_, pollDone_, closeTimer_;
  std::unique_ptr<HttpLink> http_;
  std::unique_ptr<WsLink> ws_;
  std::string sid_;
  std::chrono::milliseconds pingInterval_{25000}, pingTimeout_{5000};
  SteadyClock::time_point lastReceived_;
  std::deque<std::string> outbox_;
  std::vector<Inbound> early_;  // events that came before the connection was complete
  std::string pollError_;
  bool polling_ = false;
  bool upgraded_ = false;
  bool namespaceOpen_ = false;
  bool connected_ = false;
  bool writing_ = false;
  bool closing_ = false;
  bool timedOut_ = false;
  bool done_ = false;
};

}  // namespace

// ---------------------------------------------------------------- client

SocketIOClient::SocketIOClient(const SocketIOOptions& options)
    : core_(std::make_shared<Core>(options)), alive_(std::make_shared<bool>(true)) {
  static std::once_flag once;
  std::call_once(once, [] { std::atexit(WaitForThreadsAtExit); });
}

SocketIOClient::~SocketIOClient() {
  *alive_ = false;
  if (threadStarted_) {
    asio::post(core_->ioc, [core = core_] {
      if (core->session) core->session->Close();
      core->session.reset();
      core->work.reset();
    });
  }
}

void SocketIOClient::StartThread() {
  if (threadStarted_) return;
  threadStarted_ = true;
  core_->work.emplace(asio::make_work_guard(core_->ioc));
  Threads().Add();
  std::thread([core = core_]() mutable {
    for (;;) {
      try {
        core->ioc.run();
        break;
      } catch (...) {
        // A handler must not take the thread down; go on with the rest.
      }
    }
    core.reset();
    Threads().Done();
  }).detach();
}

void SocketIOClient::Connect(const std::string& address, double timeoutSeconds) {
  const uint64_t generation = ++generation_;
  open_ = true;
  connected_ = false;
  lastError_.clear();
  Url url;
  std::string error;
  if (!ParseUrl(address, url, error)) {
    if (threadStarted_) {
      asio::post(core_->ioc, [core = core_] {
        if (core->session) core->session->Close();
        core->session.reset();
      });
    }
    Inbound in;
    in.kind = Inbound::Kind::Connection;
    in.generation = generation;
    in.connection = ConnectionEvent::ConnectError;
    in.text = error;
    core_->Push(std::move(in));
    return;
  }
  if (!(timeoutSeconds > 0)) timeoutSeconds = 40;
  timeoutSeconds = std::min(timeoutSeconds, 24 * 3600.0);
  StartThread();
  asio::post(core_->ioc, [core = core_, generation, url = std::move(url), timeoutSeconds]() mutable {
    if (core->session) core->session->Close();
    core->session = std::make_shared<Session>(*core, generation, std::move(url), timeoutSeconds);
    core->session->Start();
  });
}

void SocketIOClient::Send(std::string packet, const std::string& event) {
  if (!open_) {
    Log::Error(kLogTitle, "emit \"" + event + "\" dropped: the socket is not connected");
    return;
  }
  asio::post(core_->ioc, [core = core_, generation = generation_, packet = std::move(packet), event]() mutable {
    if (core->session && core->session->Generation() == generation) core->session->Send(std::move(packet), event);
  });
}

void SocketIOClient::Emit(const std::string& event, const nlohmann::json& body) {
  Send("4" + SocketIOPacket::EncodeEvent(event, &body), event);
}

void SocketIOClient::Emit(const std::string& event) { Send("4" + SocketIOPacket::EncodeEvent(event, nullptr), event); }

void SocketIOClient::On(const std::string& event, Handler handler) {
  if (handler) handlers_[event] = std::move(handler);
  else handlers_.erase(event);
}

void SocketIOClient::Off(const std::string& event) { handlers_.erase(event); }

void SocketIOClient::OffAll() { handlers_.clear(); }

void SocketIOClient::OnConnection(ConnectionHandler handler) { connectionHandler_ = std::move(handler); }

void SocketIOClient::Close() {
  const bool wasOpen = open_;
  open_ = false;
  connected_ = false;
  ++generation_;  // whatever is still queued is dropped
  if (wasOpen && threadStarted_) {
    asio::post(core_->ioc, [core = core_] {
      if (core->session) core->session->Close();
      core->session.reset();
    });
  }
}

void SocketIOClient::Poll() {
  if (polling_) return;  // a handler that pumps the loop must not reorder the queue
  std::vector<Inbound> items;
  {
    std::lock_guard lock(core_->mutex);
    items.swap(core_->inbox);
  }
  if (items.empty()) return;
  const std::shared_ptr<bool> alive = alive_;
  struct Guard {  // also when a handler throws something that is no std::exception
    bool& flag;
    const std::shared_ptr<bool>& alive;
    ~Guard() {
      if (*alive) flag = false;
    }
  } guard{polling_, alive};
  polling_ = true;
  for (auto& item : items) {
    if (item.generation != generation_) continue;
    switch (item.kind) {
      case Inbound::Kind::Error:
        Log::Error(kLogTitle, item.text);
        break;
      case Inbound::Kind::Connection: {
        if (item.connection == ConnectionEvent::Connect) {
          connected_ = true;
        } else {
          connected_ = false;
          open_ = false;
          lastError_ = item.text;
          if (item.connection == ConnectionEvent::Disconnect) Log::Info(kLogTitle, "disconnected: " + item.text);
          else Log::Error(kLogTitle, std::string(ToString(item.connection)) + ": " + item.text);
        }
        if (connectionHandler_) {
          const auto handler = connectionHandler_;  // it may replace itself
          try {
            handler(item.connection);
          } catch (const std::exception& e) {
            Log::Error(kLogTitle, std::string("connection handler failed: ") + e.what());
          }
          if (!*alive) return;  // the handler destroyed this socket
        }
        break;
      }
      case Inbound::Kind::Event: {
        const auto it = handlers_.find(item.name);
        if (it == handlers_.end()) break;
        const Handler handler = it->second;  // it may Off or replace itself
        try {
          handler(item.body);
        } catch (const std::exception& e) {
          // A handler that trips over a server's message loses that message, not the client.
          Log::Error(kLogTitle, "handler of \"" + item.name + "\" failed: " + e.what());
        }
        if (!*alive) return;
        break;
      }
    }
  }
}

size_t SocketIOClient::Queued() const {
  std::lock_guard lock(core_->mutex);
  return core_->inbox.size();
}

std::shared_ptr<SocketIO> MakeSocketIO(const SocketIOOptions& options) {
  return std::make_shared<SocketIOClient>(options);
}

}  // namespace platform

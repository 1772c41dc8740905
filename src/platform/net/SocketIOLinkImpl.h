#pragma once
// Beast's side of the transports, as templates over the stream type. Only
// the two link files include this, each instantiating both transports over
// its stream: SocketIOPlainLinks.cpp over TCP, SocketIOTlsLinks.cpp over TLS.
#include "platform/net/SocketIOLinks.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace platform {

// Opening a stream: TCP, and for TLS the handshake. Found by argument lookup
// (SocketIOAddress) when a link template is instantiated, so the TLS one is
// declared only where TLS is compiled.
boost::asio::awaitable<SocketIOError> OpenStream(boost::beast::tcp_stream& s, const SocketIOEndpoints& endpoints,
                                                 const SocketIOAddress& url);

namespace links {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::awaitable;
using asio::use_awaitable;
using error_code = SocketIOError;

using PlainStream = beast::tcp_stream;

template <class Stream>
class HttpLinkOn final : public HttpLink {
 public:
  template <class... Args>
  explicit HttpLinkOn(Args&&... args) : stream_(std::forward<Args>(args)...) {}

  awaitable<error_code> Open(const SocketIOEndpoints& endpoints, const SocketIOAddress& url) override {
    co_return co_await OpenStream(stream_, endpoints, url);
  }

  awaitable<error_code> Get(const SocketIOAddress& url, const std::string& target, unsigned& status,
                            const std::function<void(std::string_view)>& onBody) override {
    error_code ec;
    http::request<http::empty_body> req{http::verb::get, target, 11};
    req.set(http::field::host, url.hostHeader);
    req.set(http::field::user_agent, kSocketIOUserAgent);
    req.set(http::field::accept, "*/*");
    req.keep_alive(true);
    co_await http::async_write(stream_, req, asio::redirect_error(use_awaitable, ec));
    if (ec) co_return ec;
    // The size limit is the caller's: it counts the messages in the body.
    // (Beast 1.74 compares a length with an empty limit as above it, so no
    // limit is written as the largest one.)
    http::response_parser<http::buffer_body> parser;
    parser.body_limit(std::numeric_limits<std::uint64_t>::max());
    co_await http::async_read_header(stream_, buffer_, parser, asio::redirect_error(use_awaitable, ec));
    if (ec) co_return ec;
    status = parser.get().result_int();
    piece_.resize(64 * 1024);
    while (!parser.is_done()) {
      parser.get().body().data = piece_.data();
      parser.get().body().size = piece_.size();
      co_await http::async_read(stream_, buffer_, parser, asio::redirect_error(use_awaitable, ec));
      if (ec == http::error::need_buffer) ec = {};
      if (ec) co_return ec;
      const size_t got = piece_.size() - parser.get().body().size;
      if (got > 0) onBody(std::string_view(piece_.data(), got));
    }
    keepAlive_ = parser.get().keep_alive();
    co_return ec;
  }

  bool KeepAlive() const override { return keepAlive_; }

  void Abort() override {
    error_code ec;
    beast::get_lowest_layer(stream_).socket().close(ec);
  }

 private:
  Stream stream_;
  beast::flat_buffer buffer_;
  std::vector<char> piece_;
  bool keepAlive_ = false;
};

template <class Next>
class WsLinkOn final : public WsLink {
 public:
  template <class... Args>
  explicit WsLinkOn(Args&&... args) : ws_(std::forward<Args>(args)...) {}

  awaitable<error_code> Open(const SocketIOEndpoints& endpoints, const SocketIOAddress& url,
                             const std::string& target) override;
  awaitable<error_code> Write(const std::string& text) override;
  awaitable<error_code> Read(std::string& out, bool& binary, bool& oversized, size_t max) override;
  awaitable<error_code> Close() override;
  bool IsClosedError(const error_code& ec) const override { return ec == websocket::error::closed; }
  void Abort() override {
    error_code ec;
    beast::get_lowest_layer(ws_).socket().close(ec);
  }

 private:
  // Without permessage-deflate, which this client never offers.
  websocket::stream<Next, false> ws_;
  beast::flat_buffer buffer_;
};

template <class Next>
awaitable<error_code> WsLinkOn<Next>::Open(const SocketIOEndpoints& endpoints, const SocketIOAddress& url,
                                           const std::string& target) {
  error_code ec = co_await OpenStream(ws_.next_layer(), endpoints, url);
  if (ec) co_return ec;
  ws_.set_option(websocket::stream_base::decorator(
      [](websocket::request_type& req) { req.set(http::field::user_agent, kSocketIOUserAgent); }));
  ws_.read_message_max(0);  // the size limit is ours, see Read
  ws_.auto_fragment(false);
  co_await ws_.async_handshake(url.hostHeader, target, asio::redirect_error(use_awaitable, ec));
  if (!ec) ws_.text(true);
  co_return ec;
}

template <class Next>
awaitable<error_code> WsLinkOn<Next>::Write(const std::string& text) {
  error_code ec;
  co_await ws_.async_write(asio::buffer(text), asio::redirect_error(use_awaitable, ec));
  co_return ec;
}

template <class Next>
awaitable<error_code> WsLinkOn<Next>::Read(std::string& out, bool& binary, bool& oversized, size_t max) {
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

template <class Next>
awaitable<error_code> WsLinkOn<Next>::Close() {
  error_code ec;
  co_await ws_.async_close(websocket::close_code::normal, asio::redirect_error(use_awaitable, ec));
  co_return ec;
}

}  // namespace links
}  // namespace platform

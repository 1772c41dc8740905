/*
 * Runs a WebSocket over whichever stream Next is. Open connects that stream and then upgrades it;
 * after that Write, Read and Close await operations on ws_ and return the error code instead of
 * throwing it.
 */
#pragma once
// WsLinkOn's members, for the files that instantiate them.
#include "platform/net/SocketIOLinkImpl.h"

namespace platform::links {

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
  // The buffer only points into `text`, so the caller's string must live until this coroutine has
  // finished.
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
    // Past the limit the rest of the message is still read but thrown away piece by piece, so that
    // the next Read starts on a new message. With max 100, a buffer of 101 bytes sets `oversized`,
    // and `out` ends up empty.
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

}  // namespace platform::links

// The HTTP transport over plain TCP; the WebSocket's opening is in
// SocketIOPlainWsLink.cpp and its writing, reading and closing in
// SocketIOPlainWsTransfer.cpp, so the three compile in parallel.
#include "platform/net/SocketIOLinkImpl.h"

namespace platform {

boost::asio::awaitable<SocketIOError> OpenStream(boost::beast::tcp_stream& s, const SocketIOEndpoints& endpoints,
                                                 const SocketIOAddress&) {
  using boost::asio::redirect_error;
  using boost::asio::use_awaitable;
  SocketIOError ec;
  co_await s.async_connect(endpoints, redirect_error(use_awaitable, ec));
  if (!ec) {
    // Without it a small write after a small write waits for the delayed ACK.
    s.socket().set_option(boost::asio::ip::tcp::no_delay(true), ec);
  }
  co_return ec;
}

std::unique_ptr<HttpLink> MakePlainHttpLink(boost::asio::io_context& ioc) {
  return std::make_unique<links::HttpLinkOn<links::PlainStream>>(ioc);
}

}  // namespace platform

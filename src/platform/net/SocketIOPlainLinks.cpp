// Both transports over plain TCP: every Beast template over the plain stream
// is instantiated here, in one file.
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

template class links::HttpLinkOn<links::PlainStream>;
template class links::WsLinkOn<links::PlainStream>;

std::unique_ptr<HttpLink> MakePlainHttpLink(boost::asio::io_context& ioc) {
  return std::make_unique<links::HttpLinkOn<links::PlainStream>>(ioc);
}

std::unique_ptr<WsLink> MakePlainWsLink(boost::asio::io_context& ioc) {
  return std::make_unique<links::WsLinkOn<links::PlainStream>>(ioc);
}

}  // namespace platform

// Opening the WebSocket transport over TLS (see SocketIOTlsLinks.cpp).
#include <boost/beast/websocket/ssl.hpp>

#include "platform/net/SocketIOTlsStream.h"
#include "platform/net/SocketIOWsLinkImpl.h"

namespace platform {

// SocketIOTlsWsTransfer.cpp instantiates Write, Read and Close for this stream. These declarations
// keep the compiler from building the same bodies here, so of the members defined in
// SocketIOWsLinkImpl.h only Open is left to instantiate in this file.
extern template links::awaitable<SocketIOError> links::WsLinkOn<SocketIOTlsStream>::Write(const std::string&);
extern template links::awaitable<SocketIOError> links::WsLinkOn<SocketIOTlsStream>::Read(std::string&, bool&, bool&,
                                                                                         size_t);
extern template links::awaitable<SocketIOError> links::WsLinkOn<SocketIOTlsStream>::Close();

std::unique_ptr<WsLink> MakeTlsWsLink(boost::asio::io_context& ioc, boost::asio::ssl::context& tls) {
  return std::make_unique<links::WsLinkOn<SocketIOTlsStream>>(ioc, tls);
}

}  // namespace platform

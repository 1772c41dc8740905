// The WebSocket transport over TLS: opening here, the rest in
// SocketIOTlsWsTransfer.cpp, so the two halves compile in parallel.
#include <boost/beast/websocket/ssl.hpp>

#include "platform/net/SocketIOTlsStream.h"
#include "platform/net/SocketIOWsLinkImpl.h"

namespace platform {

using TlsWsLink = links::WsLinkOn<SocketIOTlsStream>;
extern template links::awaitable<SocketIOError> TlsWsLink::Write(const std::string&);
extern template links::awaitable<SocketIOError> TlsWsLink::Read(std::string&, bool&, bool&, size_t);
extern template links::awaitable<SocketIOError> TlsWsLink::Close();

std::unique_ptr<WsLink> MakeTlsWsLink(boost::asio::io_context& ioc, boost::asio::ssl::context& tls) {
  return std::make_unique<TlsWsLink>(ioc, tls);
}

}  // namespace platform

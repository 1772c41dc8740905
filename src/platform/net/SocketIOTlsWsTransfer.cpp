// Writing, reading and closing of the WebSocket transport over TLS (see
// SocketIOTlsLinks.cpp).
#include <boost/beast/websocket/ssl.hpp>

#include "platform/net/SocketIOTlsStream.h"
#include "platform/net/SocketIOWsLinkImpl.h"

namespace platform {

using TlsWsLink = links::WsLinkOn<SocketIOTlsStream>;
template links::awaitable<SocketIOError> TlsWsLink::Write(const std::string&);
template links::awaitable<SocketIOError> TlsWsLink::Read(std::string&, bool&, bool&, size_t);
template links::awaitable<SocketIOError> TlsWsLink::Close();

}  // namespace platform

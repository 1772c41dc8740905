// Writing, reading and closing of the WebSocket transport over TLS (see
// SocketIOTlsLinks.cpp).
#include <boost/beast/websocket/ssl.hpp>

#include "platform/net/SocketIOTlsStream.h"
#include "platform/net/SocketIOWsLinkImpl.h"

namespace platform {

template links::awaitable<SocketIOError> links::WsLinkOn<SocketIOTlsStream>::Write(const std::string&);
template links::awaitable<SocketIOError> links::WsLinkOn<SocketIOTlsStream>::Read(std::string&, bool&, bool&, size_t);
template links::awaitable<SocketIOError> links::WsLinkOn<SocketIOTlsStream>::Close();

}  // namespace platform

// Writing, reading and closing of the WebSocket transport over plain TCP
// (see SocketIOPlainLinks.cpp).
#include "platform/net/SocketIOWsLinkImpl.h"

namespace platform {

template links::awaitable<SocketIOError> links::WsLinkOn<links::PlainStream>::Write(const std::string&);
template links::awaitable<SocketIOError> links::WsLinkOn<links::PlainStream>::Read(std::string&, bool&, bool&, size_t);
template links::awaitable<SocketIOError> links::WsLinkOn<links::PlainStream>::Close();

}  // namespace platform

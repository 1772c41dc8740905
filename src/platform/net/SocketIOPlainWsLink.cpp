// The WebSocket transport over plain TCP.
#include "platform/net/SocketIOWsLinkImpl.h"

namespace platform {

template class links::WsLinkOn<links::PlainStream>;

std::unique_ptr<WsLink> MakePlainWsLink(boost::asio::io_context& ioc) {
  return std::make_unique<links::WsLinkOn<links::PlainStream>>(ioc);
}

}  // namespace platform

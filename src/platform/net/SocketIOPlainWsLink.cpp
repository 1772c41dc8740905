// Opening the WebSocket transport over plain TCP (see SocketIOPlainLinks.cpp).
#include "platform/net/SocketIOWsLinkImpl.h"

namespace platform {

// Stops this file from instantiating the three transfer members; their code comes from the
// explicit instantiations in SocketIOPlainWsTransfer.cpp. The signatures in both places must stay
// the same, or the build no longer fits together.
extern template links::awaitable<SocketIOError> links::WsLinkOn<links::PlainStream>::Write(const std::string&);
extern template links::awaitable<SocketIOError> links::WsLinkOn<links::PlainStream>::Read(std::string&, bool&, bool&,
                                                                                         size_t);
extern template links::awaitable<SocketIOError> links::WsLinkOn<links::PlainStream>::Close();

std::unique_ptr<WsLink> MakePlainWsLink(boost::asio::io_context& ioc) {
  return std::make_unique<links::WsLinkOn<links::PlainStream>>(ioc);
}

}  // namespace platform

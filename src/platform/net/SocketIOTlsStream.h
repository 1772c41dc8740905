#pragma once
// The TLS stream of the transports, for the TLS link files.
#include "platform/net/SocketIOLinkImpl.h"

#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>

namespace platform {

using SocketIOTlsStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;

// TCP, then the TLS handshake with the server's name (or address) verified.
boost::asio::awaitable<SocketIOError> OpenStream(SocketIOTlsStream& s, const SocketIOEndpoints& endpoints,
                                                 const SocketIOAddress& url);

}  // namespace platform

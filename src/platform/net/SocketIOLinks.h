#pragma once
// The two transports of a Socket.IO session, each over a plain or a TLS
// stream. Only Asio here: Beast's templates are instantiated in two files,
// SocketIOPlainLinks.cpp and SocketIOTlsLinks.cpp, and the session's code
// parses none of Beast.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>  // boost/asio/awaitable.hpp uses std::exchange without it

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/system/error_code.hpp>

#include "platform/net/SocketIOAddress.h"

namespace platform {

using SocketIOEndpoints = boost::asio::ip::tcp::resolver::results_type;
using SocketIOError = boost::system::error_code;

inline constexpr const char* kSocketIOUserAgent = "zarn-client";

// One HTTP/1.1 connection of the polling transport, kept alive for the
// handshake and the one poll that follows it.
class HttpLink {
 public:
  virtual ~HttpLink() = default;
  virtual boost::asio::awaitable<SocketIOError> Open(const SocketIOEndpoints& endpoints,
                                                     const SocketIOAddress& url) = 0;
  // A GET whose response body goes to `onBody` piece by piece as it arrives
  // (after `status` is set), so no body needs more memory than one piece.
  virtual boost::asio::awaitable<SocketIOError> Get(const SocketIOAddress& url, const std::string& target,
                                                    unsigned& status,
                                                    const std::function<void(std::string_view)>& onBody) = 0;
  virtual bool KeepAlive() const = 0;
  virtual void Abort() = 0;
};

// The WebSocket transport.
class WsLink {
 public:
  virtual ~WsLink() = default;
  virtual boost::asio::awaitable<SocketIOError> Open(const SocketIOEndpoints& endpoints, const SocketIOAddress& url,
                                                     const std::string& target) = 0;
  virtual boost::asio::awaitable<SocketIOError> Write(const std::string& text) = 0;
  // One whole message. A message above `max` bytes is read and thrown away
  // (oversized set) so the connection can go on.
  virtual boost::asio::awaitable<SocketIOError> Read(std::string& out, bool& binary, bool& oversized,
                                                     size_t max) = 0;
  virtual boost::asio::awaitable<SocketIOError> Close() = 0;
  // Whether the peer closed the WebSocket (as opposed to losing it).
  virtual bool IsClosedError(const SocketIOError& ec) const = 0;
  virtual void Abort() = 0;
};

std::unique_ptr<HttpLink> MakePlainHttpLink(boost::asio::io_context& ioc);
std::unique_ptr<WsLink> MakePlainWsLink(boost::asio::io_context& ioc);
std::unique_ptr<HttpLink> MakeTlsHttpLink(boost::asio::io_context& ioc, boost::asio::ssl::context& tls);
std::unique_ptr<WsLink> MakeTlsWsLink(boost::asio::io_context& ioc, boost::asio::ssl::context& tls);

}  // namespace platform

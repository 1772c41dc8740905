#pragma once
#include <string>

namespace platform {

// A Socket.IO server address taken apart for the transports. No Boost here:
// the client's front and the tests read it too.
struct SocketIOAddress {
  bool tls = false;
  std::string host;        // without brackets
  std::string port;
  std::string hostHeader;  // host[:port] as the Host header wants it
  std::string path;        // Engine.IO path, ends with '/'

  // "http://host:port[/path]" (also https, ws, wss); false with the reason on
  // anything else.
  static bool Parse(const std::string& address, SocketIOAddress& out, std::string& error);
  // Percent-encoding of a query value.
  static std::string QueryEscape(const std::string& s);
};

}  // namespace platform

/*
 * Splits a server address into the parts the transports need, and percent-encodes query values.
 * Parse works left to right: scheme, authority, path, then host and port, with defaults filled in
 * last. It writes into the result as it goes, so after a false return the result may be partly
 * filled and only the error text counts.
 */
#include "platform/AsciiCase.h"
#include "platform/net/SocketIOAddress.h"

#include <cctype>

namespace platform {

bool SocketIOAddress::Parse(const std::string& address, SocketIOAddress& url, std::string& error) {
  const auto sep = address.find("://");
  if (sep == std::string::npos) {
    error = "address without scheme: " + address;
    return false;
  }
  const std::string scheme = AsciiLower(address.substr(0, sep));
  if (scheme == "http" || scheme == "ws") {
    url.tls = false;
  } else if (scheme == "https" || scheme == "wss") {
    url.tls = true;
  } else {
    error = "unsupported scheme: " + scheme;
    return false;
  }
  std::string rest = address.substr(sep + 3);
  const auto pathStart = rest.find_first_of("/?#");
  std::string authority = rest.substr(0, pathStart);
  std::string path = pathStart == std::string::npos ? "" : rest.substr(pathStart);
  // A query or fragment is dropped: "/chat?x=1" leaves "/chat", which ends up as "/chat/".
  path = path.substr(0, path.find_first_of("?#"));
  // User info before the last '@' never reaches the host.
  if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  std::string port;
  // Brackets keep an IPv6 host's own colons apart from the one before the port.
  if (!authority.empty() && authority[0] == '[') {
    const auto close = authority.find(']');
    if (close == std::string::npos) {
      error = "bad address: " + address;
      return false;
    }
    url.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') {
        error = "bad address: " + address;
        return false;
      }
      port = authority.substr(close + 2);
    }
  } else {
    const auto colon = authority.rfind(':');
    url.host = authority.substr(0, colon);
    if (colon != std::string::npos) port = authority.substr(colon + 1);
  }
  if (url.host.empty()) {
    error = "address without host: " + address;
    return false;
  }
  if (port.empty()) port = url.tls ? "443" : "80";
  // Length and digits are tested first, so std::stoi can neither throw nor overflow.
  if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos || std::stoi(port) < 1 ||
      std::stoi(port) > 65535) {
    error = "bad port in address: " + address;
    return false;
  }
  url.port = port;
  const bool v6 = url.host.find(':') != std::string::npos;
  url.hostHeader = v6 ? "[" + url.host + "]" : url.host;
  // The default port is left out: https with 443 gives "host", with 8443 "host:8443".
  if (port != (url.tls ? "443" : "80")) url.hostHeader += ":" + port;
  if (path.empty() || path == "/") path = "/socket.io/";
  if (path.back() != '/') path += '/';
  url.path = path;
  return true;
}

std::string SocketIOAddress::QueryEscape(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so bytes above 127 index the hex table correctly: 0xE9 becomes "%E9".
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace platform

// The TLS stream, with the server's name (or address) verified, and both
// transports over it: every Beast template over TLS is instantiated here, in
// one file.
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/net/SocketIOLinkImpl.h"

namespace platform {

using SocketIOTlsStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;

// TCP, then the TLS handshake; found by the link templates below.
boost::asio::awaitable<SocketIOError> OpenStream(SocketIOTlsStream& s, const SocketIOEndpoints& endpoints,
                                                 const SocketIOAddress& url);

namespace {

namespace asio = boost::asio;
using error_code = SocketIOError;

// Tells OpenSSL which identity the server's certificate must show. Whether the host parses as an
// IP address decides the kind of check: "localhost" does not, so it is matched as a DNS name.
error_code PrepareTls(SSL* handle, const std::string& host) {
  error_code ec;
  const auto address = asio::ip::make_address(host, ec);
  X509_VERIFY_PARAM* param = SSL_get0_param(handle);
  // A wildcard must fill a whole label: "*.example.com" can match, "w*.example.com" cannot.
  X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  int ok;
  if (!ec) {
    ok = X509_VERIFY_PARAM_set1_ip_asc(param, address.to_string().c_str());
  } else {
    ok = X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
    // Server name indication is for DNS names only, so the address branch leaves it out. It lets a
    // server with several names pick the right certificate.
    if (ok) ok = SSL_set_tlsext_host_name(handle, host.c_str());
  }
  // With peer verification on, a bad chain or a name that does not match makes the handshake
  // itself fail.
  SSL_set_verify(handle, SSL_VERIFY_PEER, nullptr);
  if (ok != 1) return error_code(static_cast<int>(ERR_get_error()), asio::error::get_ssl_category());
  return {};
}

}  // namespace

asio::awaitable<error_code> OpenStream(SocketIOTlsStream& s, const SocketIOEndpoints& endpoints,
                                       const SocketIOAddress& url) {
  // The lowest layer is the plain TCP stream, so this picks the other overload, which connects and
  // turns off write delays.
  error_code ec = co_await OpenStream(boost::beast::get_lowest_layer(s), endpoints, url);
  if (ec) co_return ec;
  // Has to come before the handshake, which is when the name is sent and the certificate checked.
  ec = PrepareTls(s.native_handle(), url.host);
  if (ec) co_return ec;
  co_await s.async_handshake(asio::ssl::stream_base::client, asio::redirect_error(asio::use_awaitable, ec));
  co_return ec;
}

template class links::HttpLinkOn<SocketIOTlsStream>;
template class links::WsLinkOn<SocketIOTlsStream>;

std::unique_ptr<HttpLink> MakeTlsHttpLink(asio::io_context& ioc, asio::ssl::context& tls) {
  return std::make_unique<links::HttpLinkOn<SocketIOTlsStream>>(ioc, tls);
}

std::unique_ptr<WsLink> MakeTlsWsLink(asio::io_context& ioc, asio::ssl::context& tls) {
  return std::make_unique<links::WsLinkOn<SocketIOTlsStream>>(ioc, tls);
}

}  // namespace platform

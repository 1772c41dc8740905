/*
 * Loads extra certificate authorities from a PEM file and adds them to the certificate store of
 * the TLS contexts curl creates. The constructor parses the file once; Apply registers
 * OnSslContext on a transfer with this object's address, and curl calls it back while setting up
 * TLS.
 */
#include "platform/net/CurlAuthorities.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "platform/Log.h"

namespace platform {

long CurlTimeoutMillis(double seconds) {
  // Rounding up and the lower bound keep short times from becoming 0, which curl takes as its
  // default instead of an immediate time-out: 0.0004 s gives 1 and 1.5 s gives 1500.
  const double ms = std::ceil(seconds * 1000.0);
  return static_cast<long>(std::clamp(ms, 1.0, 24.0 * 3600 * 1000));
}

void CurlAuthorities::GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlAuthorities::CurlAuthorities(const std::string& caFile, const char* logTitle) {
  if (caFile.empty()) return;
  BIO* bio = BIO_new_file(caFile.c_str(), "r");
  if (!bio) {
    Log::Error(logTitle, "cannot read certificate authority file " + caFile);
    return;
  }
  while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) certificates_.push_back(cert);
  BIO_free(bio);
  // The loop ends on a failed read, which leaves an entry in OpenSSL's per-thread error queue that
  // a later TLS call could mistake for its own.
  ERR_clear_error();
  if (certificates_.empty()) Log::Error(logTitle, "no certificate in " + caFile);
}

CurlAuthorities::~CurlAuthorities() {
  // Releases the references PEM_read_bio_X509 returned; a store holds its own.
  for (void* cert : certificates_) X509_free(static_cast<X509*>(cert));
}

void CurlAuthorities::Apply(CURL* easy) const {
  if (certificates_.empty()) return;
  // Each connection gets a fresh store from the system bundle plus ours;
  // a shared cached store would collect our additions.
  curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &CurlAuthorities::OnSslContext);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, const_cast<void*>(static_cast<const void*>(this)));
}

CURLcode CurlAuthorities::OnSslContext(CURL*, void* sslCtx, void* user) {
  const auto* self = static_cast<const CurlAuthorities*>(user);
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslCtx));
  // A certificate already in the store is refused harmlessly.
  for (void* cert : self->certificates_) X509_STORE_add_cert(store, static_cast<X509*>(cert));
  ERR_clear_error();
  return CURLE_OK;
}

}  // namespace platform

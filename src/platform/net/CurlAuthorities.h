#pragma once
#include <string>
#include <vector>

#include <curl/curl.h>

namespace platform {

// Extra certificate authorities (a PEM file) trusted by curl transfers beside
// the system store, and curl's one-time global set-up. Shared by every curl
// client of the platform.
class CurlAuthorities {
 public:
  CurlAuthorities() = default;
  // `logTitle` names the client in the log lines about an unreadable file.
  CurlAuthorities(const std::string& caFile, const char* logTitle);
  ~CurlAuthorities();
  CurlAuthorities(const CurlAuthorities&) = delete;
  CurlAuthorities& operator=(const CurlAuthorities&) = delete;

  // Lets `easy` trust them too; nothing without extra authorities. The
  // transfer must not outlive this object.
  void Apply(CURL* easy) const;
  bool Empty() const { return certificates_.empty(); }

  static void GlobalInit();

 private:
  static CURLcode OnSslContext(CURL* easy, void* sslCtx, void* user);
  std::vector<void*> certificates_;  // X509*
};

// A time-out for curl in whole milliseconds: rounded up, from 1 ms to a day.
long CurlTimeoutMillis(double seconds);

}  // namespace platform

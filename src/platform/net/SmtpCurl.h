#pragma once
#include <map>
#include <memory>

#include <curl/curl.h>

#include "platform/Pollable.h"
#include "platform/net/CurlAuthorities.h"
#include "platform/net/Mail.h"

namespace platform {

// SMTP over libcurl's multi interface, advanced by Poll() once a frame. The
// connection must be upgraded with STARTTLS (the server's certificate checked
// against the system store and `caFile`) before the login is sent.
class SmtpCurl final : public MailSender, public Pollable {
 public:
  explicit SmtpCurl(const std::string& caFile = {});
  ~SmtpCurl() override;

  void Send(MailMessage message, Done done) override;
  void Poll() override;

  size_t PendingCount() const { return transfers_.size(); }

 private:
  struct Transfer;
  void Finish(Transfer& t, const std::string& error);

  CurlAuthorities authorities_;
  CURLM* multi_ = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace platform

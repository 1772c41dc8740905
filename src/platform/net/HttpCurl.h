#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "platform/Pollable.h"
#include "platform/net/CurlAuthorities.h"
#include "platform/net/Http.h"

namespace platform {

// Http over libcurl's multi interface. Nothing blocks: Poll() (once a frame)
// advances every transfer with curl_multi_perform and runs the callbacks of
// the finished ones; a new request is sent as it is made. Names are resolved
// by curl's threaded resolver.
class HttpCurl final : public Http, public Pollable {
 public:
  explicit HttpCurl(const HttpOptions& options);
  ~HttpCurl() override;

  RequestId Get(const std::string& url, Callback cb, double timeoutSeconds = 30) override;
  RequestId GetPicture(const std::string& url, Callback cb, double timeoutSeconds = 30) override;
  RequestId PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                     Callback cb, double timeoutSeconds = 30) override;
  RequestId PostMultipart(const std::string& url, const std::vector<HttpPart>& parts, Callback cb,
                          double timeoutSeconds = 30) override;
  void Cancel(RequestId id) override;

  void Poll() override;

  // Transfers not yet delivered or cancelled.
  size_t PendingCount() const { return transfers_.size(); }

 private:
  struct Transfer;
  enum class Kind { Body, Picture };

  Transfer* Begin(const std::string& url, Kind kind, Callback cb, double timeoutSeconds);
  RequestId Start(Transfer* t);
  void Finish(Transfer& t, CURLcode result);
  void FailSetup(Transfer& t, const std::string& why);
  void Release(Transfer& t);
  // Advances every transfer without waiting (curl_multi_perform).
  void Perform();
  // Sends a new request at once, or at the end of the Poll that made it.
  void Kick();
  static size_t OnData(char* data, size_t size, size_t count, void* user);

  HttpOptions options_;
  CURLM* multi_ = nullptr;
  RequestId nextId_ = 1;
  std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
  std::vector<RequestId> ready_;  // finished, waiting for delivery in Poll
  CurlAuthorities authorities_;  // from options_.caFile
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool polling_ = false;
  bool kick_ = false;  // a callback of this Poll started a transfer
};

}  // namespace platform

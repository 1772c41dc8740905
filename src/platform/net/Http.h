#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
};

struct HttpResponse {
  bool ok = false;         // transfer completed with a 2xx status
  long status = 0;         // 0 when no answer came (refused, time-out, TLS)
  std::string error;       // why, when !ok
  std::string body;        // bytes as received
  std::shared_ptr<Picture> picture;  // GetPicture only; decoding failure => !ok
};

struct HttpPart {
  std::string name;
  std::string value;     // field value or file bytes
  std::string fileName;  // non-empty: a file part
  std::string contentType;
};

// HTTP client; callbacks run on the main thread in a frame after the transfer
// completes (from Runtime::Tick). A callback never runs after Cancel or the
// client's destruction.
class Http {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  using RequestId = uint64_t;
  virtual ~Http() = default;

  virtual RequestId Get(const std::string& url, Callback cb, double timeoutSeconds = 30) = 0;
  virtual RequestId GetPicture(const std::string& url, Callback cb, double timeoutSeconds = 30) = 0;
  virtual RequestId PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                             Callback cb, double timeoutSeconds = 30) = 0;
  virtual RequestId PostMultipart(const std::string& url, const std::vector<HttpPart>& parts, Callback cb,
                                  double timeoutSeconds = 30) = 0;
  virtual void Cancel(RequestId id) = 0;

  // Percent-encodes one URL path segment or query value: every byte but the
  // unreserved ones (A-Z a-z 0-9 - . _ ~) becomes %XX.
  static std::string EscapeSegment(const std::string& s);
};

// A timeoutSeconds of 0 or less means no limit on the whole transfer; the
// connect time-out below still applies.
struct HttpOptions {
  std::string caFile;  // extra certificate authority (PEM) besides the system store
  double connectTimeoutSeconds = 15;
  size_t maxBodyBytes = 64 * 1024 * 1024;  // larger answers fail
};

// libcurl multi interface, advanced from the frame loop.
std::unique_ptr<Http> MakeHttp(const HttpOptions& options = {});

}  // namespace platform

#include "platform/net/Http.h"

#include <algorithm>
#include <new>

#include <curl/curl.h>

#include "platform/net/HttpCurl.h"

namespace platform {

std::string Http::EscapeSegment(const std::string& s) {
  if (s.empty()) return s;
  // curl keeps exactly the unreserved characters and takes no handle here.
  std::string out;
  size_t done = 0;
  while (done < s.size()) {
    const size_t chunk = std::min<size_t>(s.size() - done, 1 << 20);
    char* escaped = curl_easy_escape(nullptr, s.data() + done, static_cast<int>(chunk));
    if (!escaped) throw std::bad_alloc();  // curl fails only when out of memory
    out += escaped;
    curl_free(escaped);
    done += chunk;
  }
  return out;
}

std::unique_ptr<Http> MakeHttp(const HttpOptions& options) { return std::make_unique<HttpCurl>(options); }

}  // namespace platform

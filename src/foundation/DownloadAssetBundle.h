#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/net/Http.h"

namespace foundation {

// Downloads a picture bundle over HTTP and hands the finished request to a
// callback.
class DownloadAssetBundle : public platform::Component {
 public:
  using DownloadDelegate = std::function<void(const platform::HttpResponse& webRequest)>;
  // A bundle is larger than the usual answer.
  static constexpr double kTimeoutSeconds = 600;

  // Calls AfterDownload once the request has ended, whether it succeeded or not.
  platform::Step Download(std::string url, uint32_t AssetVersion, DownloadDelegate AfterDownload);
};

}  // namespace foundation

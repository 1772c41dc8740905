/*
 * Fetches one address with a long timeout and passes the response on, successful or not.
 */
#include "foundation/DownloadAssetBundle.h"

#include "platform/Log.h"
#include "platform/device/Services.h"
#include "platform/net/HttpWait.h"

namespace foundation {

// The version appears only in the log; the request uses the address exactly as given, and the
// callback must check the response itself.
platform::Step DownloadAssetBundle::Download(std::string url, uint32_t AssetVersion, DownloadDelegate AfterDownload) {
  platform::Log::Info("DownloadAssetBundle",
                      "Downloading Web Request = " + url + " (version " + std::to_string(AssetVersion) + ")");
  platform::HttpResponse webRequest;
  co_await platform::AwaitGet(platform::Services::GetHttp(), url, &webRequest, kTimeoutSeconds);
  if (AfterDownload) AfterDownload(webRequest);
}

}  // namespace foundation

/*
 * Posts a player's encoded picture as a form to the address kept in the settings and reports
 * success through a callback.
 */
#include "lobby/UploadAvatar.h"

#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/Http.h"

namespace lobby {
using platform::Log;

void UploadAvatar::uploadAvatar(int userId, const std::string& encodedImg, afterUpload afterUploadComplete) {
  const std::string base = platform::Services::Prefs().GetString(kAdminUrlSetting);
  // The callback runs neither here nor after a failed reply, so a caller cannot count on it to end
  // a wait.
  if (base.empty()) {
    Log::Error("UploadAvatar", "no administration server address is set; nothing uploaded");
    return;
  }
  const std::string url = base + kPath;
  platform::Services::GetHttp().PostForm(
      url, {{"userId", std::to_string(userId)}, {"base64Image", encodedImg}},
      Guard([url, done = std::move(afterUploadComplete)](const platform::HttpResponse& r) {
        if (!r.ok) {
          // With a status of 0 there is no HTTP code to show, so the error text is logged instead.
          Log::Error("UploadAvatar", url + ": " + (r.status != 0 ? "HTTP " + std::to_string(r.status) : r.error));
          return;
        }
        Log::Info("Image upload complete!");
        if (done) done();
      }));
}

}  // namespace lobby

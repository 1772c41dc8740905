#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"

namespace lobby {

// Sends a player's picture to the administration web server.
class UploadAvatar : public platform::Component {
 public:
  using afterUpload = std::function<void()>;
  // The administration web server's address (with its trailing slash); a setting.
  static constexpr const char* kAdminUrlSetting = "admin_url";
  static constexpr const char* kPath = "api/avatars/file";

  // Form POST {"userId", "base64Image"}; `afterUploadComplete` runs once the
  // server took it. A network or HTTP error is only logged.
  void uploadAvatar(int userId, const std::string& encodedImg, afterUpload afterUploadComplete);
};

}  // namespace lobby

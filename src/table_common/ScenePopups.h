#pragma once
#include "foundation/FoundationFwd.h"
#include "platform/PlatformFwd.h"

namespace table_common {

// The foundation's popups, loading screen and avatar loader every game table
// builds over its canvas, in the order they are drawn.
struct ScenePopups {
  foundation::LoadingManager* loading = nullptr;
  foundation::PopupConfirmation* confirmation = nullptr;
  foundation::PopupConflict* conflict = nullptr;
  foundation::PopupNotification* notices = nullptr;
  foundation::PopupRedirect* redirect = nullptr;
  foundation::ReportUser* report = nullptr;
  foundation::AvatarLoad* avatarLoad = nullptr;

  static ScenePopups Build(platform::Scene& scene);
};

}  // namespace table_common

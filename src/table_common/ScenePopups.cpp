#include "table_common/ScenePopups.h"

#include "foundation/AvatarLoad.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupConflict.h"
#include "foundation/PopupNotification.h"
#include "foundation/PopupRedirect.h"
#include "foundation/ReportUser.h"
#include "platform/Runtime.h"

namespace table_common {

ScenePopups ScenePopups::Build(platform::Scene& scene) {
  ScenePopups p;
  foundation::LoadingManager::SceneFlags flags;
  flags.isGameScene = true;
  p.loading = &foundation::LoadingManager::Create(scene, flags);
  p.confirmation = &foundation::PopupConfirmation::Create(scene);
  p.conflict = &foundation::PopupConflict::Create(scene);
  p.notices = &foundation::PopupNotification::Create(scene);
  p.redirect = &foundation::PopupRedirect::Create(scene);
  p.report = &foundation::ReportUser::Create(scene, p.notices);
  p.avatarLoad = &scene.AddObject("AvatarLoad").AddComponent<foundation::AvatarLoad>();
  return p;
}

}  // namespace table_common

#include "lobby/ZarnTopLeftProfile.h"

#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "lobby/ZarnUIProfile.h"
#include "lobby/ShopPort.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace lobby {
namespace ui = platform::ui;
using foundation::SettingKeys;
using foundation::ZarnHelperFunction;

void ZarnTopLeftProfile::Awake() {
  layout.btnAvatar = &ui::AddButton(GetNode(), "btnAvatar", "avatar_frame");
  layout.imgAvatar = &ui::AddImage(layout.btnAvatar->GetNode(), "imgAvatar", "avatar_default");
  layout.btnAddChip = &ui::AddButton(GetNode(), "btnAddChip", "button_add_chip");
}

void ZarnTopLeftProfile::Start() {
  // Without the panel nothing would clear the lock: nothing is locked.
  layout.btnAddChip->onClick.Add(LifeToken(), [this] {
    if (!with_.ShopUI) return platform::Log::Error(kObjectName, "no shop to open");
    ZarnHelperFunction::buttonClicked = true;
    platform::Services::Prefs().SetString(SettingKeys::shop_open, "item_gold");
    with_.ShopUI->onSceneActive();
  });
  layout.btnAvatar->onClick.Add(LifeToken(), [this] {
    if (!with_.zarnUIProfile) return platform::Log::Error(kObjectName, "no profile screen to open");
    ZarnHelperFunction::buttonClicked = true;
    platform::Services::Prefs().SetString(SettingKeys::profile_open, lobbyGameName);
    with_.zarnUIProfile->profileOpen();
    with_.zarnUIProfile->onSceneActive();
  });
}

}  // namespace lobby

#include "table_common/FriendDisplay.h"

#include <utility>
#include <vector>

#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace table_common {
namespace ui = platform::ui;
using foundation::GlobalVariable;

FriendDisplay& FriendDisplay::Create(ui::Node& container) {
  return ui::AddImage(container, "friend", "friend_row").GetNode().AddComponent<FriendDisplay>();
}

void FriendDisplay::Awake() {
  ui::Node& root = GetNode();
  avatar = &ui::AddImage(root, "avatar");
  avatarMask = &ui::AddButton(root, "avatarMask", "friend_avatar_mask");
  nameText = &ui::AddText(root, "name");
  statusIcon = &ui::AddImage(root, "statusIcon", statusSprites[0]);
  statusText = &ui::AddText(root, "status");
  joinBtn = &ui::AddButton(root, "joinBtn");
  inviteBtn = &ui::AddButton(root, "inviteBtn");
  Bind(nullptr, nullptr, nullptr);
  SetButton(joinBtn, true);
  SetButton(inviteBtn, true);
}

bool FriendDisplay::AtThisTable(const FriendProfile& r) {
  return r.tableId == GlobalVariable::currentTableId && r.gameCode == GlobalVariable::gameCode;
}

bool FriendDisplay::CanInvite(const FriendProfile& r) { return r.isOnline && !AtThisTable(r); }

bool FriendDisplay::CanJoin(const FriendProfile& r) {
  return r.tableId != 0 && !r.gameCode.empty() && !AtThisTable(r);
}

float FriendDisplay::Now() const { return static_cast<float>(GetRuntime().GetClock().Time()); }

void FriendDisplay::SetButton(Button* button, bool active) {
  if (!button) return;
  const bool english = platform::Services::Prefs().GetString(foundation::SettingKeys::lang_code) == "US_en";
  const auto& sprites = button == joinBtn ? joinSprites : inviteSprites;
  button->interactable = active;
  if (auto* image = button->GetNode().Get<ui::Image>()) image->SetSprite(sprites[english][active]);
}

void FriendDisplay::ApplyButtons() {
  SetButton(inviteBtn, CanInvite(profile_));
  SetButton(joinBtn, CanJoin(profile_));
}

void FriendDisplay::initProfile(const FriendProfile& record) {
  profile_ = record;
  uid_ = record.userID;
  friendUsername = record.username;
  if (nameText) nameText->text = record.username;
  if (statusIcon) statusIcon->SetSprite(statusSprites[record.isOnline ? 1 : 0]);
  if (statusText) statusText->text = record.isOnline ? "Online" : "Offline";
  ApplyButtons();
  const double since = Now() - buttonPressTime;
  if (since < kLockSeconds) {
    StopAllSteps();
    StartStep(Lock({joinBtn, inviteBtn}, kLockSeconds - since));
  }
}

void FriendDisplay::Bind(std::function<void()> onAvatar, std::function<void()> onJoin,
                         std::function<void()> onInvite) {
  const auto bind = [this](Button* b, std::function<void()> action, bool lock) {
    if (!b) return;
    b->onClick.RemoveAll();
    if (action) b->onClick.Add(LifeToken(), std::move(action));
    if (lock) b->onClick.Add(LifeToken(), [this, b] { Press(b); });
  };
  bind(avatarMask, std::move(onAvatar), false);
  bind(joinBtn, std::move(onJoin), true);
  bind(inviteBtn, std::move(onInvite), true);
}

void FriendDisplay::Press(Button* button) {
  buttonPressTime = Now();
  StartStep(Lock({button}, kLockSeconds));
}

// Ends by deciding the locked buttons again from the row's record as it is
// then.
platform::Step FriendDisplay::Lock(std::vector<Button*> buttons, double seconds) {
  for (Button* b : buttons) SetButton(b, false);
  co_await platform::WaitSeconds(seconds);
  for (Button* b : buttons) {
    if (b == inviteBtn) SetButton(b, CanInvite(profile_));
    else SetButton(b, CanJoin(profile_));
  }
}

}  // namespace table_common

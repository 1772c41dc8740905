#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "table_common/FriendProfile.h"

namespace table_common {

// One row of the in-table friend list: avatar, name, online state and the
// join and invite buttons. A press of join or invite locks that button for
// 3 s; a refresh inside those 3 s locks both for the rest of them.
class FriendDisplay : public platform::Component {
 public:
  using Button = platform::ui::Button;
  using Image = platform::ui::Image;
  using Text = platform::ui::Text;
  static constexpr double kLockSeconds = 3;

  // A new row at the end of `container`, named after nothing yet.
  static FriendDisplay& Create(platform::ui::Node& container);

  int uid_ = 0;
  FriendProfile profile_;
  std::string friendUsername;
  const std::string& FriendUsername() const { return friendUsername; }
  // Game time of the last press of join or invite.
  float buttonPressTime = -1e9f;

  Image* avatar = nullptr;
  Button* avatarMask = nullptr;
  Text* nameText = nullptr;
  Image* statusIcon = nullptr;
  Text* statusText = nullptr;
  Button* joinBtn = nullptr;
  Button* inviteBtn = nullptr;
  // Index 0 offline, 1 online.
  std::array<std::string, 2> statusSprites = {"friend_status_offline", "friend_status_online"};
  // [english][active]
  std::array<std::array<std::string, 2>, 2> joinSprites = {
      {{"friend_join_inactive_id", "friend_join_active_id"}, {"friend_join_inactive_en", "friend_join_active_en"}}};
  std::array<std::array<std::string, 2>, 2> inviteSprites = {{{"friend_invite_inactive_id", "friend_invite_active_id"},
                                                              {"friend_invite_inactive_en", "friend_invite_active_en"}}};

  // The friend's row state from `record`.
  void initProfile(const FriendProfile& record);
  // Replaces the actions of the avatar, join and invite buttons (the row's
  // own locks stay with join and invite).
  void Bind(std::function<void()> onAvatar, std::function<void()> onJoin, std::function<void()> onInvite);

  // The friend sits at the table this player sits at.
  static bool AtThisTable(const FriendProfile& record);
  static bool CanInvite(const FriendProfile& record);
  static bool CanJoin(const FriendProfile& record);

  void Awake() override;

 private:
  void SetButton(Button* button, bool active);
  void ApplyButtons();
  void Press(Button* button);
  platform::Step Lock(std::vector<Button*> buttons, double seconds);
  float Now() const;
};

}  // namespace table_common

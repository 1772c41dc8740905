#pragma once
#include <cstdint>

#include "platform/Component.h"

namespace platform::ui {
class Button;
class Node;
class Text;
}  // namespace platform::ui

namespace lobby {

class LobbyPanel;
class ZarnLobbyNetworkManager;
class ShopPort;

// Shows the number of pending friend requests on `bubble`, or hides it when
// there are none.
void ShowFriendRequestCount(platform::ui::Node& bubble, platform::ui::Text& requestedFriend);

// The lobby's top-right buttons: friends, shop, settings and a lobby button
// that does nothing, with the friend-request bubble. All four are locked
// while a panel is opening (the shared button lock).
class ZarnTopRightButtonGroup : public platform::Component {
 public:
  static constexpr const char* kObjectName = "TopRightButtonGroup";

  struct Panels {
    LobbyPanel* FriendUI = nullptr;
    ShopPort* ShopUI = nullptr;
    LobbyPanel* SettingUI = nullptr;
    ZarnLobbyNetworkManager* zarnLobbyNetworkManager = nullptr;
  };
  explicit ZarnTopRightButtonGroup(Panels panels) : panels_(panels) {}

  struct Layout {
    platform::ui::Button* btnFriend = nullptr;
    platform::ui::Button* btnShop = nullptr;
    platform::ui::Button* btnSetting = nullptr;
    platform::ui::Button* btnLobby = nullptr;
    platform::ui::Node* notifBubble = nullptr;
    platform::ui::Text* RequestedFriend = nullptr;
  };
  Layout layout;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  // Over a sub-lobby on top of the panel history the bar lies just above that
  // panel (which covers the canvas); otherwise under every panel and popup.
  void LateUpdate() override;
  void OnDisable() override;

  void showNotifFiendRequest();

 private:
  Panels panels_;
  uint64_t friendNotif_ = 0;
};

}  // namespace lobby

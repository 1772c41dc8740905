#pragma once
#include <array>
#include <string_view>

#include "platform/Component.h"

namespace lobby {

class FindRoomCarousel;
class LobbyPanel;
class SelectTableBrowser;
class SubLobby;
class ZarnUIFriend;
class ZarnUILobby;
class ShopPort;
class ZarnUIProfile;

// Holds every panel of the lobby scene and makes each drop its references
// before the lobby is left. The per-game arrays follow foundation::kGameCodes.
class ClearLobbyReference : public platform::Component {
 public:
  static constexpr const char* kObjectName = "ClearLobbyReference";

  ZarnUILobby* zarnUILobby = nullptr;
  ShopPort* zarnUIShop = nullptr;
  std::array<SubLobby*, 4> zarnUILobbyGame{};
  std::array<SelectTableBrowser*, 4> zarnSelectTable{};
  std::array<FindRoomCarousel*, 4> scrollController{};
  LobbyPanel* dailyGift = nullptr;
  LobbyPanel* settingUI = nullptr;
  ZarnUIFriend* zarnUIFriend = nullptr;
  ZarnUIProfile* zarnUIProfile = nullptr;

  // Every panel drops its references; then the lobby controller's object goes.
  void ClearReference();
  // The panel whose scene object has this name; nullptr when none has.
  LobbyPanel* FindPanel(std::string_view name) const;
};

}  // namespace lobby

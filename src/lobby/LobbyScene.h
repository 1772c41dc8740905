#pragma once
#include <functional>
#include <string>

#include "foundation/GameCodes.h"

namespace platform {
class Runtime;
class Scene;
}  // namespace platform
namespace platform::ui {
class Node;
}
namespace foundation {
class AvatarLoad;
class LoadingManager;
class LoadingManagerLobby;
class PopupConfirmation;
class PopupNotification;
}  // namespace foundation

namespace lobby {

class BalanceLobbyController;
class FindRoomCarousel;
class GlobalLobby;
class MessageControllers;
class PurchaseResultPort;
class SelectTableBrowser;
class SubLobby;
class StorePurchasePort;
class ZarnLobbyNetworkManager;
class ZarnUILobby;
class ShopPort;

// Builds "LobbyScene": the loading manager, the lobby-side popups, the
// confirmation popups, the notices with friend-table joining, the player
// report, the avatar loader, the network manager, GlobalLobby and its
// ClearLobbyReference, the panels of the table browser, the shop and the
// sub-lobbies with their profile strips and art, the chip widgets of the
// table lists and carousels, the lobby controller ZarnUILobby and the
// language hook, each handed what it works with. The panels the lobby only
// opens and feeds come from factories, so that the table browser and the
// shop plug their own screens in.
class LobbyScene {
 public:
  static constexpr const char* kSceneKey = "LobbyScene";
  // The scene's shared objects, made before any panel.
  struct Context {
    foundation::LoadingManager* loading = nullptr;
    foundation::LoadingManagerLobby* lobbyPopups = nullptr;
    foundation::PopupNotification* notices = nullptr;
    ZarnLobbyNetworkManager* network = nullptr;
    GlobalLobby* globalLobby = nullptr;
    // The mail popup the friends and profile screens open.
    MessageControllers* mail = nullptr;
    foundation::PopupConfirmation* confirmation = nullptr;
    BalanceLobbyController* balances = nullptr;
    // Made before the shop; the purchase manager also gets the shop.
    PurchaseResultPort* pendingPurchasing = nullptr;
    ShopPort* shop = nullptr;
    // The lobby's avatar loader.
    foundation::AvatarLoad* avatars = nullptr;
  };

  // Each factory puts its component on `object`, the scene object already
  // named as the panel history knows it ("popup_shop", "LobbyTPKScript" ..);
  // per-game factories also get the game code.
  struct Factories {
    using SubLobbyFactory =
        std::function<SubLobby&(platform::ui::Node& object, const Context&, const std::string& gameCode)>;
    std::function<ShopPort&(platform::ui::Node& object, const Context&)> shop;
    std::function<StorePurchasePort&(platform::ui::Node& object, const Context&)> iapManager;
    std::function<PurchaseResultPort&(platform::ui::Node& object, const Context&)> pendingPurchasing;
    // Left empty: the lobby's own sub-lobbies with their art.
    SubLobbyFactory subLobby;
    std::function<SelectTableBrowser&(platform::ui::Node& object, const Context&, const std::string& gameCode)>
        selectTable;
    std::function<FindRoomCarousel&(platform::ui::Node& object, const Context&, const std::string& gameCode)> findRoom;
  };

  // Every factory but the sub-lobbies' must be given (std::invalid_argument).
  static ZarnUILobby& BuildScene(platform::Scene& scene, const Factories& factories);
  static void Register(platform::Runtime& rt, Factories factories);

  // The scene object names of a game's panels.
  static std::string SubLobbyName(const std::string& gameCode);     // "LobbyTPKScript"
  static std::string SelectTableName(const std::string& gameCode);  // "SelectTableTPKScript"
  static std::string FindRoomName(const std::string& gameCode);     // "UIFindroomTPKScript"
};

}  // namespace lobby

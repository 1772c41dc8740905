#pragma once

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
class PopupConfirmation;
class PopupConflict;
class PopupNotification;
class PopupRedirect;
class ReportUser;
}  // namespace foundation

namespace poker {

class TPKAnimation;
class TPKAudioManager;
class TPKBetController;
class TPKAutoPlay;
class TPKCardTable;
class TPKCardValue;
class TPKGameManager;
class TPKJackpotController;
class TPKNetworkManager;
class TPKPing;
class TPKSeatPosition;
class TPKUIManager;
class TpkBet;

// Builds the poker scene "TPK": the foundation's popups and loading screen,
// the table canvas with the latency icon, the game manager, the table's
// sound, view and seat layout, the betting panel and the auto-play button,
// the pinger and the network manager, each
// handed what it works with.
class TPKScene {
 public:
  static constexpr const char* kSceneKey = "TPK";
  static constexpr const char* kCanvasName = "TPKCanvas";

  // What the builder made, for the table's later parts and for tests.
  struct Objects {
    foundation::LoadingManager* loading = nullptr;
    foundation::PopupConfirmation* confirmation = nullptr;
    foundation::PopupConflict* conflict = nullptr;
    foundation::PopupNotification* notices = nullptr;
    foundation::PopupRedirect* redirect = nullptr;
    foundation::ReportUser* report = nullptr;
    foundation::AvatarLoad* avatarLoad = nullptr;
    platform::ui::Node* canvas = nullptr;
    TPKGameManager* gameManager = nullptr;
    TPKPing* ping = nullptr;
    TPKNetworkManager* network = nullptr;
    TPKAudioManager* audio = nullptr;
    TPKUIManager* view = nullptr;
    TPKSeatPosition* seatPosition = nullptr;
    TPKBetController* betController = nullptr;
    TpkBet* bet = nullptr;
    TPKAutoPlay* autoPlay = nullptr;
    TPKAnimation* animation = nullptr;
    TPKCardTable* tableCards = nullptr;
    TPKCardValue* cardValue = nullptr;
    TPKJackpotController* jackpot = nullptr;
  };

  static Objects BuildScene(platform::Scene& scene);
  static void Register(platform::Runtime& rt);
};

}  // namespace poker

#pragma once
#include <array>

#include "foundation/FoundationFwd.h"
#include "platform/PlatformFwd.h"
#include "table_common/ScenePopups.h"
#include "table_common/TableCommonFwd.h"
#include "table_common/TableComponents.h"

namespace qiuqiu {

class DMQAudioManager;
class DMQBetController;
class DMQDealerAnimation;
class DMQGameLogController;
class DMQGameManager;
class DMQNetworkManager;
class DMQOpenHand;
class DMQPing;
class DMQUIManager;

// Builds the QiuQiu scene "DMQ": the foundation's popups and loading screen,
// the table canvas with the dealer, the chips, the table view (seats,
// panels, captions), the seven open hands and the developer log, the sound
// player, the side menu, buy-in panel and level-up banner, the controller
// and the connection, each handed what it works with.
class DMQScene {
 public:
  static constexpr const char* kSceneKey = "DMQ";
  static constexpr const char* kCanvasName = "DMQCanvas";

  struct Objects : table_common::ScenePopups, table_common::SharedParts {
    platform::ui::Node* canvas = nullptr;
    DMQUIManager* view = nullptr;
    DMQDealerAnimation* dealer = nullptr;
    DMQBetController* bets = nullptr;
    DMQGameLogController* gameLog = nullptr;
    std::array<DMQOpenHand*, 7> openHands{};
    DMQAudioManager* audio = nullptr;
    DMQGameManager* gameManager = nullptr;
    DMQNetworkManager* network = nullptr;
    DMQPing* ping = nullptr;
    platform::ui::Image* signal = nullptr;
  };

  static Objects BuildScene(platform::Scene& scene);
  // The places of the table's nodes below the scene's root, applied once by
  // BuildScene.
  static void ApplyLayout(platform::ui::Node& root);
  // The places of a seat widget's parts and of a turn timer, from the local
  // player's template or the other players'.
  static void ApplyWidgetLayout(platform::ui::Node& widget, bool local);
  static void ApplyTimerLayout(platform::ui::Node& timer, bool local);
  static void Register(platform::Runtime& rt);
};

}  // namespace qiuqiu

#pragma once

#include "foundation/FoundationFwd.h"
#include "platform/PlatformFwd.h"
#include "table_common/ScenePopups.h"
#include "table_common/TableCommonFwd.h"
#include "table_common/TableComponents.h"

namespace susun {

class DMSAudioManager;
class DMSCardController;
class DMSDominoCounted;
class DMSGameLogController;
class DMSNotificationController;
class DMSScoreBoardController;
class DMSTranslateText;
class DMSGameManager;
class DMSNetworkManager;
class DMSPileController;
class DMSPing;
class DMSUIManager;

// Builds the Susun scene "DMS": the foundation's popups and loading screen,
// the table canvas with the table's display (room strip, seat groups,
// panels, first-turn icon), the line of play, the signal icon
// and the developer log, the sound player, the shared table components (side
// menu, buy-in panel, chat, friend list, gifts, profile, level-up banner),
// the controller, the ping monitor and the connection, each handed what it
// works with.
class DMSScene {
 public:
  static constexpr const char* kSceneKey = "DMS";
  static constexpr const char* kCanvasName = "DMSCanvas";

  struct Objects : table_common::ScenePopups, table_common::SharedParts {
    platform::ui::Node* canvas = nullptr;
    DMSUIManager* view = nullptr;
    DMSPileController* line = nullptr;
    platform::ui::Image* signal = nullptr;
    DMSGameLogController* gameLog = nullptr;
    DMSAudioManager* audio = nullptr;
    // The round's motion: the deal, the countdown, the board, the pip
    // counter, the captions and the chips' anchors.
    DMSCardController* cards = nullptr;
    DMSNotificationController* countdown = nullptr;
    DMSScoreBoardController* scoreBoard = nullptr;
    DMSDominoCounted* pipCounter = nullptr;
    DMSTranslateText* captions = nullptr;
    platform::ui::Node* motion = nullptr;
    DMSGameManager* gameManager = nullptr;
    DMSPing* ping = nullptr;
    DMSNetworkManager* network = nullptr;
  };

  static Objects BuildScene(platform::Scene& scene);
  // The deal, the countdown, the score board, the pip counter, the captions
  // and the chips' anchors on the table's canvas.
  static void BuildMotion(Objects& o);
  // The places of the table's nodes below the scene's root, applied once by
  // BuildScene.
  static void ApplyLayout(platform::ui::Node& root);
  // The places of a seat view's parts that stay where its template puts
  // them (the local player's template or the others').
  static void ApplySeatViewLayout(platform::ui::Node& seatView, bool local);
  static void Register(platform::Runtime& rt);
};

}  // namespace susun

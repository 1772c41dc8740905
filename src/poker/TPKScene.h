#pragma once
#include <string>
#include <vector>

#include "foundation/FoundationFwd.h"
#include "platform/PlatformFwd.h"
#include "table_common/ScenePopups.h"
#include "table_common/TableCommonFwd.h"
#include "table_common/TableComponents.h"

namespace poker {

class TPKAnimation;
class TPKAudioManager;
class TPKAutoPlay;
class TPKBetController;
class TPKCardTable;
class TPKCardValue;
class TPKChatAndLogController;
class TPKEmotGifController;
class TPKGameLogController;
class TPKGameManager;
class TPKJackpotController;
class TPKPanelHelp;
class TPKNetworkManager;
class TPKPing;
class TPKSeatPosition;
class TPKUIManager;
class TpkBet;

// Builds the poker scene "TPK": the foundation's popups and loading screen,
// the table canvas with the latency icon, the game manager, the table's
// sound, view and seat layout, the pot view, the betting panel and the
// auto-play button, the table cards, the deal and the jackpot counter, the
// shared table components (menu, buy-in, chat, gifts, profile, friends, the
// first-play tutorial) with the poker hooks handed over at once, the hand log, the pinger and the network manager, each
// handed what it works with.
class TPKScene {
 public:
  static constexpr const char* kSceneKey = "TPK";
  static constexpr const char* kCanvasName = "TPKCanvas";

  // What the builder made, for the table's later parts and for tests.
  struct Objects : table_common::ScenePopups, table_common::SharedParts {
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
    TPKPanelHelp* panelHelp = nullptr;
    TPKChatAndLogController* chatAndLog = nullptr;
    TPKEmotGifController* emotGif = nullptr;
    TPKGameLogController* gameLog = nullptr;
  };

  static Objects BuildScene(platform::Scene& scene);
  static void Register(platform::Runtime& rt);

  // The first-play tutorial's pages.
  static std::vector<std::string> TutorialCaptions();

 private:
  static table_common::TableComponents::Hooks Hooks(const Objects& o);
};

}  // namespace poker

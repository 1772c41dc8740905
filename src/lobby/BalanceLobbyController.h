#pragma once
#include <string>

#include "platform/Component.h"

namespace platform::ui {
class Text;
}  // namespace platform::ui

namespace lobby {

// The labels that show the signed-in user's balances across the lobby's
// screens. Nothing refreshes them on its own: the profile refresh, each
// notification pass and the shop's purchases ask for a rewrite. A label whose
// screen the lobby does not have is left null and skipped.
class BalanceLobbyController : public platform::Component {
 public:
  static constexpr const char* kObjectName = "BalanceLobbyController";

  struct Labels {
    platform::ui::Text* mainLobbyChip = nullptr;
    platform::ui::Text* lobbyGameBGTChip = nullptr;
    platform::ui::Text* lobbyGameDMSChip = nullptr;
    platform::ui::Text* lobbyGameDMQChip = nullptr;
    platform::ui::Text* lobbyGameTPKChip = nullptr;
    platform::ui::Text* findRoomGameBGTChip = nullptr;
    platform::ui::Text* findRoomGameDMSChip = nullptr;
    platform::ui::Text* findRoomGameDMQChip = nullptr;
    platform::ui::Text* findRoomGameTPKChip = nullptr;
    platform::ui::Text* selectTableGameBGTChip = nullptr;
    platform::ui::Text* selectTableGameDMSChip = nullptr;
    platform::ui::Text* selectTableGameDMQChip = nullptr;
    platform::ui::Text* selectTableGameTPKChip = nullptr;
    platform::ui::Text* profileChipBalance = nullptr;
    platform::ui::Text* profileGoldBalance = nullptr;
    platform::ui::Text* profilePointBalance = nullptr;
    platform::ui::Text* shopChipBalance = nullptr;
    platform::ui::Text* shopGoldBalance = nullptr;
    platform::ui::Text* shopPointBalance = nullptr;
  };
  Labels labels;

  // The per-game screens that show the chip balance.
  enum class GameScreen { LobbyGame, FindRoom, SelectTable };
  // The slot of that screen's chip label for a game code ("BGT", "DMS",
  // "DMQ", "TPK"), or null for any other code.
  platform::ui::Text** GameChip(GameScreen screen, const std::string& gameCode);

  void Start() override;
  void UpdateAllBalance();
};

}  // namespace lobby

#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace poker {

class TPKAudioManager;
class TPKGameManager;
class TPKNetworkManager;
class TPKUIManager;

// The five table cards (0 to 2 the flop, 3 the turn, 4 the river) in their
// slots: face down until a reveal turns them over with the picture the
// network manager received, and marked when they belong to a winning hand.
class TPKCardTable : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Vec2 = platform::ui::Vec2;
  static constexpr int32_t kCards = 5;
  static constexpr const char* kObjectName = "TableCards";

  struct Collaborators {
    TPKUIManager* uiManager = nullptr;
    TPKGameManager* gameManager = nullptr;
    TPKNetworkManager* network = nullptr;
    TPKAudioManager* audio = nullptr;
  };

  // The slots and cards under `parent`, face down and hidden.
  static TPKCardTable& Create(Node& parent, const Collaborators& with);

  std::array<Node*, kCards> TCard{};
  std::array<platform::ui::Image*, kCards> TCardImage{};
  std::array<Node*, kCards> TCardWin{};
  std::array<platform::ui::RectTransform*, kCards> TCardRect{};
  std::array<Node*, kCards> parentTableCard{};
  TPKUIManager* _uiManager = nullptr;
  TPKGameManager* _gameManager = nullptr;
  TPKNetworkManager* _network = nullptr;
  TPKAudioManager* ta = nullptr;
  Vec2 openCardSize{127, 179};
  Vec2 closeCardSize{0, 179};

  void ShowFlop();
  void CardTurn();
  void CardRiver();
  void SetCardTable(int32_t _array);
  void CekValueCard();
  void WinnerCardTable(const std::vector<int32_t>& imgCardwinner);
  void ResetWinnerCardTable();
  void CleanCard();
  void DeleteReference();

  void OnDestroy() override { DeleteReference(); }

 private:
  platform::Step ShowCardFlop();
  platform::Step MoveCardFlop(int32_t _array);
  platform::Step ShowCardTurnOrRiver(int32_t _array);
  // Waits while the last bets still fly to the pot, then marks the reveal.
  platform::Step BeginReveal();
  bool HandLive() const;
  // Card `_array` shows the received card of that index; a card not
  // received (a table state carries none) stays face down.
  void TurnOver(int32_t _array);
  float FrameTime() const;
};

}  // namespace poker

#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace poker {

class TPKGameManager;
class TPKUIManager;

// A seat's card view: its two hole cards face up, the hand label, the
// winning-card marks, the win label and the holders of the winner's chips
// and win amount. The local player's cards show through the hand; other
// seats' open at the showdown.
class TPKPlayerCard : public platform::Component {
 public:
  using Vec2 = platform::ui::Vec2;
  using Node = platform::ui::Node;

  static constexpr Vec2 kCardSize{115, 167};
  static constexpr Vec2 kFlownSize{50, 65};
  static constexpr float kLocalFlipSpeed = 700;
  static constexpr float kOpenFlipSpeed = 280;
  static constexpr float kFlySpeed = 1500;
  static constexpr float kCleanWait = 0.6f;
  static constexpr int32_t kLastDealPhase = 11;

  // The card holder's content, named as the fields, under `holder`.
  static TPKPlayerCard& Build(Node& holder, TPKUIManager& ui, TPKGameManager* go);

  int32_t card1 = 0, card2 = 0;
  std::string typeCard;
  std::string typewin;
  int32_t poseat = -1;
  Vec2 cardSizeCP{};
  float time = 0;
  bool doneSoundCP = false;
  int32_t i_flip = 0, i_pos = 0;

  std::array<Node*, 2> recPCard{};
  platform::ui::Image* imgPCard1 = nullptr;
  platform::ui::Image* imgPCard2 = nullptr;
  Node* winPCard1 = nullptr;
  Node* winPCard2 = nullptr;
  Node* playerHandrank = nullptr;
  platform::ui::Text* txtPlayerHandrank = nullptr;
  Node* playerWinLabel = nullptr;
  platform::ui::Image* imgWinLabel = nullptr;
  std::array<std::string, 3> imgWinLbl{"win_label_winner", "win_label_split", "win_label_other"};
  Node* playerSetWinner = nullptr;
  Node* WinChip = nullptr;
  Node* pWin = nullptr;
  TPKUIManager* ui = nullptr;
  TPKGameManager* go = nullptr;

  void SetCard(int32_t c1, int32_t c2) {
    card1 = c1;
    card2 = c2;
  }
  void PositionStartLocalCard(int32_t i);
  void PositionEndLocalCard();
  void updateTypeCard();
  void AnimaPlayerCard();
  platform::Step MarkWinner();
  bool CekCardValue() const { return card1 != 0 && card2 != 0; }
  void ResetWinPCard();
  platform::Step CleanCard();
  void resetCard();
  void SetDefaultCardPosition(int32_t i);
  void SetRectCardOther(Vec2 setlebel);
  void TypeCard(const std::string& typCard) { typeCard = typCard; }
  void DeleteReference();

  void OnDestroy() override { DeleteReference(); }

 private:
  int32_t Phase() const;
  platform::ui::Image* Picture(int32_t i) const { return i == 0 ? imgPCard1 : imgPCard2; }
  void PlayOpenSound();
  platform::Step AnimationFlipLocalCard(int32_t i);
  platform::Step AnimationFlipCard();
  // Grows `card` to cardSizeCP at `speed` units a second, sounding once.
  platform::Step Open(Node* card, float speed);
  platform::Step AnimationFlopCard(int32_t i);
};

}  // namespace poker

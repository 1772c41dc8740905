#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"

namespace poker {

class TPKGameManager;
class TPKUIManager;

// A seat's chip splitter: turns an amount into chips from the view
// manager's pool and flies them: from the seat into its bet display, from
// the bet display into the pot, from a pot to a winner. Each seat's bet
// display owns one.
class TPKSetBetChip : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Vec2 = platform::ui::Vec2;

  // Flight speeds: the share of the way covered in a second.
  static constexpr float kSeatSpeed = 4;
  static constexpr float kPotSpeed = 2;
  // More chips than this for one amount are not drawn.
  static constexpr size_t kMaxChips = 200;

  // The chips of `amount` under `parent` from the pool, largest first, each
  // at scale 1 with its denomination's picture; the caller places them.
  static std::vector<Node*> MakeChips(TPKUIManager& ui, const platform::Decimal& amount, Node& parent);

  platform::ui::Text* betTxt_ = nullptr;
  std::vector<Node*> chips;
  std::vector<Vec2> endpos;
  Node* containerRT_ = nullptr;
  Node* rectActBet = nullptr;
  TPKGameManager* gm = nullptr;
  TPKUIManager* ui = nullptr;
  int32_t seat = -1;

  // A seat's bet: the label placed and written, the chips made at
  // `startPos` (the seat's chip anchor) and flown into the bet display.
  void SetBetPlayer(const platform::Decimal& bet, Node* startPos, int32_t seatid);
  // A win: its chips stacked on the winner's holder moved onto the pot
  // stack `startPos`, then flown to the winner's panel `targetPos`.
  void SetBetToWinner(const platform::Decimal& bet, Node* startPos, Node* targetPos, Node* parentPos);
  // Every chip of the container flown to the target and back to the pool.
  void MoveChipToDealer(Node* chipContainer, Node* _targetPos);
  platform::Decimal BetToChip(const platform::Decimal& bet) const;
  void DeleteReference();

  void OnDestroy() override;

 private:
  enum class Landing { IntoContainer, ToPool };
  platform::Step MoveChipPlayerToStack(std::vector<Node*> flying, std::vector<Vec2> targets, Node* anchor,
                                       Node* container, int32_t seatid);
  platform::Step MoveChipToDealerStep(Node* container, Node* target);
  platform::Step MoveChipToWinner(Node* holder, Vec2 s, Vec2 e);
  // One chip along the route while it stays under `owner`; on arrival put on
  // e and moved under `container`, or back to the pool.
  platform::Step Fly(Node* chip, Node* owner, Vec2 s, Vec2 e, float speed, Landing landing, Node* container);
};

}  // namespace poker

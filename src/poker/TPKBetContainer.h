#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/data/Decimal.h"

namespace poker {

class TPKAudioManager;
class TPKGameManager;
class TPKSetBetChip;
class TPKUIManager;

// A seat's bet display in front of the seat: the chips and amount the seat
// has put in this betting round. At the round's close its chips fly into
// the last pot stack; at the payout a pot's win flies through it to the seat.
class TPKBetContainer : public platform::Component {
 public:
  using Node = platform::ui::Node;

  // The display "playerAction<seat>" under `parent`, with its chip splitter.
  static TPKBetContainer& Build(Node& parent, int32_t seat, TPKUIManager& ui, TPKGameManager* game,
                                TPKAudioManager* audio);

  Node* objectAction = nullptr;
  Node* recobjectAction = nullptr;
  Node* actBet = nullptr;
  Node* recActAnchor = nullptr;
  Node* recActBet = nullptr;
  Node* recChip = nullptr;
  TPKGameManager* _tpk = nullptr;
  TPKUIManager* ui = nullptr;
  TPKSetBetChip* setBetChip = nullptr;
  TPKAudioManager* ta = nullptr;
  Node* target = nullptr;

  // Seat `seatid`'s bet in the round, drawn at screen position `tarpos`.
  void SendAction(int32_t seatid, const platform::Decimal& txtamount, int32_t tarpos, bool isAllin);
  void ResetBet();
  void resetPlayerAction();
  // The bet flies into the last pot stack after `_delay` seconds.
  platform::Step ToDealerAnimation(float _delay);
  // Seat `i`'s win of `winChip` flies from pot stack `index` to the seat.
  platform::Step ActionWinAnimation(platform::Decimal winChip, int32_t i, int32_t index);
  void ActionMovePos(float icnact, float acnhorLbl, float lblactx, float lblacty);
  void initPosBet(int32_t tarPos);
  void DeleteReference();

  void OnDestroy() override;
};

}  // namespace poker

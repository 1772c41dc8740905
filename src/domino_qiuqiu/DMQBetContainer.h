#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace qiuqiu {

// The anchor on a seat widget where that seat's bet pile lies; its offset
// from the avatar follows the widget's adjusted seat.
class DMQBetContainer : public platform::Component {
 public:
  using Node = platform::ui::Node;

  // The container `name` under `parent` with its holder "containerRT".
  static DMQBetContainer& Create(Node& parent, std::string name);

  Node* containerRT_ = nullptr;
  bool isLocal = false;
  int32_t seatid_ = -1;

  bool IsLocal() const { return isLocal; }
  void IsLocal(bool local) { isLocal = local; }
  int32_t SeatID() const { return seatid_; }
  // Stores the seat; for 0 to 6 the anchor takes its offset; then the
  // anchor is straightened and cleared.
  void SeatID(int32_t adjustedSeat);
  void ResetBet();
  void reset() { ResetBet(); }
  // The local player's widget at seat 0 goes back to its own offset.
  void NewRoundPos(int32_t seat);
};

}  // namespace qiuqiu

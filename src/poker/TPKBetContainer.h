#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Text;
}

namespace poker {

// A seat's bet display in front of the seat: the amount the seat has put in
// this betting round, shown on "LblBet". Chip stacks come with the chip
// drawing; for now the amount label alone shows the bet.
class TPKBetContainer : public platform::Component {
 public:
  platform::ui::Text* lblBet = nullptr;
  platform::Decimal amount;
  bool isAllin = false;
  int32_t seatid = -1;
  int32_t tarPos = -1;
  // The layout handed over by the seat layout for the seat's place.
  float icnact = 0, acnhorLbl = 0, lblactx = 0, lblacty = 0;

  void SendAction(int32_t seat, const platform::Decimal& bet, int32_t place, bool allin);
  void ActionMovePos(float icon, float anchor, float labelX, float labelY);
  void initPosBet(int32_t place) { tarPos = place; }
  // The bet leaves the seat for the pot after `delay` seconds.
  platform::Step ToDealerAnimation(float delay);
  void Clear();
};

}  // namespace poker

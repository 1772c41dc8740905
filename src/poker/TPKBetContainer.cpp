#include "poker/TPKBetContainer.h"

#include "foundation/ShortenValue.h"
#include "platform/ui/Text.h"

namespace poker {

void TPKBetContainer::SendAction(int32_t seat, const platform::Decimal& bet, int32_t place, bool allin) {
  seatid = seat;
  tarPos = place;
  amount = bet;
  isAllin = allin;
  GetNode().SetActive(true);
  if (lblBet) lblBet->text = foundation::ShortenValue::chipValue(bet.ToFloat());
}

void TPKBetContainer::ActionMovePos(float icon, float anchor, float labelX, float labelY) {
  icnact = icon;
  acnhorLbl = anchor;
  lblactx = labelX;
  lblacty = labelY;
  if (lblBet) lblBet->GetNode().rect.position = {labelX, labelY};
}

platform::Step TPKBetContainer::ToDealerAnimation(float delay) {
  co_await platform::WaitSeconds(delay);
  Clear();
}

void TPKBetContainer::Clear() {
  amount = 0;
  isAllin = false;
  if (lblBet) lblBet->text.clear();
  GetNode().SetActive(false);
}

}  // namespace poker

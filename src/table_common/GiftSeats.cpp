/*
 * Splits the seated players into the parallel vectors PlayerSit takes; each pass pushes once to
 * all five, so index i stays one player and the length check there holds.
 */
#include "table_common/GiftSeats.h"

#include "table_common/GiftEmoticonController.h"

namespace table_common {

void SeatGiftPlayers(GiftEmoticonController& gifts, const std::vector<GiftSeat>& players) {
  std::vector<platform::ui::Vec2> giftPos, emoticonPos;
  std::vector<std::string> names;
  std::vector<int32_t> seats;
  std::vector<bool> local;
  for (const GiftSeat& p : players) {
    giftPos.push_back(p.gift);
    emoticonPos.push_back(p.emoticon);
    names.push_back(p.name);
    seats.push_back(p.seat);
    local.push_back(p.local);
  }
  gifts.PlayerSit(giftPos, emoticonPos, names, seats, local);
}

}  // namespace table_common

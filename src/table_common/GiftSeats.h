#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "table_common/TableCommonFwd.h"

namespace table_common {

// One seated player as the table's gift and emoticon seats take them: where
// the player's gift button and emoticon appear, in world units.
struct GiftSeat {
  platform::ui::Vec2 gift;
  platform::ui::Vec2 emoticon;
  std::string name;
  int32_t seat = 0;
  bool local = false;
};

// Seats `players` at the gift seats, one entry each (GiftEmoticonController's
// PlayerSit).
void SeatGiftPlayers(GiftEmoticonController& gifts, const std::vector<GiftSeat>& players);

}  // namespace table_common

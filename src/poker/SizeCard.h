#pragma once
#include <cstdint>

namespace poker {

// Card sizes in layout units: a table card and a player card.
struct SizeCard {
  static constexpr int32_t CARDTB_WIDTH = 127;
  static constexpr int32_t CARDTB_HEIGHT = 179;
  static constexpr int32_t CARDPL_WIDTH = 115;
  static constexpr int32_t CARDPL_HEIGHT = 167;
};

}  // namespace poker

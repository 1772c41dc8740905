#pragma once
#include <cstdint>

namespace big_two {

// Two values the hint engine shares between its steps.
struct BGTData {
  int32_t ListPlayableCardIndex = 0;
  bool PlayableCard = false;
};

}  // namespace big_two

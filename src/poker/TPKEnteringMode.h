#pragma once
#include <cstdint>

#include "platform/data/Decimal.h"

namespace poker {

// How the table is entered, from the lobby's hand-over: the pending buy-in
// (an amount, -1 normal, -2 watch only) and the seat the next join asks for
// (-1: the server chooses).
struct TPKEnteringMode {
  platform::Decimal buyInActive = -1;
  int32_t buyInPos = -1;
  friend bool operator==(const TPKEnteringMode&, const TPKEnteringMode&) = default;
};

// The tables' entering mode, where only a positive amount sits at once: -1
// opens the buy-in panel for the stored seat (one outside 0 to 8 lets the
// server choose); -2 watches; any other value is the normal mode.
TPKEnteringMode ChooseEnteringMode(const platform::Decimal& handedOver, int64_t storedSeat);

}  // namespace poker

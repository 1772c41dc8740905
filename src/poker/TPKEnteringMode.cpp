/*
 * Maps the lobby's handed-over amount and the stored seat to a pending buy-in and a requested
 * seat, starting from -1 for both and changing at most one of them.
 */
#include "poker/TPKEnteringMode.h"

#include "table_common/EnteringMode.h"

namespace poker {

TPKEnteringMode ChooseEnteringMode(const platform::Decimal& handedOver, int64_t storedSeat) {
  TPKEnteringMode mode;
  switch (table_common::ChooseEnteringMode(handedOver)) {
    case table_common::EnteringMode::FindRoom:
      mode.buyInPos = storedSeat >= 0 && storedSeat <= 8 ? static_cast<int32_t>(storedSeat) : -1;
      break;
    case table_common::EnteringMode::Spectator:
      mode.buyInActive = -2;
      break;
    case table_common::EnteringMode::AutoSit:
      if (handedOver > 0) mode.buyInActive = handedOver;
      break;
  }
  return mode;
}

}  // namespace poker

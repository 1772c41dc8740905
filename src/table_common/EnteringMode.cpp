#include "table_common/EnteringMode.h"

namespace table_common {

EnteringMode ChooseEnteringMode(const platform::Decimal& buyIn) {
  if (buyIn == -1) return EnteringMode::FindRoom;
  if (buyIn == -2) return EnteringMode::Spectator;
  return EnteringMode::AutoSit;
}

}  // namespace table_common

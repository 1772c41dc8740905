#include "table_common/EnteringMode.h"

#include <algorithm>

#include "table_common/Menu.h"

namespace table_common {

EnteringMode ChooseEnteringMode(const platform::Decimal& buyIn) {
  if (buyIn == -1) return EnteringMode::FindRoom;
  if (buyIn == -2) return EnteringMode::Spectator;
  return EnteringMode::AutoSit;
}

bool IsGameCode(std::string_view code) {
  const auto& codes = Menu::kGameCodes;
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace table_common

/*
 * Reads a buy-in of -1 or -2 as a mode, any other value, zero included, as AutoSit, and looks
 * codes up in the menu's list.
 */
#include "domino_qiuqiu/EnteringMode.h"

#include <algorithm>

#include "table_common/Menu.h"

namespace qiuqiu {

EnteringMode ChooseEnteringMode(const platform::Decimal& buyIn) {
  if (buyIn == -1) return EnteringMode::FindRoom;
  if (buyIn == -2) return EnteringMode::Spectator;
  return EnteringMode::AutoSit;
}

bool IsGameCode(std::string_view code) {
  const auto& codes = table_common::Menu::kGameCodes;
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace qiuqiu

/*
 * Reads the buy-in as a signal for how to enter (-1 finds a room, -2 watches, any other amount
 * sits down) and matches game codes exactly against the menu's list.
 */
#include "domino_qiuqiu/DMQEnteringMode.h"

#include <algorithm>

#include "table_common/Menu.h"

namespace qiuqiu {

DMQEnteringMode ChooseEnteringMode(const platform::Decimal& buyIn) {
  if (buyIn == -1) return DMQEnteringMode::FindRoom;
  if (buyIn == -2) return DMQEnteringMode::Spectator;
  return DMQEnteringMode::AutoSit;
}

bool IsGameCode(std::string_view code) {
  const auto& codes = table_common::Menu::kGameCodes;
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace qiuqiu

#include "big_two/ExitDecision.h"

#include <algorithm>

#include "table_common/Menu.h"

namespace big_two {

ExitRoute DecideExit(const ExitFacts& facts) {
  ExitRoute route;
  if (facts.isAutoJoin) {
    const auto& codes = table_common::Menu::kGameCodes;
    if (std::find(codes.begin(), codes.end(), facts.targetGameCode) == codes.end()) {
      route.unknownGame = true;
      route.downloadNotice = true;
    } else if (!facts.friendGameInstalled) {
      route.downloadNotice = true;
    } else {
      route.target = 1;
      route.gameCode = facts.targetGameCode;
      route.storeFriendTable = true;
    }
    return route;
  }
  if (facts.goToShop) route.target = 3;
  else if (facts.newTablePending) route.target = 4;
  return route;
}

}  // namespace big_two

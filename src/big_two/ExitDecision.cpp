/*
 * Turns the facts known at the exit into a route, then the route into a navigation number. A
 * friend join that succeeds returns at once; the other cases also get the sub-lobby code.
 */
#include "big_two/ExitDecision.h"

namespace big_two {

namespace {

constexpr const char* kRouteGameCode = "BGT";

}  // namespace

table_common::ExitRoute DecideExit(const ExitFacts& facts) {
  table_common::ExitRoute route;
  if (facts.isAutoJoin) {
    const table_common::FriendGame game = table_common::FriendGameOf(
        facts.targetGameCode, [&facts](const std::string&) { return facts.friendGameInstalled ? 1 : 0; });
    if (table_common::RouteToFriendGame(route, facts.targetGameCode, game)) return route;
    // A code that names no game has the download notice too.
    route.downloadNotice = true;
  } else if (facts.goToShop) {
    route.goToShop = true;
  } else if (facts.newTablePending) {
    route.goToSelectTable = kRouteGameCode;
  }
  route.goToLobbyGame = kRouteGameCode;
  return route;
}

// The sub-lobby code may be set beside the shop or the table list, so those are tested first and 2
// is what remains.
int NavigationTarget(const table_common::ExitRoute& route) {
  if (route.storeFriendTable) return 1;
  if (route.goToShop) return 3;
  if (!route.goToSelectTable.empty()) return 4;
  return 2;
}

}  // namespace big_two

/*
 * Picks one destination after an exit by testing the cases in order of priority, the first match
 * winning.
 */
#include "domino_qiuqiu/DMQExitRoute.h"

namespace qiuqiu {

namespace {

constexpr const char* kRouteGameCode = "DMQ";

}  // namespace

table_common::ExitRoute RouteOwnExit(const OwnExitFacts& exit,
                                     const std::function<int64_t(const std::string& key)>& storedInt) {
  table_common::ExitRoute route;
  if (exit.isChooseTable) {
    route.goToSelectTable = kRouteGameCode;
    return route;
  }
  // When RouteToFriendGame returns false, control falls through to the sub-lobby, the one path
  // that also carries the shop flag.
  if (exit.isAutoJoin &&
      table_common::RouteToFriendGame(route, exit.targetGameCode,
                                      table_common::FriendGameOf(exit.targetGameCode, storedInt)))
    return route;
  route.goToLobbyGame = kRouteGameCode;
  route.goToShop = exit.isExitingToStore;
  return route;
}

}  // namespace qiuqiu

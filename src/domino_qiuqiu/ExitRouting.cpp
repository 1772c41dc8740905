#include "domino_qiuqiu/ExitRouting.h"

#include "domino_qiuqiu/EnteringMode.h"
#include "foundation/StringShortcut.h"

namespace qiuqiu {

namespace {

constexpr const char* kRouteGameCode = "DMQ";
constexpr const char* kRouteLobbyScene = "LobbyScene";
constexpr double kRouteNoticeSeconds = 3;

}  // namespace

ExitRoute RouteOwnExit(const OwnExitFacts& exit, const std::function<int64_t(const std::string& key)>& storedInt) {
  ExitRoute route;
  route.scene = kRouteLobbyScene;
  if (exit.isChooseTable) {
    route.goToSelectTable = kRouteGameCode;
    return route;
  }
  if (exit.isAutoJoin) {
    if (!IsGameCode(exit.targetGameCode)) {
      route.unknownGame = true;
    } else if (storedInt && storedInt(foundation::StringShortcut::ConvertStringCase(
                                          exit.targetGameCode, foundation::StringShortcut::kLower) +
                                      "_asset") == 1) {
      route.scene = exit.targetGameCode;
      route.storeFriendTable = true;
      return route;
    } else {
      route.downloadNoticeSeconds = kRouteNoticeSeconds;
    }
  }
  route.goToLobbyGame = kRouteGameCode;
  route.goToShop = exit.isExitingToStore;
  return route;
}

}  // namespace qiuqiu

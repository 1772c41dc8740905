/*
 * Turns the facts of an own exit into a route for the caller to carry out, loading no scene and
 * storing nothing itself. The choices are tested in order: the table list and an installed
 * friend's game return early, and whatever remains falls through to this game's sub-lobby.
 */
#include "domino_qiuqiu/ExitRouting.h"

#include "domino_qiuqiu/DMQEnteringMode.h"
#include "foundation/StringShortcut.h"

namespace qiuqiu {

namespace {

constexpr const char* kRouteGameCode = "DMQ";
constexpr const char* kRouteLobbyScene = "LobbyScene";
constexpr double kRouteNoticeSeconds = 3;

}  // namespace

FriendGame FriendGameOf(const std::string& code, const std::function<int64_t(const std::string& key)>& storedInt) {
  // The code names a settings key only once it is known to be a game.
  if (!IsGameCode(code)) return FriendGame::Unknown;
  const std::string key =
      foundation::StringShortcut::ConvertStringCase(code, foundation::StringShortcut::kLower) + "_asset";
  // A missing reader, like a stored value other than 1, counts as not installed.
  return storedInt && storedInt(key) == 1 ? FriendGame::Installed : FriendGame::NotInstalled;
}

ExitRoute RouteOwnExit(const OwnExitFacts& exit, const std::function<int64_t(const std::string& key)>& storedInt) {
  ExitRoute route;
  route.scene = kRouteLobbyScene;
  if (exit.isChooseTable) {
    route.goToSelectTable = kRouteGameCode;
    return route;
  }
  if (exit.isAutoJoin) {
    const FriendGame game = FriendGameOf(exit.targetGameCode, storedInt);
    if (game == FriendGame::Unknown) {
      route.unknownGame = true;
    } else if (game == FriendGame::Installed) {
      route.scene = exit.targetGameCode;
      route.storeFriendTable = true;
      return route;
    } else {
      // No return here: the notice joins the sub-lobby route set below, as the unknown-game mark
      // does.
      route.downloadNoticeSeconds = kRouteNoticeSeconds;
    }
  }
  route.goToLobbyGame = kRouteGameCode;
  route.goToShop = exit.isExitingToStore;
  return route;
}

}  // namespace qiuqiu

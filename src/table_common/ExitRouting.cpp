#include "table_common/ExitRouting.h"

#include "foundation/GameCodes.h"
#include "foundation/StringShortcut.h"

namespace table_common {

FriendGame FriendGameOf(const std::string& code, const std::function<int64_t(const std::string& key)>& storedInt) {
  // The code names a settings key only once it is known to be a game.
  if (!foundation::IsGameCode(code)) return FriendGame::Unknown;
  const std::string key =
      foundation::StringShortcut::ConvertStringCase(code, foundation::StringShortcut::kLower) + "_asset";
  return storedInt && storedInt(key) == 1 ? FriendGame::Installed : FriendGame::NotInstalled;
}

bool RouteToFriendGame(ExitRoute& route, const std::string& code, FriendGame game) {
  if (game == FriendGame::Installed) {
    route.scene = code;
    route.storeFriendTable = true;
    return true;
  }
  if (game == FriendGame::Unknown) route.unknownGame = true;
  else route.downloadNotice = true;
  return false;
}

}  // namespace table_common

#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace table_common {

// Where the local player goes once the server has confirmed the own exit;
// each table's own rule fills it in.
struct ExitRoute {
  std::string scene = "LobbyScene";  // the scene to load
  std::string goToSelectTable{};     // the lobby opens this game's table list
  std::string goToLobbyGame{};       // the lobby opens this game's sub-lobby
  bool goToShop = false;
  // Stored "table_id" = GlobalVariable.tableId before the friend's game loads.
  bool storeFriendTable = false;
  // The friend's game cannot be entered: the download notice first, then the
  // rest of the route.
  bool downloadNotice = false;
  // The friend's game code names no game; logged by the caller.
  bool unknownGame = false;
  // The friend join is over either way: GlobalVariable.isAutoJoin is cleared.
  bool clearAutoJoin = false;
  friend bool operator==(const ExitRoute&, const ExitRoute&) = default;
};

// A friend's game, as the own exit sees it: a code that names no game, or a
// game installed or not (read by `storedInt` from "<code in lower case>_asset").
enum class FriendGame { Unknown, Installed, NotInstalled };
FriendGame FriendGameOf(const std::string& code, const std::function<int64_t(const std::string& key)>& storedInt);

// A friend's table waits: into the friend's game `code` when it is installed
// (true: nothing else applies), else the route notes why not, a code that
// names no game or a game not installed (with the download notice), and the
// table's rule goes on.
bool RouteToFriendGame(ExitRoute& route, const std::string& code, FriendGame game);

}  // namespace table_common

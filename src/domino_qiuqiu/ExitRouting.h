#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace qiuqiu {

// Where the local player goes once the server has confirmed the own exit.
struct OwnExitFacts {
  bool isChooseTable = false;     // the side menu asked for a new table
  bool isAutoJoin = false;        // a friend's table waits
  std::string targetGameCode{};   // the friend's game
  bool isExitingToStore = false;  // the exit goes to the shop
};

struct ExitRoute {
  std::string scene{};            // the scene to load
  std::string goToSelectTable{};  // the lobby opens this game's table list
  std::string goToLobbyGame{};    // the lobby opens this game's sub-lobby
  bool goToShop = false;
  // Stored "table_id" = GlobalVariable.tableId before the friend's game loads.
  bool storeFriendTable = false;
  // The friend's game is not installed: a notice of this many seconds, then
  // the rest of the route.
  double downloadNoticeSeconds = 0;
  // The friend's game code names no game; logged by the caller.
  bool unknownGame = false;
  friend bool operator==(const ExitRoute&, const ExitRoute&) = default;
};

// A friend's game, as the own exit sees it: a code that names no game, or a
// game installed or not (read by `storedInt` from "<code in lower case>_asset").
enum class FriendGame { Unknown, Installed, NotInstalled };
FriendGame FriendGameOf(const std::string& code, const std::function<int64_t(const std::string& key)>& storedInt);

// In order: the table list, the friend's game (when installed, as read by
// `storedInt` from "<code in lower case>_asset"), else the sub-lobby of this
// game, with the shop when the exit goes there. A friend's game that is not
// installed goes to the sub-lobby after a 3 s download notice; a code that
// names no game goes there at once.
ExitRoute RouteOwnExit(const OwnExitFacts& exit, const std::function<int64_t(const std::string& key)>& storedInt);

}  // namespace qiuqiu

#pragma once
#include <string>

namespace big_two {

// What decides where the table goes once the server confirms the exit.
struct ExitFacts {
  bool isAutoJoin = false;  // a friend's table waits
  std::string targetGameCode{};
  // The friend's game content is installed (or web mode skips the check).
  bool friendGameInstalled = false;
  bool goToShop = false;
  bool newTablePending = false;  // the side menu's New Table
};

struct ExitRoute {
  int target = 2;          // the controller's navigation target
  std::string gameCode{};  // target 1's scene
  // Stored "table_id" = the friend's table before leaving.
  bool storeFriendTable = false;
  // The friend's game cannot be entered: "L_DOWNLOAD_GAME", the sub-lobby.
  bool downloadNotice = false;
  bool unknownGame = false;  // its code names no game; logged by the caller
  friend bool operator==(const ExitRoute&, const ExitRoute&) = default;
};

// The first that holds: a friend join (into the friend's game when its code
// names a game and its content is installed, else the sub-lobby with the
// download notice and the stored table kept), the shop, the table list, the
// sub-lobby.
ExitRoute DecideExit(const ExitFacts& facts);

}  // namespace big_two

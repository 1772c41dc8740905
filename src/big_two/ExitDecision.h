#pragma once
#include <string>

#include "table_common/ExitRouting.h"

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

// The first that holds: a friend join (into the friend's game when its code
// names a game and its content is installed, else the sub-lobby with the
// download notice and the stored table kept), the shop, the table list, the
// sub-lobby.
table_common::ExitRoute DecideExit(const ExitFacts& facts);

// The controller's navigation target of a route: 1 the friend's game, 2 the
// sub-lobby, 3 the shop, 4 the table list.
int NavigationTarget(const table_common::ExitRoute& route);

}  // namespace big_two

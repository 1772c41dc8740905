#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "table_common/ExitRouting.h"

namespace qiuqiu {

// What decides where the local player goes once the server has confirmed the
// own exit.
struct OwnExitFacts {
  bool isChooseTable = false;     // the side menu asked for a new table
  bool isAutoJoin = false;        // a friend's table waits
  std::string targetGameCode{};   // the friend's game
  bool isExitingToStore = false;  // the exit goes to the shop
};

// In order: the table list, the friend's game (when installed, as read by
// `storedInt` from "<code in lower case>_asset"), else the sub-lobby of this
// game, with the shop when the exit goes there. A friend's game that is not
// installed goes to the sub-lobby after the download notice; a code that
// names no game goes there at once.
table_common::ExitRoute RouteOwnExit(const OwnExitFacts& exit,
                                     const std::function<int64_t(const std::string& key)>& storedInt);

}  // namespace qiuqiu

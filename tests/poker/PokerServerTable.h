#pragma once
// The poker scene against the stand-in poker server (poker.js) over real
// sockets on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "poker/PokerTable.h"
#include "support/StandInServer.h"
#include "support/Wait.h"

namespace poker::test {

class PokerServerTable : public PokerTable {
 protected:
  PokerServerTable() { UseStandIn(server); }

  ::test::StandInServer server{"poker.js"};
};

}  // namespace poker::test

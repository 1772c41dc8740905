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
  PokerServerTable() : server("poker.js") {}
  void SetUp() override {
    fakes.sockets = false;
    PokerTable::SetUp();
    ASSERT_NO_FATAL_FAILURE(::test::StartServer(server));
    if (IsSkipped()) return;
    foundation::ZarnSocket::TPKSocketIP = server.SocketHost("tpk");
    foundation::ZarnSocket::TPKSocketPORT = std::to_string(server.SocketPort("tpk"));
  }


  // What the server received of `event`, in order.
  std::vector<platform::Json> Received(const std::string& event) {
    std::vector<platform::Json> got;
    for (const platform::Json& r : server.Received("tpk"))
      if (r.value("event", "") == event) got.push_back(r);
    return got;
  }

  ::test::StandInServer server;
};

}  // namespace poker::test

#pragma once
// The stand-in Big Two server (big_two.js) for a table test over real
// sockets: started, the table pointed at it, and what it received.
#include <string>
#include <vector>

#include "foundation/ZarnSocket.h"
#include "platform/data/Json.h"
#include "support/StandInServer.h"

namespace big_two::test {

struct BigTwoStandIn {
  ::test::StandInServer server{"big_two.js"};

  // Starts the server (a fatal failure or a skip when it cannot) and points
  // the table's address at it; false when the test cannot go on.
  bool Start() {
    ::test::StartServer(server);
    if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) return false;
    foundation::ZarnSocket::BGTSocketIP = server.SocketHost("bgt");
    foundation::ZarnSocket::BGTSocketPORT = std::to_string(server.SocketPort("bgt"));
    return true;
  }
  std::vector<platform::Json> Received(const std::string& event) {
    std::vector<platform::Json> got;
    for (const platform::Json& r : server.Received("bgt"))
      if (r.value("event", "") == event) got.push_back(r);
    return got;
  }
};

}  // namespace big_two::test

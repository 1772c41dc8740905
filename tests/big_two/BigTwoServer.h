#pragma once
// A stand-in Big Two server that a table test talks to over real sockets:
// started, the table pointed at it, and what it received read back by event.
#include <string>
#include <vector>

#include "foundation/ZarnSocket.h"
#include "platform/data/Json.h"
#include "support/StandInServer.h"

namespace big_two::test {

struct BigTwoServer {
  explicit BigTwoServer(const char* scenario) : server(scenario) {}

  // In a test's SetUp: ASSERT_NO_FATAL_FAILURE(Start()); then return when skipped.
  void Start() {
    ASSERT_NO_FATAL_FAILURE(::test::StartServer(server));
    if (::testing::Test::IsSkipped()) return;
    foundation::ZarnSocket::BGTSocketIP = server.SocketHost("bgt");
    foundation::ZarnSocket::BGTSocketPORT = std::to_string(server.SocketPort("bgt"));
  }
  // The requests of `event`, each with its "body" and its "keys" in order.
  std::vector<platform::Json> Received(const std::string& event) {
    std::vector<platform::Json> got;
    for (const platform::Json& r : server.Received("bgt"))
      if (r.value("event", "") == event) got.push_back(r);
    return got;
  }

  ::test::StandInServer server;
};

}  // namespace big_two::test

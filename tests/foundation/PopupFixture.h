#pragma once
// A scene per test for the popups and loading screens, in the test world:
// fresh services and records, the log kept in memory, and a runtime driven
// by hand (the manual clock).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GlobalVariable.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "support/StandInServer.h"
#include "support/TestWorld.h"
#include "support/Wait.h"

namespace foundation::test {

class PopupFixture : public ::test::TestWorld {
 protected:
  // Registers "S" with `build`, loads it and runs the first frame (Start).
  void Load(std::function<void(platform::Scene&)> build, double fps = 60) {
    rt->RegisterScene("S", std::move(build));
    rt->LoadScene("S");
    rt->Tick(1.0 / fps);
  }
  bool Active(const std::string& path) { return Shown(path); }
  // Starts `server` and connects `live` to its lobby over a real socket;
  // `live` stays null when the test was skipped (no Node.js).
  void ConnectLive(::test::StandInServer& server, std::shared_ptr<platform::SocketIO>& live) {
    ASSERT_NO_FATAL_FAILURE(::test::StartServer(server));
    if (IsSkipped()) return;
    auto socket = platform::MakeSocketIO();
    socket->Connect(server.SocketUrl("lobby"), 10);
    ASSERT_TRUE(::test::WaitFor([&] { return socket->IsConnected(); }, 10));
    live = std::move(socket);
  }
  static bool Logged(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace foundation::test

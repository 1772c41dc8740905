#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopDevice.h"
#include "support/FakeHttp.h"
#include "support/FakeSocketIO.h"
#include "support/StandInServer.h"

namespace test {

// The world a test of the client runs in. SetUp returns the process to a
// fresh start (platform::ResetAll), installs the fakes (memory settings, fake
// HTTP, fake sockets made through Services::NewSocket, a desktop device on a
// fresh data folder), keeps the log in memory with standard error quiet, and
// builds a Runtime on the manual clock: time moves only by the frames the
// test runs. TearDown goes in reverse: the runtime first (its components'
// OnDestroy still see the world), then one reset of every record, service
// and the log, then the data folder.
//
//   class MySceneTest : public test::TestWorld {
//    protected:
//     void SetUp() override {
//       TestWorld::SetUp();
//       rt->RegisterScene("S", [](platform::Scene& s) { ... });
//     }
//   };
//
// A fixture that wants a real service sets `fakes` before TestWorld::SetUp.
// Tests against the stand-in servers start them with StartServer, which
// skips the test when Node.js or its packages are missing, and check the
// helpers they call so that a failure there stops the test:
//
//   ASSERT_NO_FATAL_FAILURE(StartServer(server));
//   if (IsSkipped()) return;
class TestWorld : public ::testing::Test {
 protected:
  struct Fakes {
    bool settings = true;  // MemorySettings
    bool http = true;      // FakeHttp
    bool sockets = true;   // FakeSocketIO for every new socket
  };

  void SetUp() override;
  void TearDown() override;

  // A fresh runtime in place of the current one (whose objects go first).
  platform::Runtime& NewRuntime();
  // The whole world torn down and set up again, for the next case of a
  // table that needs a fresh start (stand-in servers keep running).
  void Restart();
  // Frames of 1/fps seconds.
  void Frames(int n = 1, double fps = 60);
  // Frames until `done` holds, for at most `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10, double fps = 60);
  // Frames on the real clock until `done` holds, for at most `seconds`: for
  // tests whose servers answer in real time. Game time follows real time, so
  // the code's own time-outs keep their meaning.
  bool RunUntilReal(const std::function<bool()>& done, double seconds = 20);
  bool InScene(const std::string& key) const;
  // The node at `path` exists and is active in the hierarchy.
  bool Shown(const std::string& path) const;

  // Every captured line, each ending in "\n".
  std::string LogText() const;
  bool Logged(std::string_view part) const;

  // Called with each fake socket the code under test makes.
  virtual void OnSocketMade(const std::shared_ptr<platform::FakeSocketIO>& /*socket*/) {}

  Fakes fakes;
  std::shared_ptr<platform::MemorySettings> prefs;
  std::shared_ptr<platform::FakeHttp> http;
  std::shared_ptr<platform::DesktopDevice> device;
  // Every fake socket made through Services::NewSocket, in order; each
  // connects by itself when `autoConnect` is set as it is made.
  std::vector<std::shared_ptr<platform::FakeSocketIO>> sockets;
  bool autoConnect = false;
  std::string dataDir;
  std::vector<std::string> log;     // every line
  std::vector<std::string> errors;  // the error lines among them
  std::unique_ptr<platform::Runtime> rt;
};

}  // namespace test

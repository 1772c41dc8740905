/*
 * Gives a test its own process state: SetUp installs the log capture, the chosen fakes, a device
 * on a new data folder and a runtime, and TearDown takes them away again. The code under test
 * reaches the fakes through Services, while the test keeps shares of the same objects to drive and
 * inspect them. Time moves when a test asks for frames, by a fixed step or by the real clock.
 */
#include "support/TestWorld.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include <algorithm>
#include <thread>
#include <chrono>
#include <atomic>
#include <filesystem>

#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/device/Services.h"

namespace test {

namespace fs = std::filesystem;

namespace {

// A folder of its own per test and call, under the temp directory.
std::string MakeDataDir() {
  // The process id separates test programs running side by side, and the counter separates the
  // calls within one.
  static std::atomic<int> counter{0};
  const std::string dir =
      (fs::temp_directory_path() / ("zarn-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
          .string();
  fs::create_directories(dir);
  return dir;
}

}  // namespace

void TestWorld::SetUp() {
  platform::ResetAll();
  platform::Log::SetEnabled(false);
  // ZARN_TEST_LOG=1 echoes the captured log, for finding why a press missed.
  const bool echo = std::getenv("ZARN_TEST_LOG") != nullptr;
  platform::Log::SetSink([this, echo](platform::Log::Mark mark, const std::string& line) {
    if (echo) std::fprintf(stderr, "%s\n", line.c_str());
    log.push_back(line);
    if (mark == platform::Log::Mark::Error) errors.push_back(line);
  });

  using platform::Services;
  if (fakes.settings) {
    prefs = std::make_shared<platform::MemorySettings>();
    Services::SetSettings(prefs);
  }
  if (fakes.http) {
    http = std::make_shared<platform::FakeHttp>();
    Services::SetHttp(http);
  }
  if (fakes.sockets) {
    Services::SetSocketFactory([this] {
      auto socket = std::make_shared<platform::FakeSocketIO>();
      socket->SetAutoConnect(autoConnect);
      sockets.push_back(socket);
      // Called after the push, so a hook that looks at sockets.back() finds this socket.
      OnSocketMade(socket);
      return socket;
    });
  }
  dataDir = MakeDataDir();
  platform::DesktopDeviceOptions options;
  options.dataPath = dataDir;
  device = std::make_shared<platform::DesktopDevice>(options);
  Services::SetDevice(device);

  NewRuntime();
}

void TestWorld::TearDown() {
  rt.reset();
  platform::ResetAll();
  sockets.clear();
  std::error_code ec;
  if (!dataDir.empty()) fs::remove_all(dataDir, ec);
}

void TestWorld::Restart() {
  // The qualified calls bypass a fixture's own overrides, so a derived fixture has to repeat its
  // preparation afterwards, as TableWorld::Restart does.
  TestWorld::TearDown();
  log.clear();
  errors.clear();
  TestWorld::SetUp();
}

platform::Runtime& TestWorld::NewRuntime() {
  // Destroys the old runtime first; assigning alone would build the new one while the old still
  // lived.
  rt.reset();
  rt = std::make_unique<platform::Runtime>();
  return *rt;
}

void TestWorld::Frames(int n, double fps) { rt->RunFrames(n, fps); }

// At the defaults this is at most 10 * 60 = 600 ticks. The condition is tested before a tick and
// once after the last, so a state reached by the final tick counts.
bool TestWorld::RunUntil(const std::function<bool()>& done, double seconds, double fps) {
  for (int i = 0; i < static_cast<int>(seconds * fps); ++i) {
    if (done()) return true;
    rt->Tick(1.0 / fps);
  }
  return done();
}

bool TestWorld::RunUntilReal(const std::function<bool()>& done, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto last = start;
  while (!done()) {
    const auto now = Clock::now();
    if (now - start > std::chrono::duration<double>(seconds)) return false;
    // The floor gives the first tick, when hardly any time has passed, a step of 1 ms.
    rt->Tick(std::max(0.001, std::chrono::duration<double>(now - last).count()));
    last = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

bool TestWorld::InScene(const std::string& key) const {
  return rt && rt->HasCurrentScene() && rt->CurrentScene().Key() == key;
}

bool TestWorld::Shown(const std::string& path) const {
  platform::ui::Node* n = rt ? rt->Find(path) : nullptr;
  return n && n->ActiveInHierarchy();
}

std::string TestWorld::LogText() const {
  std::string all;
  for (const auto& line : log) all += line + "\n";
  return all;
}

bool TestWorld::Logged(std::string_view part) const {
  return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace test

#pragma once
// The welcome scene's start-up road under test: clean static records, a
// fresh data folder per test, the log kept in memory, and the welcome scene
// registered with the login scene's stand-in. `WelcomeFakesTest` runs it on
// fakes with the manual clock; `WelcomeServersTest` on the client's real
// services against the stand-in servers, on the real clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/GlobalVariable.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "foundation/ZarnWelcomeUI.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/DesktopLocalization.h"
#include "platform/device/Services.h"
#include "platform/net/Http.h"
#include "support/FakeContentPackages.h"
#include "support/FakeHttp.h"
#include "support/FakeSocketIO.h"

namespace foundation::welcome_test {

namespace fs = std::filesystem;

// What the two welcome fixtures share: the records, the data folder, the
// runtime and the questions asked of its scene.
class WelcomeSceneTest : public ::testing::Test {
 protected:
  static void ResetRecords() {
    ZarnUserData::Reset();
    ZarnSocket::Reset();
    GlobalVariable::Reset();
    ZarnHelperFunction::ResetShared();
  }

  // A fresh folder under the temp directory, unique per process and call.
  static std::string MakeDataDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    const std::string dir =
        (fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
    fs::create_directories(dir);
    return dir;
  }

  static void RemoveDataDir(const std::string& dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  static void RegisterLoginStandIn(platform::Runtime& runtime) {
    runtime.RegisterScene("LoginScene", [](platform::Scene& s) { s.AddObject("LoginStandIn"); });
  }

  // The runtime goes first, then the log sink, the services, the records
  // and the data folder.
  void TearDown() override {
    rt.reset();
    platform::Log::SetSink(nullptr);
    platform::Log::SetEnabled(true);
    platform::Services::Reset();
    ResetRecords();
    RemoveDataDir(dataDir);
  }

  bool InScene(const std::string& key) { return rt->HasCurrentScene() && rt->CurrentScene().Key() == key; }
  bool Shown(const std::string& path) {
    platform::ui::Node* n = rt->Find(path);
    return n && n->ActiveInHierarchy();
  }

  std::string dataDir;
  std::unique_ptr<platform::Runtime> rt;
};

// The road on fakes: memory settings, fake HTTP serving the server list and
// both language files, fake content packages, fake lobby sockets.
class WelcomeFakesTest : public WelcomeSceneTest {
 protected:
  static constexpr const char* kBase = "http://files.test/";
  static inline const std::string kListUrl = std::string(kBase) + "server_port/socket.xml";
  static inline const std::string kIndonesianUrl = std::string(kBase) + "Language/Indonesia/language.xml";
  static inline const std::string kEnglishUrl = std::string(kBase) + "Language/English/language.xml";

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static std::string ServerList(const std::string& minimum, const std::string& current,
                                const std::string& lobbyIp = "http://lobby.test") {
    std::string games;
    for (const char* g : {"tpk_2", "bgt_2", "dms_2", "dmq_2"})
      games += std::string("<") + g + "><ip>http://game.test</ip><port>4000</port></" + g + ">";
    return "<socket><lobby><ip>" + lobbyIp + "</ip><port>3000</port></lobby>" + games + "<version><minimum>" +
           minimum + "</minimum><current>" + current + "</current></version></socket>";
  }

  // The fake services on a fresh data folder named after `dataPrefix`; the
  // server list names `appVersion` as the current version. The content
  // packages start empty: each fixture sets its own sizes.
  void SetUpFakes(const std::string& dataPrefix, const std::string& appVersion) {
    ResetRecords();
    sockets.clear();
    socket.reset();
    log.clear();
    dataDir = MakeDataDir(dataPrefix);

    prefs = std::make_shared<platform::MemorySettings>();
    platform::Services::SetSettings(prefs);
    http = std::make_shared<platform::FakeHttp>();
    platform::Services::SetHttp(http);
    platform::DesktopDeviceOptions o;
    o.dataPath = dataDir;
    o.appVersion = appVersion;
    device = std::make_shared<platform::DesktopDevice>(o);
    platform::Services::SetDevice(device);
    localization = std::make_shared<platform::DesktopLocalization>("English");
    platform::Services::SetLocalization(localization);
    content = std::make_shared<platform::FakeContentPackages>();
    platform::Services::SetContentPackages(content);
    platform::Services::SetSocketFactory([this] {
      auto s = std::make_shared<platform::FakeSocketIO>();
      s->SetAutoConnect(autoConnect);
      sockets.push_back(s);
      socket = s;
      return s;
    });

    http->Map(kListUrl, platform::FakeHttp::Answer::Text(ServerList("1.0.0", appVersion)));
    http->Map(kIndonesianUrl,
              platform::FakeHttp::Answer::Text(ReadFile(ZARN_SERVER_DIR "/www/Language/Indonesia/language.xml")));
    http->Map(kEnglishUrl,
              platform::FakeHttp::Answer::Text(ReadFile(ZARN_SERVER_DIR "/www/Language/English/language.xml")));

    platform::Log::SetEnabled(false);
    platform::Log::SetSink([this](platform::Log::Mark, const std::string& line) { log.push_back(line); });

    settings.cloudServer = kBase;
  }

  // A fresh runtime and records: the cases of a table stay independent.
  void NewRuntime() {
    rt.reset();
    ResetRecords();
    sockets.clear();
    log.clear();
    rt = std::make_unique<platform::Runtime>();
    rt->RegisterScene(ZarnWelcomeUI::kSceneKey, [this](platform::Scene& s) { ZarnWelcomeUI::BuildScene(s, settings); });
    RegisterLoginStandIn(*rt);
  }

  // Frames of 1/60 s of game time until `done` or `seconds` have passed.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      rt->Tick(1.0 / 60);
    }
    return done();
  }
  std::string Log() const {
    std::string all;
    for (const auto& l : log) all += l + "\n";
    return all;
  }
  bool Logged(const std::string& part) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  std::shared_ptr<platform::MemorySettings> prefs;
  std::shared_ptr<platform::FakeHttp> http;
  std::shared_ptr<platform::DesktopDevice> device;
  std::shared_ptr<platform::DesktopLocalization> localization;
  std::shared_ptr<platform::FakeContentPackages> content;
  std::vector<std::shared_ptr<platform::FakeSocketIO>> sockets;  // every socket made, in order
  std::shared_ptr<platform::FakeSocketIO> socket;                // the latest one
  bool autoConnect = true;
  std::vector<std::string> log;
  ZarnWelcomeUI::Settings settings;
};

// The road on the client's real services (settings store, device, HTTP)
// against the stand-in servers.
class WelcomeServersTest : public WelcomeSceneTest {
 protected:
  // The real services on `folder`; answers the settings store.
  static std::shared_ptr<platform::SqliteSettings> UseRealServices(const std::string& folder,
                                                                   const std::string& appVersion = "1.0.0") {
    auto store = std::make_shared<platform::SqliteSettings>(folder + "/settings.db");
    platform::Services::SetSettings(store);
    platform::DesktopDeviceOptions d;
    d.dataPath = folder;
    d.appVersion = appVersion;
    platform::Services::SetDevice(std::make_shared<platform::DesktopDevice>(d));
    platform::Services::SetHttp(platform::MakeHttp());
    return store;
  }

  // A runtime with the welcome scene on `settings` and the login stand-in.
  void NewRuntime(const ZarnWelcomeUI::Settings& settings) {
    rt = std::make_unique<platform::Runtime>();
    rt->RegisterScene(ZarnWelcomeUI::kSceneKey, [settings](platform::Scene& s) { ZarnWelcomeUI::BuildScene(s, settings); });
    RegisterLoginStandIn(*rt);
  }

  // Frames on the real clock (game time follows real time, so the loading
  // watchdog keeps its meaning) until `done`, for at most `seconds`.
  bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (!done()) {
      const auto now = Clock::now();
      if (now - start > std::chrono::duration<double>(seconds)) return false;
      rt->Tick(std::max(0.001, std::chrono::duration<double>(now - last).count()));
      last = now;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
};

}  // namespace foundation::welcome_test

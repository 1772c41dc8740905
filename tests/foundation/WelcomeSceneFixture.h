#pragma once
// The welcome scene's start-up road under test, in the test world (fresh
// records, a fresh data folder per test, the log kept in memory) with the
// welcome scene registered beside the login scene's stand-in.
// `WelcomeFakesTest` runs it on fakes with the manual clock;
// `WelcomeServersTest` on the client's real services against the stand-in
// servers, on the real clock.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "platform/Reset.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/DesktopLocalization.h"
#include "platform/device/Services.h"
#include "platform/net/Http.h"
#include "support/FakeContentPackages.h"
#include "support/FakeHttp.h"
#include "support/FakeSocketIO.h"
#include "support/TestWorld.h"

namespace foundation::welcome_test {

// What the two welcome fixtures share.
class WelcomeSceneTest : public ::test::TestWorld {
 protected:
  static void RegisterLoginStandIn(platform::Runtime& runtime) {
    runtime.RegisterScene("LoginScene", [](platform::Scene& s) { s.AddObject("LoginStandIn"); });
  }
};

// The road on fakes: memory settings, fake HTTP serving the server list and
// both language files, fake content packages, fake lobby sockets that
// connect by themselves.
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

  // The test world with the road's fakes; the server list names `appVersion`
  // as the current version. The content packages start empty: each fixture
  // sets its own sizes.
  void SetUpFakes(const std::string& appVersion) {
    autoConnect = true;
    TestWorld::SetUp();
    device->SetAppVersion(appVersion);
    localization = std::make_shared<platform::DesktopLocalization>("English");
    platform::Services::SetLocalization(localization);
    content = std::make_shared<platform::FakeContentPackages>();
    platform::Services::SetContentPackages(content);

    http->Map(kListUrl, platform::FakeHttp::Answer::Text(ServerList("1.0.0", appVersion)));
    http->Map(kIndonesianUrl,
              platform::FakeHttp::Answer::Text(ReadFile(ZARN_SERVER_DIR "/www/Language/Indonesia/language.xml")));
    http->Map(kEnglishUrl,
              platform::FakeHttp::Answer::Text(ReadFile(ZARN_SERVER_DIR "/www/Language/English/language.xml")));
    settings.cloudServer = kBase;
  }

  // A fresh runtime and records (the services stay): the cases of a table
  // stay independent.
  void NewRuntime() {
    rt.reset();
    platform::ResetRegistry::Run(platform::ResetStage::Records);
    sockets.clear();
    socket.reset();
    log.clear();
    errors.clear();
    TestWorld::NewRuntime();
    rt->RegisterScene(ZarnWelcomeUI::kSceneKey, [this](platform::Scene& s) { ZarnWelcomeUI::BuildScene(s, settings); });
    RegisterLoginStandIn(*rt);
  }

  void OnSocketMade(const std::shared_ptr<platform::FakeSocketIO>& made) override { socket = made; }

  std::shared_ptr<platform::DesktopLocalization> localization;
  std::shared_ptr<platform::FakeContentPackages> content;
  std::shared_ptr<platform::FakeSocketIO> socket;  // the latest one
  ZarnWelcomeUI::Settings settings;
};

// The road on the client's real services (settings store, device, HTTP,
// sockets) against the stand-in servers.
class WelcomeServersTest : public WelcomeSceneTest {
 protected:
  void SetUp() override {
    fakes = {.settings = false, .http = false, .sockets = false};
    TestWorld::SetUp();
  }

  // The real settings store and HTTP on the test's data folder; answers the
  // settings store.
  std::shared_ptr<platform::SqliteSettings> UseRealServices(const std::string& appVersion = "1.0.0") {
    auto store = std::make_shared<platform::SqliteSettings>(dataDir + "/settings.db");
    platform::Services::SetSettings(store);
    device->SetAppVersion(appVersion);
    platform::Services::SetHttp(platform::MakeHttp());
    return store;
  }

  // A runtime with the welcome scene on `settings` and the login stand-in.
  void NewRuntime(const ZarnWelcomeUI::Settings& settings) {
    TestWorld::NewRuntime();
    rt->RegisterScene(ZarnWelcomeUI::kSceneKey, [settings](platform::Scene& s) { ZarnWelcomeUI::BuildScene(s, settings); });
    RegisterLoginStandIn(*rt);
  }

  // Frames on the real clock (game time follows real time, so the loading
  // watchdog keeps its meaning) until `done`, for at most `seconds`.
  bool RunUntil(const std::function<bool()>& done, double seconds = 20) { return RunUntilReal(done, seconds); }
};

}  // namespace foundation::welcome_test

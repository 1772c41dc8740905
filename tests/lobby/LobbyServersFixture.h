#pragma once
// The lobby against the stand-in servers over real sockets: a cold start with
// a stored guid signs budi in through the welcome scene into the lobby, whose
// panels come from the factories given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/SettingKeys.h"
#include "foundation/WelcomeSceneFixture.h"
#include "foundation/ZarnUserData.h"
#include "foundation/ZarnWelcomeUI.h"
#include "lobby/LobbyScene.h"
#include "platform/data/Settings.h"
#include "platform/net/SocketIO.h"
#include "support/LobbyPlaceholders.h"
#include "support/StandInServer.h"

namespace lobby::test {

class LobbyServersTest : public foundation::welcome_test::WelcomeServersTest {
 protected:
  explicit LobbyServersTest(const char* scenario) : server(scenario) {}
  void SetUp() override {
    WelcomeServersTest::SetUp();
    ASSERT_TRUE(server.Start()) << server.Error();
  }

  std::string guid = "guid-budi";  // whose stored sign-in the cold start uses
  void SignInToLobby(LobbyScene::Factories factories = ::test::LobbyPlaceholders()) {
    settings = UseRealServices();
    settings->SetString(foundation::SettingKeys::guid, guid);
    foundation::ZarnWelcomeUI::Settings welcome;
    welcome.cloudServer = server.WebUrl();
    NewRuntime(welcome);
    LobbyScene::Register(*rt, std::move(factories));
    for (const char* game : foundation::kGameCodes) rt->RegisterScene(game, [](platform::Scene&) {});
    rt->LoadScene(foundation::ZarnWelcomeUI::kSceneKey);
    ASSERT_TRUE(RunUntil([&] { return InScene("LobbyScene") && !Shown("LoadingCanvas/LoadingScene"); })) << LogText();
  }

  // The daily reward that sign-in brings shows over the lobby: a person
  // claims it before pressing what lies under it.
  void ClaimDailyReward() {
    const std::string panel = "LobbyCanvas/dailyRewardObject";
    // It grows in: pressed once it can be.
    ASSERT_TRUE(RunUntil([&] { return Shown(panel) && Press(panel + "/panel/btnClaim"); })) << LogText();
    ASSERT_TRUE(RunUntil([&] { return !Shown(panel + "/panel"); })) << LogText();
  }

  std::vector<platform::Json> Received(const std::string& event) {
    std::vector<platform::Json> bodies;
    for (const auto& r : server.Received("lobby"))
      if (r["event"] == event) bodies.push_back(r.value("body", platform::Json()));
    return bodies;
  }
  // The member names of each `event` body, in the order they arrived.
  std::vector<std::vector<std::string>> ReceivedKeys(const std::string& event) {
    std::vector<std::vector<std::string>> keys;
    for (const auto& r : server.Received("lobby"))
      if (r["event"] == event) keys.push_back(r.value("keys", std::vector<std::string>()));
    return keys;
  }
  bool Press(const std::string& path) { return rt->Press(path); }
  bool Connected() { return foundation::ZarnUserData::socket && foundation::ZarnUserData::socket->IsConnected(); }

  ::test::StandInServer server;
  std::shared_ptr<platform::SqliteSettings> settings;
};

}  // namespace lobby::test

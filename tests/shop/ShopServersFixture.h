#pragma once
// The real shop against the stand-in servers over real sockets: a cold start
// with a stored guid through the automatic sign-in into the lobby.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/SettingKeys.h"
#include "foundation/WelcomeSceneFixture.h"
#include "foundation/ZarnWelcomeUI.h"
#include "lobby/LobbyScene.h"
#include "lobby/ZarnUILobby.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shop/ShopScene.h"
#include "shop/ZarnUIShop.h"
#include "support/LobbyPlaceholders.h"
#include "support/StandInServer.h"

namespace shop::test {

class ShopServersTest : public foundation::welcome_test::WelcomeServersTest {
 protected:
  explicit ShopServersTest(const char* scenario) : server(scenario) {}
  void SetUp() override {
    WelcomeServersTest::SetUp();
    ASSERT_TRUE(server.Start()) << server.Error();
  }
  // The settings a run starts from, stored before each sign-in.
  virtual void StoreSettings() {}

  // Signs in; a later call (NextRun) keeps the data folder and settings.
  void SignInToLobby() {
    if (!settings) settings = UseRealServices();
    settings->SetString(foundation::SettingKeys::guid, "guid-budi");
    StoreSettings();
    foundation::ZarnWelcomeUI::Settings welcome;
    welcome.cloudServer = server.WebUrl();
    NewRuntime(welcome);
    lobby::LobbyScene::Factories panels = ::test::LobbyPlaceholders();
    PlugInto(panels);
    lobby::LobbyScene::Register(*rt, panels);
    for (const char* game : foundation::kGameCodes) rt->RegisterScene(game, [](platform::Scene&) {});
    rt->LoadScene(foundation::ZarnWelcomeUI::kSceneKey);
    ASSERT_TRUE(RunUntil([&] { return InScene("LobbyScene") && !Shown("LoadingCanvas/LoadingScene"); })) << LogText();
  }
  // The next run of the app on the same data folder and settings.
  void NextRun() {
    rt.reset();
    platform::Services::SetAppStore(nullptr);
    platform::ResetRegistry::Run(platform::ResetStage::Records);
    ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  }

  // The bodies of `event` that the socket server `name` received, in order.
  std::vector<platform::Json> Received(const std::string& event, const std::string& name = "lobby") {
    std::vector<platform::Json> bodies;
    for (const auto& r : server.Received(name))
      if (r["event"] == event) bodies.push_back(r.value("body", platform::Json()));
    return bodies;
  }
  void Press(const std::string& path) { ASSERT_TRUE(rt->Press(path)) << path << "\n" << LogText(); }
  ZarnUIShop& Shop() { return *ZarnUIShop::zarnUIShop; }
  // The daily reward that sign-in brings shows over the lobby: a person
  // claims it before pressing what lies under it.
  void ClaimDailyReward() {
    const std::string panel = "LobbyCanvas/dailyRewardObject";
    // It grows in: pressed once it can be.
    ASSERT_TRUE(RunUntil([&] { return Shown(panel) && rt->Press(panel + "/panel/btnClaim"); })) << LogText();
    ASSERT_TRUE(RunUntil([&] { return !Shown(panel + "/panel"); })) << LogText();
  }
  // Opens the shop with the lobby's shop button, on the chip tab, once the
  // day's reward is claimed.
  void OpenShop() {
    ASSERT_NO_FATAL_FAILURE(ClaimDailyReward());
    Press("LobbyCanvas/mainButtons/btnShop");
    ASSERT_TRUE(RunUntil([&] { return Shown("popup_shop/PanelShop/scrollItem/list_item/11"); })) << LogText();
  }
  std::string Card(int id) { return "popup_shop/PanelShop/scrollItem/list_item/" + std::to_string(id); }
  // Presses a card's control; a card past the view's right edge is first
  // brought in as a person does, by dragging the row to the left.
  void PressCard(int id, const std::string& control) {
    const std::string path = Card(id) + "/" + control;
    for (int i = 0; i < 4 && rt->Find(path) && !rt->PressPoint(*rt->Find(path)); ++i) rt->Drag({300, 0}, {-300, 0});
    Press(path);
  }
  bool PopupShown() { return Shown("PopupConfirmation/Panel"); }
  std::string PopupText() { return rt->Find("PopupConfirmation/Panel/textDescription")->Get<platform::ui::Text>()->text; }

  ::test::StandInServer server;
  std::shared_ptr<platform::SqliteSettings> settings;
};

}  // namespace shop::test

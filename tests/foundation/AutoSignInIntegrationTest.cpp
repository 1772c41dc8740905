// The automatic sign-in from a cold start against the stand-in servers: real
// HTTP, real sockets, the real content packages and settings store on a
// fresh data folder with only a stored "guid".
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WelcomeSceneFixture.h"
#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnUserData.h"
#include "foundation/ZarnWelcomeUI.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Text.h"
#include "support/StandInServer.h"

namespace foundation {
namespace {

class AutoSignInIntegrationTest : public welcome_test::WelcomeServersTest {
 protected:
  void SetUp() override {
    WelcomeServersTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(::test::StartServer(server));
  }

  // A cold start of the client on the world's fresh data folder holding only `guid`.
  void StartClient(const std::string& guid) {
    settings = UseRealServices();
    settings->SetString(SettingKeys::guid, guid);

    ZarnWelcomeUI::Settings welcome;
    welcome.cloudServer = server.WebUrl();
    NewRuntime(welcome);
    // Where the hand-over lands; the lobby itself is the next library up.
    rt->RegisterScene("LobbyScene", [](platform::Scene&) {});
    rt->LoadScene(ZarnWelcomeUI::kSceneKey);
  }

  // The client gone and a fresh world with a fresh data folder for the next.
  void StopClient() {
    settings.reset();
    Restart();
  }

  // The names of the events the lobby server received from the client, from
  // "auto_login" on.
  std::vector<std::string> ReceivedFromAutoLogin() {
    std::vector<std::string> names;
    for (const auto& r : server.Received("lobby")) {
      const std::string name = r["event"];
      if (name == "auto_login" || !names.empty()) names.push_back(name);
    }
    return names;
  }

  ::test::StandInServer server{"signin.js"};
  std::shared_ptr<platform::SqliteSettings> settings;
};

TEST_F(AutoSignInIntegrationTest, AStoredGuidSignsInFromAColdStartAndReachesTheLobby) {
  StartClient("guid-budi");
  ASSERT_TRUE(RunUntil([&] { return InScene("LobbyScene"); })) << LogText();

  const std::vector<std::string> expected = {"auto_login", "game_list", "user_notif", "check_daily_reward",
                                             "get_friend_request", "user_profile", "get_list_avatar"};
  std::vector<std::string> names = ReceivedFromAutoLogin();
  ASSERT_GE(names.size(), expected.size()) << LogText();
  // The replies come back in any order, so only the last two keep theirs.
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
            std::vector<std::string>(expected.begin(), expected.begin() + 5));
  EXPECT_NE(std::find(names.begin(), names.end(), "user_profile"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "get_list_avatar"), names.end());
  nlohmann::json autoLogin;
  for (const auto& r : server.Received("lobby"))
    if (r["event"] == "auto_login") autoLogin = r["body"];
  EXPECT_EQ(autoLogin.value("guid", ""), "guid-budi");
  EXPECT_EQ(autoLogin.value("deviceId", ""), ZarnUserData::deviceId);

  EXPECT_TRUE(ZarnUserData::isLoggedIn);
  EXPECT_EQ(ZarnUserData::username, "budi");
  EXPECT_EQ(ZarnUserData::listAllGame.size(), 4u);
  EXPECT_TRUE(ZarnUserData::newFriendRequest);
  EXPECT_EQ(ZarnUserData::requestedFriend.size(), 1u);
  EXPECT_EQ(settings->GetString(SettingKeys::guid), "guid-budi");
  EXPECT_EQ(settings->GetString(SettingKeys::user_key), "key-1001");
  EXPECT_EQ(settings->GetString(SettingKeys::lang_code), "ID_id");
  EXPECT_EQ(GlobalVariable::dictionaryLanguage["L_CANCEL"], "Batal");
  // The lobby gets the open socket.
  ASSERT_NE(ZarnUserData::socket, nullptr);
  EXPECT_TRUE(ZarnUserData::socket->IsConnected());
  EXPECT_EQ(server.Stats("lobby").value("connections", -1), 1);

  for (const char* secret : {"guid-budi", "sess-1001", "key-1001"})
    EXPECT_EQ(LogText().find(secret), std::string::npos) << secret << "\n" << LogText();
}

TEST_F(AutoSignInIntegrationTest, AFailedAutomaticSignInEndsInTheLoginSceneOrTheBannedPopup) {
  struct Case {
    const char* guid;
    bool banned;
  };
  for (const Case c : {Case{"guid-nobody", false}, Case{"guid-noerrcode", false}, Case{"guid-banned", true}}) {
    SCOPED_TRACE(c.guid);
    StartClient(c.guid);
    if (c.banned) {
      ASSERT_TRUE(RunUntil([&] { return Shown("WelcomeCanvas/popupUserBanned"); })) << LogText();
      EXPECT_EQ(rt->Find("WelcomeCanvas/popupUserBanned/txtPopUpUserBanned")->Get<platform::ui::Text>()->text,
                GlobalVariable::dictionaryLanguage["E_1029"]);
    } else {
      ASSERT_TRUE(RunUntil([&] { return InScene("LoginScene"); })) << LogText();
    }
    EXPECT_TRUE(settings->GetString(SettingKeys::session_id).empty());
    StopClient();
  }
}

}  // namespace
}  // namespace foundation

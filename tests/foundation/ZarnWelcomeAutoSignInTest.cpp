// The welcome scene's automatic sign-in: the whole start-up road on fakes
// (HTTP, content packages, a fake lobby socket, the social sandboxes) up to
// the user check, then the sign-in replies delivered by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ProfileReply.h"
#include "WelcomeSceneFixture.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/ZarnUILogin.h"
#include "foundation/ZarnUserData.h"
#include "foundation/ZarnWelcomeNetworkManager.h"
#include "foundation/ZarnWelcomeUI.h"
#include "platform/device/DesktopSocialFacebookClient.h"
#include "platform/device/DesktopSocialGooglePlayClient.h"
#include "platform/ui/Text.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;
using platform::FakeHttp;
using platform::Json;

using profile_test::ProfileReply;

// The welcome scene's listener table on the lobby socket.
constexpr const char* kWelcomeEvents[] = {
    "login_ok",   "login_fail", "user_on_game",      "game_ok", "daily_reward_available",
    "profile_ok", "user_notif", "get_friend_request"};

// The guid differs from the guid-secret-1 that SetUp stores, so a test can see the reply replace
// it. The values share recognisable prefixes that the log is later searched for.
const Json kStoredSession = {{"sessionId", "sess-secret-1"}, {"userKey", "key-secret-1"}, {"guid", "guid-secret-2"}};
// The day is a fraction on purpose: 2.9 has to be stored as day 2, cut off rather than rounded.
const Json kStoredDailyReward = Json::parse(R"({
  "todayReward": {"isAvailable": true, "isDeviceAvailable": false, "day": 2.9, "reward": "2000"},
  "dailyRewardInfo": [{"day": 1}, {"day": 2}], "isReset": true})");

// Adds the social sandboxes and the scripted server replies to the welcome fakes. Tests that need
// several fresh start-ups call TearDown and SetUp themselves between cases.
class ZarnWelcomeAutoSignInTest : public welcome_test::WelcomeFakesTest {
 protected:
  void SetUp() override {
    // The pointer refers to the scene of the previous runtime after a restart within a test, so it
    // is dropped before anything new is built.
    ui = nullptr;
    SetUpFakes("1.0.0");
    content->Set("LobbyScene", 0);
    content->Set("TPK", 0);
    facebook = std::make_shared<platform::DesktopSocialFacebookClient>();
    // The clients are registered before the scene is loaded, since the start-up road uses them.
    // The fixture keeps its own references so that tests can set accounts and read the recorded
    // calls.
    platform::Services::SetFacebook(facebook);
    google = std::make_shared<platform::DesktopSocialGooglePlayClient>();
    platform::Services::SetGooglePlay(google);
    NewRuntime();
    // A stored guid is what the automatic sign-in sends; it must be in place before the scene
    // loads.
    prefs->SetString("guid", "guid-secret-1");
    // Where the hand-over lands; the lobby itself is the next library up.
    rt->RegisterScene("LobbyScene", [](platform::Scene&) {});
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) rt->Tick(1.0 / 60);
  }
  // Walks the start-up road up to the user check and its "auto_login".
  void ReachAutoLogin() {
    rt->LoadScene(ZarnWelcomeUI::kSceneKey);
    // The socket is created somewhere along the road, so it is tested for null before it is asked
    // for its emits. On failure the scene and the log show how far the start-up came.
    ASSERT_TRUE(RunUntil([&] { return socket && socket->LastEmit("auto_login"); })) << Scene() << "\n" << LogText();
    ui = ZarnWelcomeUI::Instance();
    ASSERT_NE(ui, nullptr);
  }
  void Deliver(const std::string& event, Json body) {
    socket->Deliver(event, std::move(body));
    // One frame runs after each reply so that work left to the scene's update is done before the
    // test goes on.
    Frame();
  }
  // The four replies the hand-over waits for, and the profile's language file.
  void DeliverLobbyData(const std::string& lang = "id") {
    // The profile comes last on purpose: with the other three replies already in, its language
    // file is what the hand-over still waits for.
    Deliver("game_ok", {{"data", {{{"code", "TPK"}, {"desc", "Texas Poker"}}, {{"code", "BGT"}, {"desc", "Big Two"}}}}});
    Deliver("daily_reward_available", kStoredDailyReward);
    Deliver("get_friend_request", {{"users", Json::array()}});
    Deliver("profile_ok", ProfileReply(lang));
  }
  std::vector<std::string> EmitNames() const {
    std::vector<std::string> names;
    for (const auto& e : socket->Emits()) names.push_back(e.event);
    return names;
  }
  // Returns an empty key while no scene is loaded, so it can be polled during a scene change.
  std::string Scene() { return rt->HasCurrentScene() ? rt->CurrentScene().Key() : std::string(); }

  std::shared_ptr<platform::DesktopSocialFacebookClient> facebook;
  std::shared_ptr<platform::DesktopSocialGooglePlayClient> google;
  ZarnWelcomeUI* ui = nullptr;
};

TEST_F(ZarnWelcomeAutoSignInTest, AStoredGuidSignsInAndHandsOverToTheLobbyInTheProfilesLanguage) {
  ReachAutoLogin();
  for (const char* event : kWelcomeEvents) EXPECT_TRUE(socket->HasHandler(event)) << event;
  EXPECT_EQ(socket->LastEmit("auto_login")->body,
            (Json{{"guid", "guid-secret-1"}, {"deviceId", ZarnUserData::deviceId}, {"deviceName", ZarnUserData::deviceName}}));
  // Comparing the raw text as well pins the order of the keys on the wire: guid, deviceId,
  // deviceName.
  EXPECT_EQ(socket->LastEmit("auto_login")->text, R"({"guid":"guid-secret-1","deviceId":")" + ZarnUserData::deviceId +
                                                      R"(","deviceName":")" + ZarnUserData::deviceName + R"("})");
  EXPECT_EQ(prefs->GetString("lang_code"), "ID_id");

  // Dropping the start-up traffic lets the next comparison list exactly what the sign-in reply
  // sets off, in order.
  socket->ClearEmits();
  Deliver("login_ok", kStoredSession);
  EXPECT_TRUE(ZarnUserData::isLoggedIn);
  EXPECT_EQ(prefs->GetString("session_id"), "sess-secret-1");
  EXPECT_EQ(prefs->GetString("user_key"), "key-secret-1");
  EXPECT_EQ(prefs->GetString("guid"), "guid-secret-2");
  EXPECT_EQ(EmitNames(), (std::vector<std::string>{"game_list", "user_notif", "check_daily_reward", "get_friend_request"}));
  const Json body = {{"sessionId", "sess-secret-1"}, {"userKey", "key-secret-1"}};
  EXPECT_EQ(socket->LastEmit("game_list")->body, body);
  EXPECT_EQ(socket->LastEmit("user_notif")->body, body);
  EXPECT_FALSE(socket->LastEmit("check_daily_reward")->hasBody);
  EXPECT_FALSE(socket->LastEmit("get_friend_request")->hasBody);

  // Notifications are appended, reply after reply, and not waited for.
  ZarnUserData::userNotifData = {Json("kept")};
  Deliver("user_notif", {{"notification", {1, 2}}});
  Deliver("user_notif", {{"notification", {3}}});
  EXPECT_EQ(ZarnUserData::userNotifData, (std::vector<Json>{"kept", 1, 2, 3}));

  Deliver("game_ok", {{"data", {{{"code", "TPK"}, {"desc", "Texas Poker"}}}}});
  EXPECT_EQ(ZarnUserData::listAllGame.size(), 1u);
  // The profile is requested once both the game list and the daily reward are in. The game list
  // alone is not enough, so nothing has been sent yet.
  EXPECT_EQ(socket->LastEmit("user_profile"), nullptr);
  Deliver("daily_reward_available", kStoredDailyReward);
  ASSERT_NE(socket->LastEmit("user_profile"), nullptr);
  EXPECT_EQ(socket->LastEmit("user_profile")->body, body);
  EXPECT_TRUE(ZarnUserData::resetDailyReward);
  EXPECT_FALSE(ZarnUserData::deviceRewardIsAvailable);
  EXPECT_EQ(ZarnUserData::currentDayReward, 2);
  // Set by hand because its usual false could not show whether an empty friend list leaves the
  // flag alone or clears it.
  ZarnUserData::newFriendRequest = true;
  Deliver("get_friend_request", {{"users", Json::array()}});
  EXPECT_TRUE(ZarnUserData::newFriendRequest);  // an empty list leaves it as it was
  // Three of the four parts have arrived. The scene must not change before the profile, and the
  // log line names the missing one.
  EXPECT_EQ(Scene(), ZarnWelcomeUI::kSceneKey);
  EXPECT_TRUE(Logged("[ DATA GAME : True, DATA DAILY REWARD : True, DATA PROFILE : False, FRIEND REQUEST : True ]"));

  // The profile says English while Indonesian was loaded: the lobby waits for the English file.
  EXPECT_EQ(socket->LastEmit("get_list_avatar"), nullptr);
  Deliver("profile_ok", ProfileReply("en"));
  // The avatar list is requested as soon as the profile is read, without waiting for the language
  // file; the scene change is what waits for that.
  EXPECT_NE(socket->LastEmit("get_list_avatar"), nullptr);
  EXPECT_EQ(ZarnUserData::username, "budi");
  ASSERT_TRUE(RunUntil([&] { return Scene() == "LobbyScene"; })) << LogText();
  // The file is fetched once, then serves the texts in memory and is kept on disk under the
  // profile's language code.
  EXPECT_EQ(http->CountRequests(kEnglishUrl), 1u);
  EXPECT_EQ(prefs->GetString("lang_code"), "US_en");
  EXPECT_EQ(GlobalVariable::dictionaryLanguage["L_CANCEL"], "Cancel");
  EXPECT_TRUE(fs::exists(dataDir + "/XML/US_en.xml"));

  // The socket goes on into the lobby without the welcome table.
  EXPECT_FALSE(socket->Closed());
  // The lobby takes over the very same connection. The welcome handlers must be gone by then, or
  // replies meant for the lobby would still reach the scene that was left.
  EXPECT_EQ(ZarnUserData::socket, socket);
  for (const char* event : kWelcomeEvents) EXPECT_FALSE(socket->HasHandler(event)) << event;
  EXPECT_FALSE(socket->HasConnectionHandler());
  // These prefixes cover both guids, the one sent and the one received, along with the session id
  // and the user key.
  for (const char* secret : {"guid-secret", "sess-secret", "key-secret"})
    EXPECT_EQ(LogText().find(secret), std::string::npos) << secret;
}

TEST_F(ZarnWelcomeAutoSignInTest, AnUnfinishedGameIsEnteredOnlyWhenItsContentIsInstalled) {
  struct Case {
    const char* name;
    int installed;
    // The report may arrive on either side of the sign-in reply, and it must be kept until the
    // hand-over in both orders.
    bool reportFirst;  // "user_on_game" before "login_ok"
  };
  for (const Case c : {Case{"installed", 1, true}, Case{"not installed", 0, false}}) {
    SCOPED_TRACE(c.name);
    // Registered in every round, because the restart at the end of the loop builds a new runtime.
    rt->RegisterScene("BGT", [](platform::Scene& s) { s.AddObject("BGTTable"); });
    prefs->SetInt("bgt_asset", c.installed);
    ReachAutoLogin();
    const Json report = {{"id", 55.8}, {"gameCode", "BGT"}, {"gameName", "Big Two"}};
    if (c.reportFirst) Deliver("user_on_game", report);
    Deliver("login_ok", kStoredSession);
    if (!c.reportFirst) Deliver("user_on_game", report);
    // The table id is a fraction in the report and is cut off when stored: 55.8 becomes 55.
    EXPECT_EQ(prefs->GetInt("table_id"), 55);
    DeliverLobbyData();
    ASSERT_TRUE(RunUntil([&] { return Scene() != ZarnWelcomeUI::kSceneKey; })) << LogText();
    if (c.installed) {
      // Entering the game drops the lobby connection together with the sign-in state and the
      // report. Without the content the player goes to the lobby instead, and the connection and
      // the report stay for it.
      EXPECT_EQ(Scene(), "BGT");
      EXPECT_TRUE(socket->Closed());
      EXPECT_FALSE(ZarnUserData::isLoggedIn);
      EXPECT_FALSE(ZarnUserData::ResponseUserOnGame.has_value());
    } else {
      EXPECT_EQ(Scene(), "LobbyScene");
      EXPECT_FALSE(socket->Closed());
      EXPECT_TRUE(ZarnUserData::isLoggedIn);
      ASSERT_TRUE(ZarnUserData::ResponseUserOnGame.has_value());
      EXPECT_EQ(ZarnUserData::ResponseUserOnGame->name, "user_on_game");
      EXPECT_EQ(ZarnUserData::ResponseUserOnGame->data, report);
    }
    // Each case ends with a full restart. The last SetUp is needed as well, since the framework
    // runs its own TearDown after the test body.
    TearDown();
    SetUp();
  }
}

TEST_F(ZarnWelcomeAutoSignInTest, LoginFailShowsTheBannedPopupOrGoesToTheLoginScene) {
  struct Case {
    const char* name;
    Json reply;
    const char* bannedText;  // nullptr: straight to the login scene
  };
  // The code is cut to a whole number before it is used, so 1030.6 selects E_1030. A code given as
  // text is not converted: "1029" leads to the login scene although the number 1029 opens the
  // popup.
  const Case cases[] = {
      {"banned", {{"errCode", 1029}}, "E_1029"},
      {"problem", {{"errCode", 1030.6}}, "E_1030"},
      {"guest not available", {{"errCode", 1500}}, nullptr},
      {"unknown guid", {{"errCode", 1510}}, nullptr},
      // Without a usable code the road would stop under a lowered overlay.
      {"no errCode", Json::object(), nullptr},
      {"errCode as text", {{"errCode", "1029"}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReachAutoLogin();
    Deliver("login_fail", c.reply);
    EXPECT_TRUE(Logged("[ LOGIN FAIL ] " + platform::Log::Dump(c.reply)));
    if (c.bannedText) {
      // The popup needs an answer from the player, so the scene has to stay and the overlay must
      // not cover it.
      EXPECT_EQ(Scene(), ZarnWelcomeUI::kSceneKey);
      ASSERT_NE(LoadingManager::Instance(), nullptr);
      EXPECT_FALSE(LoadingManager::Instance()->isLoadingScene) << "the overlay is lowered under the banned popup";
      EXPECT_FALSE(Shown("LoadingCanvas/LoadingScene"));
      EXPECT_TRUE(Shown("WelcomeCanvas/popupUserBanned"));
      // The text is looked up in the loaded language table under the error's key, not taken from
      // the reply.
      EXPECT_EQ(ui->layout.txtPopUpUserBanned->text, GlobalVariable::dictionaryLanguage[c.bannedText]);
    } else {
      EXPECT_EQ(Scene(), "LoginScene");
    }
    TearDown();
    SetUp();
  }
}

TEST_F(ZarnWelcomeAutoSignInTest, TheBannedPopupsButtonsLeadToTheLoginScene) {
  // Stored without a trailing slash here, and the opened address still has one before help-center.
  prefs->SetString(ZarnUILogin::kWebAddressSetting, "https://zarn.example");
  ReachAutoLogin();
  Deliver("login_fail", {{"errCode", 1029}});
  ASSERT_TRUE(rt->Press("WelcomeCanvas/popupUserBanned/btnCustomerCare"));
  EXPECT_EQ(device->OpenedUrls(), (std::vector<std::string>{"https://zarn.example/help-center/"}));
  EXPECT_TRUE(Logged("[ OPEN WEB BROWSER ]"));
  EXPECT_FALSE(Shown("WelcomeCanvas/popupUserBanned"));
  // The popup is hidden by the press itself; the scene change takes effect with the next frame.
  Frame();
  EXPECT_EQ(Scene(), "LoginScene");

  TearDown();
  SetUp();
  ReachAutoLogin();
  Deliver("login_fail", {{"errCode", 1030}});
  ASSERT_TRUE(rt->Press("WelcomeCanvas/popupUserBanned/btnClosePopUpUserBanned"));
  Frame();
  EXPECT_EQ(Scene(), "LoginScene");
}

TEST_F(ZarnWelcomeAutoSignInTest, UnreadableRepliesHoldTheHandOverUntilTheWatchdog) {
  ReachAutoLogin();
  socket->ClearEmits();
  // One missing field rejects the whole reply. Neither the session id nor the key is stored, the
  // old guid stays, and no follow-up request goes out.
  Deliver("login_ok", {{"sessionId", "s"}, {"userKey", "k"}});  // no guid
  EXPECT_EQ(prefs->GetString("session_id"), "");
  EXPECT_EQ(prefs->GetString("guid"), "guid-secret-1");
  EXPECT_TRUE(socket->Emits().empty());

  Deliver("login_ok", kStoredSession);
  // The game list is text where an array is expected, so that part stays open.
  Deliver("game_ok", {{"data", "TPK"}});
  // The first reward reply has a number where a boolean belongs, the second one lacks isReset.
  // Both are refused as a whole, so the reward part stays open and the profile is not requested.
  Deliver("daily_reward_available", {{"todayReward", {{"isAvailable", 1}, {"isDeviceAvailable", true}, {"day", 1}, {"reward", "1"}}},
                                     {"dailyRewardInfo", Json::array()}, {"isReset", false}});
  Deliver("daily_reward_available",
          {{"todayReward", kStoredDailyReward["todayReward"]}, {"dailyRewardInfo", Json::array()}});
  EXPECT_EQ(socket->LastEmit("user_profile"), nullptr);
  EXPECT_FALSE(ZarnUserData::resetDailyReward);
  Deliver("get_friend_request", {{"users", "nobody"}});
  // An unreadable friend list is logged but still counts as answered, unlike the other three
  // parts: it does not hold up the hand-over.
  EXPECT_TRUE(ui->friendRequest);
  EXPECT_TRUE(Logged("ON FRIEND REQUEST ERROR: "));
  Json profile = ProfileReply("id");
  // A profile without its gold is refused before the avatar list is requested, which the null
  // check below shows.
  profile.erase("gold");
  Deliver("profile_ok", profile);
  EXPECT_TRUE(Logged("ERROR PROFILE "));
  EXPECT_EQ(socket->LastEmit("get_list_avatar"), nullptr);
  // A language without a file leaves the profile step open too.
  Deliver("profile_ok", ProfileReply("fr"));
  // This profile is readable, so the avatar request does go out. What stays open is the language
  // step, and with it the profile flag.
  EXPECT_NE(socket->LastEmit("get_list_avatar"), nullptr);
  Frame(30);
  EXPECT_FALSE(ui->dataGame || ui->dataDailyReward || ui->dataProfile);
  EXPECT_EQ(Scene(), ZarnWelcomeUI::kSceneKey);

  // With three parts still open, nothing but the watchdog can move things on. It offers the retry
  // over the welcome scene and does not leave the scene.
  rt->RunFor(61);
  EXPECT_TRUE(Shown("LoadingCanvas/popupRetry"));
  EXPECT_EQ(Scene(), ZarnWelcomeUI::kSceneKey);
}

TEST_F(ZarnWelcomeAutoSignInTest, AProfileLanguageFileIsRetriedWithTheProfilesCode) {
  ReachAutoLogin();
  // The failing answer is mapped before the profile arrives, so the very first fetch of the
  // English file fails.
  http->Map(kEnglishUrl, FakeHttp::Answer::Text("gone", 500));
  Deliver("login_ok", kStoredSession);
  DeliverLobbyData("en");
  // A second request for the same address proves that the retry uses the profile's language and
  // not the Indonesian one loaded at start-up. The third request, after the answer is repaired,
  // succeeds, which makes 3 in total.
  ASSERT_TRUE(RunUntil([&] { return http->CountRequests(kEnglishUrl) == 2; }));
  http->Map(kEnglishUrl, FakeHttp::Answer::Text(ReadFile(ZARN_SERVER_DIR "/www/Language/English/language.xml")));
  ASSERT_TRUE(RunUntil([&] { return Scene() == "LobbyScene"; })) << LogText();
  EXPECT_EQ(http->CountRequests(kEnglishUrl), 3u);
  EXPECT_EQ(GlobalVariable::dictionaryLanguage["L_CANCEL"], "Cancel");
}

// Stored provider flags: the provider signs in again before "auto_login".
TEST_F(ZarnWelcomeAutoSignInTest, ProviderReSignInBeforeAutoLogin) {
  struct Case {
    const char* name;
    const char* flag;
    const char* account;      // the sandbox's account description
    bool sendsAutoLogin;
    const char* loggedLine;   // a line the road must log
    const char* endScene;     // where it ends up without a reply
  };
  // Failures differ by provider: a cancelled or uninitialised Facebook sign-in leaves the welcome
  // scene up, while a refused Google one goes to the login scene. In no failure case is the guid
  // sent.
  const Case cases[] = {
      {"facebook signed in", "isFacebookUser", "signed-in,id=fb-7", true, "[ Facebook sandbox ] Init", "WelcomeScene"},
      {"facebook asks", "isFacebookUser", "signed-out,id=fb-8", true, "Got User => ", "WelcomeScene"},
      {"facebook cancelled", "isFacebookUser", "signed-out,fail=cancel", false, "User cancelled login", "WelcomeScene"},
      {"facebook not initialised", "isFacebookUser", "signed-in,fail=init", false, "Failed to Initialize", "WelcomeScene"},
      {"google", "isGoogleUser", "id=g-1,name=Budi", true, "signed in as Budi", "WelcomeScene"},
      {"google refused", "isGoogleUser", "fail=cancel", false, "sign-in failed or refused", "LoginScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs->SetInt(c.flag, 1);
    std::string error;
    // The description names just the parts that matter to the case; the provider's default account
    // supplies the rest.
    const auto base = std::string(c.flag) == "isGoogleUser" ? platform::DesktopSocialAccount::GooglePlayDefault()
                                                            : platform::DesktopSocialAccount::FacebookDefault();
    const auto account = platform::DesktopSocialAccount::Parse(c.account, base, &error);
    ASSERT_TRUE(account) << error;
    // Both sandboxes get the account for simplicity; the stored flag decides which provider the
    // road turns to.
    facebook->SetAccount(*account);
    google->SetAccount(*account);
    rt->LoadScene(ZarnWelcomeUI::kSceneKey);
    // The result is ignored because the failing cases never send it and simply run into the limit.
    // The extra frames afterwards leave time for a late send or scene change.
    RunUntil([&] { return socket && socket->LastEmit("auto_login"); }, 5);
    Frame(5);
    EXPECT_EQ(socket && socket->LastEmit("auto_login"), c.sendsAutoLogin) << LogText();
    EXPECT_TRUE(Logged(c.loggedLine)) << LogText();
    EXPECT_EQ(Scene(), c.endScene);
    // A fresh sign-in through the dialog also records the account's id as the provider id.
    if (std::string(c.name) == "facebook asks") {
      EXPECT_EQ(ZarnUserData::providerId, "fb-8");
    }
    EXPECT_FALSE(Logged("desktop-access-token")) << "the access token reached the log";
    TearDown();
    SetUp();
  }
}

TEST_F(ZarnWelcomeAutoSignInTest, FacebookAutoLoginWaitsOneSecondAfterInitialisation) {
  prefs->SetInt("isFacebookUser", 1);
  // The account is set before the scene loads, because the road initialises the client by itself.
  facebook->SetAccount(*platform::DesktopSocialAccount::Parse("signed-in", platform::DesktopSocialAccount::FacebookDefault()));
  rt->LoadScene(ZarnWelcomeUI::kSceneKey);
  ASSERT_TRUE(RunUntil([&] { return !facebook->Calls().empty(); })) << LogText();
  EXPECT_EQ(facebook->Calls(), (std::vector<std::string>{"Init"}));
  Frame();  // the initialisation completes
  ASSERT_TRUE(facebook->IsInitialized());
  // The two runs straddle the one-second wait: nothing has been sent after 0.95 seconds, and the
  // request is out after 1.05.
  rt->RunFor(0.95);
  EXPECT_EQ(socket->LastEmit("auto_login"), nullptr);
  rt->RunFor(0.1);
  EXPECT_NE(socket->LastEmit("auto_login"), nullptr);

  // Already initialised: at once, within the frame of the user check.
  TearDown();
  SetUp();
  prefs->SetInt("isFacebookUser", 1);
  facebook->SetAccount(
      *platform::DesktopSocialAccount::Parse("signed-in,initialized", platform::DesktopSocialAccount::FacebookDefault()));
  ReachAutoLogin();
  // The empty call list shows that a client which is already initialised and signed in is neither
  // initialised again nor asked to log in.
  EXPECT_TRUE(facebook->Calls().empty());
}

TEST_F(ZarnWelcomeAutoSignInTest, NoticesAreKeptOnceAfterTheWatchdogsRetry) {
  const Json notices = {{"notification", {{{"id", 1}}, {{"id", 2}}}}};
  ReachAutoLogin();
  Deliver("login_ok", kStoredSession);
  Deliver("user_notif", notices);
  ASSERT_EQ(ZarnUserData::userNotifData.size(), 2u);

  // The hand-over never completes: the watchdog offers the retry, which
  // walks the whole road again on a new socket and asks for the notices again.
  rt->RunFor(61);
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  // Holding the old socket keeps it alive, so the new one cannot reuse its address and the
  // comparison below reliably tells them apart.
  const auto first = socket;
  ASSERT_TRUE(RunUntil([&] { return socket != first && socket->LastEmit("auto_login"); })) << LogText();
  Deliver("login_ok", kStoredSession);
  ASSERT_NE(socket->LastEmit("user_notif"), nullptr);
  Deliver("user_notif", notices);
  // Two entries and not four: replies within one run are appended, but a new run must not add to
  // the notices of the one it replaces.
  EXPECT_EQ(ZarnUserData::userNotifData, (std::vector<Json>{{{"id", 1}}, {{"id", 2}}}));
}

}  // namespace
}  // namespace foundation

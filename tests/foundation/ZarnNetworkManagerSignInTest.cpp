#include <string>

#include <gtest/gtest.h>

#include "LoginSceneFixture.h"
#include "ProfileReply.h"
#include "foundation/ConnectionCheck.h"
#include "foundation/LobbySocketObject.h"
#include "foundation/SettingKeys.h"
#include "platform/ui/Button.h"

namespace foundation {
namespace {

using platform::Json;

using profile_test::ProfileReply;

const Json kSession = {{"sessionId", "sess-secret-1"}, {"userKey", "key-secret-1"}, {"guid", "guid-secret-1"}};

const Json kDailyReward = Json::parse(R"({
  "todayReward": {"isAvailable": true, "isDeviceAvailable": false, "day": 3.7, "reward": "3000"},
  "dailyRewardInfo": [{"day": 1}, {"day": 2}, {"day": 3}], "isReset": true})");

class ZarnNetworkManagerSignInTest : public signin_test::LoginSceneTest {
 protected:
  void SignInAsAccount(const std::string& email = "budi@example.test", const std::string& password = "rahasia123") {
    ASSERT_TRUE(Press("bg_login_awal/btnToFormLogin"));
    ASSERT_TRUE(Type("bg_login/inputFieldEmailLogin", email));
    ASSERT_TRUE(Type("bg_login/inputFieldPasswordLogin", password));
    ASSERT_TRUE(Press("bg_login/btnLogin"));
  }
  void AllFiveReplies(const Json& friends = {{"users", Json::array()}}) {
    Deliver("game_ok", {{"data", {{{"code", "TPK"}, {"desc", "Poker"}}, {{"code", "DMQ"}, {"desc", "QiuQiu"}}}}});
    Deliver("daily_reward_available", kDailyReward);
    Deliver("profile_ok", ProfileReply());
    Deliver("user_notif", {{"notification", {{{"id", 1}}, {{"id", 2}}}}});
    Deliver("get_friend_request", friends);
  }
};

TEST_F(ZarnNetworkManagerSignInTest, OwnAccountRequest) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  SignInAsAccount();
  const auto sent = Emits("user_login");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, (Json{{"email", "budi@example.test"},
                                {"userpass", "rahasia123"},
                                {"deviceId", "device-1"},
                                {"deviceName", "Desktop x86_64"},
                                {"deviceType", 3},
                                {"userType", 1},
                                {"provider", 1},
                                {"providerId", ""},
                                {"language", "id"}}));  // no stored language still sends "id"
  EXPECT_TRUE(Overlay());
  // The button is locked for 2 s, the request is not held back by it.
  EXPECT_FALSE(ui->layout.btnLogin->interactable);
  Seconds(1.9);
  EXPECT_FALSE(ui->layout.btnLogin->interactable);
  Seconds(0.2);
  EXPECT_TRUE(ui->layout.btnLogin->interactable);
  EXPECT_EQ(LogText().find("rahasia123"), std::string::npos) << LogText();
}

TEST_F(ZarnNetworkManagerSignInTest, GuestAndProviderRequestsCarryTheLanguageOnlyWhenKnown) {
  struct Case {
    const char* stored;
    std::optional<std::string> language;
  } cases[] = {{nullptr, std::nullopt}, {"ID_id", "id"}, {"US_en", "en"}, {"xx", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    if (c.stored) prefs->SetString(SettingKeys::lang_code, c.stored);
    ASSERT_NO_FATAL_FAILURE(StartScene());
    socket->ClearEmits();
    ASSERT_TRUE(Press("bg_login_awal/btnGuest"));
    Json guest = {{"deviceId", "device-1"}, {"deviceName", "Desktop x86_64"}, {"deviceType", 3}, {"userType", 2}};
    if (c.language) guest["language"] = *c.language;
    ASSERT_NE(socket->LastEmit("user_login"), nullptr);
    EXPECT_EQ(socket->LastEmit("user_login")->body, guest);
    EXPECT_TRUE(Overlay());
    EXPECT_TRUE(ui->layout.btnGuest->interactable);  // no lock on the guest button

    net->providerLogin("fb-42", "Budi", "budi@example.test", 2);
    Json provider = {{"username", "Budi"},   {"email", "budi@example.test"}, {"userpass", ""},
                     {"deviceId", "device-1"}, {"deviceName", "Desktop x86_64"}, {"deviceType", 3},
                     {"userType", 1},        {"provider", 2},                 {"providerId", "fb-42"},
                     {"status", 1}};
    if (c.language) provider["language"] = *c.language;
    EXPECT_EQ(socket->LastEmit("user_login")->body, provider);
    EXPECT_EQ(prefs->GetInt(SettingKeys::isFacebookUser), 1);
    EXPECT_EQ(prefs->GetInt(SettingKeys::isGoogleUser), 0);
    prefs->DeleteKey(SettingKeys::lang_code);
  }
}

TEST_F(ZarnNetworkManagerSignInTest, LoginOkOpensTheVerificationOrPhoneForm) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  SignInAsAccount();
  ui->layout.inputFieldPhoneCode->SetText("99");
  ZarnUserData::isLoggedIn = false;
  // Both keys: the verification form wins.
  Deliver("login_ok", {{"generateValidasiNumber", 5678}, {"inputPhoneNumber", true}});
  EXPECT_TRUE(ZarnUserData::isLoggedIn);
  EXPECT_EQ(net->phoneCode, 5678);
  EXPECT_EQ(ui->popUpList.back(), ui->layout.bg_phoneNumberVerification);
  EXPECT_TRUE(ui->layout.bg_phoneNumberVerification->ActiveSelf());
  EXPECT_EQ(ui->layout.inputFieldPhoneCode->GetText(), "");
  EXPECT_FALSE(Overlay());

  // Phone number wanted, with session keys beside it: nothing is stored.
  ui->layout.inputFieldSendNewPhoneNumber->SetText("0812");
  Json phone = kSession;
  phone["inputPhoneNumber"] = false;
  phone["provider"] = 3;
  loading()->StartLoadingScene(false);
  Deliver("login_ok", phone);
  EXPECT_EQ(ui->registerProvider, 3);
  EXPECT_EQ(ui->popUpList.back(), ui->layout.bg_inputPhoneNumber);
  EXPECT_EQ(ui->layout.inputFieldSendNewPhoneNumber->GetText(), "");
  EXPECT_FALSE(prefs->HasKey(SettingKeys::session_id));
  EXPECT_TRUE(Emits("game_list").empty());
  EXPECT_FALSE(Overlay());
  EXPECT_EQ(LogText().find("5678"), std::string::npos) << LogText();
}

TEST_F(ZarnNetworkManagerSignInTest, SignedInStoresTheSessionAndAsksForTheLobbyData) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  SignInAsAccount();
  socket->ClearEmits();
  Deliver("login_ok", kSession);
  EXPECT_EQ(prefs->GetString(SettingKeys::session_id), "sess-secret-1");
  EXPECT_EQ(prefs->GetString(SettingKeys::user_key), "key-secret-1");
  EXPECT_EQ(prefs->GetString(SettingKeys::guid), "guid-secret-1");
  EXPECT_EQ(EmitNames(), (std::vector<std::string>{"game_list", "user_notif", "check_daily_reward", "get_friend_request"}));
  const Json body = {{"sessionId", "sess-secret-1"}, {"userKey", "key-secret-1"}};
  EXPECT_EQ(Emits("game_list")[0].body, body);
  EXPECT_EQ(Emits("user_notif")[0].body, body);
  EXPECT_FALSE(Emits("check_daily_reward")[0].hasBody);
  EXPECT_FALSE(Emits("get_friend_request")[0].hasBody);
  EXPECT_TRUE(Overlay());  // stays up until the next scene

  // "user_profile" only after the daily reward, "get_list_avatar" only after the profile.
  Deliver("game_ok", {{"data", {{{"code", "TPK"}, {"desc", "Poker"}}}}});
  EXPECT_TRUE(Emits("user_profile").empty());
  Deliver("daily_reward_available", kDailyReward);
  ASSERT_EQ(Emits("user_profile").size(), 1u);
  EXPECT_EQ(Emits("user_profile")[0].body, body);
  EXPECT_EQ(ZarnUserData::currentDayReward, 3);
  EXPECT_TRUE(ZarnUserData::rewardIsAvailable);
  EXPECT_FALSE(ZarnUserData::deviceRewardIsAvailable);
  EXPECT_EQ(ZarnUserData::todayReward, "3000");
  EXPECT_EQ(ZarnUserData::listDailyReward.size(), 3u);
  EXPECT_TRUE(Emits("get_list_avatar").empty());
  Deliver("profile_ok", ProfileReply());
  EXPECT_EQ(Emits("get_list_avatar").size(), 1u);
  EXPECT_EQ(ZarnUserData::username, "budi");

  for (const char* secret : {"sess-secret-1", "key-secret-1", "guid-secret-1", "rahasia123"})
    EXPECT_EQ(LogText().find(secret), std::string::npos) << secret << "\n" << LogText();
  // A "code" may be a verification code in any form: hidden whatever its type.
  EXPECT_EQ(LogText().find("\"code\":\"TPK\""), std::string::npos) << LogText();
  EXPECT_NE(LogText().find("\"code\":\"***\""), std::string::npos) << LogText();
}

TEST_F(ZarnNetworkManagerSignInTest, LoginFailCodesShowTheirTexts) {
  struct Case {
    const char* name;
    Json body;
    const char* errorLine;  // the error line's text afterwards
    bool errorLineShown;
    const char* bannedText;  // nullptr: the banned popup stays hidden
    bool guestPopup;
    const char* confirmation;
  } cases[] = {
      {"1029", {{"errCode", 1029}}, "txt L_NOTIFICATION_LOGIN_FAILED_BANNED", false, "txt E_1029", false, nullptr},
      {"1030", {{"errCode", 1030}}, "txt L_NOTIFICATION_LOGIN_FAILED_PROBLEM", false, "txt E_1030", false, nullptr},
      {"1029.9 truncated", {{"errCode", 1029.9}}, "txt L_NOTIFICATION_LOGIN_FAILED_BANNED", false, "txt E_1029", false,
       nullptr},
      {"1500", {{"errCode", 1500}}, "txt L_NOTIFICATION_LOGIN_FAILED", false, nullptr, true, nullptr},
      {"1525", {{"errCode", 1525}}, "txt L_NOTIFICATION_LOGIN_FAILED", false, nullptr, false, "txt E_1525"},
      {"1510", {{"errCode", 1510}}, "txt L_NOTIFICATION_LOGIN_FAILED", true, nullptr, false, nullptr},
      {"no errCode", Json::object(), "txt L_NOTIFICATION_LOGIN_FAILED", true, nullptr, false, nullptr},
      {"errCode text", {{"errCode", "1029"}}, "txt L_NOTIFICATION_LOGIN_FAILED", true, nullptr, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartScene());
    prefs->SetInt(SettingKeys::isGoogleUser, 1);
    prefs->SetInt(SettingKeys::isAppleUser, 1);
    SignInAsAccount();
    ASSERT_TRUE(Overlay());
    Deliver("login_fail", c.body);
    EXPECT_EQ(ui->layout.txtErrorLogin->text, c.errorLine);
    EXPECT_EQ(ui->layout.txtErrorLogin->GetNode().ActiveSelf(), c.errorLineShown);
    EXPECT_EQ(ui->layout.popupUserBanned->ActiveSelf(), c.bannedText != nullptr);
    if (c.bannedText) {
      EXPECT_EQ(ui->layout.txtPopUpUserBanned->text, c.bannedText);
    }
    EXPECT_EQ(ui->layout.popupGuestNotAvailable->ActiveSelf(), c.guestPopup);
    auto* confirmation = PopupConfirmation::Instance();
    EXPECT_EQ(confirmation->IsOpen(), c.confirmation != nullptr);
    if (c.confirmation) {
      EXPECT_EQ(confirmation->textDescription->text, c.confirmation);
      EXPECT_EQ(confirmation->textConfirm->text, "txt L_LOGIN_EMAIL_FAIL");
      EXPECT_TRUE(confirmation->gameObjectX->ActiveSelf());
      EXPECT_FALSE(confirmation->gameObjectCancel->ActiveSelf());
    }
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(ui->layout.inputFieldEmailLogin->GetText(), "budi@example.test");  // the form keeps what was typed
    for (auto key : {SettingKeys::isFacebookUser, SettingKeys::isGoogleUser, SettingKeys::isAppleUser})
      EXPECT_EQ(prefs->GetInt(key), 0) << key;
  }
}

TEST_F(ZarnNetworkManagerSignInTest, Code1525SignsOutTheFlaggedProvider) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  facebook->SetAccount([] {
    auto a = platform::DesktopSocialAccount::FacebookDefault();
    a.signedIn = true;
    return a;
  }());
  google->SetAccount([] {
    auto a = platform::DesktopSocialAccount::GooglePlayDefault();
    a.signedIn = true;
    return a;
  }());
  prefs->SetInt(SettingKeys::isGoogleUser, 1);
  Deliver("login_fail", {{"errCode", 1525}});
  EXPECT_FALSE(google->IsAuthenticated());
  EXPECT_TRUE(facebook->IsLoggedIn());

  prefs->SetInt(SettingKeys::isFacebookUser, 1);
  prefs->SetInt(SettingKeys::isGoogleUser, 1);
  google->SetAccount(google->Account());
  Deliver("login_fail", {{"errCode", 1525}});
  EXPECT_FALSE(facebook->IsLoggedIn());  // Facebook first
  EXPECT_TRUE(google->IsAuthenticated());
}

TEST_F(ZarnNetworkManagerSignInTest, HandOverToTheLobbyWaitsForAllFiveReplies) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  SignInAsAccount();
  Deliver("login_ok", kSession);
  ZarnUserData::newFriendRequest = true;  // an empty list leaves it as it was
  Deliver("game_ok", {{"data", {{{"code", "TPK"}, {"desc", "Poker"}}}}});
  Deliver("daily_reward_available", kDailyReward);
  Deliver("profile_ok", ProfileReply());
  Deliver("user_notif", {{"notification", Json::array()}});
  Frame(30);
  EXPECT_EQ(SceneKey(), "LoginScene");
  Deliver("get_friend_request", {{"users", Json::array()}});
  Frame();
  EXPECT_EQ(SceneKey(), "LobbyScene");
  EXPECT_TRUE(ZarnUserData::newFriendRequest);
  EXPECT_TRUE(ZarnUserData::requestedFriend.empty());
  EXPECT_EQ(ZarnUserData::listAllGame.size(), 1u);
  // The listener table came off the socket; the socket stays open for the lobby.
  EXPECT_FALSE(socket->HasHandler("login_ok"));
  EXPECT_FALSE(socket->HasHandler("get_friend_request"));
  EXPECT_FALSE(socket->Closed());
  EXPECT_EQ(ZarnUserData::socket, socket);
}

TEST_F(ZarnNetworkManagerSignInTest, FriendRequestsAndNotificationsAreStored) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  SignInAsAccount();
  Deliver("login_ok", kSession);
  ZarnUserData::userNotifData = {Json{{"old", true}}};
  ZarnUserData::requestedFriend = {Json{{"old", true}}};
  AllFiveReplies({{"users", {{{"userId", 7}}, {{"userId", 8}}}}});
  EXPECT_EQ(ZarnUserData::userNotifData, (std::vector<Json>{{{"id", 1}}, {{"id", 2}}}));
  EXPECT_EQ(ZarnUserData::requestedFriend, (std::vector<Json>{{{"userId", 7}}, {{"userId", 8}}}));
  EXPECT_TRUE(ZarnUserData::newFriendRequest);
  Frame();
  EXPECT_EQ(SceneKey(), "LobbyScene");
}

TEST_F(ZarnNetworkManagerSignInTest, UnfinishedGameWithItsContentGoesStraightToTheGame) {
  rt->RegisterScene("DMQ", [](platform::Scene& s) { s.AddObject("DMQTable"); });
  prefs->SetInt(SettingKeys::dmq_asset, 1);
  ASSERT_NO_FATAL_FAILURE(StartScene());
  SignInAsAccount();
  Deliver("user_on_game", {{"id", 77}, {"gameCode", "DMQ"}, {"gameName", "Domino QiuQiu"}});
  Deliver("login_ok", kSession);
  AllFiveReplies();
  Frame();
  EXPECT_EQ(SceneKey(), "DMQ");
  EXPECT_EQ(prefs->GetInt(SettingKeys::table_id), 77);
  EXPECT_TRUE(socket->Closed());
  EXPECT_FALSE(ZarnUserData::isLoggedIn);
  EXPECT_FALSE(ZarnUserData::ResponseUserOnGame.has_value());
}

TEST_F(ZarnNetworkManagerSignInTest, UnfinishedGameWithoutItsContentGoesToTheLobby) {
  rt->RegisterScene("DMQ", [](platform::Scene& s) { s.AddObject("DMQTable"); });
  ASSERT_NO_FATAL_FAILURE(StartScene());
  SignInAsAccount();
  Deliver("login_ok", kSession);
  Deliver("user_on_game", {{"id", 77}, {"gameCode", "DMQ"}, {"gameName", "Domino QiuQiu"}});
  AllFiveReplies();
  Frame();
  EXPECT_EQ(SceneKey(), "LobbyScene");
  ASSERT_TRUE(ZarnUserData::ResponseUserOnGame.has_value());
  EXPECT_EQ(ZarnUserData::ResponseUserOnGame->data["gameCode"], "DMQ");
  EXPECT_FALSE(socket->Closed());
  EXPECT_TRUE(ZarnUserData::isLoggedIn);
}

TEST_F(ZarnNetworkManagerSignInTest, UnreadableRepliesAreLoggedAndHoldTheHandOver) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  SignInAsAccount();
  Deliver("login_ok", {{"sessionId", "s"}, {"userKey", "k"}});  // no guid: nothing stored, nothing sent
  EXPECT_FALSE(prefs->HasKey(SettingKeys::session_id));
  EXPECT_TRUE(Emits("game_list").empty());
  Deliver("login_ok", kSession);

  Deliver("game_ok", {{"data", "TPK"}});
  Deliver("daily_reward_available", Json::parse(R"({"todayReward": {"isAvailable": "true",
      "isDeviceAvailable": true, "day": 1, "reward": "1"}, "dailyRewardInfo": []})"));
  Json badProfile = ProfileReply();
  badProfile["chip"] = 25000;  // money must be text
  Deliver("profile_ok", badProfile);
  Deliver("user_notif", {{"notification", nullptr}});
  Deliver("get_friend_request", Json::object());
  Deliver("user_on_game", {{"id", 5}});
  Deliver("register_reward", {{"registerReward", true}});
  Frame(10);

  EXPECT_FALSE(net->dataGame);
  EXPECT_FALSE(net->dataDailyReward);
  EXPECT_FALSE(net->dataProfile);
  EXPECT_FALSE(net->notifCheckListener);
  EXPECT_TRUE(net->friendRequest);  // set before "users" is read
  EXPECT_FALSE(net->userOnGame);
  EXPECT_FALSE(prefs->HasKey(SettingKeys::table_id));
  EXPECT_FALSE(ZarnUserData::isNewUser);
  EXPECT_TRUE(Emits("user_profile").empty());
  EXPECT_NE(LogText().find("ERROR PROFILE "), std::string::npos);
  EXPECT_NE(LogText().find("ON FRIEND REQUEST ERROR: "), std::string::npos);
  EXPECT_EQ(SceneKey(), "LoginScene");
}

TEST_F(ZarnNetworkManagerSignInTest, RegisterRewardReply) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  Deliver("register_reward", {{"registerReward", true}, {"reward", 5000.5}});
  EXPECT_TRUE(ZarnUserData::isNewUser);
  EXPECT_FLOAT_EQ(ZarnUserData::rewardNewUser, 5000.5f);
  Deliver("register_reward", {{"registerReward", false}, {"reward", 1}});
  EXPECT_FALSE(ZarnUserData::isNewUser);
  EXPECT_FLOAT_EQ(ZarnUserData::rewardNewUser, 5000.5f);
}

TEST_F(ZarnNetworkManagerSignInTest, EnterKeySignsInOrRegistersWithATwoSecondLock) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  ASSERT_TRUE(Press("bg_login_awal/btnToFormLogin"));
  ASSERT_TRUE(Type("bg_login/inputFieldEmailLogin", "budi@example.test"));
  rt->GetInput().Press(platform::Key::Enter);
  Frame();
  EXPECT_EQ(Emits("user_login").size(), 1u);
  loading()->StopLoadingScene();
  Seconds(1);
  rt->GetInput().Press(platform::Key::Enter);  // inside the lock
  Frame();
  EXPECT_EQ(Emits("user_login").size(), 1u);
  Seconds(1.1);
  loading()->StartLoadingScene(false);
  rt->GetInput().Press(platform::Key::Enter);  // the overlay shows: nothing, but the lock is taken
  Frame();
  EXPECT_EQ(Emits("user_login").size(), 1u);
  loading()->StopLoadingScene();
  Seconds(1);
  rt->GetInput().Press(platform::Key::Enter);
  Frame();
  EXPECT_EQ(Emits("user_login").size(), 1u);

  Seconds(1.1);
  ui->onDeviceBackButtonTrigger();
  ui->onOpeningPopUpMenu(*ui->layout.bg_register);
  rt->GetInput().Press(platform::Key::Enter);  // the registration form: its checks run
  Frame();
  EXPECT_TRUE(ui->layout.alertUsername->ActiveSelf());
  EXPECT_EQ(Emits("user_login").size(), 1u);
}

TEST_F(ZarnNetworkManagerSignInTest, RetryWhileConnectedReopensAndReloadsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  ASSERT_TRUE(net->isSocketConnected);
  loading()->popupRetry->SetActive(true);
  loading()->TryAgain();  // the retry popup's try-again runs the scene's reconnect action
  EXPECT_TRUE(net->TestConnetion);
  Seconds(0.35);
  EXPECT_TRUE(socket->Closed());
  ASSERT_EQ(sockets.size(), 1u);
  EXPECT_EQ(ZarnUserData::socket, sockets[0]);
  EXPECT_EQ(sockets[0]->Address(), "http://127.0.0.1:3000");
  EXPECT_EQ(SceneKey(), "LoginScene");
  EXPECT_EQ(rt->SceneLoadCount(), 2u);
  // The reloaded scene found the socket and only registered its listeners.
  Frame();
  EXPECT_EQ(sockets.size(), 1u);
  EXPECT_TRUE(sockets[0]->HasHandler("login_ok"));
}

TEST_F(ZarnNetworkManagerSignInTest, RetryAfterALostConnectionWaitsForTheNewSocket) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  socket->DeliverConnection(platform::ConnectionEvent::Disconnect, "gone");
  Frame();
  EXPECT_FALSE(net->isSocketConnected);
  EXPECT_TRUE(loading()->popupRetry->ActiveSelf());

  net->UserReconnect();
  Seconds(0.4);
  ASSERT_EQ(sockets.size(), 1u);  // a new socket, no reload yet
  EXPECT_TRUE(socket->Closed());
  EXPECT_EQ(rt->SceneLoadCount(), 1u);
  EXPECT_TRUE(sockets[0]->HasHandler("login_ok"));

  sockets[0]->DeliverConnection(platform::ConnectionEvent::Connect);
  Frame();
  EXPECT_TRUE(net->isSocketConnected);
  Seconds(9);
  EXPECT_EQ(rt->SceneLoadCount(), 1u);
  Seconds(1.5);  // after the 10 s: that socket closes, one more opens, the scene reloads
  EXPECT_TRUE(sockets[0]->Closed());
  ASSERT_EQ(sockets.size(), 2u);
  EXPECT_EQ(ZarnUserData::socket, sockets[1]);
  EXPECT_EQ(rt->SceneLoadCount(), 2u);
}

TEST_F(ZarnNetworkManagerSignInTest, FailedNewSocketFallsBackToWaitingForRetry) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  socket->DeliverConnection(platform::ConnectionEvent::ConnectError, "refused");
  Frame();
  net->UserReconnect();
  Seconds(0.4);
  ASSERT_EQ(sockets.size(), 1u);
  sockets[0]->DeliverConnection(platform::ConnectionEvent::ConnectTimeout, "time-out");
  Frame();
  EXPECT_FALSE(net->TestConnetion);
  Seconds(12);
  EXPECT_EQ(sockets.size(), 1u);  // nothing more until the next retry
  EXPECT_EQ(rt->SceneLoadCount(), 1u);
}

// The persistent objects that carry a lobby socket, each with its socket.
std::vector<LobbySocketObject*> SocketObjects(platform::Runtime& rt) {
  std::vector<LobbySocketObject*> out;
  for (platform::ui::Node* n : rt.FindAllWithTag(LobbySocketObject::kTag))
    if (auto* holder = n->GetComponent<LobbySocketObject>(); holder && !n->PendingDestroy()) out.push_back(holder);
  return out;
}

TEST_F(ZarnNetworkManagerSignInTest, RetryRoadEndsWithTheConnectionCheckOnTheNewSocket) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  socket->DeliverConnection(platform::ConnectionEvent::Disconnect, "gone");
  Frame();
  loading()->TryAgain();
  Seconds(0.4);
  ASSERT_EQ(sockets.size(), 1u);
  sockets[0]->DeliverConnection(platform::ConnectionEvent::Connect);
  Seconds(10.5);  // connected: the next pass reopens and reloads the scene
  ASSERT_EQ(sockets.size(), 2u);
  ASSERT_EQ(rt->SceneLoadCount(), 2u);
  EXPECT_TRUE(sockets[0]->Closed());

  sockets[1]->DeliverConnection(platform::ConnectionEvent::Connect);
  Frame(3);
  LobbySocketObject* holder = nullptr;
  for (LobbySocketObject* h : SocketObjects(*rt))
    if (h->Socket() == sockets[1]) holder = h;
  ASSERT_NE(holder, nullptr);
  EXPECT_NE(holder->GetNode().GetComponent<ConnectionCheck>(), nullptr);
  EXPECT_EQ(SocketObjects(*rt).size(), 1u) << "the closed socket's object went with it";
  EXPECT_TRUE(sockets[1]->HasHandler("force_logout"));
  // The catalogue reaches the check on the socket the lobby will use.
  sockets[1]->Deliver("get_list_avatar", Json::array({{{"id", 4}, {"path", "avatar/4.jpg"}}}));
  Frame();
  EXPECT_EQ(ZarnUserData::AvatarsDictionary, (std::map<int, std::string>{{4, "avatar/4.jpg"}}));
}

TEST_F(ZarnNetworkManagerSignInTest, EachRetryLeavesOneSocketObject) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  for (int retry = 0; retry < 3; ++retry) {
    SCOPED_TRACE(retry);
    (sockets.empty() ? socket : sockets.back())->DeliverConnection(platform::ConnectionEvent::Disconnect, "gone");
    Frame();
    loading()->TryAgain();
    Seconds(0.4);
    sockets.back()->DeliverConnection(platform::ConnectionEvent::ConnectError, "refused");
    Seconds(10);
    const auto holders = SocketObjects(*rt);
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0]->Socket(), sockets.back());
  }
  for (size_t i = 0; i + 1 < sockets.size(); ++i) EXPECT_TRUE(sockets[i]->Closed()) << i;
}

TEST_F(ZarnNetworkManagerSignInTest, ANewSocketThatFailsAfterTheReloadOffersTheRetryAgain) {
  struct Case {
    const char* name;
    platform::ConnectionEvent failure;
    int framesAfterReload;  // 0: handed over before the reloaded scene has started
  } cases[] = {
      {"connect error at once", platform::ConnectionEvent::ConnectError, 0},
      {"time-out at once", platform::ConnectionEvent::ConnectTimeout, 0},
      {"connect error later", platform::ConnectionEvent::ConnectError, 30},
      {"time-out later", platform::ConnectionEvent::ConnectTimeout, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartScene());
    loading()->TryAgain();  // the socket still looks open: reopen and reload at once
    for (int i = 0; i < 60 && rt->SceneLoadCount() < 2; ++i) Frame();
    ASSERT_EQ(rt->SceneLoadCount(), 2u);
    Frame(c.framesAfterReload);
    sockets.back()->DeliverConnection(c.failure, "refused");
    Frame();
    ASSERT_FALSE(Overlay()) << "the reloaded scene has no overlay, so no watchdog";
    EXPECT_TRUE(loading()->popupRetry->ActiveSelf());
    EXPECT_FALSE(ZarnNetworkManager::Instance()->isSocketConnected);
    TearDown();
    SetUp();
  }
}

TEST_F(ZarnNetworkManagerSignInTest, AFailedRetryUnderTheOverlayEndsInTheWatchdogsRetryPopup) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  socket->DeliverConnection(platform::ConnectionEvent::Disconnect, "gone");
  Frame();
  loading()->TryAgain();
  Seconds(0.4);
  sockets.back()->DeliverConnection(platform::ConnectionEvent::ConnectError, "refused");
  Frame();
  EXPECT_FALSE(loading()->popupRetry->ActiveSelf()) << "the overlay stays up while its watchdog runs";
  Seconds(60);
  EXPECT_TRUE(loading()->popupRetry->ActiveSelf());
  EXPECT_FALSE(Overlay());
}

}  // namespace
}  // namespace foundation

// The login scene against the stand-in lobby server over real sockets.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "foundation/ConnectionCheck.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/LobbySocketObject.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUILogin.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/FakeHttp.h"
#include "support/StandInServer.h"
#include "support/TestWorld.h"

namespace foundation {
namespace {

// The test world with real sockets; the cloud texts (fake HTTP) are not under test.
class SignInIntegrationTest : public ::test::TestWorld {
 protected:
  void SetUp() override {
    // Set ahead of the base SetUp, as the world is built there and would otherwise get fake
    // sockets.
    fakes.sockets = false;
    TestWorld::SetUp();
    // A fatal assertion inside a helper only leaves that helper; the macro makes SetUp stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(::test::StartServer(server));
    // A skip raised in the helper does not leave SetUp either, and the lines below need a running
    // server.
    if (IsSkipped()) return;
    // Address and port are statics that must be in place before the scene loads, because the login
    // scene opens the lobby socket itself.
    ZarnSocket::LobbySocketIP = server.SocketHost("lobby");
    ZarnSocket::LobbySocketPORT = std::to_string(server.SocketPort("lobby"));
    ZarnUserData::deviceId = "it-device-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    ZarnUserData::deviceName = "Desktop";
    std::string error;
    // The dictionary is filled from the server's own language file, so the tests compare labels
    // with the real texts through Dict.
    ASSERT_TRUE(ZarnHelperFunction::AssignDictionaryLanguage(
        std::string(ZARN_SERVER_DIR) + "/www/Language/Indonesia/language.xml", "ID_id", &error))
        << error;

    // The builder runs on each load of the scene, so after a reload `ui` points at the new scene's
    // object and not at the one that went away.
    rt->RegisterScene(ZarnUILogin::kSceneKey, [this](platform::Scene& s) { ui = &ZarnUILogin::BuildScene(s); });
    // Where the hand-over lands; the lobby itself is the next library up.
    rt->RegisterScene("LobbyScene", [](platform::Scene&) {});
    rt->LoadScene(ZarnUILogin::kSceneKey);
    // The tests start pressing buttons at once, so SetUp ends only when the lobby socket is open.
    ASSERT_TRUE(RunUntil([] { return ZarnUserData::socket && ZarnUserData::socket->IsConnected(); })) << LogText();
  }

  // Frames of 1/60 s of game time while the network works in real time.
  bool RunUntil(const std::function<bool()>& done, double realSeconds = 15) {
    // The limit counts real seconds on a steady clock. Each loop adds 1/60 s (about 16.7 ms) of
    // game time and sleeps at least 5 ms, so game time can run up to about 3.3 times faster: 15
    // real seconds cover at most some 50 game seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The condition is tested before the deadline and before the first frame, so a state that
    // already holds returns true without a tick.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      rt->Tick(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // Paths are relative to the login object; the retry popup lies under LoadingCanvas and is
  // pressed through `rt` with its full path.
  bool Press(const std::string& path) { return rt->Press(std::string(ZarnUILogin::kObjectName) + "/" + path); }
  bool Type(const std::string& path, const std::string& text) {
    // A missing node, a node without an input field and a field that refuses the text all give
    // false, so the caller's ASSERT_TRUE catches each of them.
    auto* n = rt->Find(std::string(ZarnUILogin::kObjectName) + "/" + path);
    auto* f = n ? n->Get<platform::ui::InputField>() : nullptr;
    return f && f->Type(text);
  }
  std::string Scene() { return rt->HasCurrentScene() ? rt->CurrentScene().Key() : std::string(); }
  // `at` throws on an unknown key, so a misspelt key fails the test instead of comparing with an
  // empty text.
  static std::string Dict(const std::string& key) { return GlobalVariable::dictionaryLanguage.at(key); }

  ::test::StandInServer server{"signin.js"};
  // Null until the first load, and valid only while the login scene is the current one.
  ZarnUILogin* ui = nullptr;
};

TEST_F(SignInIntegrationTest, AccountSignInFailuresShowTheTextOfTheirCode) {
  ASSERT_TRUE(Press("bg_login_awal/btnToFormLogin"));
  ASSERT_TRUE(Type("bg_login/inputFieldEmailLogin", "budi@example.test"));
  ASSERT_TRUE(Type("bg_login/inputFieldPasswordLogin", "wrong-password"));
  ASSERT_TRUE(Press("bg_login/btnLogin"));
  ASSERT_TRUE(RunUntil([&] { return ui->layout.txtErrorLogin->GetNode().ActiveSelf(); })) << LogText();
  EXPECT_EQ(ui->layout.txtErrorLogin->text, Dict("L_NOTIFICATION_LOGIN_FAILED"));
  EXPECT_FALSE(ui->LoadingManager->isLoadingScene);
  EXPECT_EQ(Scene(), "LoginScene");

  // A banned account (1029): the banned popup with its text.
  rt->RunFor(2.1);  // the sign-in button's lock
  ui->layout.inputFieldEmailLogin->SetText("banned@example.test");
  ui->layout.inputFieldPasswordLogin->SetText("banned123");
  ASSERT_TRUE(Press("bg_login/btnLogin"));
  // Waits for the popup and not for the error text, which the first failed attempt has already
  // shown and which could end the wait at once.
  ASSERT_TRUE(RunUntil([&] { return ui->layout.popupUserBanned->ActiveSelf(); })) << LogText();
  EXPECT_EQ(ui->layout.txtPopUpUserBanned->text, Dict("E_1029"));
  EXPECT_EQ(ui->layout.txtErrorLogin->text, Dict("L_NOTIFICATION_LOGIN_FAILED_BANNED"));

  // Neither typed password may appear anywhere in the log, whichever step wrote it.
  for (const char* secret : {"wrong-password", "banned123"})
    EXPECT_EQ(LogText().find(secret), std::string::npos) << LogText();
  // A refused sign-in must not leave a session behind in the settings.
  EXPECT_TRUE(prefs->GetString(SettingKeys::session_id).empty());
}

TEST_F(SignInIntegrationTest, RegistrationWithPhoneVerificationReachesTheLobby) {
  ASSERT_TRUE(Press("bg_login_awal/btnToFormRegister"));
  ASSERT_TRUE(Type("bg_register/inputFieldUsernameRegister", "newbie"));
  ASSERT_TRUE(Type("bg_register/inputFieldEmailRegister", "newbie@example.test"));
  ASSERT_TRUE(Type("bg_register/inputFieldPhoneRegister", "081299999999"));
  ASSERT_TRUE(Type("bg_register/inputFieldPasswordRegister", "sandi123"));
  ASSERT_TRUE(Type("bg_register/inputFieldConfirmPasswordRegister", "sandi123"));
  ASSERT_TRUE(Press("bg_register/btnRegister"));
  // Registration does not enter the lobby directly: the phone verification panel opens first and
  // waits for the code.
  ASSERT_TRUE(RunUntil([&] { return ui->layout.bg_phoneNumberVerification->ActiveSelf(); })) << LogText();
  EXPECT_FALSE(ui->LoadingManager->isLoadingScene);

  // A wrong code first, then the one the server sent.
  ASSERT_TRUE(Type("bg_phoneNumberVerification/inputFieldPhoneCode", "1111"));
  ASSERT_TRUE(Press("bg_phoneNumberVerification/btnLoginAfterGetCode"));
  // RunUntil tests its condition before the first frame, so this wait relies on the press itself
  // having raised the loading flag.
  ASSERT_TRUE(RunUntil([&] { return !ui->LoadingManager->isLoadingScene; })) << LogText();
  EXPECT_EQ(Scene(), "LoginScene");
  ASSERT_TRUE(Type("bg_phoneNumberVerification/inputFieldPhoneCode", "4321"));
  ASSERT_TRUE(Press("bg_phoneNumberVerification/btnLoginAfterGetCode"));
  // `ui` is not read from here on, since its scene has been replaced by the lobby.
  ASSERT_TRUE(RunUntil([&] { return Scene() == "LobbyScene"; })) << LogText();

  EXPECT_FALSE(prefs->GetString(SettingKeys::session_id).empty());
  EXPECT_EQ(prefs->GetString(SettingKeys::guid), "guid-newbie");
  EXPECT_EQ(ZarnUserData::username, "newbie");
  EXPECT_TRUE(ZarnUserData::isNewUser);
  EXPECT_EQ(ZarnUserData::listAllGame.size(), 4u);
  // The colon in ":4321" ties the digits to a field's value, so the same digits inside a longer
  // number do not trip the check. "sess-" is searched as a fragment, so it matches whatever
  // follows it.
  for (const char* secret : {"sandi123", ":4321", "guid-newbie", "sess-"})
    EXPECT_EQ(LogText().find(secret), std::string::npos) << secret << "\n" << LogText();
}

TEST_F(SignInIntegrationTest, GuestFromTheLoginSceneReachesTheLobby) {
  ASSERT_TRUE(Press("bg_login_awal/btnGuest"));
  ASSERT_TRUE(RunUntil([&] { return Scene() == "LobbyScene"; })) << LogText();
  EXPECT_TRUE(ZarnUserData::isLoggedIn);
  EXPECT_EQ(ZarnUserData::userType, 2);
  EXPECT_FALSE(prefs->GetString(SettingKeys::guid).empty());
  // The lobby keeps the socket: still open, without the login scene's listeners.
  ASSERT_NE(ZarnUserData::socket, nullptr);
  EXPECT_TRUE(ZarnUserData::socket->IsConnected());
  const auto received = server.Received("lobby");
  std::vector<std::string> names;
  for (const auto& r : received) names.push_back(r["event"]);
  // The order counts as well as the names: user_login has to reach the server before the four
  // requests that follow it.
  const std::vector<std::string> expected = {"user_login", "game_list", "user_notif", "check_daily_reward",
                                             "get_friend_request"};
  // Guards the iterator arithmetic below, as begin() + 5 on a shorter list would be undefined.
  // Events after the fifth are allowed and ignored.
  ASSERT_GE(names.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5), expected);
}

TEST_F(SignInIntegrationTest, RetryAfterADroppedConnectionEndsWithTheConnectionCheckOnTheNewSocket) {
  ASSERT_TRUE(server.Drop("lobby"));
  // The drop is noticed while the scene is idle, with no button pressed, and must still bring up
  // the retry popup.
  ASSERT_TRUE(RunUntil([&] { return ui->LoadingManager->popupRetry->ActiveSelf(); })) << LogText();
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  // A new socket connects; 10 s later the scene reopens one more and reloads.
  ASSERT_TRUE(RunUntil([&] { return rt->SceneLoadCount() == 2; }, 30)) << LogText();
  // Comparing the socket pointers rules out the sockets opened earlier during the retry: the
  // holder must own the very one that ZarnUserData hands to the lobby.
  ASSERT_TRUE(RunUntil([&] {
    auto* holder = LobbySocketObject::Instance();
    return holder && holder->Socket() == ZarnUserData::socket && holder->GetNode().GetComponent<ConnectionCheck>();
  })) << LogText();
  EXPECT_TRUE(ZarnUserData::socket->IsConnected());

  // The check listens on the socket the lobby will use.
  rt->Tick(1.0 / 60);
  // The frame before this gives the check time to attach its listeners; the event is sent once and
  // not repeated.
  ASSERT_TRUE(server.Emit("lobby", "get_list_avatar", nlohmann::json::array({{{"id", 9}, {"path", "avatar/9.jpg"}}})));
  ASSERT_TRUE(RunUntil([] { return ZarnUserData::AvatarsDictionary.count(9) == 1; })) << LogText();
  EXPECT_EQ(ZarnUserData::AvatarsDictionary.at(9), "avatar/9.jpg");
}

TEST_F(SignInIntegrationTest, ARetryThatCannotReachAKilledServerOffersTheRetryAgain) {
  // A server that stopped answering: the sign-in waits until the watchdog
  // offers the retry, while the socket still looks open.
  ASSERT_TRUE(server.Freeze("lobby"));
  ASSERT_TRUE(Press("bg_login_awal/btnGuest"));
  // This is 61 s of game time, enough to pass the watchdog's limit.
  rt->RunFor(61);
  ASSERT_TRUE(ui->LoadingManager->popupRetry->ActiveSelf());
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  ASSERT_TRUE(RunUntil([&] { return rt->SceneLoadCount() == 2; })) << LogText();

  // The server dies while the reloaded scene's new socket connects.
  server.Kill();
  // `ui` now belongs to the reloaded scene, so this is a new popup and not the one confirmed
  // above.
  ASSERT_TRUE(RunUntil([&] { return ui->LoadingManager->popupRetry->ActiveSelf(); }, 20)) << LogText();
  EXPECT_FALSE(ui->LoadingManager->isLoadingScene);
  EXPECT_EQ(Scene(), "LoginScene");
}

}  // namespace
}  // namespace foundation

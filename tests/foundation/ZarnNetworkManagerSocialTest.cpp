#include <string>

#include <gtest/gtest.h>

#include "LoginSceneFixture.h"
#include "foundation/SettingKeys.h"

namespace foundation {
namespace {

using platform::DesktopSocialAccount;
using platform::Json;

class ZarnNetworkManagerSocialTest : public signin_test::LoginSceneTest {
 protected:
  void SetUp() override {
    LoginSceneTest::SetUp();
    socket->DeliverConnection(platform::ConnectionEvent::Connect);
  }
  static DesktopSocialAccount Facebook(bool signedIn, bool initialized,
                                       DesktopSocialAccount::Failure failure = DesktopSocialAccount::Failure::None) {
    DesktopSocialAccount a = DesktopSocialAccount::FacebookDefault();
    a.id = "fb-42";
    a.name = "Budi";
    a.email = "budi@fb.example";
    a.signedIn = signedIn;
    a.initialized = initialized;
    a.failure = failure;
    return a;
  }
  Json ProviderBody(const std::string& id, const std::string& name, const std::string& email, int provider) {
    return {{"username", name},  {"email", email},       {"userpass", ""},       {"deviceId", "device-1"},
            {"deviceName", "Desktop x86_64"}, {"deviceType", 3}, {"userType", 1}, {"provider", provider},
            {"providerId", id},  {"status", 1}};
  }
};

TEST_F(ZarnNetworkManagerSocialTest, FacebookAlreadySignedInAsksForTheProfileAtOnce) {
  facebook->SetAccount(Facebook(true, true));
  ASSERT_NO_FATAL_FAILURE(StartScene());
  ASSERT_TRUE(Press("bg_login_awal/btnFacebook"));
  EXPECT_EQ(facebook->Calls(), (std::vector<std::string>{"ActivateApp", "Graph GET /me?fields=email,first_name"}));
  Frame();  // the profile arrives: overlay up, then 1 s, then the request
  EXPECT_TRUE(Overlay());
  EXPECT_TRUE(Emits("user_login").empty());
  Seconds(1.05);
  ASSERT_EQ(Emits("user_login").size(), 1u);
  EXPECT_EQ(Emits("user_login")[0].body, ProviderBody("fb-42", "Budi", "budi@fb.example", 2));
  EXPECT_EQ(prefs->GetInt(SettingKeys::isFacebookUser), 1);
  EXPECT_FALSE(ui->hasUsingZarnRegister);
}

TEST_F(ZarnNetworkManagerSocialTest, FacebookNotInitialisedSignsInOneSecondAfterInitialisation) {
  facebook->SetAccount(Facebook(false, false));
  ASSERT_NO_FATAL_FAILURE(StartScene());
  ASSERT_TRUE(Press("bg_login_awal/btnFacebook"));
  EXPECT_EQ(facebook->Calls(), std::vector<std::string>{"Init"});
  Frame();  // initialisation completes
  ASSERT_TRUE(facebook->IsInitialized());
  Seconds(0.9);
  EXPECT_EQ(facebook->Calls().size(), 1u);
  Seconds(0.2);  // the sign-in screen, then the profile request, each a frame later
  EXPECT_EQ(facebook->Calls(), (std::vector<std::string>{"Init", "LogIn public_profile,email,user_friends",
                                                         "Graph GET /me?fields=email,first_name"}));
  EXPECT_EQ(net->accessToken, facebook->CurrentAccessToken());
  EXPECT_FALSE(net->accessToken.empty());
  Seconds(1.05);
  ASSERT_EQ(Emits("user_login").size(), 1u);
  EXPECT_EQ(Emits("user_login")[0].body["providerId"], "fb-42");
  EXPECT_EQ(LogText().find(net->accessToken), std::string::npos) << LogText();
}

TEST_F(ZarnNetworkManagerSocialTest, FacebookFailuresAreOnlyLogged) {
  struct Case {
    const char* name;
    DesktopSocialAccount account;
    const char* logged;
  } cases[] = {
      {"cancelled", Facebook(false, true, DesktopSocialAccount::Failure::Cancel), "User cancelled login"},
      {"not initialised", Facebook(false, false, DesktopSocialAccount::Failure::Init), "Failed to Initialize"},
      {"profile request fails", Facebook(true, true, DesktopSocialAccount::Failure::Graph), "lacks id"},
      {"no e-mail shared", [] {
         auto a = Facebook(true, true);
         a.email = "";
         return a;
       }(), "lacks id, first_name or email"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    facebook = std::make_shared<platform::DesktopSocialFacebookClient>(c.account);
    platform::Services::SetFacebook(facebook);
    log.clear();
    ASSERT_NO_FATAL_FAILURE(StartScene());
    ASSERT_TRUE(Press("bg_login_awal/btnFacebook"));
    Seconds(3);
    EXPECT_TRUE(Emits("user_login").empty());
    EXPECT_FALSE(Overlay());
    EXPECT_TRUE(ui->layout.bg_login_awal->ActiveSelf());
    EXPECT_NE(LogText().find(c.logged), std::string::npos) << LogText();
  }
}

TEST_F(ZarnNetworkManagerSocialTest, GooglePlayRefusedSendsNothing) {
  auto account = DesktopSocialAccount::GooglePlayDefault();
  account.failure = DesktopSocialAccount::Failure::Cancel;
  google->SetAccount(account);
  ASSERT_NO_FATAL_FAILURE(StartScene());
  ASSERT_TRUE(Press("bg_login_awal/btnToFormLoginPlatform"));
  EXPECT_EQ(google->Calls(), std::vector<std::string>{"Authenticate"});
  Seconds(2);
  EXPECT_TRUE(Emits("user_login").empty());
  EXPECT_FALSE(Overlay());
}

TEST_F(ZarnNetworkManagerSocialTest, GooglePlayWaitsForTheLobbySocket) {
  auto account = DesktopSocialAccount::GooglePlayDefault();
  account.id = "g-7";
  account.name = "Siti";
  account.email = "siti@gmail.example";
  google->SetAccount(account);
  ASSERT_NO_FATAL_FAILURE(StartScene());
  socket->DeliverConnection(platform::ConnectionEvent::Disconnect, "gone");
  Frame();
  ASSERT_FALSE(socket->IsConnected());
  ASSERT_TRUE(Press("bg_login_awal/btnToFormLoginGoogle"));
  Frame();  // authenticated
  EXPECT_TRUE(Overlay());
  Seconds(3);
  EXPECT_TRUE(Emits("user_login").empty());
  socket->DeliverConnection(platform::ConnectionEvent::Connect);
  Frame();  // connected now: the request goes out in this frame
  ASSERT_EQ(Emits("user_login").size(), 1u);
  EXPECT_EQ(Emits("user_login")[0].body, ProviderBody("g-7", "Siti", "siti@gmail.example", 3));
  EXPECT_EQ(prefs->GetInt(SettingKeys::isGoogleUser), 1);

  // A failed provider sign-in leaves every provider flag at 0.
  Deliver("login_fail", {{"errCode", 1510}});
  EXPECT_EQ(prefs->GetInt(SettingKeys::isGoogleUser), 0);
  EXPECT_EQ(prefs->GetInt(SettingKeys::isFacebookUser), 0);
  EXPECT_EQ(prefs->GetInt(SettingKeys::isAppleUser), 0);
}

}  // namespace
}  // namespace foundation

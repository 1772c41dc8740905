// The login scene's requests go out with their members in the documented
// order: the exact text the server reads.
#include <string>

#include <gtest/gtest.h>

#include "LoginSceneFixture.h"
#include "foundation/SettingKeys.h"

namespace foundation {
namespace {

using platform::Json;

class RequestBodyTextTest : public signin_test::LoginSceneTest {
 protected:
  // Sees only the latest message of an event. `user_login` goes out three times in this test, so
  // each text has to be checked before the next sign-in. The placeholder makes a missing message
  // show up as a readable mismatch instead of a null pointer.
  std::string LastText(const std::string& event) {
    const auto* sent = socket->LastEmit(event);
    return sent ? sent->text : "(not sent)";
  }
};

TEST_F(RequestBodyTextTest, SignInAndRegistrationBodiesKeepTheirOrder) {
  // Stored before the scene starts; the bodies carry only the part after the underscore, so
  // "US_en" is sent as "en".
  prefs->SetString(SettingKeys::lang_code, "US_en");
  StartScene();
  ASSERT_TRUE(Press("bg_login_awal/btnToFormRegister"));
  ui->layout.inputFieldUsernameRegister->SetText("newbie");
  // The mixed case must survive: the expected body holds the address exactly as typed.
  ui->layout.inputFieldEmailRegister->SetText("New.Bie@Example.test");
  ui->layout.inputFieldPhoneRegister->SetText("081299999999");
  ui->layout.inputFieldPasswordRegister->SetText("sandi123");
  ui->layout.inputFieldConfirmPasswordRegister->SetText("sandi123");
  ASSERT_TRUE(Press("bg_register/btnRegister"));
  EXPECT_EQ(LastText("user_register"),
            R"({"username":"newbie","email":"New.Bie@Example.test","phone":"081299999999","userpass":"sandi123",)"
            R"("deviceId":"device-1","deviceName":"Desktop x86_64","deviceType":3,"userType":1,"provider":1,)"
            R"("providerId":"","gender":1,"language":"en"})");

  // Starts the scene over so that the opening panel and its login button can be used again after
  // the registration.
  StartScene();
  ASSERT_TRUE(Press("bg_login_awal/btnToFormLogin"));
  ASSERT_TRUE(Type("bg_login/inputFieldEmailLogin", "budi@example.test"));
  ASSERT_TRUE(Type("bg_login/inputFieldPasswordLogin", "rahasia123"));
  ASSERT_TRUE(Press("bg_login/btnLogin"));
  EXPECT_EQ(LastText("user_login"),
            R"({"email":"budi@example.test","userpass":"rahasia123","deviceId":"device-1",)"
            R"("deviceName":"Desktop x86_64","deviceType":3,"userType":1,"provider":1,"providerId":"",)"
            R"("language":"en"})");

  // A guest sends `userType` 2 and leaves out the email, password and provider members altogether.
  net->PlayGuest();
  EXPECT_EQ(LastText("user_login"),
            R"({"deviceId":"device-1","deviceName":"Desktop x86_64","deviceType":3,"userType":2,"language":"en"})");

  // A provider sign-in keeps `userpass` as an empty string, unlike the guest body, and passes the
  // last argument on as `provider`.
  net->providerLogin("fb-42", "Budi", "budi@example.test", 2);
  EXPECT_EQ(LastText("user_login"),
            R"({"username":"Budi","email":"budi@example.test","userpass":"","deviceId":"device-1",)"
            R"("deviceName":"Desktop x86_64","deviceType":3,"userType":1,"provider":2,"providerId":"fb-42",)"
            R"("status":1,"language":"en"})");

  // The session id and user key from this reply are repeated in both follow-up requests; `guid` is
  // not.
  Deliver("login_ok", {{"sessionId", "s-1"}, {"userKey", "k-1"}, {"guid", "g-1"}});
  EXPECT_EQ(LastText("game_list"), R"({"sessionId":"s-1","userKey":"k-1"})");
  EXPECT_EQ(LastText("user_notif"), R"({"sessionId":"s-1","userKey":"k-1"})");
}

}  // namespace
}  // namespace foundation

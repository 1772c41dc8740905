/*
 * Drives the login scene through registration, phone verification and password recovery, playing
 * both the user and the server. A test fills the inputs, presses buttons by their path, looks at
 * the events emitted on the fake socket, then delivers a reply and checks the forms, alerts,
 * notices and loading overlay. The scene and these helpers come from the LoginSceneTest base, and
 * each test starts the scene before it touches the form. Time moves only when a test asks for it,
 * which decides when button locks, notices and the sixty second rule end.
 */
#include <string>

#include <gtest/gtest.h>

#include "LoginSceneFixture.h"
#include "foundation/SettingKeys.h"
#include "platform/ui/Toggle.h"

namespace foundation {
namespace {

using platform::Json;

class ZarnNetworkManagerRegistrationTest : public signin_test::LoginSceneTest {
 protected:
  void OpenRegistration() {
    // A fatal failure leaves only the function it occurs in, so the macro is needed to stop here
    // before a button is pressed in a scene that did not start.
    ASSERT_NO_FATAL_FAILURE(StartScene());
    ASSERT_TRUE(Press("bg_login_awal/btnToFormRegister"));
  }
  void Fill(const std::string& username, const std::string& email, const std::string& phone,
            const std::string& password, const std::string& confirmation) {
    ui->layout.inputFieldUsernameRegister->SetText(username);
    ui->layout.inputFieldEmailRegister->SetText(email);
    ui->layout.inputFieldPhoneRegister->SetText(phone);
    ui->layout.inputFieldPasswordRegister->SetText(password);
    ui->layout.inputFieldConfirmPasswordRegister->SetText(confirmation);
  }
  // The mixed case of the e-mail shows whether it is changed on the way, and the password is
  // distinctive enough to be searched for in the log.
  void FillValid() { Fill("newbie", "New.Bie@Example.test", "081299999999", "sandi123", "sandi123"); }
  std::string AlertText(platform::ui::Node* alert) { return ZarnUILogin::AlertText(*alert)->text; }
  // Lists the visible alerts as name=text in the fixed order username, e-mail, phone, password,
  // confirmation, whatever order a reply named them in. Expected lists must follow that order.
  std::vector<std::string> ShownAlerts() {
    std::vector<std::string> out;
    for (auto* a : {ui->layout.alertUsername, ui->layout.alertEmail, ui->layout.alertPhone, ui->layout.alertPassword,
                    ui->layout.alertConfirmPassword})
      if (a->ActiveSelf()) out.push_back(a->Name() + "=" + AlertText(a));
    return out;
  }
  // Lets every queued notice finish, so the next one takes the bar at once.
  void DrainNotices() { Seconds(12); }
};

TEST_F(ZarnNetworkManagerRegistrationTest, RegisterSendsTheFormAsTyped) {
  // Gender is 2 only when the female toggle is on. With neither toggle on it falls back to 1, the
  // same as male.
  struct Case {
    bool male, female;
    int gender;
  } cases[] = {{false, false, 1}, {true, false, 1}, {false, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gender);
    // Each round opens the form in a new scene, because a sent request leaves the overlay up and
    // the register button locked.
    OpenRegistration();
    FillValid();
    // Set without notification so that no listener reacts and changes the pair, which matters most
    // when both are off.
    ui->layout.inputGenderMale->SetIsOnWithoutNotify(c.male);
    ui->layout.inputGenderFemale->SetIsOnWithoutNotify(c.female);
    ASSERT_TRUE(Press("bg_register/btnRegister"));
    const auto* sent = socket->LastEmit("user_register");
    ASSERT_NE(sent, nullptr);
    // The whole body is compared, so an extra member fails the test just as a missing one does.
    EXPECT_EQ(sent->body, (Json{{"username", "newbie"},
                                {"email", "New.Bie@Example.test"},  // not lower-cased
                                {"phone", "081299999999"},
                                {"userpass", "sandi123"},
                                {"deviceId", "device-1"},
                                {"deviceName", "Desktop x86_64"},
                                {"deviceType", 3},
                                {"userType", 1},
                                {"provider", 1},
                                {"providerId", ""},
                                {"gender", c.gender},
                                {"language", "id"}}));
    EXPECT_TRUE(Overlay());
    EXPECT_FALSE(ui->layout.btnRegister->interactable);
    // Without this, LastEmit in the next round could return the request of this round and hide
    // that nothing was sent.
    socket->ClearEmits();
  }
  // The password goes out in the request but must not appear in the log.
  EXPECT_EQ(LogText().find("sandi123"), std::string::npos) << LogText();
}

TEST_F(ZarnNetworkManagerRegistrationTest, AFailedCheckShowsItsAlertAndSendsNothing) {
  OpenRegistration();
  // Only the username is wrong: three characters are refused, while the four of budi pass further
  // down.
  Fill("abc", "budi@example.test", "081299999999", "x", "x");
  ASSERT_TRUE(Press("bg_register/btnRegister"));
  EXPECT_EQ(ShownAlerts(), std::vector<std::string>{"alertUsername=txt E_1502"});
  // "txt E_1502" is 10 characters of 12 units each by the default measurer.
  EXPECT_FLOAT_EQ(ui->layout.alertUsername->Child(0)->rect.size.x, 10 * 12 + 40);
  // A refused form starts no request, so there must be no overlay waiting for a reply either.
  EXPECT_TRUE(Emits("user_register").empty());
  EXPECT_FALSE(Overlay());

  // Leaves time for the lock on the button to run out before the next press.
  Seconds(2.1);
  // Two things are wrong here, the words before the e-mail and the blank at the end of the
  // confirmation. Only the e-mail alert shows, so the checks stop at the first failure.
  Fill("budi", "my mail budi@example.test", "081299999999", "x", "x ");
  ASSERT_TRUE(Press("bg_register/btnRegister"));
  EXPECT_EQ(ShownAlerts(), std::vector<std::string>{"alertEmail=txt E_1505"});  // the earlier alert is hidden
  Seconds(2.1);
  // The trailing blank is now the only fault. It counts as a difference because the passwords are
  // compared without trimming.
  Fill("budi", "budi@example.test", "081299999999", "x", "x ");
  ASSERT_TRUE(Press("bg_register/btnRegister"));
  EXPECT_EQ(ShownAlerts(), std::vector<std::string>{"alertConfirmPassword=txt L_CONFIRM_PASSWORD"});
  EXPECT_TRUE(Emits("user_register").empty());
  EXPECT_EQ(ui->layout.inputFieldEmailRegister->GetText(), "budi@example.test");  // the fields keep what was typed
}

TEST_F(ZarnNetworkManagerRegistrationTest, RegisterOkOpensTheVerificationForm) {
  OpenRegistration();
  FillValid();
  ASSERT_TRUE(Press("bg_register/btnRegister"));
  // This reply carries the code in generateValidasiNumber, while the replies to a resend or a
  // changed number use code. All of them end up in phoneCode.
  Deliver("register_ok", {{"generateValidasiNumber", 4321}});
  EXPECT_EQ(net->phoneCode, 4321);
  EXPECT_EQ(ui->popUpList.back(), ui->layout.bg_phoneNumberVerification);
  EXPECT_FALSE(Overlay());
  // The code the server sent must stay out of the log.
  EXPECT_EQ(LogText().find("4321"), std::string::npos) << LogText();

  // A reply without the number stops before the form opens; the overlay stays.
  OpenRegistration();
  FillValid();
  ASSERT_TRUE(Press("bg_register/btnRegister"));
  Deliver("register_ok", Json::object());
  EXPECT_NE(ui->popUpList.back(), ui->layout.bg_phoneNumberVerification);
  EXPECT_TRUE(Overlay());
}

TEST_F(ZarnNetworkManagerRegistrationTest, SingleCodeFailuresAllShowSomething) {
  // A single code is shown either in the alert of its field or as a notice, and each row names the
  // one expected.
  struct Case {
    Json code;
    std::vector<std::string> alerts;
    std::string notice;
  } cases[] = {
      {1519, {}, "txt E_1519"},
      {1501, {"alertUsername=txt E_1501"}, ""},  // a field's code shows in its field
      {1523, {"alertPhone=txt E_1523"}, ""},
      {1530, {}, "Error code: 1530"},  // a code without a text still shows as a failure
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code.dump());
    OpenRegistration();
    FillValid();
    ASSERT_TRUE(Press("bg_register/btnRegister"));
    ASSERT_TRUE(Overlay());
    Deliver("register_fail", {{"errCode", c.code}});
    // Whatever the code, a failure must take down the overlay, or the user could not correct the
    // form.
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(ShownAlerts(), c.alerts);
    // Rows that expect an alert leave the notice unchecked.
    if (!c.notice.empty()) {
      EXPECT_EQ(Notice(), c.notice);
    }
  }
}

TEST_F(ZarnNetworkManagerRegistrationTest, ErrorListShowsEveryFieldItNames) {
  OpenRegistration();
  FillValid();
  ASSERT_TRUE(Press("bg_register/btnRegister"));
  // Switched on by hand with no text, so it can be seen whether the reply touches it.
  ui->layout.alertPhone->SetActive(true);  // the phone alert is not hidden by a list reply
  Deliver("register_fail", {{"errCodes", {{{"errCode", 1501}}, {{"errCode", 1505}}, {{"errCode", 1508}},
                                          {{"errCode", 1999}}, {{"errCode", 1503}}}}});
  // Codes 1501 and 1503 both belong to the username, and the later one in the list wins. Code 1999
  // has no field and leaves no trace among the alerts. The phone alert is still up with its empty
  // text, as no code named it.
  EXPECT_EQ(ShownAlerts(), (std::vector<std::string>{"alertUsername=txt E_1503", "alertEmail=txt E_1505",
                                                      "alertPhone=", "alertPassword=txt E_1508"}));
  EXPECT_FALSE(Overlay());
}

TEST_F(ZarnNetworkManagerRegistrationTest, VerificationCodeIsSentAsANumber) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  // Opens the form directly, so no registration and no code from the server are needed here.
  ui->OpenMenuVerificationPhoneNumber();
  ASSERT_TRUE(Press("bg_phoneNumberVerification/btnLoginAfterGetCode"));
  EXPECT_EQ(Notice(), "txt L_EMPTY_OTP");
  // The next notice can only be read once the bar is free again.
  DrainNotices();
  ASSERT_TRUE(Type("bg_phoneNumberVerification/inputFieldPhoneCode", "123"));
  ASSERT_TRUE(Press("bg_phoneNumberVerification/btnLoginAfterGetCode"));
  EXPECT_EQ(Notice(), "txt L_INVALID_LENGTH_OTP");
  EXPECT_TRUE(Emits("verification_code").empty());

  // Long enough to pass the length check for short codes, but too large for the number that is
  // sent, so nothing may go out.
  ASSERT_TRUE(Type("bg_phoneNumberVerification/inputFieldPhoneCode", "99999999999"));  // beyond 32 bits
  ASSERT_TRUE(Press("bg_phoneNumberVerification/btnLoginAfterGetCode"));
  EXPECT_TRUE(Emits("verification_code").empty());

  // The length is checked on the text, so 0123 passes with four characters. The leading zero is
  // lost when it becomes the number 123.
  ASSERT_TRUE(Type("bg_phoneNumberVerification/inputFieldPhoneCode", "0123"));
  ASSERT_TRUE(Press("bg_phoneNumberVerification/btnLoginAfterGetCode"));
  ASSERT_EQ(Emits("verification_code").size(), 1u);
  const Json body = Emits("verification_code")[0].body;
  EXPECT_EQ(body, (Json{{"code", 123}}));
  // JSON numbers can compare equal across integer and floating kinds, so the kind is checked
  // separately.
  EXPECT_TRUE(body["code"].is_number_integer());
  EXPECT_TRUE(Overlay());
  // A typed code must not reach the log, and this covers the refused 123 as well as the one that
  // was sent.
  EXPECT_EQ(LogText().find("123"), std::string::npos) << LogText();

  DrainNotices();
  Deliver("verification_code_fail", Json::object());
  EXPECT_FALSE(Overlay());
  EXPECT_EQ(Notice(), "txt L_REGISTER_PHONE_CODE_VERIFICATION_FAIL");
}

TEST_F(ZarnNetworkManagerRegistrationTest, ResendLocksTheButtonForItsCount) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  // Sets the length of the lock in seconds, and has to be in place before the resend button is
  // pressed.
  net->resetVerificationCodeCount = 30;
  ui->OpenMenuVerificationPhoneNumber();
  ASSERT_TRUE(Press("bg_phoneNumberVerification/btnResendPhoneNumber"));
  // One frame gives a wrongly queued notice the chance to show up before the check.
  Frame();
  EXPECT_EQ(Notice(), "") << "nothing is said before the server answers";
  ASSERT_EQ(Emits("get_verification_code").size(), 1u);
  EXPECT_FALSE(Emits("get_verification_code")[0].hasBody);
  EXPECT_TRUE(Overlay());
  EXPECT_FALSE(ui->layout.btnResendPhoneNumber->interactable);

  // Stands for an old code left in the field, so the check below can tell that the reply clears
  // it.
  ui->layout.inputFieldPhoneCode->SetText("1111");
  Deliver("get_verification_code_ok", {{"code", 8765}});
  EXPECT_EQ(net->phoneCode, 8765);
  EXPECT_EQ(ui->layout.inputFieldPhoneCode->GetText(), "");
  EXPECT_FALSE(Overlay());
  EXPECT_EQ(Notice(), "txt L_NEW_CODE_SENT_SUCCESSFULLY");

  // The lock is measured from the press: at 29.5 s it still holds, and at 30.05 s it is over. The
  // reply in between did not shorten it.
  Seconds(29.5);
  EXPECT_FALSE(ui->layout.btnResendPhoneNumber->interactable);
  Seconds(0.55);
  EXPECT_TRUE(ui->layout.btnResendPhoneNumber->interactable);
  // Right after: the request goes out but no new lock starts.
  ASSERT_TRUE(Press("bg_phoneNumberVerification/btnResendPhoneNumber"));
  EXPECT_EQ(Emits("get_verification_code").size(), 2u);
  EXPECT_TRUE(ui->layout.btnResendPhoneNumber->interactable);
  Deliver("get_verification_code_fail", Json::object());
  EXPECT_FALSE(Overlay());
  EXPECT_EQ(Notice(), "txt L_NEW_CODE_SENT_FAILED");
  // One second later the pause without a lock has passed, and the next press locks the button
  // again.
  Seconds(1);
  ASSERT_TRUE(Press("bg_phoneNumberVerification/btnResendPhoneNumber"));
  EXPECT_FALSE(ui->layout.btnResendPhoneNumber->interactable);
}

TEST_F(ZarnNetworkManagerRegistrationTest, NewPhoneNumber) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  ui->onOpeningPopUpMenu(*ui->layout.bg_inputPhoneNumber);
  // An empty field has its own notice. Numbers of 10 and 14 digits are refused as too short and
  // too long, while the 12 digits used further down are accepted.
  struct Case {
    const char* phone;
    const char* notice;
  } rejected[] = {{"", "txt L_REGISTER_PHONE_CODE_AGAIN_EMPTY"},
                  {"0812345678", "txt E_PHONE_NUMBER_LENGTH"},
                  {"08123456789012", "txt E_PHONE_NUMBER_LENGTH"}};
  for (const Case& c : rejected) {
    ui->layout.inputFieldSendNewPhoneNumber->SetText(c.phone);
    ASSERT_TRUE(Press("bg_inputPhoneNumber/btnSendNewPhoneNumber"));
    EXPECT_EQ(Notice(), c.notice) << c.phone;
    DrainNotices();
  }
  // Checked once after the loop, so it covers all the refused numbers.
  EXPECT_TRUE(Emits("change_verification_phone").empty());

  ui->layout.inputFieldSendNewPhoneNumber->SetText("081234567890");
  ASSERT_TRUE(Press("bg_inputPhoneNumber/btnSendNewPhoneNumber"));
  ASSERT_EQ(Emits("change_verification_phone").size(), 1u);
  // The number travels as text, which keeps its leading zero, unlike the verification code.
  EXPECT_EQ(Emits("change_verification_phone")[0].body, (Json{{"phone", "081234567890"}}));
  EXPECT_TRUE(Overlay());
  Deliver("change_verification_phone_fail", Json::object());
  EXPECT_FALSE(Overlay());
  EXPECT_EQ(Notice(), "txt L_REGISTER_PHONE_WITH_SAME_NUMBER");

  // The field still holds the number after the failure, and the button can be pressed again at
  // once.
  ASSERT_TRUE(Press("bg_inputPhoneNumber/btnSendNewPhoneNumber"));
  ui->layout.inputFieldPhoneCode->SetText("1111");
  // Success stores the new code, clears the old entry and moves on to the verification form, where
  // the new code is to be typed.
  Deliver("change_verification_phone_ok", {{"code", 2468}});
  EXPECT_EQ(net->phoneCode, 2468);
  EXPECT_EQ(ui->layout.inputFieldPhoneCode->GetText(), "");
  EXPECT_EQ(ui->popUpList.back(), ui->layout.bg_phoneNumberVerification);
  EXPECT_FALSE(Overlay());
}

TEST_F(ZarnNetworkManagerRegistrationTest, ForgotPasswordChecksAndTheSixtySecondRule) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  ui->OpenMenuForgotPass();
  // An empty field and a text that is no e-mail give different codes, 1508 and 1505, and neither
  // sends a request.
  ASSERT_TRUE(Press("bg_forget_password/btnSendEmail"));
  EXPECT_EQ(Notice(), "txt E_1508");
  DrainNotices();
  ui->layout.inputFieldEmailForgot->SetText("budi at example");
  ASSERT_TRUE(Press("bg_forget_password/btnSendEmail"));
  EXPECT_EQ(Notice(), "txt E_1505");
  EXPECT_TRUE(Emits("password_forgot").empty());
  DrainNotices();

  ui->layout.inputFieldEmailForgot->SetText("Budi@Example.test");
  ASSERT_TRUE(Press("bg_forget_password/btnSendEmail"));
  ASSERT_EQ(Emits("password_forgot").size(), 1u);
  // The e-mail is lower-cased for the request, although registration sends it as typed.
  EXPECT_EQ(Emits("password_forgot")[0].body, (Json{{"email", "budi@example.test"}}));
  EXPECT_TRUE(Overlay());
  EXPECT_FALSE(ui->layout.btnSendEmail->interactable);
  // No reply is delivered in this test, so the overlay is taken down by hand to make the button
  // reachable again.
  loading()->StopLoadingScene();

  Seconds(2.1);  // the button lock is over; the 60 s rule is not
  ASSERT_TRUE(Press("bg_forget_password/btnSendEmail"));
  EXPECT_EQ(Notice(), "txt L_PASSWORD_FORGOT_SPAM");
  // The count is unchanged, so the press gave only the notice and no request.
  EXPECT_EQ(Emits("password_forgot").size(), 1u);
  Seconds(2.1);
  ui->layout.inputFieldEmailForgot->SetText("budi@example.test");  // typed differently: another e-mail
  ASSERT_TRUE(Press("bg_forget_password/btnSendEmail"));
  EXPECT_EQ(Emits("password_forgot").size(), 2u);
  EXPECT_EQ(Emits("password_forgot")[1].body, (Json{{"email", "budi@example.test"}}));

  // The waits add up to 2.1 + 2.1 + 56 = 60.2 s since the first request. The lower-case request is
  // only 56 s old, but it does not hold back this spelling.
  Seconds(56);  // 60 s after the first request
  ui->layout.inputFieldEmailForgot->SetText("Budi@Example.test");
  ASSERT_TRUE(Press("bg_forget_password/btnSendEmail"));
  EXPECT_EQ(Emits("password_forgot").size(), 3u);
}

TEST_F(ZarnNetworkManagerRegistrationTest, ForgotPasswordReplies) {
  // A null language means that the setting is deleted, and the notice is then the Indonesian one,
  // as for ID_id.
  struct Case {
    const char* lang;
    const char* notice;
  } cases[] = {{"ID_id", "Password baru sudah dikirim ulang ke Budi@Example.test"},
               {nullptr, "Password baru sudah dikirim ulang ke Budi@Example.test"},
               {"US_en", "New password has been sended to Budi@Example.test"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang ? c.lang : "(none)");
    if (c.lang) prefs->SetString(SettingKeys::lang_code, c.lang);
    else prefs->DeleteKey(SettingKeys::lang_code);
    ASSERT_NO_FATAL_FAILURE(StartScene());
    // Opened first so that the login form lies beneath the recovery form and can be returned to
    // when that closes.
    ui->onOpeningPopUpMenu(*ui->layout.bg_login);
    ui->OpenMenuForgotPass();
    ui->layout.inputFieldEmailForgot->SetText("Budi@Example.test");
    ASSERT_TRUE(Press("bg_forget_password/btnSendEmail"));
    Deliver("password_forgot_ok", Json::object());
    EXPECT_FALSE(Overlay());
    EXPECT_FALSE(ui->layout.bg_forget_password->ActiveSelf());
    EXPECT_EQ(ui->popUpList.back(), ui->layout.bg_login);
    // The notice shows the e-mail as typed, not in the lower-case form that was sent.
    EXPECT_EQ(Notice(), c.notice);
    EXPECT_EQ(ui->layout.inputFieldEmailForgot->GetText(), "");
  }

  // The first three codes have a text of their own and show it as a notice. Code 1599 has none and
  // shows nothing at all, unlike a registration failure, which falls back to a notice with the
  // bare number. The overlay goes down in either case.
  for (int code : {1520, 1521, 1526, 1599}) {
    SCOPED_TRACE(code);
    ASSERT_NO_FATAL_FAILURE(StartScene());
    ui->OpenMenuForgotPass();
    ui->layout.inputFieldEmailForgot->SetText("budi@example.test");
    ASSERT_TRUE(Press("bg_forget_password/btnSendEmail"));
    Deliver("password_forgot_fail", {{"errCode", code}});
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Notice(), code == 1599 ? "" : "txt E_" + std::to_string(code));
  }
}

}  // namespace
}  // namespace foundation

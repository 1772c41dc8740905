/*
 * Starts the login scene on the shared fixture and drives ZarnUILogin through button presses,
 * typed text, keys and direct calls. The forms live on a stack, popUpList, whose last entry is the
 * form on top; opening pushes, stepping back pops, and the tests compare the stack with which
 * nodes are active. Stored settings and global variables are read while the scene starts, so a
 * test that depends on them sets them before StartScene. Sign-in itself stays outside: the buttons
 * raise events, and one test removes the sign-in component to count those events alone.
 */
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LoginSceneFixture.h"
#include "foundation/SettingKeys.h"
#include "platform/Pointer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace foundation {
namespace {

using platform::Key;
using platform::ui::Node;

// Adds two shorthands to the login scene fixture: the form stack as names, and a key press
// followed by a frame.
class ZarnUILoginTest : public signin_test::LoginSceneTest {
 protected:
  // Names run from the bottom of the stack to the top. Repeated entries are kept, so a form that
  // was pushed twice is listed twice.
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (Node* n : ui->popUpList) names.push_back(n->Name());
    return names;
  }
  void PressKey(platform::Key k) {
    // The frame after the press gives the scene a chance to react to the key before the test looks
    // at the result.
    rt->GetInput().Press(k);
    Frame();
  }
};

TEST_F(ZarnUILoginTest, SceneStartSetsTheStackTextsAndPictures) {
  // Both globals start out filled so that the empty strings expected below prove that scene start
  // clears them.
  GlobalVariable::goToSelectTable = "TPK";
  GlobalVariable::goToLobbyGame = "DMQ";
  // A fatal failure inside StartScene returns from that helper alone; the wrapper ends the test
  // too, before it touches a scene that never came up.
  ASSERT_NO_FATAL_FAILURE(StartScene());

  EXPECT_EQ(Stack(), std::vector<std::string>{"bg_login_awal"});
  EXPECT_TRUE(ui->layout.bg_login_awal->ActiveSelf());
  EXPECT_FALSE(ui->layout.bg_login->ActiveSelf());
  EXPECT_EQ(prefs->GetInt(SettingKeys::is_new_installation), 1);
  EXPECT_TRUE(device->KeepAwake());
  EXPECT_EQ(GlobalVariable::goToSelectTable, "");
  EXPECT_EQ(GlobalVariable::goToLobbyGame, "");

  EXPECT_EQ(ui->layout.inputFieldEmailLogin->placeholder, "txt L_EMAIL");
  EXPECT_EQ(ui->layout.inputFieldPhoneRegister->placeholder, "txt L_PHONE_LABEL_POINT_EXCHANGE");
  EXPECT_EQ(rt->Find("LoginCanvas/bg_inputPhoneNumber/inputFieldSendNewPhoneNumber/Placeholder")
                ->Get<platform::ui::Text>()->text,
            "txt L_CHANGE_PHONE_NUMBER_PLACEHOLDER");
  EXPECT_EQ(rt->Find("LoginCanvas/bg_login/btnLogin")->Child(0)->Get<platform::ui::Text>()->text, "txt L_LOGIN");
  // Labels without a field of their own are reached by child index, so these checks depend on the
  // order of the children in the layout: inserting a node before one of them shifts the lookup.
  EXPECT_EQ(ui->layout.inputGenderFemale->GetNode().Child(0)->Child(1)->Get<platform::ui::Text>()->text, "txt L_WOMAN");
  EXPECT_EQ(ui->layout.bg_forget_password->Child(3)->Get<platform::ui::Text>()->text,
            "txt L_ENTER_EMAIL_FOR_RESET_PASSWORD");
  EXPECT_EQ(ui->layout.panelConfirmExit->Child(2)->Get<platform::ui::Text>()->text, "txt L_EXIT_GAME");
  EXPECT_EQ(ui->layout.txtErrorLogin->text, "txt L_NOTIFICATION_LOGIN_FAILED");
  EXPECT_FALSE(ui->layout.txtErrorLogin->GetNode().ActiveSelf());

  // Looks up the picture by path. With no language stored the names end in ID; the next test
  // stores US_en and gets a name ending in EN.
  auto sprite = [&](const char* path) { return rt->Find(path)->Get<platform::ui::Image>()->SpriteName(); };
  EXPECT_EQ(sprite("LoginCanvas/bg_login_awal/btnGuest"), "spriteBtnGuestID");
  EXPECT_EQ(sprite("LoginCanvas/bg_login_awal/spriteLoginWithFacebook"), "spriteBtnFbID");
  EXPECT_EQ(sprite("LoginCanvas/bg_login_awal/btnToFormLoginPlatform"), "spriteBtnLoginGooglePlayID");
}

TEST_F(ZarnUILoginTest, EnglishPicturesAndStoredRegisterRequest) {
  prefs->SetString(SettingKeys::lang_code, "US_en");
  // A stored 1 asks for the register form at the next start. It is pushed over the start form
  // rather than replacing it, so a step back still has somewhere to go.
  prefs->SetInt(SettingKeys::open_register, 1);
  ASSERT_NO_FATAL_FAILURE(StartScene());
  EXPECT_EQ(rt->Find("LoginCanvas/bg_login_awal/btnToFormLogin")->Get<platform::ui::Image>()->SpriteName(),
            "spriteBtnLoginEN");
  // The parentheses around the braced list keep the preprocessor from splitting the macro's
  // arguments at the comma inside it.
  EXPECT_EQ(Stack(), (std::vector<std::string>{"bg_login_awal", "bg_register"}));
  EXPECT_TRUE(ui->layout.bg_register->ActiveSelf());
  EXPECT_FALSE(ui->layout.bg_login_awal->ActiveSelf());
  // The request is used up by the start that serves it, so the following start would not open the
  // register form again.
  EXPECT_EQ(prefs->GetInt(SettingKeys::open_register), 0);
}

TEST_F(ZarnUILoginTest, AssignTextStopsAtTheFirstMissingEntry) {
  // The entry has to go before the scene starts, because the texts are assigned during the start.
  // Its place in that order is what the test uses: the login password comes earlier, the register
  // email later.
  GlobalVariable::dictionaryLanguage.erase("L_USERNAME");
  ASSERT_NO_FATAL_FAILURE(StartScene());
  EXPECT_EQ(ui->layout.inputFieldPasswordLogin->placeholder, "txt L_PASSWORD");  // set before the gap
  EXPECT_EQ(ui->layout.inputFieldUsernameRegister->placeholder, "");
  EXPECT_EQ(ui->layout.inputFieldEmailRegister->placeholder, "");  // after it: untouched
  EXPECT_NE(LogText().find("L_USERNAME"), std::string::npos);
}

// What a person sees on the start and sign-in forms: each entry button alone
// at its place, taking the pointer at its centre, and one forgot-password link.
TEST_F(ZarnUILoginTest, EachEntryButtonReadsOnceAndTakesItsOwnPress) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  std::vector<std::pair<Node*, platform::ui::Rect>> shown;
  for (const auto& child : ui->layout.bg_login_awal->Children()) {
    // The bounds are taken in world space so that siblings can be compared directly. Inactive
    // nodes and nodes without width or height show nothing and are left out of the overlap check.
    const platform::ui::Rect box = platform::ui::WorldQuad(*child).Bounds();
    if (child->ActiveInHierarchy() && box.width > 0 && box.height > 0) shown.push_back({child.get(), box});
  }
  for (size_t a = 0; a < shown.size(); ++a)
    for (size_t b = a + 1; b < shown.size(); ++b) {
      const auto& [x, bx] = shown[a];
      const auto& [y, by] = shown[b];
      // Two boxes are apart when they are separated along at least one axis. Touching edges count
      // as apart: a box from 0 to 100 and one starting at 100 pass, because 100 <= 100.
      const bool apart = bx.x + bx.width <= by.x || by.x + by.width <= bx.x || bx.y + bx.height <= by.y ||
                         by.y + by.height <= bx.y;
      EXPECT_TRUE(apart) << x->Name() << " lies over " << y->Name();
    }
  for (const char* name : {"btnGuest", "btnToFormLogin", "btnToFormRegister", "btnFacebook", "btnToFormLoginGoogle",
                           "btnToFormLoginPlatform"}) {
    Node* button = ui->layout.bg_login_awal->Find(name);
    ASSERT_NE(button, nullptr) << name;
    const platform::ui::Rect box = platform::ui::WorldQuad(*button).Bounds();
    Node* hit = rt->HitTest({box.x + box.width / 2, box.y + box.height / 2});
    // The hit node is mapped to its nearest control before the comparison, so a hit on a part
    // inside the button counts as the button, while a hit on something lying over it does not.
    EXPECT_EQ(hit ? platform::NearestControl(hit) : nullptr, button) << name;
  }

  ASSERT_TRUE(Press("bg_login_awal/btnToFormLogin"));
  // The caption is read from the real button instead of being spelled out, so the count below
  // finds any sibling showing the same words, whatever the language table holds.
  const std::string forgot = ui->layout.btnToFromForgetPassword->GetNode().Child(0)->Get<platform::ui::Text>()->text;
  int links = 0;
  for (const auto& child : ui->layout.bg_login->Children())
    if (Node* caption = child->Child(0); caption && child->ActiveInHierarchy())
      if (const auto* t = caption->Get<platform::ui::Text>(); t && t->text == forgot) {
        const platform::ui::Rect box = platform::ui::WorldQuad(*caption).Bounds();
        if (box.width > 0 && box.height > 0) ++links;
      }
  // One means the button itself and no second visible copy. A copy that is inactive or has an
  // empty caption box does not count.
  EXPECT_EQ(links, 1);
  ASSERT_TRUE(Press("bg_login/btnToFromForgetPassword"));
  EXPECT_TRUE(ui->layout.bg_forget_password->ActiveSelf());
}

TEST_F(ZarnUILoginTest, PushAndStepBack) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  ASSERT_TRUE(Press("bg_login_awal/btnToFormLogin"));
  EXPECT_TRUE(ui->layout.bg_login->ActiveSelf());
  EXPECT_FALSE(ui->layout.bg_login_awal->ActiveSelf());
  ASSERT_TRUE(Type("bg_login/inputFieldEmailLogin", "budi@example.test"));
  ASSERT_TRUE(Type("bg_login/inputFieldPasswordLogin", "secret"));
  // The error text is switched on by hand so that the check after the step back can tell hiding it
  // from its never having been shown.
  ui->layout.txtErrorLogin->GetNode().SetActive(true);

  ASSERT_TRUE(Press("bg_login/btnToFromForgetPassword"));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"bg_login_awal", "bg_login", "bg_forget_password"}));
  ASSERT_TRUE(Press("bg_forget_password/btnBackFromForget"));
  // The first half of a step back hides the sign-in form as well and clears it.
  EXPECT_EQ(Stack(), (std::vector<std::string>{"bg_login_awal", "bg_login"}));
  // The form under the closed one is active again, yet its typed text is gone: returning to the
  // sign-in form means starting it afresh.
  EXPECT_TRUE(ui->layout.bg_login->ActiveSelf());
  EXPECT_EQ(ui->layout.inputFieldEmailLogin->GetText(), "");
  EXPECT_EQ(ui->layout.inputFieldPasswordLogin->GetText(), "");
  EXPECT_FALSE(ui->layout.txtErrorLogin->GetNode().ActiveSelf());

  ASSERT_TRUE(Press("bg_login/btnBackFromLogin"));
  EXPECT_EQ(Stack(), std::vector<std::string>{"bg_login_awal"});
  EXPECT_TRUE(ui->layout.bg_login_awal->ActiveSelf());
  // With one entry left the call must not pop it, or the stack would be empty and no form would be
  // on screen.
  ui->onDeviceBackButtonTrigger();  // the bottom form stays
  EXPECT_EQ(Stack(), std::vector<std::string>{"bg_login_awal"});
  EXPECT_TRUE(ui->layout.bg_login_awal->ActiveSelf());

  // A form pushed twice stands in the stack twice.
  ui->onOpeningPopUpMenu(*ui->layout.bg_register);
  ui->onOpeningPopUpMenu(*ui->layout.bg_register);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"bg_login_awal", "bg_register", "bg_register"}));
  EXPECT_TRUE(ui->layout.bg_register->ActiveSelf());
}

TEST_F(ZarnUILoginTest, BackKey) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  // While the overlay shows nothing happens.
  loading()->StartLoadingScene(false);
  PressKey(Key::Back);
  EXPECT_FALSE(ui->layout.panelConfirmExit->ActiveSelf());
  loading()->StopLoadingScene();

  // Only the start form: the exit question; cancel and close hide it.
  PressKey(Key::Back);
  EXPECT_TRUE(ui->layout.panelConfirmExit->ActiveSelf());
  // The start form's buttons around the question take no press while it shows.
  for (const char* under : {"bg_login_awal/btnToFormLoginGoogle", "bg_login_awal/btnFacebook"})
    EXPECT_FALSE(Press(under)) << under;
  ASSERT_TRUE(Press("panelConfirmExit/btnCancelExit"));
  EXPECT_FALSE(ui->layout.panelConfirmExit->ActiveSelf());
  // Asks whether the button has a point where it can be pressed, without pressing it, so no
  // sign-in starts in the middle of the key test.
  EXPECT_TRUE(rt->PressPoint(ui->layout.btnToFormLoginGoogle->GetNode()).has_value()) << "free again";
  PressKey(Key::Back);
  ASSERT_TRUE(Press("panelConfirmExit/btnClosePanelExit"));
  EXPECT_FALSE(ui->layout.panelConfirmExit->ActiveSelf());

  // The guest popup goes first.
  ui->layout.popupGuestNotAvailable->SetActive(true);
  PressKey(Key::Back);
  EXPECT_FALSE(ui->layout.popupGuestNotAvailable->ActiveSelf());
  EXPECT_FALSE(ui->layout.panelConfirmExit->ActiveSelf());

  // On the verification form: the cancel-registration question, then back.
  ui->OpenMenuVerificationPhoneNumber();
  PressKey(Key::Back);
  EXPECT_TRUE(ui->layout.bg_exitRegistration->ActiveSelf());
  EXPECT_FALSE(ui->layout.bg_phoneNumberVerification->ActiveSelf());
  PressKey(Key::Back);
  EXPECT_FALSE(ui->layout.bg_exitRegistration->ActiveSelf());
  EXPECT_TRUE(ui->layout.bg_phoneNumberVerification->ActiveSelf());

  // Two steps deep: an ordinary step back.
  ui->onDeviceBackButtonTrigger();
  // The direct call before this line pops the verification form without raising the question,
  // unlike the key. With the sign-in form pushed the stack is two deep again, and the key now
  // takes the ordinary road back to the start form.
  ui->onOpeningPopUpMenu(*ui->layout.bg_login);
  PressKey(Key::Back);
  EXPECT_EQ(Stack(), std::vector<std::string>{"bg_login_awal"});

  PressKey(Key::Back);
  // The Back key alone never quits here; the quit request comes from the exit button inside the
  // question.
  ASSERT_TRUE(Press("panelConfirmExit/btnExit"));
  EXPECT_TRUE(device->QuitRequested());
}

TEST_F(ZarnUILoginTest, CancelRegistrationLeavesOnlyTheStartForm) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  ASSERT_TRUE(Press("bg_login_awal/btnToFormLogin"));
  ASSERT_TRUE(Type("bg_login/inputFieldEmailLogin", "budi@example.test"));
  // The register form is opened over the sign-in form, so together with the verification form
  // there are three entries above the start form for the cancellation to remove.
  ui->onOpeningPopUpMenu(*ui->layout.bg_register);
  for (const char* f : {"inputFieldUsernameRegister", "inputFieldEmailRegister", "inputFieldPhoneRegister",
                        "inputFieldPasswordRegister", "inputFieldConfirmPasswordRegister"})
    ASSERT_TRUE(Type(std::string("bg_register/") + f, "x"));
  ui->OpenMenuVerificationPhoneNumber();
  // The close button leads to the same question as the Back key on this form; the stack is cut
  // back once the cancellation is confirmed.
  ASSERT_TRUE(Press("bg_phoneNumberVerification/btnCloseVerificationPhoneCode"));
  ASSERT_TRUE(ui->layout.bg_exitRegistration->ActiveSelf());
  ASSERT_TRUE(Press("bg_exitRegistration/btnConfirmCancelRegistration"));

  EXPECT_EQ(Stack(), std::vector<std::string>{"bg_login_awal"});
  EXPECT_TRUE(ui->layout.bg_login_awal->ActiveSelf());
  EXPECT_FALSE(ui->layout.bg_exitRegistration->ActiveSelf());
  for (auto* f :
       {ui->layout.inputFieldUsernameRegister, ui->layout.inputFieldEmailRegister, ui->layout.inputFieldPhoneRegister,
        ui->layout.inputFieldPasswordRegister, ui->layout.inputFieldConfirmPasswordRegister})
    EXPECT_EQ(f->GetText(), "");
  // Cancelling clears the register fields but not the sign-in form, although that form was dropped
  // from the stack too. An ordinary step back onto the sign-in form would have cleared this
  // address.
  EXPECT_EQ(ui->layout.inputFieldEmailLogin->GetText(), "budi@example.test");
}

TEST_F(ZarnUILoginTest, ClosingThePhoneFormDependsOnTheLastRoad) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  // The recorded sign-in road decides what closing the phone form does. After the own account it
  // leads back to the verification form; after a social sign-in it simply pops the phone form.
  ui->onLoginExceptUsingRegister("Register", false);  // own account
  ui->OpenMenuVerificationPhoneNumber();
  ASSERT_TRUE(Press("bg_phoneNumberVerification/btnChangePhoneNumber"));
  EXPECT_TRUE(ui->layout.bg_inputPhoneNumber->ActiveSelf());
  ASSERT_TRUE(Press("bg_inputPhoneNumber/btnCloseChangePhoneNumber"));
  EXPECT_TRUE(ui->layout.bg_phoneNumberVerification->ActiveSelf());
  EXPECT_EQ(ui->popUpList.back(), ui->layout.bg_phoneNumberVerification);

  ui->onLoginExceptUsingRegister("Facebook", true);  // a social sign-in
  ui->onOpeningPopUpMenu(*ui->layout.bg_inputPhoneNumber);
  // The depth is measured here rather than written as a number, because the first half of the test
  // leaves its forms on the stack.
  const size_t depth = ui->popUpList.size();
  ASSERT_TRUE(Press("bg_inputPhoneNumber/btnCloseChangePhoneNumber"));
  EXPECT_EQ(ui->popUpList.size(), depth - 1);
  EXPECT_FALSE(ui->layout.bg_inputPhoneNumber->ActiveSelf());
}

TEST_F(ZarnUILoginTest, TheConfirmationPopupLiesOverTheForms) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  ui->onOpeningPopUpMenu(*ui->layout.bg_login);
  int confirmed = 0;
  // The callback holds a reference to the local counter, so it must run before this test returns;
  // the press on the next line does that.
  PopupConfirmation::Instance()->openPopup(PopupConfirmation::kConfirmClose, "?", "OK", [&] { ++confirmed; });
  EXPECT_TRUE(rt->Press("PopupConfirmation/Panel/buttonConfirm"));
  EXPECT_EQ(confirmed, 1);
  PopupConfirmation::Instance()->operate(false);
  // The same press point has to work once the popup is switched off, which shows that nothing of
  // it still covers the forms.
  EXPECT_TRUE(Press("bg_login/btnLogin"));
}

TEST_F(ZarnUILoginTest, ButtonsRaiseTheirEvents) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  // Detach the sign-in component so only the events are seen.
  net->Destroy();
  Frame();
  std::map<std::string, int> raised;
  auto token = std::make_shared<int>(0);
  const std::pair<ZarnUILogin::ButtonEvent*, const char*> events[] = {
      {&ui->onLogin, "onLogin"},
      {&ui->onLoginFB, "onLoginFB"},
      {&ui->onLoginPlatform, "onLoginPlatform"},
      {&ui->onRegister, "onRegister"},
      {&ui->playGuest, "playGuest"},
      {&ui->sendEmail, "sendEmail"},
      {&ui->onLoginAfterGetCode, "onLoginAfterGetCode"},
      {&ui->onResendVerificationCode, "onResendVerificationCode"},
      {&ui->onSendNewPhoneNumber, "onSendNewPhoneNumber"},
  };
  // Each listener takes its own copy of the name. The init-capture is needed because C++17 does
  // not let a lambda capture a structured binding directly, and the copy serves as the map key
  // when the event fires.
  for (const auto& [event, name] : events) event->Add(token, [&raised, name = std::string(name)] { ++raised[name]; });

  ASSERT_TRUE(Press("bg_login_awal/btnFacebook"));
  ASSERT_TRUE(Press("bg_login_awal/txtLoginWithFacebook"));
  ASSERT_TRUE(Press("bg_login_awal/btnToFormLoginPlatform"));
  ASSERT_TRUE(Press("bg_login_awal/btnToFormLoginGoogle"));
  ASSERT_TRUE(Press("bg_login_awal/btnGuest"));
  ui->onLoginExceptUsingRegister("Twitter", true);
  // Two controls share the Facebook event, and the Platform and Google buttons share the other,
  // hence 2 and 2. An event that never fired has no entry, since an entry appears with the first
  // increment, so the comparison also proves that the other six stayed silent.
  EXPECT_EQ(raised, (std::map<std::string, int>{{"onLoginFB", 2}, {"onLoginPlatform", 2}, {"playGuest", 1}}));
  // Reporting a social road clears the flag; the press on the register button further down sets it
  // again.
  EXPECT_FALSE(ui->hasUsingZarnRegister);

  // One press of each form's action button, each form open in turn.
  const std::pair<Node*, const char*> forms[] = {
      {ui->layout.bg_login, "bg_login/btnLogin"},
      {ui->layout.bg_register, "bg_register/btnRegister"},
      {ui->layout.bg_forget_password, "bg_forget_password/btnSendEmail"},
      {ui->layout.bg_phoneNumberVerification, "bg_phoneNumberVerification/btnLoginAfterGetCode"},
      {ui->layout.bg_phoneNumberVerification, "bg_phoneNumberVerification/btnResendPhoneNumber"},
      {ui->layout.bg_inputPhoneNumber, "bg_inputPhoneNumber/btnSendNewPhoneNumber"},
  };
  for (const auto& [form, button] : forms) {
    // Opening puts the form on top of whatever the previous round left, so its button is free to
    // press. The verification form comes up twice because two of its buttons are tried.
    ui->onOpeningPopUpMenu(*form);
    ASSERT_TRUE(Press(button)) << button;
  }
  EXPECT_EQ(raised, (std::map<std::string, int>{{"onLoginFB", 2},
                                                {"onLoginPlatform", 2},
                                                {"playGuest", 1},
                                                {"onLogin", 1},
                                                {"onRegister", 1},
                                                {"sendEmail", 1},
                                                {"onLoginAfterGetCode", 1},
                                                {"onResendVerificationCode", 1},
                                                {"onSendNewPhoneNumber", 1}}));
  EXPECT_TRUE(ui->hasUsingZarnRegister);

  // After ClearReference no button does anything any more, though each
  // can still be pressed.
  const auto before = raised;
  ui->ClearReference();
  // One form at a time, as the screen shows them.
  for (const auto& [form, button] : forms) form->SetActive(false);
  ui->layout.bg_login_awal->SetActive(true);
  EXPECT_TRUE(Press("bg_login_awal/btnGuest"));
  // Tracks the one form that is visible. The forms are switched by hand here instead of through
  // the stack, and the verification form works in two consecutive rounds because it is hidden
  // first and then shown again.
  Node* shown = ui->layout.bg_login_awal;
  for (const auto& [form, button] : forms) {
    shown->SetActive(false);
    form->SetActive(true);
    shown = form;
    EXPECT_TRUE(Press(button)) << button;
  }
  EXPECT_EQ(raised, before);
}

TEST_F(ZarnUILoginTest, AlertBackgroundFitsItsText) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  // Replaces real font metrics with one unit per character, so a text of 100 letters measures
  // exactly 100 and the sizes can be compared without rounding.
  platform::ui::Text::SetMeasurer([](std::string_view text, float) { return static_cast<float>(text.size()); });
  // The expected width is the text width capped at 430, plus 40. So 100 gives 140, an empty text
  // still gives 40, and 430 and 431 both give 470, which pins the cap on either side.
  struct Case {
    size_t width;
    float expected;
  } cases[] = {{431, 470}, {430, 470}, {100, 140}, {0, 40}};
  for (const Case& c : cases) {
    ZarnUILogin::AlertText(*ui->layout.alertEmail)->text = std::string(c.width, 'w');
    ui->resizeBackgroundErrorBasedOnErrorText(*ui->layout.alertEmail);
    EXPECT_EQ(ui->layout.alertEmail->Child(0)->rect.size.x, c.expected) << c.width;
  }
  // The measurer is static and would otherwise go on shaping the layout of later tests.
  platform::ui::Text::SetMeasurer(nullptr);
}

TEST_F(ZarnUILoginTest, TabMovesDownFromTheListedFields) {
  ASSERT_NO_FATAL_FAILURE(StartScene());
  ui->onOpeningPopUpMenu(*ui->layout.bg_register);
  // Typing leaves the field focused, and that focus is what Tab starts from. From the user name it
  // moves to the email and then to the phone field.
  ASSERT_TRUE(Type("bg_register/inputFieldUsernameRegister", "budi"));
  PressKey(Key::Tab);
  EXPECT_TRUE(ui->layout.inputFieldEmailRegister->IsFocused());
  EXPECT_FALSE(ui->layout.inputFieldUsernameRegister->IsFocused());
  PressKey(Key::Tab);
  EXPECT_TRUE(ui->layout.inputFieldPhoneRegister->IsFocused());

  ui->onOpeningPopUpMenu(*ui->layout.bg_login);
  // The password field is tried before the email field: Tab must leave it focused, and the later
  // press from the email field must then land on it.
  ASSERT_TRUE(Type("bg_login/inputFieldPasswordLogin", "secret"));
  PressKey(Key::Tab);  // not a listed field: nothing moves
  EXPECT_TRUE(ui->layout.inputFieldPasswordLogin->IsFocused());
  ASSERT_TRUE(Type("bg_login/inputFieldEmailLogin", "a@b.co"));
  PressKey(Key::Tab);
  EXPECT_TRUE(ui->layout.inputFieldPasswordLogin->IsFocused());
  EXPECT_FALSE(ui->layout.inputFieldEmailLogin->IsFocused());
}

TEST_F(ZarnUILoginTest, CustomerCareOpensTheHelpCentre) {
  // The stored address ends in a slash, and the opened one still has a single slash before
  // help-center, so the two parts are joined without doubling it.
  prefs->SetString(ZarnUILogin::kWebAddressSetting, "https://zarn.example/");
  ASSERT_NO_FATAL_FAILURE(StartScene());
  ui->layout.popupUserBanned->SetActive(true);
  ASSERT_TRUE(Press("popupUserBanned/btnCustomerCare"));
  EXPECT_EQ(device->OpenedUrls(), std::vector<std::string>{"https://zarn.example/help-center/"});
  EXPECT_FALSE(ui->layout.popupUserBanned->ActiveSelf());
}

}  // namespace
}  // namespace foundation

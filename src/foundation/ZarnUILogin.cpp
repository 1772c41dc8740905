/*
 * Builds the sign-in screen and moves the player between its forms: entry, sign-in, registration,
 * forgotten password and phone verification. Awake creates the node tree and wires the buttons
 * that raise events; Start wires navigation, then fills in texts and pictures. popUpList is the
 * trail of opened forms: its last element is the one on show, opening a form appends to it and
 * going back removes from its end. Sign-in and registration are not carried out here, as the
 * buttons just invoke events for listeners. DeleteReference ends the component's work, after which
 * the navigation methods and Update return at once.
 */
#include "foundation/ZarnUILogin.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/LoadingManagerLobby.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/ZarnNetworkManager.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "foundation/Layouts.h"

namespace foundation {
namespace {

using platform::Log;
using platform::ui::Button;
using platform::ui::Image;
using platform::ui::InputField;
using platform::ui::Node;
using platform::ui::Text;
using platform::ui::Toggle;

using platform::ui::AddButton;
using platform::ui::AddInput;
using platform::ui::AddText;
using platform::ui::AddToggle;
using platform::ui::Caption;

// A button whose first child "Text" holds its caption, centred on its picture.
Button& AddLabelledButton(Node& parent, std::string name, std::string sprite) {
  Button& button = platform::ui::AddCaptionButton(parent, std::move(name), "Text", std::move(sprite));
  platform::ui::Caption(&button)->align = platform::ui::TextAlign::Center;
  return button;
}

// A label that is pressed as a button.
Button& AddTextButton(Node& parent, std::string name) {
  return AddText(parent, std::move(name)).GetNode().Add<Button>();
}

// Background rectangle first, the alert text inside it.
Node& AddAlert(Node& parent, std::string name) {
  Node& alert = parent.AddChild(std::move(name));
  // AlertText and resizeBackgroundErrorBasedOnErrorText find these nodes by position: the
  // background must stay child 0 of the alert, and the text child 0 of the background.
  Node& background = platform::ui::AddImage(alert, "Background").GetNode();
  background.rect.size = {470, 50};
  AddText(background, "Text");
  alert.SetActive(false);
  return alert;
}

// Shows a backdrop over the forms while the question it sits on shows, so
// the forms around the question take no press.
class Backdrop : public platform::Component {
 public:
  explicit Backdrop(Node& backdrop) : backdrop_(&backdrop), life_(backdrop.LifeToken()) {}
  void OnEnable() override { Show(true); }
  void OnDisable() override { Show(false); }

 private:
  void Show(bool shown) {
    // The backdrop is a separate node and may be gone before this component is disabled. The life
    // token tells whether the raw pointer can still be used.
    if (!life_.expired()) backdrop_->SetActive(shown);
  }
  Node* backdrop_;
  std::weak_ptr<const void> life_;
};

ZarnUILogin::SpritePtr Picture(const char* name) {
  return std::make_shared<const platform::ui::Sprite>(platform::ui::Sprite{name, 0, 0, {}});
}

}  // namespace

// Creation order follows the constructors: the login component takes the loading manager and the
// notices, and the network manager takes the login component and the confirmation popup, so each
// of these has to exist before the one that uses it.
ZarnUILogin& ZarnUILogin::BuildScene(platform::Scene& scene) {
  foundation::LoadingManager::SceneFlags flags;
  flags.isLoginScene = true;
  auto& loading = foundation::LoadingManager::Create(scene, flags);
  auto& lobbyPopups = LoadingManagerLobby::Create(scene);
  auto& notices = PopupNotification::Create(scene);
  auto& confirmation = PopupConfirmation::Create(scene);
  auto& ui = scene.AddObject(kObjectName).AddComponent<ZarnUILogin>(&loading, &notices);
  layouts::Login(ui.GetNode());
  scene.AddObject(ZarnNetworkManager::kObjectName).AddComponent<ZarnNetworkManager>(&ui, &confirmation);
  // Drawn in tree order: the popups and the loading spinner over the forms,
  // the loading last of all.
  const std::initializer_list<platform::Component*> over = {&lobbyPopups, &notices, &confirmation, &loading};
  // Each call moves one node to the end of its siblings, so the order of the list becomes the
  // drawing order and the last entry ends up on top.
  for (platform::Component* c : over) c->GetNode().SetAsLastSibling();
  return ui;
}

ZarnUILogin::ZarnUILogin(foundation::LoadingManager* loadingManager, PopupNotification* popupNotif)
    : LoadingManager(loadingManager), popup_notif(popupNotif) {
  // Two sets of pictures are prepared, with names ending in ID and EN. AssignImageFromAsset picks
  // one set by the language setting.
  spriteBtnLoginID = Picture("spriteBtnLoginID");
  spriteBtnGuestID = Picture("spriteBtnGuestID");
  spriteBtnFbID = Picture("spriteBtnFbID");
  spriteBtnCreateAccountID = Picture("spriteBtnCreateAccountID");
  spriteBtnLoginGooglePlayID = Picture("spriteBtnLoginGooglePlayID");
  spriteBtnLoginGoogleID = Picture("spriteBtnLoginGoogleID");
  spriteBtnLoginEN = Picture("spriteBtnLoginEN");
  spriteBtnGuestEN = Picture("spriteBtnGuestEN");
  spriteBtnFbEN = Picture("spriteBtnFbEN");
  spriteBtnCreateAccountEN = Picture("spriteBtnCreateAccountEN");
  spriteBtnLoginGooglePlayEN = Picture("spriteBtnLoginGooglePlayEN");
  spriteBtnLoginGoogleEN = Picture("spriteBtnLoginGoogleEN");
}

// Creates the nodes and stores pointers to them in layout for the other methods. The order in
// which children are added matters beyond drawing: AssignText finds two labels by their index, and
// HandleTabKey moves to later siblings, so inserting a node in the middle of a form can change
// which label gets a text and where Tab goes.
void ZarnUILogin::Build() {
  using CT = platform::ui::ContentType;
  Node& root = GetNode();

  layout.bg_login_awal = &root.AddChild("bg_login_awal");
  layout.btnToFormLogin = &AddButton(*layout.bg_login_awal, "btnToFormLogin");
  layout.txtLoginWithAccount = &AddTextButton(*layout.bg_login_awal, "txtLoginWithAccount");
  layout.spriteLoginWithAccount = &platform::ui::AddImage(*layout.bg_login_awal, "spriteLoginWithAccount");
  layout.btnToFormRegister = &AddButton(*layout.bg_login_awal, "btnToFormRegister");
  layout.btnGuest = &AddButton(*layout.bg_login_awal, "btnGuest");
  layout.btnFacebook = &AddButton(*layout.bg_login_awal, "btnFacebook");
  layout.txtLoginWithFacebook = &AddTextButton(*layout.bg_login_awal, "txtLoginWithFacebook");
  layout.spriteLoginWithFacebook = &platform::ui::AddImage(*layout.bg_login_awal, "spriteLoginWithFacebook");
  layout.btnToFormLoginPlatform = &AddButton(*layout.bg_login_awal, "btnToFormLoginPlatform");
  layout.btnToFormLoginGoogle = &AddButton(*layout.bg_login_awal, "btnToFormLoginGoogle");

  layout.bg_login = &root.AddChild("bg_login");
  layout.inputFieldEmailLogin = &AddInput(*layout.bg_login, "inputFieldEmailLogin", CT::Email);
  layout.inputFieldPasswordLogin = &AddInput(*layout.bg_login, "inputFieldPasswordLogin", CT::Password);
  layout.btnLogin = &AddLabelledButton(*layout.bg_login, "btnLogin", "button_confirm");
  layout.btnToFromForgetPassword = &AddLabelledButton(*layout.bg_login, "btnToFromForgetPassword", "button_back");
  layout.btnForgetPassword = &AddLabelledButton(*layout.bg_login, "btnForgetPassword", "button_back");
  layout.btnBackFromLogin = &AddLabelledButton(*layout.bg_login, "btnBackFromLogin", "button_back");
  layout.txtErrorLogin = &AddText(*layout.bg_login, "txtErrorLogin");
  layout.txtErrorLogin->GetNode().SetActive(false);

  layout.bg_register = &root.AddChild("bg_register");
  layout.inputFieldUsernameRegister = &AddInput(*layout.bg_register, "inputFieldUsernameRegister", CT::Standard);
  layout.inputFieldEmailRegister = &AddInput(*layout.bg_register, "inputFieldEmailRegister", CT::Email);
  layout.inputFieldPhoneRegister = &AddInput(*layout.bg_register, "inputFieldPhoneRegister", CT::Standard);
  layout.inputFieldPasswordRegister = &AddInput(*layout.bg_register, "inputFieldPasswordRegister", CT::Password);
  layout.inputFieldConfirmPasswordRegister =
      &AddInput(*layout.bg_register, "inputFieldConfirmPasswordRegister", CT::Password);
  layout.inputGenderMale = &AddToggle(*layout.bg_register, "inputGenderMale");
  layout.inputGenderFemale = &AddToggle(*layout.bg_register, "inputGenderFemale");
  layout.btnRegister = &AddLabelledButton(*layout.bg_register, "btnRegister", "button_confirm");
  layout.btnBackFromRegister = &AddLabelledButton(*layout.bg_register, "btnBackFromRegister", "button_back");
  layout.alertUsername = &AddAlert(*layout.bg_register, "alertUsername");
  layout.alertEmail = &AddAlert(*layout.bg_register, "alertEmail");
  layout.alertPhone = &AddAlert(*layout.bg_register, "alertPhone");
  layout.alertPassword = &AddAlert(*layout.bg_register, "alertPassword");
  layout.alertConfirmPassword = &AddAlert(*layout.bg_register, "alertConfirmPassword");
  // The two gender toggles are one group: turning one on turns the other off.
  layout.inputGenderMale->onValueChanged.Add(LifeToken(), [this](bool on) {
    // The other toggle changes without notifying, so its own handler does not run in turn. Turning
    // a toggle off does nothing to the other one, so both can be off at once.
    if (on && layout.inputGenderFemale) layout.inputGenderFemale->SetIsOnWithoutNotify(false);
  });
  layout.inputGenderFemale->onValueChanged.Add(LifeToken(), [this](bool on) {
    if (on && layout.inputGenderMale) layout.inputGenderMale->SetIsOnWithoutNotify(false);
  });

  layout.bg_forget_password = &root.AddChild("bg_forget_password");
  // AssignText looks for the description at index 3 of this form: the field is 0, the send button
  // 1, the back button 2. Anything added before the description shifts that index.
  layout.inputFieldEmailForgot = &AddInput(*layout.bg_forget_password, "inputFieldEmailForgot", CT::Email);
  layout.btnSendEmail = &AddLabelledButton(*layout.bg_forget_password, "btnSendEmail", "button_confirm");
  layout.btnBackFromForget = &AddLabelledButton(*layout.bg_forget_password, "btnBackFromForget", "button_back");
  AddText(*layout.bg_forget_password, "txtForgotDescription");  // the fourth child

  layout.bg_phoneNumberVerification = &root.AddChild("bg_phoneNumberVerification");
  layout.txtInputPhoneVerificationTitle =
      &AddText(*layout.bg_phoneNumberVerification, "txtInputPhoneVerificationTitle");
  layout.inputFieldPhoneCode = &AddInput(*layout.bg_phoneNumberVerification, "inputFieldPhoneCode", CT::Pin);
  layout.btnLoginAfterGetCode =
      &AddLabelledButton(*layout.bg_phoneNumberVerification, "btnLoginAfterGetCode", "button_confirm");
  layout.txtDoesntGetCode = &AddText(*layout.bg_phoneNumberVerification, "txtDoesntGetCode");
  layout.btnResendPhoneNumber =
      &AddLabelledButton(*layout.bg_phoneNumberVerification, "btnResendPhoneNumber", "button_back");
  layout.btnChangePhoneNumber =
      &AddLabelledButton(*layout.bg_phoneNumberVerification, "btnChangePhoneNumber", "button_back");
  layout.btnCloseVerificationPhoneCode =
      &AddButton(*layout.bg_phoneNumberVerification, "btnCloseVerificationPhoneCode", "button_close");

  layout.bg_inputPhoneNumber = &root.AddChild("bg_inputPhoneNumber");
  layout.txtTitleChangePhoneNumber = &AddText(*layout.bg_inputPhoneNumber, "txtTitleChangePhoneNumber");
  layout.inputFieldSendNewPhoneNumber =
      &AddInput(*layout.bg_inputPhoneNumber, "inputFieldSendNewPhoneNumber", CT::Standard);
  // The hint of this field is a label of its own. AssignText fills it as a child text at index 0,
  // while the other fields it covers get their hint through the placeholder member.
  AddText(layout.inputFieldSendNewPhoneNumber->GetNode(), "Placeholder");
  layout.btnSendNewPhoneNumber =
      &AddLabelledButton(*layout.bg_inputPhoneNumber, "btnSendNewPhoneNumber", "button_confirm");
  layout.btnCloseChangePhoneNumber =
      &AddButton(*layout.bg_inputPhoneNumber, "btnCloseChangePhoneNumber", "button_close");

  layout.bg_exitRegistration = &root.AddChild("bg_exitRegistration");
  layout.txtTitleCancelRegistration = &AddText(*layout.bg_exitRegistration, "txtTitleCancelRegistration");
  layout.btnConfirmCancelRegistration =
      &AddLabelledButton(*layout.bg_exitRegistration, "btnConfirmCancelRegistration", "button_exit");
  layout.btnKeepRegistration = &AddLabelledButton(*layout.bg_exitRegistration, "btnKeepRegistration", "button_confirm");

  // Added before the panel so that, in tree order, the backdrop lies over the forms but under the
  // question.
  Node& exitBackdrop = platform::ui::AddImage(root, "panelConfirmExitBackdrop", "popup_backdrop").GetNode();
  exitBackdrop.SetActive(false);
  layout.panelConfirmExit = &root.AddChild("panelConfirmExit");
  // From here the backdrop follows the panel's enabling and disabling, so code that opens or
  // closes the panel does not have to handle the backdrop as well.
  layout.panelConfirmExit->AddComponent<Backdrop>(exitBackdrop);
  layout.btnExit = &AddLabelledButton(*layout.panelConfirmExit, "btnExit", "button_exit");
  layout.btnCancelExit = &AddLabelledButton(*layout.panelConfirmExit, "btnCancelExit", "button_back");
  // AssignText reads this label at index 2, after the two buttons. The backdrop does not count,
  // being a sibling of the panel and not its child.
  AddText(*layout.panelConfirmExit, "txtExitGame");  // the third child
  layout.btnClosePanelExit = &AddButton(*layout.panelConfirmExit, "btnClosePanelExit", "button_close");

  layout.popupUserBanned = &root.AddChild("popupUserBanned");
  layout.txtPopUpUserBanned = &AddText(*layout.popupUserBanned, "txtPopUpUserBanned");
  layout.btnCustomerCare =
      &platform::ui::AddCaptionButton(*layout.popupUserBanned, "btnCustomerCare", "txtBtnCustomerCare",
                                      "button_customer_care");
  layout.txtBtnCustomerCare = Caption(layout.btnCustomerCare);
  layout.btnClosePopUpUserBanned =
      &platform::ui::AddCaptionButton(*layout.popupUserBanned, "btnClosePopUpUserBanned", "txtBtnClosePopUpUserBanned",
                                      "button_cancel");
  layout.txtBtnClosePopUpUserBanned = Caption(layout.btnClosePopUpUserBanned);

  layout.popupGuestNotAvailable = &root.AddChild("popupGuestNotAvailable");
  layout.txtGuestNotAvailableDescription = &AddText(*layout.popupGuestNotAvailable, "txtGuestNotAvailableDescription");

  // The entry buttons' pictures carry their captions: the smaller copies of
  // two of them, the word-less label over the sign-in button and the second
  // forgot-password label are not shown, so each reads once and each button
  // takes its own press.
  for (Node* n : {&layout.spriteLoginWithAccount->GetNode(), &layout.txtLoginWithAccount->GetNode(),
                  &layout.spriteLoginWithFacebook->GetNode(), &layout.btnForgetPassword->GetNode()})
    n->SetActive(false);

  // The entry form bg_login_awal is missing from this list because it is the one shown at the
  // beginning; Start puts it at the bottom of popUpList.
  for (Node* n : {layout.bg_login, layout.bg_register, layout.bg_forget_password, layout.bg_phoneNumberVerification,
                  layout.bg_inputPhoneNumber, layout.bg_exitRegistration, layout.panelConfirmExit,
                  layout.popupUserBanned, layout.popupGuestNotAvailable})
    n->SetActive(false);

  // Tab follows the field being edited.
  for (InputField* f : {layout.inputFieldEmailLogin, layout.inputFieldPasswordLogin, layout.inputFieldUsernameRegister,
                        layout.inputFieldEmailRegister, layout.inputFieldPhoneRegister,
                        layout.inputFieldPasswordRegister, layout.inputFieldConfirmPasswordRegister,
                        layout.inputFieldEmailForgot, layout.inputFieldPhoneCode, layout.inputFieldSendNewPhoneNumber})
    f->onEndEdit.Add(LifeToken(), [this, f](const std::string&) { Select(f); });
}

// BindActionButtons reads the button pointers that Build stores in layout, so Build has to run
// first.
void ZarnUILogin::Awake() {
  Build();
  BindActionButtons();
}

// Connects the buttons that ask for work to be done, such as signing in, registering or sending a
// code. Their handlers invoke events, either directly or through onLoginExceptUsingRegister, and
// change no form themselves. Buttons that move between forms are connected in
// BindNavigationButtons.
void ZarnUILogin::BindActionButtons() {
  auto bind = [this](Button* b, std::function<void()> action) {
    if (b) b->onClick.Add(LifeToken(), std::move(action));
  };
  bind(layout.btnLogin, [this] { onLogin.Invoke(); });
  bind(layout.btnFacebook, [this] { onLoginExceptUsingRegister("Facebook", true); });
  bind(layout.btnRegister, [this] { onLoginExceptUsingRegister("Register", false); });
  bind(layout.btnGuest, [this] { playGuest.Invoke(); });
  bind(layout.btnSendEmail, [this] { sendEmail.Invoke(); });
  bind(layout.btnToFormLoginPlatform, [this] { onLoginExceptUsingRegister("Platform", true); });
  // Both this button and the one before it pass "Platform" and so end in onLoginPlatform. That
  // event carries no argument, so a listener cannot tell from it which of the two was pressed.
  bind(layout.btnToFormLoginGoogle, [this] { onLoginExceptUsingRegister("Platform", true); });
  bind(layout.btnLoginAfterGetCode, [this] { onLoginAfterGetCode.Invoke(); });
  bind(layout.btnResendPhoneNumber, [this] { onResendVerificationCode.Invoke(); });
  bind(layout.btnSendNewPhoneNumber, [this] { onSendNewPhoneNumber.Invoke(); });
}

// Connects the buttons that change what is on show. Forms are opened through onOpeningPopUpMenu
// and left through onDeviceBackButtonTrigger, which keep popUpList in step with the screen. The
// exit panel, the banned popup and the guest notice are switched directly and stay off that list.
void ZarnUILogin::BindNavigationButtons() {
  auto bind = [this](Button* b, std::function<void()> action) {
    if (b) b->onClick.Add(LifeToken(), std::move(action));
  };
  auto toLogin = [this] {
    // The guest notice is not put on popUpList, so opening a form would not hide it. Left open, it
    // would also take the next back press, because HandleBackKey looks at it first.
    if (layout.popupGuestNotAvailable->ActiveSelf()) layout.popupGuestNotAvailable->SetActive(false);
    onOpeningPopUpMenu(*layout.bg_login);
  };
  bind(layout.btnToFormLogin, toLogin);
  bind(layout.txtLoginWithAccount, toLogin);
  bind(layout.txtLoginWithFacebook, [this] { onLoginExceptUsingRegister("Facebook", true); });
  bind(layout.btnToFormRegister, [this] { onOpeningPopUpMenu(*layout.bg_register); });
  bind(layout.btnToFromForgetPassword, [this] { onOpeningPopUpMenu(*layout.bg_forget_password); });
  // Keeping the registration is a plain step back: with the trail entry, register, verification,
  // exit question, removing the last one shows the verification form again.
  for (Button* b :
       {layout.btnBackFromForget, layout.btnBackFromLogin, layout.btnBackFromRegister, layout.btnKeepRegistration})
    bind(b, [this] { onDeviceBackButtonTrigger(); });
  for (Button* b : {layout.btnClosePanelExit, layout.btnCancelExit})
    bind(b, [this] { layout.panelConfirmExit->SetActive(false); });
  bind(layout.btnExit, [] { platform::Services::GetDevice().Quit(); });
  bind(layout.btnCustomerCare, [this] { userProblem(); });
  bind(layout.btnClosePopUpUserBanned, [this] { layout.popupUserBanned->SetActive(false); });
  // Closing the verification form does not step back but opens the question whether to cancel the
  // registration. The verification form stays on the trail beneath it, ready for a return.
  bind(layout.btnCloseVerificationPhoneCode, [this] { onOpeningPopUpMenu(*layout.bg_exitRegistration); });
  bind(layout.btnCloseChangePhoneNumber, [this] {
    // After a registration the way out of this form is the verification form, opened anew and so
    // appended to the trail a second time. After another kind of sign-in it is whatever form came
    // before.
    if (hasUsingZarnRegister) onOpeningPopUpMenu(*layout.bg_phoneNumberVerification);
    else onDeviceBackButtonTrigger();
  });
  bind(layout.btnChangePhoneNumber, [this] {
    // Emptied before the form opens, so a number typed on an earlier visit does not show up again.
    layout.inputFieldSendNewPhoneNumber->SetText("");
    onOpeningPopUpMenu(*layout.bg_inputPhoneNumber);
  });
  bind(layout.btnConfirmCancelRegistration, [this] {
    // The trail is rebuilt instead of stepped back through, since registration and verification
    // may both be on it. With the entry form as its one element, the next press of the back key
    // asks about leaving the game.
    popUpList.clear();
    popUpList.push_back(layout.bg_login_awal);
    // The list has just been cleared, so nothing else would hide the question. The earlier forms
    // on the trail were hidden when the question was opened.
    layout.bg_exitRegistration->SetActive(false);
    layout.bg_login_awal->SetActive(true);
    for (InputField* f :
         {layout.inputFieldUsernameRegister, layout.inputFieldEmailRegister, layout.inputFieldPhoneRegister,
          layout.inputFieldPasswordRegister, layout.inputFieldConfirmPasswordRegister})
      f->SetText("");
  });
}

// Runs after Awake, whose Build supplies the nodes used here. The trail must hold the entry form
// before another form is opened: onOpeningPopUpMenu hides the forms already listed, and a later
// step back needs an element to return to.
void ZarnUILogin::Start() {
  auto& prefs = platform::Services::Prefs();
  platform::Services::GetDevice().SetKeepAwake(true);
  prefs.SetInt(SettingKeys::is_new_installation, 1);
  BindNavigationButtons();
  GlobalVariable::goToSelectTable.clear();
  GlobalVariable::goToLobbyGame.clear();
  popUpList.clear();
  popUpList.push_back(layout.bg_login_awal);
  // The setting works once: a value of 1 opens the registration form on this start and is put back
  // to 0, so the next start shows the entry form unless it is set again.
  if (prefs.GetInt(SettingKeys::open_register) == 1) {
    onOpeningPopUpMenu(*layout.bg_register);
    prefs.SetInt(SettingKeys::open_register, 0);
  }
  // Neither result is tested, so a missing text or picture does not keep the screen from starting.
  AssignText();
  AssignImageFromAsset();
}

// Makes a form the visible one and appends it to the trail. The same form may be listed twice, for
// example when the phone number form leads back to verification.
void ZarnUILogin::onOpeningPopUpMenu(Node& popUpObject) {
  if (referencesCleared_) return;
  popUpObject.SetActive(true);
  for (Node* form : popUpList) form->SetActive(false);
  popUpList.push_back(&popUpObject);
  // The loop above hides every listed form, which includes this one if it was opened before.
  // Showing it again after the loop is what makes reopening a listed form work.
  popUpList.back()->SetActive(true);
}

// Clears the screen for a step back: hides the registration alerts, four of the forms and the
// sign-in error, and empties the sign-in fields. It leaves popUpList alone and shows nothing, so
// onDeviceBackButtonTrigger has to do both. Text in the registration fields is kept.
void ZarnUILogin::buttonBack() {
  if (referencesCleared_) return;
  for (Node* alert :
       {layout.alertUsername, layout.alertEmail, layout.alertPhone, layout.alertPassword, layout.alertConfirmPassword})
    alert->SetActive(false);
  for (Node* form : {layout.bg_register, layout.bg_forget_password, layout.bg_login, layout.bg_exitRegistration})
    form->SetActive(false);
  layout.txtErrorLogin->GetNode().SetActive(false);
  layout.inputFieldEmailLogin->SetText("");
  layout.inputFieldPasswordLogin->SetText("");
}

void ZarnUILogin::onDeviceBackButtonTrigger() {
  if (referencesCleared_) return;
  buttonBack();
  // The entry form at the bottom is never removed here. With one element the cleanup above has
  // still been done, and the entry form, which buttonBack does not hide, stays as it is.
  if (popUpList.size() <= 1) return;
  popUpList.back()->SetActive(false);
  popUpList.pop_back();
  // Comes after the hiding because buttonBack may have hidden this very form. With the trail
  // entry, register, verification, stepping back hides registration in buttonBack and shows it
  // again here.
  popUpList.back()->SetActive(true);
}

// The null test covers a form that has not been built. DeleteReference does not reset the layout
// pointers, so a call after it gets past this test and is stopped inside onOpeningPopUpMenu.
void ZarnUILogin::OpenMenuForgotPass() {
  if (layout.bg_forget_password) onOpeningPopUpMenu(*layout.bg_forget_password);
}

void ZarnUILogin::OpenMenuVerificationPhoneNumber() {
  if (layout.bg_phoneNumberVerification) onOpeningPopUpMenu(*layout.bg_phoneNumberVerification);
}

// Follows the nesting made by AddAlert, alert to background to text, and returns null as soon as
// one step is missing.
Text* ZarnUILogin::AlertText(Node& alert) {
  Node* background = alert.Child(0);
  Node* holder = background ? background->Child(0) : nullptr;
  return holder ? holder->Get<Text>() : nullptr;
}

// Fits an alert's background to its text. The width is measured from the text the label holds at
// that moment, so the message has to be set before this call.
void ZarnUILogin::resizeBackgroundErrorBasedOnErrorText(Node& errorObject) {
  Node* background = errorObject.Child(0);
  Text* text = AlertText(errorObject);
  if (!background || !text) {
    Log::Error("Login alert", errorObject.Name() + " has no background or text");
    return;
  }
  const float w = text->PreferredWidth();
  // The background is 40 wider than the text, up to 470: a width of 200 gives 240, and 430 gives
  // 470. Beyond 430 it stays at 470, the size AddAlert starts with.
  background->rect.size.x = w > 430 ? 470 : w + 40;
}

// Sends a sign-in or registration request to the matching event. The flag decides first: when it
// is false the platform name is ignored and onRegister is invoked. A name other than the two known
// here invokes nothing, though hasUsingZarnRegister is still set to false.
void ZarnUILogin::onLoginExceptUsingRegister(const std::string& platformName, bool notUsingRegisterMethod) {
  if (!notUsingRegisterMethod) {
    // Set before the event so that listeners already see the new value. The close button of the
    // phone number form reads it later to choose where to return.
    hasUsingZarnRegister = true;
    onRegister.Invoke();
    return;
  }
  hasUsingZarnRegister = false;
  if (platformName == "Facebook") onLoginFB.Invoke();
  else if (platformName == "Platform") onLoginPlatform.Invoke();
}

void ZarnUILogin::userProblem() {
  // The address may end in a slash or not: "x" and "x/" both become "x/help-center/". Testing for
  // an empty setting first also matters because back() must not be called on an empty string.
  const std::string web = platform::Services::Prefs().GetString(kWebAddressSetting);
  if (web.empty()) Log::Error("OPEN WEB BROWSER", std::string("no service web address in setting ") + kWebAddressSetting);
  else platform::Services::GetDevice().OpenUrl(web + (web.back() == '/' ? "" : "/") + "help-center/");
  // Closed in either case, even when no address was set and no page could be opened.
  if (layout.popupUserBanned) layout.popupUserBanned->SetActive(false);
}

// Cuts the component off from the screen without destroying the nodes. With referencesCleared_
// set, Update and the navigation methods return early, so calls that still arrive do not work on
// the emptied trail. The two managers are just forgotten, not deleted, and the component gives up
// its own hold on the pictures.
void ZarnUILogin::DeleteReference() {
  platform::ui::RemoveClickListeners(GetNode());
  referencesCleared_ = true;
  popUpList.clear();
  selected_ = nullptr;
  LoadingManager = nullptr;
  popup_notif = nullptr;
  spriteBtnLoginID = spriteBtnGuestID = spriteBtnFbID = spriteBtnCreateAccountID = spriteBtnLoginGooglePlayID =
      spriteBtnLoginGoogleID = nullptr;
  spriteBtnLoginEN = spriteBtnGuestEN = spriteBtnFbEN = spriteBtnCreateAccountEN = spriteBtnLoginGooglePlayEN =
      spriteBtnLoginGoogleEN = nullptr;
}

void ZarnUILogin::ClearReference() { DeleteReference(); }

// Fills in the translated texts from one table. Each row has a setter that returns false when its
// element is missing, and the first missing text or element ends the run with false. Rows before
// it keep their new text and rows after it are left untouched, so the order of the table decides
// how much is filled in on a failure.
bool ZarnUILogin::AssignText() {
  // Each entry: the dictionary key and where its text goes.
  struct Entry {
    const char* key;
    std::function<bool(const std::string&)> set;
  };
  auto placeholder = [](InputField* f) {
    // The comma expression stores the text and then yields true, so a setter assigns and reports
    // success in one go. The lambda has its own copy of the pointer because it outlives the call
    // that made it.
    return [f](const std::string& t) { return f ? (f->placeholder = t, true) : false; };
  };
  auto caption = [](Button* b) {
    return [b](const std::string& t) {
      Text* c = Caption(b);
      return c ? (c->text = t, true) : false;
    };
  };
  auto label = [](Text* l) { return [l](const std::string& t) { return l ? (l->text = t, true) : false; }; };
  auto childText = [](Node* n, size_t index) {
    return [n, index](const std::string& t) {
      Text* l = platform::ui::ChildText(n, index);
      return l ? (l->text = t, true) : false;
    };
  };
  auto toggleLabel = [](platform::ui::Toggle* g) {
    return [g](const std::string& t) {
      // A toggle's label is expected as the second child of its first child. Each step is tested,
      // so a different structure is reported as a missing element.
      Node* first = g ? g->GetNode().Child(0) : nullptr;
      Node* second = first ? first->Child(1) : nullptr;
      Text* l = second ? second->Get<Text>() : nullptr;
      return l ? (l->text = t, true) : false;
    };
  };
  // Worked out beforehand because GetNode must not be called through a null field pointer.
  Node* phonePlaceholderOwner =
      layout.inputFieldSendNewPhoneNumber ? &layout.inputFieldSendNewPhoneNumber->GetNode() : nullptr;
  const Entry entries[] = {
      {"L_EMAIL", placeholder(layout.inputFieldEmailLogin)},
      {"L_PASSWORD", placeholder(layout.inputFieldPasswordLogin)},
      {"L_USERNAME", placeholder(layout.inputFieldUsernameRegister)},
      {"L_EMAIL", placeholder(layout.inputFieldEmailRegister)},
      {"L_PHONE_LABEL_POINT_EXCHANGE", placeholder(layout.inputFieldPhoneRegister)},
      {"L_PASSWORD", placeholder(layout.inputFieldPasswordRegister)},
      {"L_PASSWORD_CONFIRM", placeholder(layout.inputFieldConfirmPasswordRegister)},
      {"L_ENTER_EMAIL_FOR_RESET_PASSWORD", placeholder(layout.inputFieldEmailForgot)},
      {"L_CHANGE_PHONE_NUMBER_PLACEHOLDER", childText(phonePlaceholderOwner, 0)},
      {"L_FORGOT_PASSWORD", caption(layout.btnToFromForgetPassword)},
      {"L_FORGOT_PASSWORD", caption(layout.btnForgetPassword)},
      {"L_BACK", caption(layout.btnBackFromLogin)},
      {"L_BACK", caption(layout.btnBackFromRegister)},
      {"L_BACK", caption(layout.btnBackFromForget)},
      {"L_LOGIN", caption(layout.btnLogin)},
      {"L_LOGIN", caption(layout.btnLoginAfterGetCode)},
      {"L_CREATE_ACCOUNT", caption(layout.btnRegister)},
      {"L_RESET", caption(layout.btnSendEmail)},
      {"L_CHANGE_PHONE_NUMBER", caption(layout.btnChangePhoneNumber)},
      {"L_RESEND_PHONE_NUMBER", caption(layout.btnResendPhoneNumber)},
      {"L_CANCEL", caption(layout.btnCancelExit)},
      {"L_EXIT", caption(layout.btnExit)},
      {"L_CONFIRM_CANCEL_REGISTRATION", caption(layout.btnConfirmCancelRegistration)},
      {"L_KEEP_REGISTRATION", caption(layout.btnKeepRegistration)},
      {"L_CHANGE_PHONE_NUMBER_BTN_SEND", caption(layout.btnSendNewPhoneNumber)},
      {"L_MEN", toggleLabel(layout.inputGenderMale)},
      {"L_WOMAN", toggleLabel(layout.inputGenderFemale)},
      {"L_NOTIFICATION_LOGIN_FAILED", label(layout.txtErrorLogin)},
      {"L_REGISTRATION_PHONE_VERIFICATION_TITLE", label(layout.txtInputPhoneVerificationTitle)},
      {"L_DOESNT_GET_CODE", label(layout.txtDoesntGetCode)},
      {"L_CANCEL_REGISTRATION_TITLE", label(layout.txtTitleCancelRegistration)},
      {"L_TITLE_CHANGE_PHONE_NUMBER", label(layout.txtTitleChangePhoneNumber)},
      {"L_CUSTOMER_CARE", label(layout.txtBtnCustomerCare)},
      {"L_CANCEL", label(layout.txtBtnClosePopUpUserBanned)},
      {"L_GUEST_NOT_AVAILABLE", label(layout.txtGuestNotAvailableDescription)},
      {"L_ENTER_EMAIL_FOR_RESET_PASSWORD", childText(layout.bg_forget_password, 3)},
      {"L_EXIT_GAME", childText(layout.panelConfirmExit, 2)},
  };
  for (const Entry& e : entries) {
    // The text is looked up before the element is touched, so a missing key leaves that element as
    // it was.
    const auto text = ZarnHelperFunction::DictionaryText(e.key, "Login AssignText");
    if (!text) return false;
    if (!e.set(*text)) {
      Log::Error("Login AssignText", std::string("no element for ") + e.key);
      return false;
    }
  }
  return true;
}

// Gives the entry buttons and the two hidden smaller pictures their images for the current
// language. The first one that cannot be set ends the run, and those already set keep their
// picture.
bool ZarnUILogin::AssignImageFromAsset() {
  // The EN set needs exactly "US_en"; any other value selects the ID set.
  const bool en = platform::Services::Prefs().GetString(SettingKeys::lang_code) == "US_en";
  struct Entry {
    const char* name;
    Node* target;
    // A reference is enough because both choices in each row are members of this component and
    // outlive the table.
    const SpritePtr& sprite;
  };
  auto node = [](Button* b) { return b ? &b->GetNode() : nullptr; };
  auto picture = [](Image* i) { return i ? &i->GetNode() : nullptr; };
  const Entry entries[] = {
      {"btnFacebook", node(layout.btnFacebook), en ? spriteBtnFbEN : spriteBtnFbID},
      {"spriteLoginWithFacebook", picture(layout.spriteLoginWithFacebook), en ? spriteBtnFbEN : spriteBtnFbID},
      {"btnGuest", node(layout.btnGuest), en ? spriteBtnGuestEN : spriteBtnGuestID},
      {"btnToFormLogin", node(layout.btnToFormLogin), en ? spriteBtnLoginEN : spriteBtnLoginID},
      {"spriteLoginWithAccount", picture(layout.spriteLoginWithAccount), en ? spriteBtnLoginEN : spriteBtnLoginID},
      {"btnToFormRegister", node(layout.btnToFormRegister), en ? spriteBtnCreateAccountEN : spriteBtnCreateAccountID},
      {"btnToFormLoginGoogle", node(layout.btnToFormLoginGoogle), en ? spriteBtnLoginGoogleEN : spriteBtnLoginGoogleID},
      {"btnToFormLoginPlatform", node(layout.btnToFormLoginPlatform),
       en ? spriteBtnLoginGooglePlayEN : spriteBtnLoginGooglePlayID},
  };
  for (const Entry& e : entries) {
    Image* image = e.target ? e.target->Get<Image>() : nullptr;
    // An empty sprite pointer fails as well, so a call after DeleteReference, which resets all the
    // pictures, logs an error and returns false.
    if (!image || !e.sprite) {
      Log::Error("Login AssignImageFromAsset", std::string("cannot set the picture of ") + e.name);
      return false;
    }
    image->sprite = e.sprite;
  }
  return true;
}

// Remembers the field that Tab starts from and deactivates the one before it. Selecting the same
// field again leaves it active, and null deactivates the old field and leaves nothing selected.
void ZarnUILogin::Select(InputField* field) {
  if (selected_ && selected_ != field) selected_->Deactivate();
  selected_ = field;
}

// Handles one press of the back key, with the most pressing case first. While a scene is loading
// the press is dropped. An open guest notice takes it before any form does.
void ZarnUILogin::HandleBackKey() {
  if (LoadingManager && LoadingManager->isLoadingScene) return;
  if (layout.popupGuestNotAvailable->ActiveSelf()) {
    layout.popupGuestNotAvailable->SetActive(false);
  } else if (layout.bg_phoneNumberVerification->ActiveInHierarchy()) {
    // Going back from verification asks about cancelling first. The question hides the
    // verification form, so a second press no longer matches this case and steps back to
    // verification through the last branch.
    onOpeningPopUpMenu(*layout.bg_exitRegistration);
  } else if (popUpList.size() == 1) {
    // Just one form is left on the trail, so there is nothing to go back to and the question about
    // leaving the game is shown.
    layout.panelConfirmExit->SetActive(true);
  } else {
    onDeviceBackButtonTrigger();
  }
}

// Moves from the focused field to the next usable control after it in the same form. There is no
// wrapping: if no later sibling qualifies, the selection stays where it is.
void ZarnUILogin::HandleTabKey() {
  // The sign-in password field is left out on purpose: Tab does nothing there.
  const InputField* tabbable[] = {layout.inputFieldEmailLogin,       layout.inputFieldUsernameRegister,
                                  layout.inputFieldEmailRegister,    layout.inputFieldPhoneRegister,
                                  layout.inputFieldPasswordRegister, layout.inputFieldConfirmPasswordRegister};
  // selected_ can name a field that has lost focus or whose form is now hidden, so it is checked
  // again before it is used as the starting point.
  if (!selected_ || !selected_->IsFocused() || !selected_->GetNode().ActiveInHierarchy()) return;
  if (std::find(std::begin(tabbable), std::end(tabbable), selected_) == std::end(tabbable)) return;
  // Down from the selected field: the next selectable below it in its form.
  Node* parent = selected_->GetNode().Parent();
  if (!parent) return;
  // Goes by child order, not by position on the screen. On the registration form Tab goes from
  // e-mail, child 1, to phone, child 2.
  for (int i = selected_->GetNode().SiblingIndex() + 1; i < static_cast<int>(parent->ChildCount()); ++i) {
    Node* n = parent->Child(static_cast<size_t>(i));
    // Hidden siblings are passed over, so a control that is not on show cannot take the focus.
    if (!n->ActiveInHierarchy()) continue;
    if (auto* f = n->Get<InputField>(); f && f->interactable) {
      // The new field is activated first; Select then deactivates the old one and records the new
      // one, from which the next Tab starts.
      f->Activate();
      Select(f);
      return;
    }
    auto* b = n->Get<Button>();
    auto* t = n->Get<platform::ui::Toggle>();
    // A usable button or toggle ends the search, and the old field loses its focus. From the
    // confirm-password field the next sibling is the first gender toggle, so Tab leaves the text
    // fields there and does not jump further down.
    if ((b && b->interactable) || (t && t->interactable)) {
      Select(nullptr);
      return;
    }
  }
}

// Polls the two keys once per call. Back is handled before Tab, so if both go down together Tab
// works on the form that Back has left on show.
void ZarnUILogin::Update() {
  if (referencesCleared_) return;
  auto& input = GetRuntime().GetInput();
  if (input.GetKeyDown(platform::Key::Back)) HandleBackKey();
  if (input.GetKeyDown(platform::Key::Tab)) HandleTabKey();
}

}  // namespace foundation

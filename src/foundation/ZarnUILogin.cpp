#include "foundation/ZarnUILogin.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/LoadingManagerLobby.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/ZarnNetworkManager.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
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

// A button whose first child "Text" holds its caption.
Button& AddCaptionButton(Node& parent, std::string name) {
  return platform::ui::AddCaptionButton(parent, std::move(name), "Text");
}

// A label that is pressed as a button.
Button& AddTextButton(Node& parent, std::string name) { return AddText(parent, std::move(name)).GetNode().Add<Button>(); }

// Background rectangle first, the alert text inside it.
Node& AddAlert(Node& parent, std::string name) {
  Node& alert = parent.AddChild(std::move(name));
  Node& background = platform::ui::AddImage(alert, "Background").GetNode();
  background.rect.size = {470, 50};
  AddText(background, "Text");
  alert.SetActive(false);
  return alert;
}

ZarnUILogin::SpritePtr Picture(const char* name) {
  return std::make_shared<const platform::ui::Sprite>(platform::ui::Sprite{name, 0, 0, {}});
}

}  // namespace

ZarnUILogin& ZarnUILogin::BuildScene(platform::Scene& scene) {
  foundation::LoadingManager::SceneFlags flags;
  flags.isLoginScene = true;
  auto& loading = foundation::LoadingManager::Create(scene, flags);
  LoadingManagerLobby::Create(scene);
  auto& notices = PopupNotification::Create(scene);
  auto& confirmation = PopupConfirmation::Create(scene);
  auto& ui = scene.AddObject(kObjectName).AddComponent<ZarnUILogin>(&loading, &notices);
  scene.AddObject(ZarnNetworkManager::kObjectName).AddComponent<ZarnNetworkManager>(&ui, &confirmation);
  return ui;
}

ZarnUILogin::ZarnUILogin(foundation::LoadingManager* loadingManager, PopupNotification* popupNotif)
    : LoadingManager(loadingManager), popup_notif(popupNotif) {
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

void ZarnUILogin::Build() {
  using CT = platform::ui::ContentType;
  Node& root = GetNode();

  bg_login_awal = &root.AddChild("bg_login_awal");
  btnToFormLogin = &AddButton(*bg_login_awal, "btnToFormLogin");
  txtLoginWithAccount = &AddTextButton(*bg_login_awal, "txtLoginWithAccount");
  spriteLoginWithAccount = &platform::ui::AddImage(*bg_login_awal, "spriteLoginWithAccount");
  btnToFormRegister = &AddButton(*bg_login_awal, "btnToFormRegister");
  btnGuest = &AddButton(*bg_login_awal, "btnGuest");
  btnFacebook = &AddButton(*bg_login_awal, "btnFacebook");
  txtLoginWithFacebook = &AddTextButton(*bg_login_awal, "txtLoginWithFacebook");
  spriteLoginWithFacebook = &platform::ui::AddImage(*bg_login_awal, "spriteLoginWithFacebook");
  btnToFormLoginPlatform = &AddButton(*bg_login_awal, "btnToFormLoginPlatform");
  btnToFormLoginGoogle = &AddButton(*bg_login_awal, "btnToFormLoginGoogle");

  bg_login = &root.AddChild("bg_login");
  inputFieldEmailLogin = &AddInput(*bg_login, "inputFieldEmailLogin", CT::Email);
  inputFieldPasswordLogin = &AddInput(*bg_login, "inputFieldPasswordLogin", CT::Password);
  btnLogin = &AddCaptionButton(*bg_login, "btnLogin");
  btnToFromForgetPassword = &AddCaptionButton(*bg_login, "btnToFromForgetPassword");
  btnForgetPassword = &AddCaptionButton(*bg_login, "btnForgetPassword");
  btnBackFromLogin = &AddCaptionButton(*bg_login, "btnBackFromLogin");
  txtErrorLogin = &AddText(*bg_login, "txtErrorLogin");
  txtErrorLogin->GetNode().SetActive(false);

  bg_register = &root.AddChild("bg_register");
  inputFieldUsernameRegister = &AddInput(*bg_register, "inputFieldUsernameRegister", CT::Standard);
  inputFieldEmailRegister = &AddInput(*bg_register, "inputFieldEmailRegister", CT::Email);
  inputFieldPhoneRegister = &AddInput(*bg_register, "inputFieldPhoneRegister", CT::Standard);
  inputFieldPasswordRegister = &AddInput(*bg_register, "inputFieldPasswordRegister", CT::Password);
  inputFieldConfirmPasswordRegister = &AddInput(*bg_register, "inputFieldConfirmPasswordRegister", CT::Password);
  inputGenderMale = &AddToggle(*bg_register, "inputGenderMale");
  inputGenderFemale = &AddToggle(*bg_register, "inputGenderFemale");
  btnRegister = &AddCaptionButton(*bg_register, "btnRegister");
  btnBackFromRegister = &AddCaptionButton(*bg_register, "btnBackFromRegister");
  alertUsername = &AddAlert(*bg_register, "alertUsername");
  alertEmail = &AddAlert(*bg_register, "alertEmail");
  alertPhone = &AddAlert(*bg_register, "alertPhone");
  alertPassword = &AddAlert(*bg_register, "alertPassword");
  alertConfirmPassword = &AddAlert(*bg_register, "alertConfirmPassword");
  // The two gender toggles are one group: turning one on turns the other off.
  inputGenderMale->onValueChanged.Add(LifeToken(), [this](bool on) {
    if (on && inputGenderFemale) inputGenderFemale->SetIsOnWithoutNotify(false);
  });
  inputGenderFemale->onValueChanged.Add(LifeToken(), [this](bool on) {
    if (on && inputGenderMale) inputGenderMale->SetIsOnWithoutNotify(false);
  });

  bg_forget_password = &root.AddChild("bg_forget_password");
  inputFieldEmailForgot = &AddInput(*bg_forget_password, "inputFieldEmailForgot", CT::Email);
  btnSendEmail = &AddCaptionButton(*bg_forget_password, "btnSendEmail");
  btnBackFromForget = &AddCaptionButton(*bg_forget_password, "btnBackFromForget");
  AddText(*bg_forget_password, "txtForgotDescription");  // the fourth child

  bg_phoneNumberVerification = &root.AddChild("bg_phoneNumberVerification");
  txtInputPhoneVerificationTitle = &AddText(*bg_phoneNumberVerification, "txtInputPhoneVerificationTitle");
  inputFieldPhoneCode = &AddInput(*bg_phoneNumberVerification, "inputFieldPhoneCode", CT::Pin);
  btnLoginAfterGetCode = &AddCaptionButton(*bg_phoneNumberVerification, "btnLoginAfterGetCode");
  txtDoesntGetCode = &AddText(*bg_phoneNumberVerification, "txtDoesntGetCode");
  btnResendPhoneNumber = &AddCaptionButton(*bg_phoneNumberVerification, "btnResendPhoneNumber");
  btnChangePhoneNumber = &AddCaptionButton(*bg_phoneNumberVerification, "btnChangePhoneNumber");
  btnCloseVerificationPhoneCode = &AddButton(*bg_phoneNumberVerification, "btnCloseVerificationPhoneCode");

  bg_inputPhoneNumber = &root.AddChild("bg_inputPhoneNumber");
  txtTitleChangePhoneNumber = &AddText(*bg_inputPhoneNumber, "txtTitleChangePhoneNumber");
  inputFieldSendNewPhoneNumber = &AddInput(*bg_inputPhoneNumber, "inputFieldSendNewPhoneNumber", CT::Standard);
  AddText(inputFieldSendNewPhoneNumber->GetNode(), "Placeholder");
  btnSendNewPhoneNumber = &AddCaptionButton(*bg_inputPhoneNumber, "btnSendNewPhoneNumber");
  btnCloseChangePhoneNumber = &AddButton(*bg_inputPhoneNumber, "btnCloseChangePhoneNumber");

  bg_exitRegistration = &root.AddChild("bg_exitRegistration");
  txtTitleCancelRegistration = &AddText(*bg_exitRegistration, "txtTitleCancelRegistration");
  btnConfirmCancelRegistration = &AddCaptionButton(*bg_exitRegistration, "btnConfirmCancelRegistration");
  btnKeepRegistration = &AddCaptionButton(*bg_exitRegistration, "btnKeepRegistration");

  panelConfirmExit = &root.AddChild("panelConfirmExit");
  btnExit = &AddCaptionButton(*panelConfirmExit, "btnExit");
  btnCancelExit = &AddCaptionButton(*panelConfirmExit, "btnCancelExit");
  AddText(*panelConfirmExit, "txtExitGame");  // the third child
  btnClosePanelExit = &AddButton(*panelConfirmExit, "btnClosePanelExit");

  popupUserBanned = &root.AddChild("popupUserBanned");
  txtPopUpUserBanned = &AddText(*popupUserBanned, "txtPopUpUserBanned");
  btnCustomerCare = &platform::ui::AddCaptionButton(*popupUserBanned, "btnCustomerCare", "txtBtnCustomerCare");
  txtBtnCustomerCare = Caption(btnCustomerCare);
  btnClosePopUpUserBanned =
      &platform::ui::AddCaptionButton(*popupUserBanned, "btnClosePopUpUserBanned", "txtBtnClosePopUpUserBanned");
  txtBtnClosePopUpUserBanned = Caption(btnClosePopUpUserBanned);

  popupGuestNotAvailable = &root.AddChild("popupGuestNotAvailable");
  txtGuestNotAvailableDescription = &AddText(*popupGuestNotAvailable, "txtGuestNotAvailableDescription");

  for (Node* n : {bg_login, bg_register, bg_forget_password, bg_phoneNumberVerification, bg_inputPhoneNumber,
                  bg_exitRegistration, panelConfirmExit, popupUserBanned, popupGuestNotAvailable})
    n->SetActive(false);

  // Tab follows the field being edited.
  for (InputField* f : {inputFieldEmailLogin, inputFieldPasswordLogin, inputFieldUsernameRegister,
                        inputFieldEmailRegister, inputFieldPhoneRegister, inputFieldPasswordRegister,
                        inputFieldConfirmPasswordRegister, inputFieldEmailForgot, inputFieldPhoneCode,
                        inputFieldSendNewPhoneNumber})
    f->onEndEdit.Add(LifeToken(), [this, f](const std::string&) { Select(f); });
}

void ZarnUILogin::Awake() {
  Build();
  BindActionButtons();
}

void ZarnUILogin::BindActionButtons() {
  auto bind = [this](Button* b, std::function<void()> action) {
    if (b) b->onClick.Add(LifeToken(), std::move(action));
  };
  bind(btnLogin, [this] { onLogin.Invoke(); });
  bind(btnFacebook, [this] { onLoginExceptUsingRegister("Facebook", true); });
  bind(btnRegister, [this] { onLoginExceptUsingRegister("Register", false); });
  bind(btnGuest, [this] { playGuest.Invoke(); });
  bind(btnSendEmail, [this] { sendEmail.Invoke(); });
  bind(btnToFormLoginPlatform, [this] { onLoginExceptUsingRegister("Platform", true); });
  bind(btnToFormLoginGoogle, [this] { onLoginExceptUsingRegister("Platform", true); });
  bind(btnLoginAfterGetCode, [this] { onLoginAfterGetCode.Invoke(); });
  bind(btnResendPhoneNumber, [this] { onResendVerificationCode.Invoke(); });
  bind(btnSendNewPhoneNumber, [this] { onSendNewPhoneNumber.Invoke(); });
}

void ZarnUILogin::BindNavigationButtons() {
  auto bind = [this](Button* b, std::function<void()> action) {
    if (b) b->onClick.Add(LifeToken(), std::move(action));
  };
  auto toLogin = [this] {
    if (popupGuestNotAvailable->ActiveSelf()) popupGuestNotAvailable->SetActive(false);
    onOpeningPopUpMenu(*bg_login);
  };
  bind(btnToFormLogin, toLogin);
  bind(txtLoginWithAccount, toLogin);
  bind(txtLoginWithFacebook, [this] { onLoginExceptUsingRegister("Facebook", true); });
  bind(btnToFormRegister, [this] { onOpeningPopUpMenu(*bg_register); });
  bind(btnToFromForgetPassword, [this] { onOpeningPopUpMenu(*bg_forget_password); });
  for (Button* b : {btnBackFromForget, btnBackFromLogin, btnBackFromRegister, btnKeepRegistration})
    bind(b, [this] { onDeviceBackButtonTrigger(); });
  for (Button* b : {btnClosePanelExit, btnCancelExit}) bind(b, [this] { panelConfirmExit->SetActive(false); });
  bind(btnExit, [] { platform::Services::GetDevice().Quit(); });
  bind(btnCustomerCare, [this] { userProblem(); });
  bind(btnClosePopUpUserBanned, [this] { popupUserBanned->SetActive(false); });
  bind(btnCloseVerificationPhoneCode, [this] { onOpeningPopUpMenu(*bg_exitRegistration); });
  bind(btnCloseChangePhoneNumber, [this] {
    if (hasUsingZarnRegister) onOpeningPopUpMenu(*bg_phoneNumberVerification);
    else onDeviceBackButtonTrigger();
  });
  bind(btnChangePhoneNumber, [this] {
    inputFieldSendNewPhoneNumber->SetText("");
    onOpeningPopUpMenu(*bg_inputPhoneNumber);
  });
  bind(btnConfirmCancelRegistration, [this] {
    popUpList.clear();
    popUpList.push_back(bg_login_awal);
    bg_exitRegistration->SetActive(false);
    bg_login_awal->SetActive(true);
    for (InputField* f : {inputFieldUsernameRegister, inputFieldEmailRegister, inputFieldPhoneRegister,
                          inputFieldPasswordRegister, inputFieldConfirmPasswordRegister})
      f->SetText("");
  });
}

void ZarnUILogin::Start() {
  auto& prefs = platform::Services::Prefs();
  platform::Services::GetDevice().SetKeepAwake(true);
  prefs.SetInt(SettingKeys::is_new_installation, 1);
  BindNavigationButtons();
  GlobalVariable::goToSelectTable.clear();
  GlobalVariable::goToLobbyGame.clear();
  popUpList.clear();
  popUpList.push_back(bg_login_awal);
  if (prefs.GetInt(SettingKeys::open_register) == 1) {
    onOpeningPopUpMenu(*bg_register);
    prefs.SetInt(SettingKeys::open_register, 0);
  }
  AssignText();
  AssignImageFromAsset();
}

void ZarnUILogin::onOpeningPopUpMenu(Node& popUpObject) {
  if (referencesCleared_) return;
  popUpObject.SetActive(true);
  for (Node* form : popUpList) form->SetActive(false);
  popUpList.push_back(&popUpObject);
  popUpList.back()->SetActive(true);
}

void ZarnUILogin::buttonBack() {
  if (referencesCleared_) return;
  for (Node* alert : {alertUsername, alertEmail, alertPhone, alertPassword, alertConfirmPassword})
    alert->SetActive(false);
  for (Node* form : {bg_register, bg_forget_password, bg_login, bg_exitRegistration}) form->SetActive(false);
  txtErrorLogin->GetNode().SetActive(false);
  inputFieldEmailLogin->SetText("");
  inputFieldPasswordLogin->SetText("");
}

void ZarnUILogin::onDeviceBackButtonTrigger() {
  if (referencesCleared_) return;
  buttonBack();
  if (popUpList.size() <= 1) return;
  popUpList.back()->SetActive(false);
  popUpList.pop_back();
  popUpList.back()->SetActive(true);
}

void ZarnUILogin::OpenMenuForgotPass() {
  if (bg_forget_password) onOpeningPopUpMenu(*bg_forget_password);
}

void ZarnUILogin::OpenMenuVerificationPhoneNumber() {
  if (bg_phoneNumberVerification) onOpeningPopUpMenu(*bg_phoneNumberVerification);
}

Text* ZarnUILogin::AlertText(Node& alert) {
  Node* background = alert.Child(0);
  Node* holder = background ? background->Child(0) : nullptr;
  return holder ? holder->Get<Text>() : nullptr;
}

void ZarnUILogin::resizeBackgroundErrorBasedOnErrorText(Node& errorObject) {
  Node* background = errorObject.Child(0);
  Text* text = AlertText(errorObject);
  if (!background || !text) {
    Log::Error("Login alert", errorObject.Name() + " has no background or text");
    return;
  }
  const float w = text->PreferredWidth();
  background->rect.size.x = w > 430 ? 470 : w + 40;
}

void ZarnUILogin::onLoginExceptUsingRegister(const std::string& platformName, bool notUsingRegisterMethod) {
  if (!notUsingRegisterMethod) {
    hasUsingZarnRegister = true;
    onRegister.Invoke();
    return;
  }
  hasUsingZarnRegister = false;
  if (platformName == "Facebook") onLoginFB.Invoke();
  else if (platformName == "Platform") onLoginPlatform.Invoke();
}

void ZarnUILogin::userProblem() {
  const std::string web = platform::Services::Prefs().GetString(kWebAddressSetting);
  if (web.empty()) Log::Error("OPEN WEB BROWSER", std::string("no service web address in setting ") + kWebAddressSetting);
  else platform::Services::GetDevice().OpenUrl(web + (web.back() == '/' ? "" : "/") + "help-center/");
  if (popupUserBanned) popupUserBanned->SetActive(false);
}

void ZarnUILogin::DeleteReference() {
  std::function<void(Node&)> strip = [&strip](Node& n) {
    if (auto* b = n.Get<Button>()) b->onClick.RemoveAll();
    for (const auto& c : n.Children()) strip(*c);
  };
  strip(GetNode());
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

bool ZarnUILogin::AssignText() {
  // Each entry: the dictionary key and where its text goes.
  struct Entry {
    const char* key;
    std::function<bool(const std::string&)> set;
  };
  auto placeholder = [](InputField* f) {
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
      Node* first = g ? g->GetNode().Child(0) : nullptr;
      Node* second = first ? first->Child(1) : nullptr;
      Text* l = second ? second->Get<Text>() : nullptr;
      return l ? (l->text = t, true) : false;
    };
  };
  Node* phonePlaceholderOwner = inputFieldSendNewPhoneNumber ? &inputFieldSendNewPhoneNumber->GetNode() : nullptr;
  const Entry entries[] = {
      {"L_EMAIL", placeholder(inputFieldEmailLogin)},
      {"L_PASSWORD", placeholder(inputFieldPasswordLogin)},
      {"L_USERNAME", placeholder(inputFieldUsernameRegister)},
      {"L_EMAIL", placeholder(inputFieldEmailRegister)},
      {"L_PHONE_LABEL_POINT_EXCHANGE", placeholder(inputFieldPhoneRegister)},
      {"L_PASSWORD", placeholder(inputFieldPasswordRegister)},
      {"L_PASSWORD_CONFIRM", placeholder(inputFieldConfirmPasswordRegister)},
      {"L_ENTER_EMAIL_FOR_RESET_PASSWORD", placeholder(inputFieldEmailForgot)},
      {"L_CHANGE_PHONE_NUMBER_PLACEHOLDER", childText(phonePlaceholderOwner, 0)},
      {"L_FORGOT_PASSWORD", caption(btnToFromForgetPassword)},
      {"L_FORGOT_PASSWORD", caption(btnForgetPassword)},
      {"L_BACK", caption(btnBackFromLogin)},
      {"L_BACK", caption(btnBackFromRegister)},
      {"L_BACK", caption(btnBackFromForget)},
      {"L_LOGIN", caption(btnLogin)},
      {"L_LOGIN", caption(btnLoginAfterGetCode)},
      {"L_CREATE_ACCOUNT", caption(btnRegister)},
      {"L_RESET", caption(btnSendEmail)},
      {"L_CHANGE_PHONE_NUMBER", caption(btnChangePhoneNumber)},
      {"L_RESEND_PHONE_NUMBER", caption(btnResendPhoneNumber)},
      {"L_CANCEL", caption(btnCancelExit)},
      {"L_EXIT", caption(btnExit)},
      {"L_CONFIRM_CANCEL_REGISTRATION", caption(btnConfirmCancelRegistration)},
      {"L_KEEP_REGISTRATION", caption(btnKeepRegistration)},
      {"L_CHANGE_PHONE_NUMBER_BTN_SEND", caption(btnSendNewPhoneNumber)},
      {"L_MEN", toggleLabel(inputGenderMale)},
      {"L_WOMAN", toggleLabel(inputGenderFemale)},
      {"L_NOTIFICATION_LOGIN_FAILED", label(txtErrorLogin)},
      {"L_REGISTRATION_PHONE_VERIFICATION_TITLE", label(txtInputPhoneVerificationTitle)},
      {"L_DOESNT_GET_CODE", label(txtDoesntGetCode)},
      {"L_CANCEL_REGISTRATION_TITLE", label(txtTitleCancelRegistration)},
      {"L_TITLE_CHANGE_PHONE_NUMBER", label(txtTitleChangePhoneNumber)},
      {"L_CUSTOMER_CARE", label(txtBtnCustomerCare)},
      {"L_CANCEL", label(txtBtnClosePopUpUserBanned)},
      {"L_GUEST_NOT_AVAILABLE", label(txtGuestNotAvailableDescription)},
      {"L_ENTER_EMAIL_FOR_RESET_PASSWORD", childText(bg_forget_password, 3)},
      {"L_EXIT_GAME", childText(panelConfirmExit, 2)},
  };
  for (const Entry& e : entries) {
    const auto text = ZarnHelperFunction::DictionaryText(e.key, "Login AssignText");
    if (!text) return false;
    if (!e.set(*text)) {
      Log::Error("Login AssignText", std::string("no element for ") + e.key);
      return false;
    }
  }
  return true;
}

bool ZarnUILogin::AssignImageFromAsset() {
  const bool en = platform::Services::Prefs().GetString(SettingKeys::lang_code) == "US_en";
  struct Entry {
    const char* name;
    Node* target;
    const SpritePtr& sprite;
  };
  auto node = [](Button* b) { return b ? &b->GetNode() : nullptr; };
  auto picture = [](Image* i) { return i ? &i->GetNode() : nullptr; };
  const Entry entries[] = {
      {"btnFacebook", node(btnFacebook), en ? spriteBtnFbEN : spriteBtnFbID},
      {"spriteLoginWithFacebook", picture(spriteLoginWithFacebook), en ? spriteBtnFbEN : spriteBtnFbID},
      {"btnGuest", node(btnGuest), en ? spriteBtnGuestEN : spriteBtnGuestID},
      {"btnToFormLogin", node(btnToFormLogin), en ? spriteBtnLoginEN : spriteBtnLoginID},
      {"spriteLoginWithAccount", picture(spriteLoginWithAccount), en ? spriteBtnLoginEN : spriteBtnLoginID},
      {"btnToFormRegister", node(btnToFormRegister), en ? spriteBtnCreateAccountEN : spriteBtnCreateAccountID},
      {"btnToFormLoginGoogle", node(btnToFormLoginGoogle), en ? spriteBtnLoginGoogleEN : spriteBtnLoginGoogleID},
      {"btnToFormLoginPlatform", node(btnToFormLoginPlatform),
       en ? spriteBtnLoginGooglePlayEN : spriteBtnLoginGooglePlayID},
  };
  for (const Entry& e : entries) {
    Image* image = e.target ? e.target->Get<Image>() : nullptr;
    if (!image || !e.sprite) {
      Log::Error("Login AssignImageFromAsset", std::string("cannot set the picture of ") + e.name);
      return false;
    }
    image->sprite = e.sprite;
  }
  return true;
}

void ZarnUILogin::Select(InputField* field) {
  if (selected_ && selected_ != field) selected_->Deactivate();
  selected_ = field;
}

void ZarnUILogin::HandleBackKey() {
  if (LoadingManager && LoadingManager->isLoadingScene) return;
  if (popupGuestNotAvailable->ActiveSelf()) {
    popupGuestNotAvailable->SetActive(false);
  } else if (bg_phoneNumberVerification->ActiveInHierarchy()) {
    onOpeningPopUpMenu(*bg_exitRegistration);
  } else if (popUpList.size() == 1) {
    panelConfirmExit->SetActive(true);
  } else {
    onDeviceBackButtonTrigger();
  }
}

void ZarnUILogin::HandleTabKey() {
  // The sign-in password field is left out on purpose: Tab does nothing there.
  const InputField* tabbable[] = {inputFieldEmailLogin,    inputFieldUsernameRegister, inputFieldEmailRegister,
                                  inputFieldPhoneRegister, inputFieldPasswordRegister, inputFieldConfirmPasswordRegister};
  if (!selected_ || !selected_->IsFocused() || !selected_->GetNode().ActiveInHierarchy()) return;
  if (std::find(std::begin(tabbable), std::end(tabbable), selected_) == std::end(tabbable)) return;
  // Down from the selected field: the next selectable below it in its form.
  Node* parent = selected_->GetNode().Parent();
  if (!parent) return;
  for (int i = selected_->GetNode().SiblingIndex() + 1; i < static_cast<int>(parent->ChildCount()); ++i) {
    Node* n = parent->Child(static_cast<size_t>(i));
    if (!n->ActiveInHierarchy()) continue;
    if (auto* f = n->Get<InputField>(); f && f->interactable) {
      f->Activate();
      Select(f);
      return;
    }
    auto* b = n->Get<Button>();
    auto* t = n->Get<platform::ui::Toggle>();
    if ((b && b->interactable) || (t && t->interactable)) {
      Select(nullptr);
      return;
    }
  }
}

void ZarnUILogin::Update() {
  if (referencesCleared_) return;
  auto& input = GetRuntime().GetInput();
  if (input.GetKeyDown(platform::Key::Back)) HandleBackKey();
  if (input.GetKeyDown(platform::Key::Tab)) HandleTabKey();
}

}  // namespace foundation

#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Sprite.h"

namespace foundation {

class LoadingManager;
class PopupNotification;

// The login scene's forms and popups. It checks and sends nothing: its action
// buttons raise the nine events that the sign-in component subscribes to, and
// that component reads the fields and drives the forms. Builds its widget
// tree under its own node (forms named as the fields below, so tests and
// scripts reach them by path: "LoginCanvas/bg_login/inputFieldEmailLogin").
class ZarnUILogin : public platform::Component {
 public:
  using ButtonEvent = platform::Event<>;
  using Node = platform::ui::Node;
  using Button = platform::ui::Button;
  using InputField = platform::ui::InputField;
  using Text = platform::ui::Text;

  static constexpr const char* kSceneKey = "LoginScene";
  static constexpr const char* kObjectName = "LoginCanvas";

  // Builds the whole login scene: loading manager, lobby-side popups, notice
  // bar, confirmation popup, these forms and the sign-in component.
  static ZarnUILogin& BuildScene(platform::Scene& scene);
  // Setting holding the service's web address (ends with "/"); the help
  // centre is that address followed by "help-center/".
  static constexpr const char* kWebAddressSetting = "web_address";

  // The scene's loading manager and notice bar, as the scene layout sets them.
  ZarnUILogin(foundation::LoadingManager* loadingManager, PopupNotification* popupNotif);

  // The screen's widgets, built under this component's node by Awake.
  struct Layout {
    // Forms.
    Node* bg_login_awal = nullptr;
    Node* bg_login = nullptr;
    Node* bg_register = nullptr;
    Node* bg_forget_password = nullptr;
    Node* bg_phoneNumberVerification = nullptr;
    Node* bg_inputPhoneNumber = nullptr;
    Node* bg_exitRegistration = nullptr;

    // Popups outside the stack.
    Node* panelConfirmExit = nullptr;
    Node* popupUserBanned = nullptr;
    Node* popupGuestNotAvailable = nullptr;
    Text* txtPopUpUserBanned = nullptr;
    Text* txtGuestNotAvailableDescription = nullptr;

    // Start form.
    Button* btnToFormLogin = nullptr;
    Button* txtLoginWithAccount = nullptr;
    Button* btnToFormRegister = nullptr;
    Button* btnGuest = nullptr;
    Button* btnFacebook = nullptr;
    Button* txtLoginWithFacebook = nullptr;
    Button* btnToFormLoginPlatform = nullptr;
    Button* btnToFormLoginGoogle = nullptr;
    platform::ui::Image* spriteLoginWithFacebook = nullptr;
    platform::ui::Image* spriteLoginWithAccount = nullptr;

    // Sign-in form.
    InputField* inputFieldEmailLogin = nullptr;
    InputField* inputFieldPasswordLogin = nullptr;
    Button* btnLogin = nullptr;
    Button* btnToFromForgetPassword = nullptr;
    Button* btnForgetPassword = nullptr;
    Button* btnBackFromLogin = nullptr;
    Text* txtErrorLogin = nullptr;

    // Registration form.
    InputField* inputFieldUsernameRegister = nullptr;
    InputField* inputFieldEmailRegister = nullptr;
    InputField* inputFieldPhoneRegister = nullptr;
    InputField* inputFieldPasswordRegister = nullptr;
    InputField* inputFieldConfirmPasswordRegister = nullptr;
    platform::ui::Toggle* inputGenderMale = nullptr;
    platform::ui::Toggle* inputGenderFemale = nullptr;
    Button* btnRegister = nullptr;
    Button* btnBackFromRegister = nullptr;
    Node* alertUsername = nullptr;
    Node* alertEmail = nullptr;
    Node* alertPhone = nullptr;
    Node* alertPassword = nullptr;
    Node* alertConfirmPassword = nullptr;

    // Forgot-password form.
    InputField* inputFieldEmailForgot = nullptr;
    Button* btnSendEmail = nullptr;
    Button* btnBackFromForget = nullptr;

    // Verification-code form.
    Text* txtInputPhoneVerificationTitle = nullptr;
    InputField* inputFieldPhoneCode = nullptr;
    Button* btnLoginAfterGetCode = nullptr;
    Text* txtDoesntGetCode = nullptr;
    Button* btnResendPhoneNumber = nullptr;
    Button* btnChangePhoneNumber = nullptr;
    Button* btnCloseVerificationPhoneCode = nullptr;

    // Phone-number form.
    Text* txtTitleChangePhoneNumber = nullptr;
    InputField* inputFieldSendNewPhoneNumber = nullptr;
    Button* btnSendNewPhoneNumber = nullptr;
    Button* btnCloseChangePhoneNumber = nullptr;

    // Cancel-registration question.
    Text* txtTitleCancelRegistration = nullptr;
    Button* btnConfirmCancelRegistration = nullptr;
    Button* btnKeepRegistration = nullptr;

    // Exit question and banned popup.
    Button* btnExit = nullptr;
    Button* btnCancelExit = nullptr;
    Button* btnClosePanelExit = nullptr;
    Button* btnCustomerCare = nullptr;
    Button* btnClosePopUpUserBanned = nullptr;
    Text* txtBtnCustomerCare = nullptr;
    Text* txtBtnClosePopUpUserBanned = nullptr;
  };
  Layout layout;
  // The opened forms, bottom first.
  std::vector<Node*> popUpList;

  // The nine events; raising one without subscribers does nothing.
  ButtonEvent sendEmail, playGuest, onLogin, onLoginFB, onRegister, onLoginPlatform, onLoginAfterGetCode,
      onResendVerificationCode, onSendNewPhoneNumber;

  // The create-account button was pressed last (not a social button).
  bool hasUsingZarnRegister = false;
  // Provider of a "login_ok" that asked for a phone number; kept only.
  int registerProvider = 0;

  foundation::LoadingManager* LoadingManager = nullptr;
  PopupNotification* popup_notif = nullptr;

  // Button pictures per language, as the layout sets them.
  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;
  SpritePtr spriteBtnLoginID, spriteBtnGuestID, spriteBtnFbID, spriteBtnCreateAccountID, spriteBtnLoginGooglePlayID,
      spriteBtnLoginGoogleID;
  SpritePtr spriteBtnLoginEN, spriteBtnGuestEN, spriteBtnFbEN, spriteBtnCreateAccountEN, spriteBtnLoginGooglePlayEN,
      spriteBtnLoginGoogleEN;

  // Push a form: every stacked form hidden, this one appended and shown.
  void onOpeningPopUpMenu(Node& popUpObject);
  // Step back one form; the bottom form always stays.
  void onDeviceBackButtonTrigger();
  // First half of a step back: alerts, forms and the error line hidden, the
  // sign-in fields cleared.
  void buttonBack();
  void OpenMenuForgotPass();
  void OpenMenuVerificationPhoneNumber();
  // Fits an alert's background to its text: 470 wide above 430, else text + 40.
  void resizeBackgroundErrorBasedOnErrorText(Node& errorObject);
  // false: the create-account road (raises onRegister); true: "Facebook"
  // raises onLoginFB, "Platform" onLoginPlatform, anything else nothing.
  void onLoginExceptUsingRegister(const std::string& platformName, bool notUsingRegisterMethod);
  void userProblem();
  // Removes every click action under this component and drops the widget
  // references; run before the next scene loads.
  void ClearReference();
  void DeleteReference();
  // Dictionary texts; false (logged) at the first missing entry.
  bool AssignText();
  // Button pictures for the stored language.
  bool AssignImageFromAsset();

  // The alert's text holder (first child of its first child), or nullptr.
  static Text* AlertText(Node& alert);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Build();
  void BindActionButtons();
  void BindNavigationButtons();
  void HandleBackKey();
  void HandleTabKey();
  void Select(InputField* field);

  InputField* selected_ = nullptr;  // the field being edited, for Tab
  bool referencesCleared_ = false;
};

}  // namespace foundation

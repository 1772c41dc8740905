/*
 * Drives the login scene: it turns form events into requests on the lobby socket, handles the
 * replies and moves on to the next scene. Awake hooks up the forms, Start makes sure a socket
 * exists and starts the reconnect loop, and SetListener routes each named server event to its
 * handler. A login_ok that carries a session requests the lobby data and starts CheckDataForLobby,
 * which waits for flags the reply handlers set. Facebook and Google sign-in run through their own
 * callbacks and meet in providerLogin once the socket is connected. Connection handlers and the
 * retry popup steer the reconnect loop through isSocketConnected and TestConnetion.
 */
#include "foundation/ZarnNetworkManager.h"

#include <algorithm>
#include <charconv>

#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/LobbySocketObject.h"
#include "foundation/LoginJSON.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/RegisterJSON.h"
#include "foundation/SettingKeys.h"
#include "foundation/SignInProtocol.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnRegistrationCheck.h"
#include "foundation/ZarnUILogin.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/JsonRecord.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/device/SocialGooglePlayClient.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace foundation {
namespace {

using platform::Json;
using platform::Log;
using platform::Services;

// getUser refuses a profile without email or first_name, so both are asked for here; the Graph API
// adds the id by itself.
constexpr const char* kFacebookProfilePath = "/me?fields=email,first_name";

std::string Payload(const Json& v) { return SignInProtocol::Payload(v); }
std::optional<int> TruncatedInt(const Json& obj, const char* key) { return SignInProtocol::TruncatedInt(obj, key); }
std::optional<std::string> StringMember(const Json& obj, const char* key) {
  return SignInProtocol::StringMember(obj, key);
}

// Tests presence alone: a key with an unusable value still counts, so callers read the value in a
// separate step and handle that failure themselves.
bool Has(const Json& obj, const char* key) { return obj.is_object() && obj.contains(key); }

// Returns void so that a void handler can log and leave in one return statement.
void LogMissing(const char* title, const std::string& what) { Log::Error(title, what); }

// "en" for a stored "US_en", otherwise "id".
std::string AccountLanguage() {
  return Services::Prefs().GetString(SettingKeys::lang_code) == "US_en" ? "en" : "id";
}

// The guest and provider bodies carry the language only for a known code.
std::optional<std::string> KnownLanguage() {
  const std::string code = Services::Prefs().GetString(SettingKeys::lang_code);
  if (code == "ID_id") return std::string("id");
  if (code == "US_en") return std::string("en");
  return std::nullopt;
}

// This client runs as a desktop player: neither "Android" nor "IPhonePlayer".
constexpr const char* kPlatformName = "Desktop";

// Goes through the shared `platform` map, which is filled at welcome start; a name the map lacks
// gives the code for other devices, 3.
int DeviceType() { return ZarnHelperFunction::GetDeviceType(kPlatformName); }

// A typed code as a 32-bit integer: optional blanks and sign around digits.
std::optional<int> ParseCode(const std::string& text) {
  auto b = text.find_first_not_of(" \t");
  auto e = text.find_last_not_of(" \t");
  if (b == std::string::npos) return std::nullopt;
  // The trimmed view points into text, so it is valid just for this call. " 0123 " is read as
  // "0123" and gives 123.
  std::string_view s(text.data() + b, e - b + 1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  // Refuses a value outside int as well as leftovers after the digits, so "12 34" and "12a" send
  // no code.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

// Keeps plain pointers and takes no ownership. Either may be null, which is why the methods test
// them before use.
ZarnNetworkManager::ZarnNetworkManager(ZarnUILogin* ui, PopupConfirmation* confirmation)
    : uiLogin(ui), popupConfirmation(confirmation) {}

// ---------------------------------------------------------------- helpers

std::optional<std::string> ZarnNetworkManager::Text(const std::string& key) {
  // A missing key is logged by DictionaryText, so callers simply skip their message when this
  // returns nullopt.
  return ZarnHelperFunction::DictionaryText(key);
}

void ZarnNetworkManager::StartOverlay() {
  if (uiLogin && uiLogin->LoadingManager) uiLogin->LoadingManager->StartLoadingScene(false);
}

void ZarnNetworkManager::StopOverlay() {
  if (uiLogin && uiLogin->LoadingManager) uiLogin->LoadingManager->StopLoadingScene();
}

void ZarnNetworkManager::Notice(float seconds, const std::string& text) {
  if (uiLogin && uiLogin->popup_notif) uiLogin->popup_notif->ShowPopUpNotif(seconds, text);
}

// False means the request did not go out. Callers check it before raising the overlay, since no
// reply would come to lower it.
bool ZarnNetworkManager::Emit(const std::string& event, const platform::OrderedJson& body) {
  return SignInProtocol::Emit(event, body);
}

bool ZarnNetworkManager::Emit(const std::string& event) { return SignInProtocol::Emit(event); }

// The order matters: the text is set and the alert made active before its background is fitted to
// that text. An alert without a label is logged and stays as it was.
void ZarnNetworkManager::ShowAlert(platform::ui::Node& alert, const std::string& text) {
  platform::ui::Text* label = ZarnUILogin::AlertText(alert);
  if (!label) {
    Log::Error("Register", alert.Name() + " has no text");
    return;
  }
  label->text = text;
  alert.SetActive(true);
  if (uiLogin) uiLogin->resizeBackgroundErrorBasedOnErrorText(alert);
}

// Null has several causes: the code belongs to no field, there are no forms, or the layout lacks
// that alert. onRegisterFail then falls back to a notice for a single code and skips the entry in
// a list.
platform::ui::Node* ZarnNetworkManager::AlertOf(int code) const {
  const auto alert = ZarnRegistrationCheck::AlertOfCode(code);
  if (!alert || !uiLogin) return nullptr;
  switch (*alert) {
    case ZarnRegistrationCheck::Alert::Username: return uiLogin->layout.alertUsername;
    case ZarnRegistrationCheck::Alert::Email: return uiLogin->layout.alertEmail;
    case ZarnRegistrationCheck::Alert::Phone: return uiLogin->layout.alertPhone;
    case ZarnRegistrationCheck::Alert::Password: return uiLogin->layout.alertPassword;
    case ZarnRegistrationCheck::Alert::ConfirmPassword: return uiLogin->layout.alertConfirmPassword;
  }
  return nullptr;
}

// Sends nothing itself; it builds the session body that onDailyReward passes along with
// "user_profile".
platform::OrderedJson ZarnNetworkManager::MustEmit() { return ZarnHelperFunction::SessionBody(); }

// ---------------------------------------------------------------- life

void ZarnNetworkManager::Awake() {
  if (!uiLogin) {
    Log::Error("ZarnNetworkManager", "no login forms to drive");
    return;
  }
  // The lambdas capture this, so each is added under the object's life token and not as a
  // free-standing handler.
  const auto token = LifeToken();
  uiLogin->onLogin.Add(token, [this] { SignIn(); });
  uiLogin->playGuest.Add(token, [this] { PlayGuest(); });
  uiLogin->onRegister.Add(token, [this] { Register(); });
  uiLogin->sendEmail.Add(token, [this] { ForgotPassword(); });
  uiLogin->onLoginAfterGetCode.Add(token, [this] { loginAfterGetCode(); });
  uiLogin->onResendVerificationCode.Add(token, [this] { resendVerificationCode(); });
  uiLogin->onSendNewPhoneNumber.Add(token, [this] { sendNewPhoneNumber(); });
  uiLogin->onLoginFB.Add(token, [this] { fblogin(); });
  uiLogin->onLoginPlatform.Add(token, [this] { SignInGmail(); });
  // A retry opens the new socket just before it reloads this scene; what
  // that socket reports before this scene starts must reach this scene, not
  // the one it replaced. Start registers the table again.
  if (ZarnUserData::socket) SetListener();
}

// Opens a socket only when none is stored, so one opened by a retry just before the scene reloaded
// is taken over instead of replaced. Provider flags left by an earlier attempt are cleared before
// a new sign-in can set them.
void ZarnNetworkManager::Start() {
  const bool hadSocket = ZarnUserData::socket != nullptr;
  if (!hadSocket) ConnectSocket();
  ClearProviderFlags();
  if (uiLogin && uiLogin->LoadingManager) {
    // Earlier retry handlers are removed first, so one press of retry leads to one UserReconnect.
    auto& retry = uiLogin->LoadingManager->ConnectSocketMethod;
    retry.RemoveAll();
    retry.Add(LifeToken(), [this] { UserReconnect(); });
  }
  SetListener();
  // Started once per scene; it idles until TestConnetion is set and ends when it reloads the
  // scene.
  StartStep(CheckIsSocketOpen());
}

void ZarnNetworkManager::Update() {
  // Enter: sign in from the sign-in form, register from the registration
  // form; then ignored for 2 s whatever it did.
  if (!GetRuntime().GetInput().GetKeyDown(platform::Key::Enter) || isEnterKeyPressed) return;
  // Set before anything else, so further presses are dropped until CheckEnterKeyPressed clears it,
  // also when neither form is open or the overlay is up.
  isEnterKeyPressed = true;
  const bool overlay = uiLogin && uiLogin->LoadingManager && uiLogin->LoadingManager->isLoadingScene;
  if (!overlay && uiLogin) {
    // ActiveInHierarchy also covers a hidden parent. The sign-in form is tested first, so one key
    // press sends at most one kind of request.
    if (uiLogin->layout.bg_login && uiLogin->layout.bg_login->ActiveInHierarchy()) SignIn();
    else if (uiLogin->layout.bg_register && uiLogin->layout.bg_register->ActiveInHierarchy()) Register();
  }
  StartStep(CheckEnterKeyPressed());
}

// Detaches the handlers and leaves ZarnUserData::socket in place, so the next scene can go on
// using the connection.
void ZarnNetworkManager::OnDestroy() { DisconnectSocket(); }

platform::Step ZarnNetworkManager::CheckEnterKeyPressed() {
  co_await platform::WaitSeconds(2);
  isEnterKeyPressed = false;
}

// ---------------------------------------------------------------- socket

void ZarnNetworkManager::ConnectSocket() {
  // The old holder must be looked up before ConnectSocketLobby runs, because that call creates a
  // new LobbySocketObject and Instance() is used further down to reach the new one.
  LobbySocketObject* replaced = LobbySocketObject::Instance();
  // The old holder is destroyed later only if it carries the socket now stored and is not already
  // on its way out; any other holder is left alone.
  if (replaced && (replaced->Socket() != ZarnUserData::socket || replaced->GetNode().PendingDestroy())) replaced = nullptr;
  // On failure the method leaves before touching the old holder or the listeners.
  if (!ZarnHelperFunction::ConnectSocketLobby()) {
    Log::Error("ZarnNetworkManager", "no lobby socket could be opened");
    return;
  }
  // The handlers move to the new socket before the old holder is destroyed.
  SetListener();
  // The retry closed the socket this one replaces: its object has nothing left to carry.
  if (replaced) GetRuntime().Destroy(replaced->GetNode());
  // Instance() is asked again because the holder has changed since the top of the method.
  if (LobbySocketObject* holder = LobbySocketObject::Instance()) holder->AttachConnectionCheckWhenConnected();
}

// May be called repeatedly: Awake, Start and ConnectSocket each do, whenever the stored socket may
// be a new one. Without a socket it does nothing, and a later call has to do the binding.
void ZarnNetworkManager::SetListener() {
  if (!ZarnUserData::socket) return;
  listeners_.Bind(ZarnUserData::socket);
  using Handler = void (ZarnNetworkManager::*)(const SocketIOEvent&);
  // One row per server event, tying its name to a member function. A new event needs a row here
  // and a handler with the same signature.
  const std::pair<const char*, Handler> table[] = {
      {"register_ok", &ZarnNetworkManager::onRegister},
      {"login_ok", &ZarnNetworkManager::onLoggedIn},
      {"password_forgot_ok", &ZarnNetworkManager::onPasswordForgot},
      {"game_ok", &ZarnNetworkManager::onGame},
      {"daily_reward_available", &ZarnNetworkManager::onDailyReward},
      {"profile_ok", &ZarnNetworkManager::onProfile},
      {"register_reward", &ZarnNetworkManager::onRegisterReward},
      {"user_on_game", &ZarnNetworkManager::onUserGame},
      {"user_notif", &ZarnNetworkManager::onUserNotifResponse},
      {"get_verification_code_ok", &ZarnNetworkManager::onGetNewVerificationCodeOk},
      {"get_verification_code_fail", &ZarnNetworkManager::onGetNewVerificationCodeFail},
      {"change_verification_phone_ok", &ZarnNetworkManager::onSendNewPhoneNumberCodeOk},
      {"change_verification_phone_fail", &ZarnNetworkManager::onSendNewPhoneNumberCodeFail},
      {"register_fail", &ZarnNetworkManager::onRegisterFail},
      {"login_fail", &ZarnNetworkManager::onLoginFail},
      {"password_forgot_fail", &ZarnNetworkManager::onPasswordForgotFail},
      {"verification_code_fail", &ZarnNetworkManager::onPhoneCodeFail},
      {"get_friend_request", &ZarnNetworkManager::onGetFriendRequest},
  };
  for (const auto& [name, handler] : table) {
    // The lambda keeps its own copies of the name and the member pointer, because the table is a
    // local array that is gone by the time events arrive. It logs the payload before the handler
    // runs, so a reply the handler rejects is still in the log.
    listeners_.On(name, [this, name = std::string(name), handler = handler](const Json& data) {
      Log::Info(name, Payload(data));
      (this->*handler)(SocketIOEvent(name, data));
    });
  }
  // These cover the connection itself. Error, timeout and disconnect all clear both socket flags,
  // while connect sets isSocketConnected alone and leaves TestConnetion to the retry.
  listeners_.OnConnection({.connect = [this] { onSocketOpen(); },
                           .connectError = [this](const std::string& error) { onSocketErrorLobby(error); },
                           .connectTimeout = [this] { OnSocketTimeout(); },
                           .disconnect = [this] { onClose(); }});
}

// Despite the name, the socket is not closed here; the one place in this class that closes it is
// CheckIsSocketOpen.
void ZarnNetworkManager::DisconnectSocket() { listeners_.Clear(); }

void ZarnNetworkManager::onSocketOpen() {
  ZarnHelperFunction::LogData("ON SOCKET OPEN", "Open", false);
  // CheckIsSocketOpen reads this flag to tell whether a retry has got through.
  isSocketConnected = true;
}

void ZarnNetworkManager::onSocketErrorLobby(const std::string& error) {
  ZarnHelperFunction::LogData("ON SOCKET ERROR", error, true);
  isSocketConnected = false;
  // Ends the current retry: CheckIsSocketOpen goes back to idling until the user asks again
  // through UserReconnect.
  TestConnetion = false;
  OfferRetryUnlessLoading();
}

void ZarnNetworkManager::OnSocketTimeout() {
  ZarnHelperFunction::LogData("ON SOCKET TIMEOUT", "Timeout", false);
  isSocketConnected = false;
  TestConnetion = false;
  OfferRetryUnlessLoading();
}

// Unlike an error or a timeout, a disconnect shows the retry popup even while the loading overlay
// is up.
void ZarnNetworkManager::onClose() {
  ZarnHelperFunction::LogData("ON SOCKET DISCONNECT", "Disconnect", false);
  isSocketConnected = false;
  TestConnetion = false;
  ShowRetryPopup();
}

void ZarnNetworkManager::ShowRetryPopup() {
  if (uiLogin && uiLogin->LoadingManager && uiLogin->LoadingManager->popupRetry)
    uiLogin->LoadingManager->popupRetry->SetActive(true);
}

void ZarnNetworkManager::OfferRetryUnlessLoading() {
  // A raised overlay ends in its watchdog's retry popup. Without one (the
  // scene reloaded by a retry, or a socket it opened itself) nothing else
  // would offer the retry, and the scene would sit on a dead socket.
  const bool overlay = uiLogin && uiLogin->LoadingManager && uiLogin->LoadingManager->isLoadingScene;
  if (!overlay) ShowRetryPopup();
}

// Runs when the user picks retry. The overlay goes up first, so a failing attempt does not raise a
// second popup through OfferRetryUnlessLoading; the flag then wakes CheckIsSocketOpen, which polls
// it every 0.3 s.
void ZarnNetworkManager::UserReconnect() {
  StartOverlay();
  TestConnetion = true;
}

// The retry loop. While isSocketConnected is false, a pass opens a new socket and allows it 10 s.
// If the flag is set by the next pass and TestConnetion still holds, a fresh socket is opened and
// the scene reloaded on it. An error, timeout or disconnect clears TestConnetion, which sends the
// loop back to waiting for the user.
platform::Step ZarnNetworkManager::CheckIsSocketOpen() {
  while (true) {
    while (!TestConnetion) co_await platform::WaitRealSeconds(0.3);
    if (ZarnUserData::socket) ZarnUserData::socket->Close();
    if (!isSocketConnected) {
      // Leaves one frame between closing the old socket and opening its successor.
      co_await platform::NextFrame();
      ConnectSocket();
      co_await platform::WaitSeconds(10);
      continue;
    }
    ConnectSocket();
    // The loop ends with this scene; the reloaded scene's Start begins a new one and its Awake
    // binds to the socket opened just above.
    GetRuntime().LoadScene("LoginScene");
    co_return;
  }
}

// ---------------------------------------------------------------- sign-in

void ZarnNetworkManager::CheckSpamButton(platform::ui::Button& btnClicked) {
  // listButtonClicked holds the buttons now waiting to be enabled again. A button already in it is
  // left alone, so a second call neither starts a second wait nor cuts the first one short.
  if (std::find(listButtonClicked.begin(), listButtonClicked.end(), &btnClicked) != listButtonClicked.end()) return;
  listButtonClicked.push_back(&btnClicked);
  btnClicked.interactable = false;
  // The method disables the button and returns nothing, so the caller's own request goes ahead
  // whatever happens here.
  StartStep(WaitForClicked(&btnClicked));
}

platform::Step ZarnNetworkManager::WaitForClicked(platform::ui::Button* btn) {
  co_await platform::WaitSeconds(2);
  // Leaves the list and becomes clickable together, so the next click starts a full wait again.
  std::erase(listButtonClicked, btn);
  btn->interactable = true;
}

// The form is sent without a local check: empty or missing fields go out as empty strings, and the
// server's refusal comes back through onLoginFail.
void ZarnNetworkManager::SignIn() {
  if (!uiLogin) return;
  if (uiLogin->layout.btnLogin) CheckSpamButton(*uiLogin->layout.btnLogin);
  LoginJSON body;
  body.email = uiLogin->layout.inputFieldEmailLogin ? uiLogin->layout.inputFieldEmailLogin->GetText() : std::string();
  body.userpass =
      uiLogin->layout.inputFieldPasswordLogin ? uiLogin->layout.inputFieldPasswordLogin->GetText() : std::string();
  body.deviceId = ZarnUserData::deviceId;
  body.deviceName = ZarnUserData::deviceName;
  body.deviceType = DeviceType();
  body.language = AccountLanguage();
  // The overlay goes up only after the request has been sent. On a failed send it is lowered as
  // well, in case an earlier step left it up.
  if (!Emit("user_login", platform::JsonRecord::ToJson(body))) {
    StopOverlay();
    ZarnHelperFunction::LogData("Login Error", "the sign-in request could not be sent", true);
    return;
  }
  StartOverlay();
}

// Uses the same "user_login" event as the other sign-ins; userType 2 marks the guest, where
// providerLogin sends 1. The reply arrives in onLoggedIn or onLoginFail.
void ZarnNetworkManager::PlayGuest() {
  platform::OrderedJson body = {{"deviceId", ZarnUserData::deviceId},
                                {"deviceName", ZarnUserData::deviceName},
                                {"deviceType", DeviceType()},
                                {"userType", 2}};
  if (auto language = KnownLanguage()) body["language"] = *language;
  if (!Emit("user_login", body)) return;
  StartOverlay();
}

// The last step of the Facebook and Google paths. providerType is the server's provider code and
// also picks the flag below: 2 for Facebook, 3 for Google, 4 for Apple. The password is sent
// empty, and providerId identifies the account.
void ZarnNetworkManager::providerLogin(const std::string& id, const std::string& username, const std::string& email,
                                       int providerType) {
  platform::OrderedJson body = {{"username", username},
                                {"email", email},
                                {"userpass", ""},
                                {"deviceId", ZarnUserData::deviceId},
                                {"deviceName", ZarnUserData::deviceName},
                                {"deviceType", DeviceType()},
                                {"userType", 1},
                                {"provider", providerType},
                                {"providerId", id},
                                {"status", 1}};
  if (auto language = KnownLanguage()) body["language"] = *language;
  if (!Emit("user_login", body)) return;
  // The flag is set only once the request is out. onLoginFail reads it to know which provider to
  // sign out of, so a request that was not sent must leave no mark.
  auto& prefs = Services::Prefs();
  if (providerType == 2) prefs.SetInt(SettingKeys::isFacebookUser, 1);
  else if (providerType == 3) prefs.SetInt(SettingKeys::isGoogleUser, 1);
  else if (providerType == 4) prefs.SetInt(SettingKeys::isAppleUser, 1);
  StartOverlay();
}

// Called at scene start and after a failed sign-in, so a flag that is set belongs to the latest
// provider attempt.
void ZarnNetworkManager::ClearProviderFlags() {
  auto& prefs = Services::Prefs();
  prefs.SetInt(SettingKeys::isFacebookUser, 0);
  prefs.SetInt(SettingKeys::isGoogleUser, 0);
  prefs.SetInt(SettingKeys::isAppleUser, 0);
}

// A login_ok has three forms, told apart by the keys it carries: a verification code to be
// confirmed, a request for a phone number, or a full session. Only the last one leads on to the
// lobby.
void ZarnNetworkManager::onLoggedIn(const SocketIOEvent& e) {
  ZarnUserData::isLoggedIn = true;
  const Json& d = e.data;
  if (Has(d, "generateValidasiNumber")) {
    // Clears what was typed for an earlier code before the verification form opens.
    if (uiLogin && uiLogin->layout.inputFieldPhoneCode) uiLogin->layout.inputFieldPhoneCode->SetText("");
    const auto number = TruncatedInt(d, "generateValidasiNumber");
    if (!number) return LogMissing("LOGIN OK", "generateValidasiNumber is not a number");
    phoneCode = *number;
    if (uiLogin) uiLogin->OpenMenuVerificationPhoneNumber();
    StopOverlay();
    return;
  }
  if (Has(d, "inputPhoneNumber")) {
    const auto provider = TruncatedInt(d, "provider");
    if (!provider) return LogMissing("LOGIN OK", "a phone-number request without a provider");
    if (uiLogin) {
      // Handed to the form before the phone-number popup opens, so the popup has the provider of
      // this attempt.
      uiLogin->registerProvider = *provider;
      if (uiLogin->layout.inputFieldSendNewPhoneNumber) uiLogin->layout.inputFieldSendNewPhoneNumber->SetText("");
      if (uiLogin->layout.bg_inputPhoneNumber) uiLogin->onOpeningPopUpMenu(*uiLogin->layout.bg_inputPhoneNumber);
    }
    StopOverlay();
    return;
  }
  // A session that could not be stored stops the sign-in here; no lobby data is requested and no
  // hand-over is started.
  if (!SignInProtocol::StoreSession(d)) return;
  SignInProtocol::SendLobbyDataRequests();
  // A repeated login_ok asks for the data again but must not start a second CheckDataForLobby,
  // since both would reach HandOver and load a scene.
  if (!handOverStarted_) {
    handOverStarted_ = true;
    StartStep(CheckDataForLobby());
  }
}

// The Facebook flag is tested first, so at most one provider is signed out per call.
void ZarnNetworkManager::SignOutFlaggedProvider() {
  auto& prefs = Services::Prefs();
  if (prefs.GetInt(SettingKeys::isFacebookUser) == 1) Services::GetFacebook().LogOut();
  else if (prefs.GetInt(SettingKeys::isGoogleUser) == 1) Services::GetGooglePlay().SignOut();
}

void ZarnNetworkManager::onLoginFail(const SocketIOEvent& e) {
  // A reply without a readable code is still a failure and shows as one.
  const int code = TruncatedInt(e.data, "errCode").value_or(0);
  if (!Has(e.data, "errCode")) Log::Error("LOGIN FAIL", "no errCode; shown as a failed sign-in");
  ZarnUILogin* ui = uiLogin;
  // Both texts are looked up before anything is shown, so a missing dictionary entry leaves the
  // popup and the error line unchanged instead of half filled. Codes 1029 and 1030 differ only in
  // the two keys.
  auto showBanned = [&](const char* textKey, const char* lineKey) {
    const auto text = Text(textKey);
    const auto line = Text(lineKey);
    if (!text || !line || !ui) return;
    if (ui->layout.txtPopUpUserBanned) ui->layout.txtPopUpUserBanned->text = *text;
    if (ui->layout.popupUserBanned) ui->layout.popupUserBanned->SetActive(true);
    if (ui->layout.txtErrorLogin) ui->layout.txtErrorLogin->text = *line;
  };
  switch (code) {
    case 1029: showBanned("E_1029", "L_NOTIFICATION_LOGIN_FAILED_BANNED"); break;
    case 1030: showBanned("E_1030", "L_NOTIFICATION_LOGIN_FAILED_PROBLEM"); break;
    case 1500:
      if (ui && ui->layout.popupGuestNotAvailable) ui->layout.popupGuestNotAvailable->SetActive(true);
      break;
    case 1525: {
      // Has to run before ClearProviderFlags at the end of the method, which zeroes the flags it
      // reads.
      SignOutFlaggedProvider();
      const auto message = Text("E_1525");
      const auto confirm = Text("L_LOGIN_EMAIL_FAIL");
      if (message && confirm && popupConfirmation)
        popupConfirmation->openPopup(PopupConfirmation::kConfirmClose, *message, *confirm, nullptr, "", nullptr);
      break;
    }
    default: {
      const auto text = Text("L_NOTIFICATION_LOGIN_FAILED");
      if (text && ui && ui->layout.txtErrorLogin) {
        ui->layout.txtErrorLogin->text = *text;
        ui->layout.txtErrorLogin->GetNode().SetActive(true);
      }
      break;
    }
  }
  // Reached from each case, so any failure lowers the overlay and drops the provider marks before
  // the next attempt.
  StopOverlay();
  ClearProviderFlags();
}

void ZarnNetworkManager::onGame(const SocketIOEvent& e) {
  // dataGame is one of the five flags CheckDataForLobby waits for. It is set only after a
  // successful read, so a bad reply keeps the hand-over waiting.
  if (SignInProtocol::ReadGameList(e)) dataGame = true;
}

void ZarnNetworkManager::onDailyReward(const SocketIOEvent& e) {
  if (!SignInProtocol::ReadDailyReward(e, false)) return;
  // The profile is requested from here, so its reply follows a daily reward that was read
  // successfully; a bad one returns above and sends nothing.
  Emit("user_profile", MustEmit());
  dataDailyReward = true;
}

void ZarnNetworkManager::onProfile(const SocketIOEvent& e) {
  std::string error;
  // After a failure ZarnUserData may hold part of the new profile. dataProfile stays unset, so
  // this reply does not release the hand-over.
  if (!ZarnHelperFunction::SaveProfileData(e, &error)) {
    Log::Error("PROFILE OK ", "ERROR PROFILE " + error);
    return;
  }
  dataProfile = true;
  Emit("get_list_avatar");
}

void ZarnNetworkManager::onRegisterReward(const SocketIOEvent& e) {
  // Only an object is searched. For any other reply the iterator is a placeholder, and the next
  // condition tests is_object() again before looking at it.
  const auto it = e.data.is_object() ? e.data.find("registerReward") : e.data.end();
  if (!e.data.is_object() || it == e.data.end() || !it->is_boolean())
    return LogMissing("REGISTER REWARD", "no \"registerReward\" boolean");
  if (!it->get<bool>()) {
    ZarnUserData::isNewUser = false;
    return;
  }
  const auto reward = platform::json::GetFloat(e.data, "reward");
  if (!reward) return LogMissing("REGISTER REWARD", "no \"reward\" number");
  // Set together with the amount and only after it has been read, so this handler does not mark a
  // user as new without a reward to show.
  ZarnUserData::isNewUser = true;
  ZarnUserData::rewardNewUser = *reward;
}

void ZarnNetworkManager::onUserGame(const SocketIOEvent& e) {
  // userOnGame is not among the flags the hand-over waits for; HandOver gets the value it has at
  // that moment.
  if (SignInProtocol::ReadUserOnGame(e)) userOnGame = true;
}

void ZarnNetworkManager::onUserNotifResponse(const SocketIOEvent& e) {
  if (SignInProtocol::ReadUserNotif(e, SignInProtocol::NotifMode::Replace)) notifCheckListener = true;
}

void ZarnNetworkManager::onGetFriendRequest(const SocketIOEvent& e) {
  // Marked received before "users" is read: a bad list does not hold up the hand-over.
  friendRequest = true;
  SignInProtocol::ReadFriendRequest(e);
}

// Checks once per frame until all five replies are in, in whatever order they come, then passes
// control to HandOver. The wait has no time limit of its own.
platform::Step ZarnNetworkManager::CheckDataForLobby() {
  while (!(dataGame && dataDailyReward && dataProfile && notifCheckListener && friendRequest))
    co_await platform::NextFrame();
  // LoadScene goes in as the callback so that the forms' references are cleared before the scene
  // changes.
  SignInProtocol::HandOver(GetRuntime(), userOnGame, [this](const std::string& scene) { LoadScene(scene); });
}

void ZarnNetworkManager::LoadScene(const std::string& sceneName) {
  if (uiLogin) uiLogin->ClearReference();
  GetRuntime().LoadScene(sceneName);
}

// ---------------------------------------------------------------- registration

bool ZarnNetworkManager::CheckRegexEmail(const std::string& email) {
  return ZarnRegistrationCheck::CheckRegexEmail(email);
}

// Checks the form locally, shows the first failure beside its field and sends nothing in that
// case. A form that passes goes out as "user_register" and is answered in onRegister or
// onRegisterFail.
void ZarnNetworkManager::Register() {
  ZarnUILogin* ui = uiLogin;
  if (!ui) return;
  if (ui->layout.btnRegister) CheckSpamButton(*ui->layout.btnRegister);
  // Hides the alerts of the previous attempt, so what is shown afterwards belongs to this one.
  for (auto* alert : {ui->layout.alertUsername, ui->layout.alertEmail, ui->layout.alertPhone, ui->layout.alertPassword,
                      ui->layout.alertConfirmPassword})
    if (alert) alert->SetActive(false);

  ZarnRegistrationCheck::Fields f;
  f.username = ui->layout.inputFieldUsernameRegister->GetText();
  f.email = ui->layout.inputFieldEmailRegister->GetText();
  f.phone = ui->layout.inputFieldPhoneRegister->GetText();
  f.password = ui->layout.inputFieldPasswordRegister->GetText();
  f.confirmPassword = ui->layout.inputFieldConfirmPasswordRegister->GetText();
  if (const auto failure = ZarnRegistrationCheck::Check(f)) {
    platform::ui::Node* alert = nullptr;
    switch (failure->alert) {
      case ZarnRegistrationCheck::Alert::Username: alert = ui->layout.alertUsername; break;
      case ZarnRegistrationCheck::Alert::Email: alert = ui->layout.alertEmail; break;
      case ZarnRegistrationCheck::Alert::Phone: alert = ui->layout.alertPhone; break;
      case ZarnRegistrationCheck::Alert::Password: alert = ui->layout.alertPassword; break;
      case ZarnRegistrationCheck::Alert::ConfirmPassword: alert = ui->layout.alertConfirmPassword; break;
    }
    // The alert appears only if both its text and its node exist; the form is held back either way
    // by the return below.
    if (const auto text = Text(failure->textKey); text && alert) ShowAlert(*alert, *text);
    return;
  }

  // The repeated password is used for the local check and is not part of the request.
  RegisterJSON body;
  body.username = f.username;
  body.email = f.email;
  body.phone = f.phone;
  body.userpass = f.password;
  body.deviceId = ZarnUserData::deviceId;
  body.deviceName = ZarnUserData::deviceName;
  body.deviceType = DeviceType();
  // 1 for male, 2 for female. Male is tested first and is also the value when neither toggle is on
  // or present.
  body.gender = ui->layout.inputGenderMale && ui->layout.inputGenderMale->IsOn()       ? 1
                : ui->layout.inputGenderFemale && ui->layout.inputGenderFemale->IsOn() ? 2
                                                                                       : 1;
  body.language = AccountLanguage();
  if (!Emit("user_register", platform::JsonRecord::ToJson(body))) return;
  StartOverlay();
}

// Registering does not sign the user in: the reply brings a verification code, and the phone form
// opened here continues in loginAfterGetCode.
void ZarnNetworkManager::onRegister(const SocketIOEvent& e) {
  const auto number = TruncatedInt(e.data, "generateValidasiNumber");
  if (!number) return LogMissing("REGISTER OK", "generateValidasiNumber is not a number");
  phoneCode = *number;
  if (uiLogin) uiLogin->OpenMenuVerificationPhoneNumber();
  StopOverlay();
}

// Takes two reply forms: a single "errCode", or an "errCodes" array with an object per failure.
// The single form is tried first, so an array beside it is ignored.
void ZarnNetworkManager::onRegisterFail(const SocketIOEvent& e) {
  const Json& d = e.data;
  if (Has(d, "errCode")) {
    const auto code = TruncatedInt(d, "errCode");
    StopOverlay();
    // 1519 is singled out before the field lookup and is shown as a 2 second notice.
    if (code && *code == 1519) {
      if (const auto text = Text("E_1519")) Notice(2, *text);
      return;
    }
    // Any other single code is a failure too: in its field when it has one,
    // otherwise as a notice.
    const std::string codeText = code ? std::to_string(*code) : std::string("?");
    // An unreadable code has no field, so it goes to the notice below with "?" in place of its
    // number.
    if (platform::ui::Node* alert = code ? AlertOf(*code) : nullptr) {
      if (const auto text = Text("E_" + codeText)) ShowAlert(*alert, *text);
      return;
    }
    Notice(2, StringShortcut::GetTextError(codeText, codeText, 0));
    return;
  }
  const Json* codes = d.is_object() ? platform::json::GetArray(d, "errCodes") : nullptr;
  if (!codes) return LogMissing("REGISTER FAIL", "neither \"errCode\" nor an \"errCodes\" array");
  // Cleared before the loop, so alerts from the previous reply do not mix with the ones set now.
  if (uiLogin)
    for (auto* alert : {uiLogin->layout.alertUsername, uiLogin->layout.alertEmail, uiLogin->layout.alertPassword})
      if (alert) alert->SetActive(false);
  for (const Json& entry : *codes) {
    const auto code = TruncatedInt(entry, "errCode");
    if (!code) return LogMissing("REGISTER FAIL", "an errCodes entry without a number errCode");
    platform::ui::Node* alert = AlertOf(*code);
    // A code without a field of its own is skipped, and the remaining entries are still shown.
    // Several alerts can be up at the same time.
    if (!alert) continue;
    const auto text = Text("E_" + std::to_string(*code));
    if (!text) return;
    ShowAlert(*alert, *text);
  }
  StopOverlay();
}

// Checks from cheap to strict: empty text, fewer than 4 UTF-16 units, then not a whole number. The
// typed code is not compared with phoneCode here; the server decides, and onPhoneCodeFail handles
// a refusal.
void ZarnNetworkManager::loginAfterGetCode() {
  if (!uiLogin || !uiLogin->layout.inputFieldPhoneCode) return;
  const std::string typed = uiLogin->layout.inputFieldPhoneCode->GetText();
  if (typed.empty()) {
    if (const auto text = Text("L_EMPTY_OTP")) Notice(1, *text);
    return;
  }
  if (ZarnRegistrationCheck::Utf16Length(typed) < 4) {
    if (const auto text = Text("L_INVALID_LENGTH_OTP")) Notice(1, *text);
    return;
  }
  // Length is judged on the text and the value on the number: "0042" passes as four characters and
  // is sent as 42.
  const auto code = ParseCode(typed);
  if (!code) {
    Log::Error("VERIFICATION CODE", "the typed code is not a whole number in range; nothing sent");
    return;
  }
  // The server expects the number, so a leading zero is not kept.
  if (!Emit("verification_code", platform::OrderedJson{{"code", *code}})) return;
  StartOverlay();
}

void ZarnNetworkManager::onPhoneCodeFail(const SocketIOEvent&) {
  // The form and the typed code are left as they are, so the user can correct the code and send it
  // again.
  StopOverlay();
  if (const auto text = Text("L_REGISTER_PHONE_CODE_VERIFICATION_FAIL")) Notice(2, *text);
}

void ZarnNetworkManager::resendVerificationCode() {
  // The outcome is told when the server answers.
  if (Emit("get_verification_code")) StartOverlay();
  else NoticeNewCodeFailed();
  // The countdown starts whether or not the request went out, so a failed send also blocks the
  // button for a while.
  StartStep(waitForGenerateNewPhoneCode());
}

void ZarnNetworkManager::NoticeNewCodeFailed() {
  // With the built-in Indonesian text as fallback, this notice has something to show even without
  // a dictionary entry.
  Notice(2, Text("L_NEW_CODE_SENT_FAILED").value_or("Kode baru gagal dikirim"));
}

// Blocks the resend button for verificationCodeCount seconds. From 30, the button is enabled when
// the count reaches 0 after 30 s; one more second takes it to -1, which ends the loop and lets a
// new countdown start.
platform::Step ZarnNetworkManager::waitForGenerateNewPhoneCode() {
  // A call during a running countdown ends at once, so two loops do not count down the same
  // number.
  if (isWaitForVerificationCode) co_return;
  isWaitForVerificationCode = true;
  // The count must start at 1 or more: from 0 the first tick would give -1, the test for 0 would
  // not match, and the button would stay disabled.
  verificationCodeCount = std::max(1, resetVerificationCodeCount);
  platform::ui::Button* resend = uiLogin ? uiLogin->layout.btnResendPhoneNumber : nullptr;
  if (resend) resend->interactable = false;
  while (verificationCodeCount >= 0) {
    co_await platform::WaitSeconds(1);
    --verificationCodeCount;
    if (verificationCodeCount == 0 && resend) resend->interactable = true;
  }
  isWaitForVerificationCode = false;
}

void ZarnNetworkManager::onGetNewVerificationCodeOk(const SocketIOEvent& e) {
  StopOverlay();
  // Anything typed so far was meant for the previous code, so the field is emptied before the new
  // one is stored.
  if (uiLogin && uiLogin->layout.inputFieldPhoneCode) uiLogin->layout.inputFieldPhoneCode->SetText("");
  const auto code = TruncatedInt(e.data, "code");
  // Success is announced only after a readable code has replaced the old one.
  if (!code) return LogMissing("GET VERIFICATION CODE OK", "no \"code\" number");
  phoneCode = *code;
  if (const auto text = Text("L_NEW_CODE_SENT_SUCCESSFULLY")) Notice(2, *text);
}

void ZarnNetworkManager::onGetNewVerificationCodeFail(const SocketIOEvent&) {
  StopOverlay();
  NoticeNewCodeFailed();
}

// For a user who has to give another number before verification. Empty and wrongly sized numbers
// are turned away with a notice and nothing is sent; the reply comes in onSendNewPhoneNumberCodeOk
// or onSendNewPhoneNumberCodeFail.
void ZarnNetworkManager::sendNewPhoneNumber() {
  if (!uiLogin || !uiLogin->layout.inputFieldSendNewPhoneNumber) return;
  const std::string phone = uiLogin->layout.inputFieldSendNewPhoneNumber->GetText();
  if (phone.empty()) {
    if (const auto text = Text("L_REGISTER_PHONE_CODE_AGAIN_EMPTY")) Notice(2, *text);
    return;
  }
  if (!ZarnRegistrationCheck::PhoneLengthOk(phone)) {
    if (const auto text = Text("E_PHONE_NUMBER_LENGTH")) Notice(2, *text);
    return;
  }
  if (!Emit("change_verification_phone", platform::OrderedJson{{"phone", phone}})) return;
  StartOverlay();
}

void ZarnNetworkManager::onSendNewPhoneNumberCodeOk(const SocketIOEvent& e) {
  StopOverlay();
  if (uiLogin && uiLogin->layout.inputFieldPhoneCode) uiLogin->layout.inputFieldPhoneCode->SetText("");
  const auto code = TruncatedInt(e.data, "code");
  if (!code) return LogMissing("CHANGE VERIFICATION PHONE OK", "no \"code\" number");
  phoneCode = *code;
  // Goes back to the verification form, now waiting for the code that belongs to the new number.
  if (uiLogin) uiLogin->OpenMenuVerificationPhoneNumber();
}

void ZarnNetworkManager::onSendNewPhoneNumberCodeFail(const SocketIOEvent&) {
  // The reply is not read; each failure of this request shows the same notice.
  StopOverlay();
  if (const auto text = Text("L_REGISTER_PHONE_WITH_SAME_NUMBER")) Notice(2, *text);
}

// ---------------------------------------------------------------- password reset

void ZarnNetworkManager::ForgotPassword() {
  if (!uiLogin || !uiLogin->layout.inputFieldEmailForgot) return;
  const std::string email = uiLogin->layout.inputFieldEmailForgot->GetText();
  if (email.empty()) {
    if (const auto text = Text("E_1508")) Notice(1, *text);
    return;
  }
  if (!CheckRegexEmail(email)) {
    if (const auto text = Text("E_1505")) Notice(1, *text);
    return;
  }
  // The button is blocked only after the address has passed both checks, so a typing error can be
  // corrected and sent again without a wait.
  if (uiLogin->layout.btnSendEmail) CheckSpamButton(*uiLogin->layout.btnSendEmail);
  CheckSpamForgotPassword(email);
}

// Allows one request per address in 60 s. This works beside CheckSpamButton, which blocks the
// button for 2 s whatever the address.
void ZarnNetworkManager::CheckSpamForgotPassword(const std::string& email) {
  // Exactly as typed: the same address in another case counts as another one.
  if (std::find(listEmailForgot.begin(), listEmailForgot.end(), email) != listEmailForgot.end()) {
    if (const auto text = Text("L_PASSWORD_FORGOT_SPAM")) Notice(3, *text);
    return;
  }
  // The address is sent in lower case, while the list keeps the typed form that the lookup above
  // and WaitForForgotPass compare with.
  const platform::OrderedJson body = {{"email", StringShortcut::ConvertStringCase(email, StringShortcut::kLower)}};
  if (!Emit("password_forgot", body)) return;
  StartOverlay();
  // Listed only after a successful send, so a request that failed to go out can be repeated at
  // once.
  listEmailForgot.push_back(email);
  StartStep(WaitForForgotPass(email));
}

// Takes the address by value: the step resumes long after its caller has returned, when a
// reference could point to a string that is gone.
platform::Step ZarnNetworkManager::WaitForForgotPass(std::string email) {
  co_await platform::WaitSeconds(60);
  std::erase(listEmailForgot, email);
}

void ZarnNetworkManager::onPasswordForgot(const SocketIOEvent&) {
  StopOverlay();
  if (!uiLogin) return;
  // Read before the form is left and before the field is emptied below, because the notice quotes
  // the address.
  const std::string email =
      uiLogin->layout.inputFieldEmailForgot ? uiLogin->layout.inputFieldEmailForgot->GetText() : std::string();
  uiLogin->onDeviceBackButtonTrigger();
  // The two texts are written here and not taken from the dictionary; any language other than
  // "ID_id" gets the English one.
  const bool indonesian = SettingKeys::LanguageCode() == "ID_id";
  Notice(5, (indonesian ? "Password baru sudah dikirim ulang ke " : "New password has been sended to ") + email);
  if (uiLogin->layout.inputFieldEmailForgot) uiLogin->layout.inputFieldEmailForgot->SetText("");
}

void ZarnNetworkManager::onPasswordForgotFail(const SocketIOEvent& e) {
  StopOverlay();
  const auto code = TruncatedInt(e.data, "errCode");
  // These three codes have a notice of their own. For any other code, or an unreadable one,
  // lowering the overlay is all that happens.
  if (!code || (*code != 1520 && *code != 1521 && *code != 1526)) return;
  if (const auto text = Text("E_" + std::to_string(*code))) Notice(2, *text);
}

// ---------------------------------------------------------------- social sign-in

void ZarnNetworkManager::fblogin() {
  auto& fb = Services::GetFacebook();
  // The first use initializes the SDK and returns; the sign-in then continues in InitCallback and
  // WaitForFBLoggedIn, which repeats the choice made below.
  if (!fb.IsInitialized()) {
    fb.Init(Guard([this] { InitCallback(); }), [](bool) {});
    return;
  }
  fb.ActivateApp();
  // An existing Facebook login skips the permission dialog and goes straight to the profile
  // request.
  if (fb.IsLoggedIn()) {
    FacebookProfileRequest();
  } else {
    fb.LogInWithReadPermissions(SignInProtocol::FacebookReadPermissions(),
                                Guard([this](const platform::SocialFacebookClient::LoginResult& r) { AuthCallback(r); }));
  }
}

void ZarnNetworkManager::InitCallback() { StartStep(WaitForFBLoggedIn()); }

platform::Step ZarnNetworkManager::WaitForFBLoggedIn() {
  // Waits a second after the init callback and then asks the SDK for its state again, since the
  // callback alone is not taken as success.
  co_await platform::WaitSeconds(1);
  auto& fb = Services::GetFacebook();
  if (!fb.IsInitialized()) {
    Log::Error("Facebook", "Failed to Initialize the Facebook SDK");
    co_return;
  }
  if (fb.IsLoggedIn()) {
    FacebookProfileRequest();
  } else {
    fb.LogInWithReadPermissions(SignInProtocol::FacebookReadPermissions(),
                                Guard([this](const platform::SocialFacebookClient::LoginResult& r) { AuthCallback(r); }));
  }
}

void ZarnNetworkManager::AuthCallback(const platform::SocialFacebookClient::LoginResult& result) {
  auto& fb = Services::GetFacebook();
  // IsLoggedIn decides the outcome; the error text merely picks the log line, an empty one being
  // logged as a cancelled login. Nothing is sent to the server in either case.
  if (!fb.IsLoggedIn()) {
    Log::Info("Facebook", result.error.empty() ? "User cancelled login" : "Login failed: " + result.error);
    return;
  }
  accessToken = fb.CurrentAccessToken();
  FacebookProfileRequest();
}

// New and existing Facebook logins both come through here, and the answer goes to getUser.
void ZarnNetworkManager::FacebookProfileRequest() {
  Services::GetFacebook().GraphRequest(
      kFacebookProfilePath, platform::SocialFacebookClient::GraphMethod::Get,
      Guard([this](const platform::SocialFacebookClient::GraphResult& r) { getUser(r); }));
}

void ZarnNetworkManager::getUser(const platform::SocialFacebookClient::GraphResult& result) {
  // A reported error does not end the method. The raw text is still parsed, and a result that is
  // not JSON or lacks a member is refused by the checks below.
  if (!result.error.empty()) Log::Error("Facebook", "profile request failed: " + result.error);
  std::string error;
  const auto me = platform::ParseJson(result.rawResult, &error);
  if (!me) return LogMissing("Facebook", "profile is not JSON: " + error);
  const auto id = StringMember(*me, "id");
  const auto firstName = StringMember(*me, "first_name");
  const auto email = StringMember(*me, "email");
  // All three are required, so a Facebook account that shares no email address cannot go further.
  if (!id || !firstName || !email) return LogMissing("Facebook", "the profile lacks id, first_name or email");
  // 2 is the Facebook code that providerLogin expects; the Google path passes 3.
  CheckSocketIsConnect(*id, 2, *firstName, *email);
}

void ZarnNetworkManager::SignInGmail() { LoginGmailss(); }

void ZarnNetworkManager::LoginGmailss() {
  auto& google = Services::GetGooglePlay();
  Log::Info("Google Play Games", google.IsAuthenticated() ? "already authenticated" : "not authenticated");
  // Called whether or not the user is already authenticated; the state read above is just for the
  // log.
  google.Authenticate(Guard([this](bool success) { SignInCallback(success); }));
}

void ZarnNetworkManager::SignInCallback(bool success) {
  if (!success) {
    Log::Info("Google Play Games", "sign-in failed or refused");
    return;
  }
  auto& google = Services::GetGooglePlay();
  CheckSocketIsConnect(google.Id(), 3, google.UserName(), google.Email());
}

void ZarnNetworkManager::CheckSocketIsConnect(const std::string& id, int providerType, const std::string& username,
                                              const std::string& email) {
  // The sign-in runs as a step because the provider's answer can arrive while the lobby socket is
  // still connecting.
  StartStep(WaitForSocketThenLogin(id, providerType, username, email));
}

// The strings are taken by value because the step outlives the call that started it, and the
// references passed to CheckSocketIsConnect would not last that long.
platform::Step ZarnNetworkManager::WaitForSocketThenLogin(std::string id, int providerType, std::string username,
                                                         std::string email) {
  // Raised before the wait, so the screen is covered while the socket is still connecting;
  // providerLogin asks for it again after sending.
  StartOverlay();
  // After this pause the stored socket is looked up afresh every frame, so one put in place by a
  // reconnect counts as well.
  co_await platform::WaitSeconds(1);
  while (!(ZarnUserData::socket && ZarnUserData::socket->IsConnected())) co_await platform::NextFrame();
  providerLogin(id, username, email, providerType);
}

}  // namespace foundation

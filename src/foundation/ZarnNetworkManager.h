#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/SocketIOEvent.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Json.h"
#include "platform/device/SocialFacebookClient.h"
#include "platform/net/SocketListeners.h"

namespace foundation {

class ZarnUILogin;
class PopupConfirmation;

// The login scene's network component: the sign-in conversation on the lobby
// socket (own account, guest, social provider), the replies the lobby needs
// and the hand-over to "LobbyScene" or an unfinished game; registration,
// phone verification and password reset; the social sign-in clients; the
// scene's reconnection routine, the Enter key and the 2 s button lock.
class ZarnNetworkManager : public platform::Component, public platform::SharedInstance<ZarnNetworkManager> {
 public:
  static constexpr const char* kObjectName = "ZarnNetworkManager";

  ZarnNetworkManager(ZarnUILogin* uiLogin, PopupConfirmation* popupConfirmation);

  ZarnUILogin* uiLogin = nullptr;
  PopupConfirmation* popupConfirmation = nullptr;

  // The replies the hand-over waits for.
  bool dataGame = false;
  bool dataDailyReward = false;
  bool dataProfile = false;
  bool notifCheckListener = false;
  bool friendRequest = false;
  bool userOnGame = false;
  bool isSocketConnected = true;
  // The user asked to retry the connection; the retry routine acts on it.
  bool TestConnetion = false;
  bool isEnterKeyPressed = false;
  std::vector<platform::ui::Button*> listButtonClicked;

  // Registration and verification. phoneCode is never shown or logged.
  int phoneCode = 0;
  std::vector<std::string> listEmailForgot;
  int resetVerificationCodeCount = 30;  // seconds the resend button stays locked
  int verificationCodeCount = 0;
  bool isWaitForVerificationCode = false;

  // Facebook's access token after a Facebook sign-in; nothing reads it.
  std::string accessToken;

  // --- sign-in protocol
  // {"sessionId", "userKey"} from the stored settings now.
  static platform::OrderedJson MustEmit();
  void ConnectSocket();
  // Registers the listener table on the lobby socket; a table left on an
  // earlier socket comes off it.
  void SetListener();
  // Removes the listener table; the socket stays open.
  void DisconnectSocket();
  void SignIn();
  void PlayGuest();
  void providerLogin(const std::string& id, const std::string& username, const std::string& email,
                     int providerType);
  void UserReconnect();
  void CheckSpamButton(platform::ui::Button& btnClicked);
  void LoadScene(const std::string& sceneName);

  void onLoggedIn(const SocketIOEvent& e);
  void onLoginFail(const SocketIOEvent& e);
  void onGame(const SocketIOEvent& e);
  void onDailyReward(const SocketIOEvent& e);
  void onProfile(const SocketIOEvent& e);
  void onRegisterReward(const SocketIOEvent& e);
  void onUserGame(const SocketIOEvent& e);
  void onUserNotifResponse(const SocketIOEvent& e);
  void onGetFriendRequest(const SocketIOEvent& e);
  void onSocketOpen();
  void onSocketErrorLobby(const std::string& error);
  void OnSocketTimeout();
  void onClose();

  // --- registration, phone verification, password reset
  void Register();
  void loginAfterGetCode();
  void resendVerificationCode();
  void sendNewPhoneNumber();
  void ForgotPassword();
  static bool CheckRegexEmail(const std::string& email);
  void CheckSpamForgotPassword(const std::string& email);

  void onRegister(const SocketIOEvent& e);
  void onRegisterFail(const SocketIOEvent& e);
  void onGetNewVerificationCodeOk(const SocketIOEvent& e);
  void onGetNewVerificationCodeFail(const SocketIOEvent& e);
  void onSendNewPhoneNumberCodeOk(const SocketIOEvent& e);
  void onSendNewPhoneNumberCodeFail(const SocketIOEvent& e);
  void onPhoneCodeFail(const SocketIOEvent& e);
  void onPasswordForgot(const SocketIOEvent& e);
  void onPasswordForgotFail(const SocketIOEvent& e);

  // --- social sign-in
  void fblogin();
  void SignInGmail();
  void LoginGmailss();
  void InitCallback();
  void AuthCallback(const platform::SocialFacebookClient::LoginResult& result);
  void getUser(const platform::SocialFacebookClient::GraphResult& result);
  void SignInCallback(bool success);
  // Shows the overlay, waits 1 s, then for the lobby socket to be connected,
  // then signs in with the provider's identity.
  void CheckSocketIsConnect(const std::string& id, int providerType, const std::string& username,
                            const std::string& email);

  void Awake() override;
  void Start() override;
  // The Enter key, once a frame.
  void Update() override;
  void OnDestroy() override;

 private:
  platform::Step CheckIsSocketOpen();
  // Releases the Enter key 2 s after it was taken.
  platform::Step CheckEnterKeyPressed();
  platform::Step CheckDataForLobby();
  platform::Step WaitForClicked(platform::ui::Button* btn);
  platform::Step waitForGenerateNewPhoneCode();
  platform::Step WaitForForgotPass(std::string email);
  platform::Step WaitForFBLoggedIn();
  platform::Step WaitForSocketThenLogin(std::string id, int providerType, std::string username, std::string email);

  void StartOverlay();
  void StopOverlay();
  void ShowRetryPopup();
  // A failed connection offers the retry at once when no overlay is up.
  void OfferRetryUnlessLoading();
  void Notice(float seconds, const std::string& text);
  void NoticeNewCodeFailed();
  // The dictionary's text, or nullopt (logged) when the entry is missing.
  static std::optional<std::string> Text(const std::string& key);
  void ShowAlert(platform::ui::Node& alert, const std::string& text);
  platform::ui::Node* AlertOf(int code) const;
  void FacebookProfileRequest();
  void SignOutFlaggedProvider();
  void ClearProviderFlags();
  bool Emit(const std::string& event, const platform::OrderedJson& body);
  bool Emit(const std::string& event);

  bool handOverStarted_ = false;
  platform::SocketListeners listeners_{*this};
};

}  // namespace foundation

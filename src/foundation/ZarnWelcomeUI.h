#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/Step.h"
#include "platform/device/SocialFacebookClient.h"

namespace foundation {

class LoadingManager;
class LoadingManagerLobby;
class PopupConfirmation;
class ZarnAssetDownload;
class ZarnWelcomeNetworkManager;
struct SocketIOEvent;

// The welcome scene's controller: one road from a cold start to the user
// check. Internet check, server list (with retries), version check, lobby
// socket, first language file, content update, then the user check: the
// login scene without a stored sign-in, else the automatic sign-in (after a
// social provider's own sign-in when one is stored), the lobby's data, the
// profile's language and the hand-over to the lobby or an unfinished game.
// A loading overlay with its watchdog covers the road; a step that cannot go
// on ends in the retry popup (try again reloads the scene) or the exit popup.
class ZarnWelcomeUI : public platform::Component, public platform::SharedInstance<ZarnWelcomeUI> {
 public:
  // Scene settings; code never writes them.
  struct Settings {
    std::string cloudServer;  // web file server, ending with "/"
    std::string localServer;  // the developers' local web file server
    bool isLocalTest = false;
    bool useLocal7 = false;  // with isLocalTest: keep the local list's lobby address
    std::string version = "1.0.0";
    std::string startingGame = "TPK";  // content a first start downloads with the lobby's
    std::string storePageUrl = "market://details?id=zarn.client";
    // The developers' lobby used with isLocalTest and without useLocal7.
    std::string localLobbyIP = "http://127.0.0.1";
    std::string localLobbyPORT = "3000";
  };

  static constexpr const char* kSceneKey = "WelcomeScene";
  static constexpr const char* kObjectName = "WelcomeCanvas";

  // The scene's other objects the road drives, made with the scene.
  struct Collaborators {
    LoadingManager* loading = nullptr;
    LoadingManagerLobby* lobbyPopups = nullptr;
    PopupConfirmation* confirmation = nullptr;
    ZarnAssetDownload* downloader = nullptr;
    ZarnWelcomeNetworkManager* network = nullptr;
  };

  // Builds the whole scene: loading manager, lobby-side popups, confirmation
  // popup, downloader, listener component and this controller.
  static ZarnWelcomeUI& BuildScene(platform::Scene& scene, Settings settings);

  ZarnWelcomeUI(Settings settings, Collaborators collaborators);

  const Settings settings;

  // State of one road (fresh with each load of the scene).
  int tryDownload = 0;
  bool isOpen = false;
  bool readXMLLanguage = false;
  bool readXMLAsset = false;
  std::string lang_code;
  std::vector<std::string> ListAddressableAssets;
  std::vector<std::string> listForUpdateStored;
  bool dataGame = false, dataDailyReward = false, dataProfile = false, friendRequest = false, userOnGame = false;
  // Facebook's access token after its re-sign-in; nothing reads it.
  std::string accessToken;

  // The screen's widgets, built under this component's node by Awake.
  struct Layout {
    platform::ui::Node* checkingGroup = nullptr;
    platform::ui::Node* progressGroup = nullptr;
    platform::ui::Text* txtProgressUpdate = nullptr;
    platform::ui::Text* txtCountUpdate = nullptr;
    platform::ui::Text* streamSize = nullptr;
    platform::ui::Text* fileSize = nullptr;
    platform::ui::Image* progressMeter = nullptr;
    platform::ui::Text* txtWaitingServer = nullptr;
    platform::ui::Node* popupVersion = nullptr;
    platform::ui::Text* txtVersionTitle = nullptr;
    platform::ui::Text* txtVersionMessage = nullptr;
    platform::ui::Button* btnUpdate = nullptr;
    platform::ui::Text* txtUpdate = nullptr;
    platform::ui::Button* btnUpdateLater = nullptr;
    platform::ui::Text* txtUpdateLater = nullptr;
    platform::ui::Node* popupUserBanned = nullptr;
    platform::ui::Text* txtPopUpUserBanned = nullptr;
    platform::ui::Button* btnCustomerCare = nullptr;
    platform::ui::Text* txtBtnCustomerCare = nullptr;
    platform::ui::Button* btnClosePopUpUserBanned = nullptr;
    platform::ui::Text* txtBtnClosePopUpUserBanned = nullptr;
  };
  Layout layout;

  void Awake() override;
  void Start() override;

  // The retry popup's try-again: drop the lobby socket and the downloader,
  // then load the welcome scene afresh.
  void UserReconnect();
  void ClickButtonUpdatePopupVersion();
  void ClickButtonUpdateLaterPopupVersion();
  void startDownloadUpdateGame();
  void cancelDownloadUpdateGame();
  // Empty: the first language file (and the content check after it) again.
  // "en" / "id": the profile's language, stored and loaded; the hand-over
  // waits for it. Any other code loads nothing.
  void CheckLanguage(const std::string& language);
  // The end of the road: the login scene without a stored "guid", else the
  // stored provider's re-sign-in or "auto_login" at once.
  void CheckUser();

  // The listener table's handlers.
  void OnLogin(const SocketIOEvent& e);
  void OnLoginFail(const SocketIOEvent& e);
  void onGame(const SocketIOEvent& e);
  void onDailyReward(const SocketIOEvent& e);
  void onProfile(const SocketIOEvent& e);
  void onUserNotifResponse(const SocketIOEvent& e);
  void onGetFriendRequest(const SocketIOEvent& e);
  void onUserGame(const SocketIOEvent& e);
  // Marks the socket open as the listener component's connect handler does.
  void onSocketOpen();

  // The banned popup's customer-care button: the help centre, then the login scene.
  void userProblem();

  // Re-sign-in to the stored provider, then "auto_login".
  void FBLogin();
  void InitCallback();
  void AuthCallback(const platform::SocialFacebookClient::LoginResult& result);
  void LoginGmailss();
  void SignInGmail();
  void SignInCallback(bool success);
  // Retry rule of the file downloads: true while another try is allowed;
  // after the fourth failure in a row the retry popup opens.
  bool CheckRetryDownload(const std::string& name);
  void DeleteReference();

  // What the version popup offers for a status (1 update offered, 2 required).
  void ShowVersionPopup(int status);

 private:
  void BuildLayout();
  void DownloadServerList();
  void OnServerList(const std::optional<std::string>& path, bool isSuccess);
  void ConnectLobby();
  void DownloadFirstLanguage();
  void OnFirstLanguage(const std::optional<std::string>& path, bool isSuccess);
  void OnProfileLanguage(const std::optional<std::string>& path, bool isSuccess);
  // A downloaded language file into the dictionary and every text of the
  // scene; false (logged) when it cannot be read or lacks a text.
  bool LoadLanguageFile(const std::string& path);
  void SendAutoLogin();
  void FacebookLoggedInOrAsk();
  bool AssignSceneTexts();
  void CheckContent();
  void OnContentSize(float totalBytes, std::vector<std::string> keys);
  void StartContentDownload();
  void OnContentDownloaded(bool isDownloadingError);
  // A size check or download that failed: the retry, once there is a network.
  void ContentCheckFailed();
  std::string ServerUrl() const;

  platform::Step InternetCheck();
  platform::Step SocketOpenWait();
  platform::Step ConnectionWait();
  platform::Step ResourceWait();
  platform::Step FacebookInitWait();
  platform::Step CheckDataForLobby();

  LoadingManager* loading_;
  LoadingManagerLobby* lobbyPopups_;
  PopupConfirmation* confirmation_;
  ZarnAssetDownload* downloader_;
  ZarnWelcomeNetworkManager* network_;
  bool handOverStarted_ = false;
};

}  // namespace foundation

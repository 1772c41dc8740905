#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SocketIOEvent.h"
#include "lobby/LobbyNotices.h"
#include "platform/Component.h"
#include "platform/Step.h"

namespace foundation {
class InstantiateMainAsset;
class LoadingManager;
class LoadingManagerLobby;
class PopupConfirmation;
class PopupNotification;
class ZarnAssetDownload;
}  // namespace foundation
namespace platform::ui {
class AudioSource;
class Button;
class Image;
class Node;
class Text;
struct Sprite;
}  // namespace platform::ui

namespace lobby {

class BalanceLobbyController;
class ClearLobbyReference;
class GlobalLobby;
class PurchaseResultPort;
class ZarnLobbyNetworkManager;

// The lobby scene's controller: its start-up, the game carousel built from
// the game list of sign-in with each game behind its downloadable content,
// the sub-lobby of the chosen game, the return from a game to the panel the
// flags name, the device's back key for whichever panel is on top of the
// panel history, the promotional marquee and the main buttons.
class ZarnUILobby : public platform::Component, public platform::SharedInstance<ZarnUILobby> {
 public:
  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;
  static constexpr const char* kObjectName = "LobbyCanvas";
  static constexpr float gamePosX = -720, gamePosY = -75, gameGap = 480;
  // Above this many megabytes on mobile data, a download asks first.
  static constexpr float kAskAboveMegabytes = 100;

  struct Collaborators {
    GlobalLobby* globalLobby = nullptr;
    ZarnLobbyNetworkManager* lobbyNetworkManager = nullptr;
    // Holds the sub-lobbies, table lists, carousels and the shop.
    ClearLobbyReference* panels = nullptr;
    foundation::LoadingManager* panelLoading = nullptr;
    foundation::LoadingManagerLobby* lobbyPopups = nullptr;
    foundation::PopupConfirmation* popupConfirmation = nullptr;
    foundation::PopupConfirmation* spamConfirmation = nullptr;
    foundation::PopupNotification* popup_notif = nullptr;
    foundation::InstantiateMainAsset* instantiateMainAsset = nullptr;
    PurchaseResultPort* pendingPurchasing = nullptr;
    BalanceLobbyController* balances = nullptr;
  };
  explicit ZarnUILobby(Collaborators collaborators);

  // The screen's widgets, built under this component's node by Awake.
  struct Layout {
    platform::ui::Node* carousel = nullptr;
    // The carousel's buttons hang from it ("gamePanel"); it fades in.
    platform::ui::Node* gamePanel = nullptr;
    platform::ui::Node* gameSkeleton = nullptr;
    // Step the carousel one game left or right; each hides at its end.
    platform::ui::Button* btnPrevGame = nullptr;
    platform::ui::Button* btnNextGame = nullptr;
    // By game code.
    std::map<std::string, platform::ui::Node*> bottomPanels;
    platform::ui::Node* showUserDetail = nullptr;
    platform::ui::Text* txtChip = nullptr;
    platform::ui::Text* txtUsername = nullptr;
    platform::ui::Image* imgAvatar = nullptr;
    platform::ui::Node* friendRequestBubble = nullptr;
    platform::ui::Text* txtFriendRequest = nullptr;
    platform::ui::Button* btnAddChip = nullptr;
    platform::ui::Button* btnDailyReward = nullptr;
    platform::ui::Button* btnFriend = nullptr;
    platform::ui::Button* btnAvatar = nullptr;
    platform::ui::Button* btnSetting = nullptr;
    platform::ui::Button* btnShop = nullptr;
    platform::ui::Node* popup_confirm_download = nullptr;
    platform::ui::Button* btnContinueDownloadGame = nullptr;
    platform::ui::Button* btnCancelDownloadGame = nullptr;
    platform::ui::Text* txtInformationDownloadGame = nullptr;
    // Children: 0 backdrop, 1 the question, 2 download, 3 cancel, 4 close.
    platform::ui::Node* popUpDownloadObject = nullptr;
    platform::ui::Text* promoAnimation = nullptr;
    platform::ui::Node* popup_user_on_game = nullptr;
    platform::ui::Text* txtPopupUserOnGame = nullptr;
    platform::ui::Button* btnSubmitUserOnGame = nullptr;
    // Reward and notice popups: child 0 backdrop, child 1 panel.
    platform::ui::Node* popup_register_reward = nullptr;
    platform::ui::Text* txtRegisterRewardCongratulation = nullptr;
    platform::ui::Text* txtRegisterRewardTitle = nullptr;
    platform::ui::Text* txtRegisterRewardChip = nullptr;
    platform::ui::Button* btnClaim = nullptr;
    platform::ui::Node* dailyRewardObject = nullptr;
    platform::ui::Text* txtDailyRewardCongratulation = nullptr;
    platform::ui::Text* txtDailyRewardTitle = nullptr;
    platform::ui::Text* txtDailyRewardYouGot = nullptr;
    platform::ui::Text* dailyRewardObjectText = nullptr;
    platform::ui::Text* txtDailyRewardChip = nullptr;
    platform::ui::Button* btnDailyRewardClaim = nullptr;
    platform::ui::Node* popup_unavailable_reward = nullptr;
    platform::ui::Text* txtUnavailableRewardTitle = nullptr;
    platform::ui::Text* txtUnavailableRewardDescription = nullptr;
    platform::ui::Node* popup_correction = nullptr;
    platform::ui::Text* txtDescription = nullptr;
    platform::ui::Text* txtValue = nullptr;
    platform::ui::Image* middleImage = nullptr;
    platform::ui::Image* smallImage = nullptr;
    platform::ui::Button* btnPopupCorrectionDone = nullptr;
    platform::ui::Node* popUpBanned = nullptr;
    platform::ui::Text* txtPopupBanned = nullptr;
    platform::ui::Button* btnPopupBanned = nullptr;
  };
  Layout layout;

  foundation::ZarnAssetDownload* downloadAsset = nullptr;
  std::map<std::string, SpritePtr> listGameImageColor, listGameImageBW, listFillImage, listBtnDownloadImage;
  std::vector<platform::ui::AudioSource*> clickGameAudioSource;
  // The carousel buttons, named by their game codes.
  std::vector<platform::ui::Node*> games;
  std::vector<std::string> promoText;
  float promoSeconds = 20;
  float promoStartPositionX = 800;
  bool waitForPromoAnimation = false;
  bool isScalingRun = false;
  // One of the lobby's own popups is open; the back key closes it first.
  bool popUpShowed = false;
  // The notice queue; a pass arriving while it runs joins its end.
  std::vector<DataPopup> ListData;
  platform::Decimal registerRewardValue;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

  void onGame();
  void AddButtonGame(const std::string& gamecode, const std::string& gamedesc, float xPos, float yPos);
  void onClickGameButton(const std::string& gamecode);
  platform::Step scalingGameAnimation(float start, float to, float seconds);
  void ShowPopupValidationDownload(platform::ui::Button* btnGame, const std::string& gamename,
                                   const std::string& assetReference, platform::ui::Image* proggressMeter);
  void afterCheckSize(float totalDownload, platform::ui::Button* btnGame, platform::ui::Image* progressMeter,
                      const std::string& assetReference);
  void afterDownloadAddresable(const std::string& gamecode, platform::ui::Button* btnGame,
                               platform::ui::Image* progressMeter);
  void afterQuitFromGame();
  void onLoginFromGame();
  void LobbyLogin();
  void UserReconnect();
  void checkActiveUI();
  void btnExitGame();
  void AcceptInvitePlay();
  void settingClickFxBtnGame();
  void AssignImageMainLobby();
  void clearReference();
  void onGetPromo(const foundation::SocketIOEvent& e);
  void onProfile();
  void AddBottomButtonImage();
  void AssignLanguage();
  void SaveImageAsset();
  void buttonHandler();
  void buttonCheck();
  void EnableAllButton();
  void DisableAllButton();
  platform::Step loopThroughPromo();

  // The friend-request bubble: hidden without requests, else their count.
  void checkForFriendRequest();
  // The unfinished-game popup: its button enters the game when its content
  // is installed, else a toast asks to download it first.
  void ShowPopupUserOnGame(const foundation::SocketIOEvent& e);
  // A user-conflict popup left pending by sign-in.
  void CheckPopupPending();
  // The notification queue, the reward popups and the account popups.
  void onUserNotifResponse(const foundation::SocketIOEvent& e);
  void onUserNotifFail(const foundation::SocketIOEvent& e);
  void checkNotification();
  void ShowPopup(bool isRegisterReward);
  platform::Step ShowAllPopupNotif();
  void ShowPopupNotif(const std::string& descriptionText, const std::string& middleImage,
                      const std::string& smallImage, const std::string& value);
  void popupRewardAnim(platform::ui::Node& obj);
  // Once per sign-in, at the end of the queue.
  void onDailyRewardAvailable();
  void dailyRewardPopUp();
  void UnavailableRewardPopUp();
  // Opens a reward popup whose own button (child `closeButton` of its panel)
  // closes it, after which it no longer holds the back key.
  void OpenClosableRewardPopup(platform::ui::Node* popup, size_t closeButton);
  void CheckDailyRewardFromGame(const foundation::SocketIOEvent& e);
  void userBannedPopUp(int errorCode);
  void onSpam();

 private:
  void BuildLayout();
  void BuildNoticeLayout();
  // The back key on a reward popup: hides it; false when none shows.
  bool CloseRewardPopup();
  bool queueRunning_ = false;
  // A registration reward that came while the queue ran.
  bool registerRewardWaiting_ = false;
  void BackKey();
  void CheckConnectionOnFocus();
  void Download(const std::string& gamecode, platform::ui::Button* btnGame, platform::ui::Image* progressMeter);
  std::vector<platform::ui::Button*> MainButtons() const;
  // The carousel and the bottom panels, hidden while a sub-lobby is open.
  void ShowGames();
  // Moves the carousel by `games` games (negative: to the left end).
  void StepCarousel(int games);
  void ShowCarouselSteps();

  Collaborators with_;
};

}  // namespace lobby

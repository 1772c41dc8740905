#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SocketIOEvent.h"
#include "lobby/LobbyPanel.h"
#include "lobby/ProfileStatistics.h"
#include "platform/Step.h"
#include "platform/ui/Geometry.h"

namespace foundation {
class AvatarLoad;
class InstantiateMainAsset;
class LoadingManager;
class PopupNotification;
}  // namespace foundation
namespace platform::ui {
class Button;
class Image;
class InputField;
class Node;
class Text;
class Toggle;
struct Sprite;
}  // namespace platform::ui

namespace lobby {

class GlobalLobby;
class ShopPort;

// The signed-in player's own profile over the lobby: name, id, balances, the
// level bar and per-game statistics in three tabs, the user name change,
// logout, the mail popup, two shortcuts into the shop, and the avatar and
// gender chooser with its endless avatar strip.
class ZarnUIProfile : public LobbyPanel, public platform::SharedInstance<ZarnUIProfile> {
 public:
  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;
  static constexpr const char* kObjectName = "ProfileUI";
  // The arrow's x under each game button.
  static constexpr float kArrowTPK = -624.5f, kArrowBGT = -234.1f, kArrowDMQ = 546.2f, kArrowDMS = 150;

  struct Collaborators {
    GlobalLobby* globalLobby = nullptr;
    foundation::PopupNotification* notices = nullptr;
    foundation::LoadingManager* loading = nullptr;
    foundation::InstantiateMainAsset* skin = nullptr;
    foundation::AvatarLoad* avatarLoad = nullptr;
    ShopPort* shop = nullptr;
  };
  explicit ZarnUIProfile(Collaborators collaborators);

  struct Layout {
    platform::ui::Node* screen = nullptr;
    platform::ui::Button* btnBack = nullptr;
    platform::ui::Text* txtUsername = nullptr;
    platform::ui::Text* txtUserID = nullptr;
    platform::ui::Text* txtUserID2 = nullptr;
    platform::ui::Text* txtChip = nullptr;
    platform::ui::Text* txtPoint = nullptr;
    platform::ui::Text* txtCoin = nullptr;
    platform::ui::Image* imgAvatar = nullptr;
    platform::ui::Image* genderIcon = nullptr;
    platform::ui::Image* expBar = nullptr;
    platform::ui::Text* expText = nullptr;
    platform::ui::Text* totalPlayAllGames = nullptr;
    platform::ui::Text* startedPlaying = nullptr;
    platform::ui::Button* btnAddChip = nullptr;
    platform::ui::Button* btnAddCoin = nullptr;
    platform::ui::Button* btnMail = nullptr;
    // The mail popup, handed over by the scene; without one the mail button does nothing.
    platform::ui::Node* mail = nullptr;

    // Games and tabs.
    platform::ui::Button* btnClickTpk = nullptr;
    platform::ui::Button* btnClickBgt = nullptr;
    platform::ui::Button* btnClickDmq = nullptr;
    platform::ui::Button* btnClickDms = nullptr;
    platform::ui::Node* arrow = nullptr;
    platform::ui::Image* handle = nullptr;
    platform::ui::Node* newHandle = nullptr;
    platform::ui::Button* btnStatistic = nullptr;
    platform::ui::Button* btnExperience = nullptr;
    platform::ui::Button* btnAchievement = nullptr;
    platform::ui::Text* statisticText = nullptr;
    platform::ui::Text* experiencedText = nullptr;
    platform::ui::Text* achievementText = nullptr;
    platform::ui::Text* trophyText = nullptr;
    platform::ui::Node* statisticdObject = nullptr;
    platform::ui::Text* winText = nullptr;
    platform::ui::Text* bigWinText = nullptr;
    platform::ui::Text* statisticWinRate = nullptr;
    platform::ui::Text* bigWin = nullptr;
    platform::ui::Node* experiencedObject = nullptr;
    platform::ui::Text* totalPlayLabel = nullptr;
    platform::ui::Text* totalWinLabel = nullptr;
    platform::ui::Text* totalPlay = nullptr;
    platform::ui::Text* totalWin = nullptr;
    // Per game: the group and its counters, in the order of the game's labels.
    std::map<std::string, platform::ui::Node*> achievements;
    std::map<std::string, std::vector<platform::ui::Text*>> achievementValues;
    std::map<std::string, std::vector<platform::ui::Text*>> achievementLabels;

    // User name popup.
    platform::ui::Button* btnShowEditUsername = nullptr;
    platform::ui::Node* popUpUsername = nullptr;
    platform::ui::InputField* fillUsername = nullptr;
    platform::ui::Text* txtrequiredValidation = nullptr;
    platform::ui::Button* btnSaveUsername = nullptr;
    platform::ui::Button* btnCancelUsername = nullptr;

    // Logout popup.
    platform::ui::Button* btnChangeAccount = nullptr;
    platform::ui::Button* btnLogout = nullptr;
    platform::ui::Node* btnPopUpLogout = nullptr;
    platform::ui::Text* isUser = nullptr;
    platform::ui::Button* btnCloseLogout = nullptr;
    platform::ui::Button* btnCancelLogout = nullptr;
    platform::ui::Button* btnLogoutConfirm = nullptr;

    // Avatar and gender chooser.
    platform::ui::Button* btnAvatar = nullptr;
    platform::ui::Node* avatarAndUsernamePanel = nullptr;
    platform::ui::Node* avatarList = nullptr;
    platform::ui::Node* panel = nullptr;
    platform::ui::Node* center = nullptr;
    platform::ui::Node* genderGroup = nullptr;
    platform::ui::Toggle* togglePria = nullptr;
    platform::ui::Toggle* toggleWanita = nullptr;
    platform::ui::Text* txtMale = nullptr;
    platform::ui::Text* txtFemale = nullptr;
    platform::ui::Button* btnClosePanelAvatar = nullptr;
    platform::ui::Button* btnCancelPanelAvatar = nullptr;
    platform::ui::Button* btnSaveAvatar = nullptr;
  };
  Layout layout;

  // Screen state.
  std::string isGame;
  std::string detailInfo = "statistic";
  platform::ui::Vec2 currentHandlePos{-317, 0};
  platform::StepHandle sliderSwipeAnimation;
  std::vector<std::string> popUpList;
  // From the layout: the slide's length and the handle's x under each tab.
  float seconds = 0.25f;
  float handleStatisticPosition = -317, handleExperiencePosition = 0, handleAchievementPosition = 317,
        handleTrophyPosition = 634;

  // Avatar chooser state.
  std::vector<platform::ui::Button*> btn;
  int btnLength = 0;
  int buttonDistance = 0;
  std::vector<float> distance, distRepos;
  int minButtonNum = 0;
  bool dragging = false;
  int startButton = 1;
  float snapStrength_ = 5;
  std::map<int, SpritePtr> avatars;
  SpritePtr defaultAvatar;
  int currentId = 0;
  int prevId = 0;
  int gender = 1;

  void Awake() override;
  void Start() override;

  void onSceneActive() override;
  void onFromBackScene() override;
  void escapeButtonHandler() override;
  void clearReference() override;

  void profileOpen();
  void AssignText();
  // Opens `popup` over the screen; without one closes the newest.
  void popUpCheck(platform::ui::Node* popup = nullptr);
  // A popup that hid itself leaves the stack.
  void popUpClosed(platform::ui::Node& popup);
  void onGameClick(const std::string& game, float arrowX);
  void gameDetailInfo();
  void levelHandler();
  void onUsernameChanged(const foundation::SocketIOEvent& e);

  // Avatar and gender chooser.
  void btnAvatarClicked();
  void chooseAvatar();
  void chooseGender();
  void StartDrag() { dragging = true; }
  void EndDrag() { dragging = false; }
  void onGenderChanged(const foundation::SocketIOEvent& e);
  void onUpdateAvatarResponse(const foundation::SocketIOEvent& e);

 private:
  void BuildLayout();
  void BuildAvatarLayout();
  void BindButtons();
  void BindAvatarButtons();
  void AssignSprites();
  void ShowBalances();
  void ShowGenderIcon(int gender);
  void ResetDefault();
  void StopSlide();
  void SlideTo(const std::string& tab);
  void OnTab(const std::string& tab);
  void Close();
  void ShowNotice(float seconds, const std::string& text);
  void SaveUsername();
  void ShopShortcut(const char* shopOpen);
  void OpenLogout();
  void CloseAvatarPanel();
  void SaveAvatar();
  void OnAvatarClick(platform::ui::Button* clicked);
  void CarouselFrame();
  platform::ui::Button& MakeAvatarButton(const AvatarSlot& slot);
  platform::Step Slide(platform::ui::Vec2 from, platform::ui::Vec2 to);
  platform::Step Carousel();

  Collaborators with_;
  // The popups of popUpList, by name.
  std::map<std::string, platform::ui::Node*> popups_;
  bool genderShown_ = false;
  platform::StepHandle carousel_;
};

}  // namespace lobby

#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "foundation/FoundationFwd.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Json.h"
#include "platform/net/SocketListeners.h"
#include "platform/ui/Geometry.h"
#include "table_common/ProfileCustom.h"

namespace table_common {

// The profile popup every game table embeds: the local player's own profile
// (balances, games played, experience, the running game's statistics and
// achievements, a way to the shop) or another player's (chips, level,
// statistics, add friend, unfriend and report). The table opens it and asks
// for the profile with its own "request_profile"; this component listens for
// "request_profile_ok" on the same socket and fills the popup, and sends
// "add_friend" and "delete_friend". It reaches the table only through the
// callbacks the table sets.
class LoadProfile : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Button = platform::ui::Button;
  using Image = platform::ui::Image;
  using Text = platform::ui::Text;
  using ChatDelegate = std::function<void()>;
  using GiftDelegate = std::function<void()>;
  using ReportDelegate = std::function<void()>;
  using ExitToStoreDelegate = std::function<void()>;
  using CancelExitToStoreDelegate = std::function<void()>;
  using Teardown = std::function<void()>;

  static constexpr const char* kObjectName = "LoadProfile";
  static constexpr float kShopPopupWidth = 800;
  static constexpr float kShopPopupHeight = 400;
  static constexpr float kShopPopupSpeed = 2500;  // units per second
  static constexpr float kCircleDegreesPerSecond = 200;
  // friendStatus of two friends; 0 and 1 mean a request is pending.
  static constexpr int kFriends = 2;

  // The scene's services the popup hands work to.
  struct Collaborators {
    // The report popup both report buttons open for the shown player.
    foundation::ReportUser* report = nullptr;
  };

  // The scene object "LoadProfile"; the popup is hidden until opened.
  static LoadProfile& Create(platform::Scene& scene, Collaborators with);
  static LoadProfile& Create(platform::Scene& scene);
  LoadProfile() = default;
  explicit LoadProfile(Collaborators with);
  const Collaborators& With() const { return with_; }

  struct StatisticView {
    Node* root = nullptr;
    Text* levelText = nullptr;
    platform::ui::Slider* expBar = nullptr;  // own variant only
    Text* winRateLabel = nullptr;
    Text* winRateText = nullptr;
    Text* bigWinLabel = nullptr;
    Text* bigWinText = nullptr;
  };
  struct AchievementView {
    Node* root = nullptr;
    std::array<Text*, 5> counters{};  // by slot; nullptr where the game has none
  };
  struct Layout {
    Node* popup = nullptr;
    Button* closeBtn = nullptr;
    // Own profile.
    Node* ownPanel = nullptr;
    Image* ownAvatar = nullptr;
    Image* ownGender = nullptr;
    Text* ownName = nullptr;
    Text* ownId = nullptr;
    Text* ownChip = nullptr;
    Button* addChipBtn = nullptr;
    Text* ownGold = nullptr;
    Button* addGoldBtn = nullptr;
    Text* ownPoint = nullptr;
    Text* ownGamePlayed = nullptr;
    Text* ownStartDate = nullptr;
    // Another player's profile.
    Node* otherPanel = nullptr;
    Image* otherAvatar = nullptr;
    Image* otherGender = nullptr;
    Text* otherName = nullptr;
    Text* otherId = nullptr;
    Text* otherChip = nullptr;
    Text* otherLevel = nullptr;
    Node* profileLoading = nullptr;
    // Tabs: statistics, experience, achievement (the trophy panel has no tab).
    std::array<Button*, 3> tabButtons{};
    std::array<Text*, 4> tabLabels{};
    Image* tabHighlight = nullptr;
    std::array<Node*, 4> tabPanels{};
    std::array<Node*, 4> tabLoadings{};
    StatisticView ownStatistic;
    StatisticView otherStatistic;
    Node* experienceData = nullptr;
    Text* totalWinLabel = nullptr;
    Text* winsText = nullptr;
    Text* totalPlayLabel = nullptr;
    Text* matchesText = nullptr;
    std::array<AchievementView, 4> achievements;  // by foundation::kGameCodes
    Node* trophyData = nullptr;
    std::array<Text*, 3> trophyLabels{};
    // Footers.
    Node* ownFooter = nullptr;
    Button* chatSelfBtn = nullptr;
    Button* giftSelfBtn = nullptr;
    Node* otherFooter = nullptr;
    Button* chatOtherBtn = nullptr;
    Button* giftOtherBtn = nullptr;
    Node* friendFooter = nullptr;
    Button* unfriendBtn = nullptr;
    Button* reportFriendBtn = nullptr;
    Node* notFriendFooter = nullptr;
    Button* addFriendBtn = nullptr;
    Button* reportBtn = nullptr;
    // The leave-for-shop popup.
    Node* shopPopup = nullptr;
    Text* shopWarning = nullptr;
    Button* toShopBtn = nullptr;
    Button* cancelBtn = nullptr;
    Button* shopCloseBtn = nullptr;
    std::array<Image*, 4> loadingCircles{};
  };
  Layout layout;

  std::shared_ptr<platform::SocketIO> socketGlobal;
  bool SocketListen = false;
  // The player last shown: whom add friend, unfriend and report aim at.
  int userID = -1;
  bool isMe_ = false;
  Image* tempAvatar = nullptr;
  float TimeTransitionMenu = 0.4f;

  // Handed over by the table (TableComponents::HandOver). No table sets
  // reportOtherFuction, and not every table sets CancelExitToStoreFunction.
  ChatDelegate ChatSelfFunction;
  ChatDelegate ChatOtherFunction;
  GiftDelegate giftSelfFunction;
  GiftDelegate giftOtherFunction;
  ReportDelegate reportOtherFuction;
  ExitToStoreDelegate ExitToStoreFunction;
  CancelExitToStoreDelegate CancelExitToStoreFunction;

  // Listens for "request_profile_ok" on `socketGame`; a socket listened on
  // before keeps nothing of it.
  void StartSocket(std::shared_ptr<platform::SocketIO> socketGame);
  void DisconnectSocket();
  // Shows the popup for the player the table is about to ask for. Only a
  // reply about `requestedUserId` fills it, and only while it stays open.
  void OpenPlayerProfile(bool isMe, Image* avatar, int requestedUserId);
  void closeProfile();
  void DeleteReference();
  int GetUserId() const { return userID; }

  // Handler of "request_profile_ok".
  void OnRequestProfileOk(const platform::Json& body);
  void profileLoad(const ProfileCustom& profile, const std::string& gameCode, bool isMe, Image* avatar,
                   int friendStatus);

  // Button actions.
  void OnClickMenuTab(int _tab);
  void ChatSelf();
  void GiftSelf();
  void ChatOther();
  void GiftOther();
  void ReportUser();
  void ReportOther();
  void CancelExitToStore();
  void AddFriend();
  void ConfirmUnfriend();
  void Unfriend();
  void ExitToStoreChip();
  void ExitToStoreCoin();
  void CloseToShopPopUp();
  void ExitToStore();
  void ClosePopupShopNoAnimation();

  // "(" + WinRate + "%)" is what the statistics show: wins per round in
  // tenths of a percent, ties to even, no trailing zeros ("6.2", "0").
  static std::string WinRate(int winGame, int totalGame);
  // A balance cut (never rounded up) to hundredths of K, M, B or T, with a
  // blank before the suffix: 1999 gives "1.99 K".
  static std::string shortenChip(float chip);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override { DeleteReference(); }

 private:
  void Build();
  void BindButtons();
  void ResetLoad();
  void AssignText();
  void ShowNotFriendFooter(bool addEnabled);
  void OpenShopPopup();
  void ShowShopControls(bool on);
  void Emit(const std::string& event, const char* idKey);
  platform::Step SlideHighlight(platform::ui::Vec2 target);
  platform::Step ResizeShopPopup(platform::ui::Vec2 target, bool showWhenDone);
  bool Released() const { return layout.popup == nullptr; }

  Collaborators with_;
  std::weak_ptr<const void> reportLife_;
  platform::SocketListeners listeners_{*this};
  Teardown teardown_;
  platform::StepHandle slide_;
  platform::StepHandle shopResize_;
  int requestedUserId_ = -1;
  std::weak_ptr<const void> tempAvatarLife_;
};

}  // namespace table_common

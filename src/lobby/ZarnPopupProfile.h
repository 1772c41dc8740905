#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Step.h"
#include "platform/data/Decimal.h"
#include "platform/data/Json.h"
#include "platform/net/SocketListeners.h"
#include "platform/ui/Geometry.h"

namespace foundation {
class AvatarLoad;
class InstantiateMainAsset;
class PopupConfirmation;
class ReportUser;
}  // namespace foundation
namespace platform::ui {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace platform::ui

namespace lobby {

// Another player's profile as the lobby's "request_profile_ok" gives it.
struct LobbyProfile {
  int userid = 0;
  std::string username;
  std::string oauth_id;
  int avatar = 0;
  platform::Decimal chip;
  int gender = 0;
  int friendStatus = 0;
  int level = 0;
  float exp = 0;
  int totalPlayTPK = 0, totalPlayBGT = 0, totalPlayDMQ = 0, totalPlayDMS = 0;
  int totalWinTPK = 0, totalWinBGT = 0, totalWinDMQ = 0, totalWinDMS = 0;
  int bigWinTPK = 0, bigWinBGT = 0, bigWinDMS = 0, bigWinDMQ = 0;
  int tpkFullHouse = 0, tpkFourKind = 0, tpkStraightFlush = 0, tpkRoyalFlush = 0;
  int dmqQq = 0, dmqBig = 0, dmqSmall = 0, dmqTwin = 0, dmqSix = 0;
  int dmsTriple = 0, dmsQuartet = 0, dmsQintet = 0;
  int bgtBoom = 0, bgtDragon = 0;

  // Reads every key in the reply's order; false with the reason at the first
  // missing key or a chip that is not decimal text, the keys before it read.
  bool Read(const platform::Json& reply, std::string* error);
  // Played, won and big win of a game code; zeros for another code.
  struct Statistic {
    int played = 0, won = 0, bigWin = 0;
  };
  Statistic Of(const std::string& gameCode) const;
};

// The lobby's player profile popup: another user's name, id, chips, avatar
// and gender, statistics, experience and achievements per game behind a
// sliding selector, and a footer by the friendship (add, request pending,
// accept or decline, unfriend) with a report button. Rows of the friends
// screen show it and ask for the profile; it listens for the reply on the
// lobby socket only while it shows.
class ZarnPopupProfile : public platform::Component {
 public:
  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;
  static constexpr const char* kObjectName = "popup_profile";
  static constexpr std::array<const char*, 3> kDetails = {"statistic", "experience", "achievement"};

  struct Collaborators {
    foundation::AvatarLoad* avatarLoad = nullptr;
    foundation::InstantiateMainAsset* instantiateMainAsset = nullptr;
    foundation::ReportUser* popup_report = nullptr;
    foundation::PopupConfirmation* popupConfirmation = nullptr;
  };
  explicit ZarnPopupProfile(Collaborators collaborators);

  struct Layout {
    platform::ui::Node* panel = nullptr;
    platform::ui::Text* txtUsername = nullptr;
    platform::ui::Text* txtUserId = nullptr;
    platform::ui::Text* txtChip = nullptr;
    platform::ui::Image* imgAvatar = nullptr;
    platform::ui::Image* genderIcon = nullptr;
    platform::ui::Button* btnClose = nullptr;
    std::array<platform::ui::Button*, 4> gameTabs{};  // by foundation::kGameCodes
    platform::ui::Image* arrow = nullptr;
    std::array<platform::ui::Button*, 3> detailTabs{};  // by kDetails
    platform::ui::Image* handle = nullptr;
    platform::ui::Node* statisticObject = nullptr;
    platform::ui::Text* statisticWinRate = nullptr;
    platform::ui::Text* bigWinValue = nullptr;
    platform::ui::Node* experiencedObject = nullptr;
    platform::ui::Text* totalPlay = nullptr;
    platform::ui::Text* totalWin = nullptr;
    std::array<platform::ui::Node*, 4> achievements{};  // by foundation::kGameCodes
    platform::ui::Node* bottom_group = nullptr;
  };
  Layout layout;

  // Set in the scene: the placeholder avatar, the game tab sprites and the
  // slide's duration.
  std::string skeleton = "avatar_skeleton";
  float seconds = 0.3f;

  LobbyProfile profile;
  std::string isGame = "TPK";
  std::string detailInfo = "statistic";
  platform::ui::Vec2 currentHandlePos;

  void Awake() override;

  // Showing wires the buttons and listens for the reply; hiding resets what
  // is shown, unwires them and stops listening.
  void Show();
  void Hide();
  bool IsShown() const;
  // The back key: the report popup, else the confirmation, else the popup.
  void BackKey();
  void DeleteReference();

  // Handler of "request_profile_ok".
  void onRequestProfileOk(const platform::Json& body);

  void OnGameTab(const std::string& game);
  void OnDetailTab(const std::string& detail);
  void gameDetailInfo();

  // The handle's x for a detail; the arrow's x for a game.
  static float HandleX(const std::string& detail);
  static float ArrowX(const std::string& game);

 private:
  void FirstShowing();
  void setFooterIcon();
  platform::ui::Button& AddFooterButton(const char* name, const SpritePtr& sprite);
  void FooterRequest(const char* event, const char* key);
  void confirmRemoveFriend();
  void ApplyGameTabSprites();
  platform::Step handleHandler(platform::ui::Vec2 target);

  Collaborators with_;
  platform::SocketListeners listeners_{*this};
  platform::StepHandle slide_;
  bool shownBefore_ = false;
  // The labels and their dictionary keys, set at the first showing.
  std::vector<std::pair<platform::ui::Text*, const char*>> labels_;
};

}  // namespace lobby

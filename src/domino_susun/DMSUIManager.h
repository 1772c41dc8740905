#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui
namespace table_common {
class GiftEmoticonController;
}

namespace susun {

class DMSGameManager;
class DMSPlayerTemplate;

// The Susun table's display: the room strip (stake, pass price, prize pool,
// room name, speed), each seat's group with its avatar, sit, invite and
// gift buttons, the chat button, the auto-play panel, the tile-counter
// panel, the first-turn icon, and the turning of the four seat groups so
// that the local player's seat is drawn at place 0. Presses become
// parameterless events that the controller fills; per-seat arrays are by
// server seat, the places and the icon's spots by place.
class DMSUIManager : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Text = platform::ui::Text;
  using Image = platform::ui::Image;
  using Button = platform::ui::Button;
  using Vec2 = platform::ui::Vec2;
  using ButtonEvent = std::function<void()>;
  static constexpr const char* kObjectName = "DMSUIManager";
  static constexpr int32_t kSeats = 4;
  static constexpr double kSeatMoveSeconds = 0.5;
  static constexpr double kSeatLockSeconds = 2;
  static constexpr Vec2 kDealerIconSize{42, 45};
  template <class T>
  using PerSeat = std::array<T, kSeats>;

  // The view "DMSUIManager" under the table's canvas, each part named as its
  // field without the trailing underscore ("playerSeats/seat2/seatBtn",
  // "autoPlayPanel/autoPlayBtn" ...).
  static DMSUIManager& Create(Node& canvas);

  DMSGameManager* gameManager_ = nullptr;
  table_common::GiftEmoticonController* geController = nullptr;
  int32_t moveSeat = 0;

  // ---- The room strip ---------------------------------------------------------------
  Text* roomStakeText_ = nullptr;
  Text* roomStakePassText_ = nullptr;
  Text* prizeText_ = nullptr;
  Text* difficultyText_ = nullptr;
  Text* roomSpeedText_ = nullptr;
  Text* hadiahText_ = nullptr;
  Button* back = nullptr;
  Image* bg_prize = nullptr;
  Image* prize_dollar = nullptr;
  Image* prize_pass = nullptr;
  Image* chip = nullptr;
  Image* difficulty = nullptr;
  Image* wifi = nullptr;
  Node* prizePool_ = nullptr;

  // ---- Panels -------------------------------------------------------------------------
  Node* dominoCounterRT = nullptr;
  Node* autoPlayPanel_ = nullptr;
  Node* autoAutoplay_ = nullptr;
  Node* chatPanel_ = nullptr;
  Node* domCount_ = nullptr;
  Button* autoPlayBtn_ = nullptr;
  Text* autoPlayTxt_ = nullptr;
  Image* autoPlayImg_ = nullptr;
  std::array<std::string, 2> autoPlaySprite_{};  // [0] on, [1] off
  std::array<Text*, 2> autoPlayText_{};          // [0] shown while on, [1] while off

  // ---- Seats ----------------------------------------------------------------------------
  PerSeat<Image*> playerinvite{};
  PerSeat<Image*> playerSeat{};
  PerSeat<Node*> playerAvatar{};
  PerSeat<Button*> giftPos_{};
  PerSeat<Button*> profileButton_{};
  // The seat's avatar picture (the avatar object's first child), or nullptr.
  Image* AvatarPicture(int32_t seatid) const;
  PerSeat<Node*> playerSeats_{};
  PerSeat<Node*> seatPositions_{};  // by place
  PerSeat<Button*> invBtn_{};
  PerSeat<Button*> seatBtn_{};
  int32_t menuTableExit = 0;
  Node* dealerIcon_ = nullptr;
  PerSeat<Node*> dealerIconPos_{};  // by place
  Node* localDealerIconPos_ = nullptr;

  ButtonEvent OnAutoPlayButtonEvent = [] {};
  ButtonEvent OnGift0ButtonEvent = [] {}, OnGift1ButtonEvent = [] {}, OnGift2ButtonEvent = [] {},
              OnGift3ButtonEvent = [] {};
  ButtonEvent OnSeat0ButtonEvent = [] {}, OnSeat1ButtonEvent = [] {}, OnSeat2ButtonEvent = [] {},
              OnSeat3ButtonEvent = [] {};
  ButtonEvent OnInvite0ButtonEvent = [] {}, OnInvite1ButtonEvent = [] {}, OnInvite2ButtonEvent = [] {},
              OnInvite3ButtonEvent = [] {};
  ButtonEvent OnChatButtonClickEvent = [] {};
  // Profile button n opens the profile of seat n.
  PerSeat<ButtonEvent> OnProfileButtonEvent{};

  // ---- Captions and panels ------------------------------------------------------------
  void roomName(const std::string& difficultyName);
  // Both labels show the stake: a pass costs the table stake.
  void roomStake(const platform::Decimal& stake, const platform::Decimal& stakePass);
  void roomSpeedText(const std::string& txt);
  void prizePool(const platform::Decimal& prize);
  void PrizePoolActive(bool active);
  void chatPanelActive();
  void chatPanelInactive();
  void NewRound();
  void DominoCountActive(bool active);
  void ShowCard();
  void StateNone();
  void startGameActive();
  void endGameInctive();
  void AdjustSafeArea(float adjustLength);
  void AutoPlayOn(bool isAfk);
  void AutoPlayOff();
  void AutoPlayOption();
  void OnSettingSliderClick();
  void AudioClickEvent();

  // ---- Seats (server seats; a seat off the table is ignored) ----------------------------
  void AvatarWait(int32_t seatid, bool wait);
  void EnlargeAvatar(int32_t seatid);
  void MinimizeAvatar(int32_t seatid);
  void AllInviteBtnActive();
  void AllSeatBtnActive();
  void hideAvatar();
  void invBtnActive(int32_t seat);
  void invBtnInactive(int32_t seat);
  void seatBtnActive(int32_t seat);
  void seatBtnInactive(int32_t seat);
  void HideSeatButton();
  // The seat buttons take no press for 2 s.
  void DelaySeat();
  // Turns the groups so that `seatId` comes to place 0, after the movements
  // of an earlier turning have ended.
  void movePlayerSeat(int32_t seatId);
  // Every group back to its own place.
  void resetSeat();

  // ---- The first-turn icon (`seatid` a place) --------------------------------------------
  void MoveDIcon(int32_t seatid, bool local, bool animate);
  // Back to the table's centre, shrinking to nothing; no first turn any more.
  void ReturnDIcon();

  void ClearReference();
  void Start() override;
  void OnDestroy() override;

 private:
  static ButtonEvent DMSUIManager::*SeatEvent(size_t seat);
  static ButtonEvent DMSUIManager::*InviteEvent(size_t seat);
  static ButtonEvent DMSUIManager::*GiftEvent(size_t seat);
  void Wire();
  void RoomStripShown(bool shown);
  void WireButton(Button* button, ButtonEvent DMSUIManager::*event);
  DMSPlayerTemplate* SeatView(int32_t seat) const;
  void FollowSeat(int32_t seat);
  platform::Step RotateSeats(int32_t localSeat);
  platform::Step ChangePlayerSeat(int32_t i, int32_t k);
  platform::Step ResetPlayerSeat(int32_t j);
};

}  // namespace susun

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

namespace qiuqiu {

class DMQAudioManager;
class DMQGameManager;
class DMQPlayerTemplate;
class DMQRaiseSliderController;

// The QiuQiu table view: the seven seat anchors turned so that the local
// player sits at the bottom, each seat's sit, invite and profile buttons and
// avatar, the dealer icon, the command, raise and auto-command panels, and
// the room's captions. Presses become parameterless events that the
// controller fills in; the view holds no game state beyond what it draws.
class DMQUIManager : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Text = platform::ui::Text;
  using Image = platform::ui::Image;
  using Button = platform::ui::Button;
  using Vec2 = platform::ui::Vec2;
  using ButtonEvent = std::function<void()>;
  static constexpr const char* kObjectName = "DMQUIManager";
  static constexpr int32_t kSeats = 7;
  static constexpr int32_t kFourSeats = 4;
  static constexpr double kSeatMoveSeconds = 0.5;
  static constexpr double kSeatDelaySeconds = 2;
  static constexpr Vec2 kDealerIconSize{42, 45};
  template <class T>
  using PerSeat = std::array<T, kSeats>;

  // The view under `canvas` with every seat, panel and caption named as its
  // field (without the trailing underscore): "roomBetObj/roomBetText",
  // "playerSeatPosition/seat3/seatBtn", "commandPanel/foldBtn" ...
  static DMQUIManager& Create(Node& canvas);

  // ---- Seats (server seat numbering unless said) -----------------------------------
  DMQGameManager* gameManager_ = nullptr;
  table_common::GiftEmoticonController* giftEmoticonController = nullptr;
  PerSeat<Node*> playerSeatPosition_{};
  PerSeat<Node*> playerSeats7Player_{};
  std::array<Node*, kFourSeats> playerSeats4Player_{};
  Node* localPlayerSeatPosition_ = nullptr;
  PerSeat<Button*> seatBtns_{};
  PerSeat<Button*> inviteBtns_{};
  PerSeat<Node*> emotPosRT_{};
  PerSeat<Node*> giftPosRT_{};
  PerSeat<Image*> profilePictureObj_{};
  PerSeat<Image*> playerProfilePicture_{};
  PerSeat<Button*> profPicOpenBtn_{};
  // Where the seat widgets are made, under each seat anchor.
  PerSeat<Node*> playerSpawn_{};
  PerSeat<Node*> localPlayerSpawn_{};
  Image* dealerIcon_ = nullptr;
  PerSeat<Node*> dealerIconPos_{};  // by adjusted seat
  Node* localDealerIconPos_ = nullptr;
  Node* dealerDealerIconPos_ = nullptr;
  int32_t maxPlayer = kSeats;
  bool HasJoinRoom = false;
  int32_t chosenSeatid_ = -1;
  int32_t movingSeat = 0;

  ButtonEvent OnSeatID1ButtonEvent = [] {}, OnSeatID2ButtonEvent = [] {}, OnSeatID3ButtonEvent = [] {},
              OnSeatID4ButtonEvent = [] {}, OnSeatID5ButtonEvent = [] {}, OnSeatID6ButtonEvent = [] {},
              OnSeatID7ButtonEvent = [] {};
  ButtonEvent OnSeatID1InviteEvent = [] {}, OnSeatID2InviteEvent = [] {}, OnSeatID3InviteEvent = [] {},
              OnSeatID4InviteEvent = [] {}, OnSeatID5InviteEvent = [] {}, OnSeatID6InviteEvent = [] {},
              OnSeatID7InviteEvent = [] {};
  ButtonEvent OnProfileID1ButtonEvent = [] {}, OnProfileID2ButtonEvent = [] {}, OnProfileID3ButtonEvent = [] {},
              OnProfileID4ButtonEvent = [] {}, OnProfileID5ButtonEvent = [] {}, OnProfileID6ButtonEvent = [] {},
              OnProfileID7ButtonEvent = [] {};

  // ---- Panels -----------------------------------------------------------------------
  Node* commandPanel_ = nullptr;
  Node* autoCommandPanel_ = nullptr;
  Button* checkBtn_ = nullptr;
  Button* callBtn_ = nullptr;
  Button* raiseBtn_ = nullptr;
  Button* foldBtn_ = nullptr;
  Button* allInBtn_ = nullptr;
  Button* confirmRaiseBtn_ = nullptr;
  Button* autoCheckBtn_ = nullptr;
  Button* autoFoldBtn_ = nullptr;
  Button* autoCallBtn_ = nullptr;
  Node* checkChecked_ = nullptr;
  Node* checkFoldChecked_ = nullptr;
  Node* callChecked_ = nullptr;
  Button* autoPlayBtn_ = nullptr;
  Node* autoPlayOff_ = nullptr;
  Node* autoPlayOn_ = nullptr;
  DMQRaiseSliderController* raiseSlider_ = nullptr;
  Node* raiseSliderObj_ = nullptr;
  Button* RaiseBtn1_ = nullptr;
  Button* RaiseBtn2_ = nullptr;
  Button* RaiseBtn3_ = nullptr;
  Button* RaiseBtn4_ = nullptr;
  bool IsAutoPlayEnabled = false;
  platform::Decimal minRaise_;
  platform::Decimal maxRaise_;
  bool raisePanelShown_ = false;
  // The turn offers a raise above the bet to match.
  bool raiseOffered_ = true;
  platform::Decimal playerChipAmount_;

  ButtonEvent OnCheckButtonEvent = [] {}, OnCallButtonEvent = [] {}, OnRaiseButtonEvent = [] {},
              OnFoldButtonEvent = [] {}, OnAllInButtonEvent = [] {}, OnConfirmRaiseButtonEvent = [] {},
              OnAutoCheckButtonEvent = [] {}, OnAutoCheckFoldButtonEvent = [] {}, OnAutoCallAnyButtonEvent = [] {},
              OnAutoPlayButtonEvent = [] {}, OnRaise5xEvent = [] {}, OnRaise10xEvent = [] {},
              OnRaise20xEvent = [] {}, OnRaise50xEvent = [] {};

  // ---- Captions ---------------------------------------------------------------------
  Node* roomTypeObj_ = nullptr;
  Node* roomBetObj_ = nullptr;
  Node* roomSpeedObj_ = nullptr;
  Text* roomTypeText_ = nullptr;
  Text* roomBetText_ = nullptr;
  Text* roomSpeedText_ = nullptr;
  Text* jackpotQtyTxt_ = nullptr;
  Node* resultPanel_ = nullptr;
  Text* resultText_ = nullptr;
  // The second column of many winners' lines.
  Text* resultTextRight_ = nullptr;
  bool isChooseTable = false;
  bool isExitLobby = false;
  platform::Decimal RoomMinBuy;
  platform::Decimal RoomMaxBuy;

  // ---- Properties -------------------------------------------------------------------
  int32_t MaxPlayer() const { return maxPlayer; }
  // Stores the seat count (7 or 4) and lays the seats out for it.
  void MaxPlayer(int32_t seats);
  int32_t ChosenSeatid() const { return chosenSeatid_; }
  void ChosenSeatid(int32_t seat) { chosenSeatid_ = seat; }
  bool RaisePanelShown_() const { return raisePanelShown_; }
  const platform::Decimal& PlayerChipAmount() const { return playerChipAmount_; }
  void PlayerChipAmount(const platform::Decimal& chips) { playerChipAmount_ = chips; }

  // ---- Seat buttons and avatars -------------------------------------------------------
  void ShowseatButton(int32_t seat);
  void ShowseatButton();
  void HideSeatButton(int32_t seat);
  // Every free seat offers an invitation instead of a seat.
  void HideSeatButton();
  void ShowInviteButton(int32_t seat);
  void HideInviteButton(int32_t seat);
  void DelaySeat();
  void AvatarPicture(int32_t seatid, bool active);
  bool CheckAvatar(int32_t seatid) const;
  void AvatarWaiting(int32_t seatid, bool roundStarted);
  void EnlargeAvatarSize(int32_t seatid);
  void MinimizeAvatarSize(int32_t seatid, int32_t localPlayerPerspectiveSeatID);
  void AdjustSeat(int32_t seatid, int32_t localPlayerPerspectiveSeatID);

  // ---- Layout and rotation ------------------------------------------------------------
  void AdjustSeatPos();
  // The local player sat at `seatId`: every seat turns so that it sits at
  // the bottom, after any turn still running.
  void movePlayerSeat(int32_t seatId);
  // The local player stood: every seat back to its own place.
  void resetSeat(int32_t seatid);

  // ---- Dealer icon ----------------------------------------------------------------------
  // To the local spot, or to spot `seatid` (an adjusted seat).
  void MoveDIcon(int32_t seatid, bool local, bool animate);
  void ReturnDIcon();

  // ---- Panels -----------------------------------------------------------------------------
  void ShowCommandPanel(bool raiseAllowed, const platform::Decimal& minimumRaise,
                        const platform::Decimal& maximumRaise, const platform::Decimal& currentBet);
  void HideCommandPanel();
  void ShowAutoCommandPanel();
  void HideAutoCommandPanel();
  void ShowRaisePanel(bool panelShown);
  void OnPlayerRaiseEvent(bool raised);
  void ChangeButtonAllIn(bool allinActive, bool callActive);
  void RaiseBtnInteractable();
  void AutoCheckEvent(bool x);
  void AutoCallEvent(bool x);
  void AutoCallAnythingEvent(bool x);
  void AutoFoldEvent(bool x);
  void StopAutoAction();
  void AutoCallChangeValue(bool isRaise, const platform::Decimal& bet);
  void AutoPlayOn();
  void AutoPlayOff();
  void AutoPlayClick();

  // ---- Captions -----------------------------------------------------------------------------
  // The three caption holders shown, the stake and the jackpot written.
  // The captions, and the table's gift buttons sized to the seats' gift places.
  void InitUI(const platform::Decimal& stake, const platform::Decimal& jackpot);
  // A seat's gift place, on the canvas (the seat widget's "giftBtn").
  static constexpr platform::ui::Vec2 kGiftButtonSize{50, 50};
  void SizeGiftButtons();
  void RoomBetText(const platform::Decimal& stake);
  void RoomSpeedText(const std::string& text);
  void ChangeRoomTypeText(const std::string& text);
  // The whole part with a "," before each group of three digits.
  void UpdateJackpotText(const platform::Decimal& total);
  // Hides the three caption holders until the room is set up.
  void HideRoomCaptions();
  // Who won each pot and with what, one line a pot, in the table's middle
  // between the pot and the own hand; hidden until the next show.
  void ShowResults(const std::vector<std::string>& lines);
  void HideResults();


  // ---- Jackpot panel, settings switches and the moves they make ---------------------
  static constexpr Vec2 kBreakdownOpenSize{238, 320};
  static constexpr Vec2 kBreakdownClosedSize{238, 0};
  static constexpr float kBreakdownSpeed = 800;
  static constexpr double kBreakdownOpenSeconds = 3;
  static constexpr float kGroupMoveSpeed = 1000;
  static constexpr double kGroupMoveSeconds = 1;
  static constexpr float kJackpotTextPadding = 50;
  DMQAudioManager* audioManager = nullptr;
  Node* jackpotPanel_ = nullptr;
  Node* jackpotBg_ = nullptr;
  Node* jackpotBreakdown_ = nullptr;
  Node* breakdownTypeTxt_ = nullptr;
  Node* breakdownQtyTxt_ = nullptr;
  Node* jackpotExplaination_ = nullptr;
  // Where the jackpot's chips start, and the layer they fly in.
  Node* jackpotSpawnPos_ = nullptr;
  Node* jackpotChipParent_ = nullptr;
  // The switch states; the stored settings replace them when the scene
  // starts, so a table start never overwrites what the player chose.
  bool sfxOn_ = true;
  bool musicOn_ = true;
  bool vibrateOn_ = true;
  bool chatSoundOn_ = true;
  bool autoplayOptOn_ = true;
  Node* chatAndLogObj_ = nullptr;
  // The emoticon button of the gift panel, handed over by the scene.
  Node* emoticonObj_ = nullptr;
  Button* chatAndLogBtn_ = nullptr;
  Vec2 chatMoveTargetPos, chatResetTargetPos, emotMoveTargetPos, emotResetTargetPos;
  Node* autoplayObj_ = nullptr;
  Text* autoPlayTxt_ = nullptr;
  bool movingChat = false;
  bool resetingChat = false;
  bool movingEmoticon = false;
  bool resetingEmoticon = false;
  bool jackpotBreakdownShown = false;
  bool animatingJackpotBreakdown = false;
  ButtonEvent OnChatAndLogButtonEvent = [] {};

  // Folds the breakdown when it is open, unfolds it otherwise.
  void JackpotBreakdown();
  // Reads the five stored switches and applies them.
  void InitSetting();
  // Applies the five switch states as they stand.
  void InitOptions();
  void SFXOption();
  void MusicOption();
  void VibrateOption();
  void ChatSoundOption();
  void AutoplayOption();
  // Nine bottom elements up by `adjustLength` for a screen's safe area.
  void AdjustSafeArea(float adjustLength);
  void OnExitLobbyEvent();
  void OnNewTableClickEvent();
  // The chat-and-log group, and the auto-play area while the stored
  // "auto_play" is on, for a seated local player; both hidden otherwise.
  void ShowSeatedControls(bool seated);
  // The events of seat `seat`'s invite and profile buttons.
  static ButtonEvent DMQUIManager::*InviteEventOf(size_t seat) { return InviteEvent(seat); }
  static ButtonEvent DMQUIManager::*ProfileEventOf(size_t seat) { return ProfileEvent(seat); }

  // Stops every timed sequence and drops the references.
  void ClearReference();

  void Start() override;
  void OnDestroy() override;

 private:
  static ButtonEvent DMQUIManager::*SeatEvent(size_t seat);
  static ButtonEvent DMQUIManager::*InviteEvent(size_t seat);
  static ButtonEvent DMQUIManager::*ProfileEvent(size_t seat);
  void Wire();
  // Invokes the event the field holds at the moment of the press.
  void WireButton(Button* button, ButtonEvent DMQUIManager::*event);
  bool ValidSeat(int32_t seat) const { return seat >= 0 && seat < kSeats; }
  DMQPlayerTemplate* WidgetAt(int32_t seat) const;
  DMQPlayerTemplate* LocalWidget() const;
  void FollowSeat(int32_t seat, DMQPlayerTemplate* widget, bool betToo);
  platform::Step MovingSeat(int32_t seatId);
  platform::Step ChangePlayerSeat(int32_t i, int32_t k);
  platform::Step ResetPlayerSeat(int32_t j);
  platform::Step FixPlayerSeat();
  platform::Step SlideSeat(int32_t i, int32_t k, bool sitting);
  // Jackpot panel and switches.
  void BuildJackpot(Node& root);
  // The chat-and-log group, the shower's layer and the auto-play caption.
  void BuildGroups(Node& root);
  platform::Step UnfoldBreakdown();
  platform::Step FoldBreakdown();
  void ShowBreakdownContents(bool shown);
  enum class Group { MoveChat, MoveEmoticon, ResetChat, ResetEmoticon };
  platform::Step MoveGroup(Group group);
};

}  // namespace qiuqiu

#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"
#include "table_common/TableCommonFwd.h"

namespace qiuqiu {

class DMQBetContainer;
class DMQHand;

// The widget of one seated player: name, chips, avatar frame, the waiting
// label, the five action badges, the hand-value panel, the chat bubbles and
// the anchors where gifts, emoticons, won chips and the open hand appear. It
// carries the seat's hand and bet container and forwards the table's calls
// to them with its own drawing place (the adjusted seat).
class DMQPlayerTemplate : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Image = platform::ui::Image;
  using Text = platform::ui::Text;
  static constexpr float kLocalNameWidth = 180;
  static constexpr float kOtherNameWidth = 140;
  static constexpr float kChatSeconds = 8;
  static constexpr platform::ui::Color kGrey{0.5f, 0.5f, 0.5f, 1};

  // A widget `name` under `parent` from the local player's template or the
  // other players'; dealt cards come from and go back to `dealerPosition`.
  static DMQPlayerTemplate& Create(Node& parent, std::string name, bool localTemplate, Node* dealerPosition);

  DMQHand* hand_ = nullptr;
  Image* profileFrame_ = nullptr;
  DMQBetContainer* betContainer_ = nullptr;
  Text* playerNameTxt_ = nullptr;
  int32_t uid_ = 0;
  std::string username_;
  Text* playerChipTxt_ = nullptr;
  Node* playerChipObj_ = nullptr;
  Node* waitNewRoundObj_ = nullptr;
  platform::Decimal chip_;
  int32_t seatid_ = 0;
  int32_t localPlayerPerspectiveSeatID_ = 0;
  int32_t previousSeatId_ = 0;
  bool isLocal_ = false;
  bool isDone_ = false;
  int32_t playerAvatar_ = 0;
  std::string oauthid_;
  bool isFold_ = false;
  platform::Decimal currentBet_;
  std::vector<int32_t> handCard_;
  Node* cardValue_ = nullptr;
  Node* giftBtn_ = nullptr;  // where the table's gift button for the seat stands
  Node* emoticonAnim_ = nullptr;
  bool isFacedownCardAnimate_ = false;
  int32_t playerCount_ = 0;
  bool canDiscard_ = false;
  table_common::ChatBubblePlayer* chatBubblePlayer = nullptr;
  table_common::ChatBubblePlayer* chatBubblePlayerInverse = nullptr;
  table_common::ChatBubblePlayer* chatBubblePlayerLocal = nullptr;
  Image* actionCheck = nullptr;
  Image* actionCall = nullptr;
  Image* actionFold = nullptr;
  Image* actionRaise = nullptr;
  Image* actionAllIn = nullptr;
  Image* dIcon_ = nullptr;
  int32_t adjustedSeatID = 0;
  int32_t maxPlayer_ = 7;
  bool isWaiting = false;
  Node* chipGainPos = nullptr;
  std::vector<Node*> openCardPos;
  bool resetHand = false;

  // ---- Properties ---------------------------------------------------------------
  int32_t UID() const { return uid_; }
  void UID(int32_t uid) { uid_ = uid; }
  const std::string& Username() const { return username_; }
  // Stores the name and fits it into the label: 180 wide for the local
  // player's widget, 140 for the others. An empty name leaves the label.
  void Username(const std::string& name);
  const platform::Decimal& Chip() const { return chip_; }
  void Chip(const platform::Decimal& chip);
  int32_t SeatID() const { return seatid_; }
  void SeatID(int32_t seat) { seatid_ = seat; }
  int32_t LocalPlayerPerspectiveSeatID() const { return localPlayerPerspectiveSeatID_; }
  // Stores the adjusted seat of perspective seat `perspective`.
  void LocalPlayerPerspectiveSeatID(int32_t perspective);
  int32_t PreviousSeatID() const { return previousSeatId_; }
  void PreviousSeatID(int32_t seat) { previousSeatId_ = seat; }
  bool IsLocal() const { return isLocal_; }
  void IsLocal(bool local);
  bool IsDone() const { return isDone_; }
  void IsDone(bool done) { isDone_ = done; }
  int32_t PlayerAvatar() const { return playerAvatar_; }
  void PlayerAvatar(int32_t avatar) { playerAvatar_ = avatar; }
  const std::string& oAuthID() const { return oauthid_; }
  void oAuthID(std::string id) { oauthid_ = std::move(id); }
  bool IsFold() const { return isFold_; }
  void IsFold(bool fold) { isFold_ = fold; }
  const platform::Decimal& CurrentBet() const { return currentBet_; }
  void CurrentBet(const platform::Decimal& bet) { currentBet_ = bet; }
  const std::vector<int32_t>& HandCard() const { return handCard_; }
  void HandCard(std::vector<int32_t> tiles) { handCard_ = std::move(tiles); }
  bool IsFacedownCardAnimate() const { return isFacedownCardAnimate_; }
  void IsFacedownCardAnimate(bool on) { isFacedownCardAnimate_ = on; }
  int32_t PlayerCount() const { return playerCount_; }
  void PlayerCount(int32_t n) { playerCount_ = n; }
  bool CanDiscard() const { return canDiscard_; }
  void CanDiscard(bool can);
  void ProfileFrame(const Image& picture);
  void DIcon(const Image& picture);
  int32_t CardCount() const;
  // Where the seat's bet pile lies, in world units.
  platform::ui::Vec2 BetContainerPos() const;
  // Where the seat's gift button and emoticon anchor lie, in world units.
  platform::ui::Vec2 GiftPos() const;
  platform::ui::Vec2 EmoticonPos() const;

  // ---- Operations -----------------------------------------------------------------
  void InitPlayer(int32_t uid, const std::string& name, const platform::Decimal& chips, int32_t avatar,
                  const std::string& socialId, int32_t seat, int32_t perspectiveSeat, int32_t maxPlayer, bool local);
  int32_t AdjustSeatID(int32_t x);
  void WaitNewRound();
  void NewRoundStart();
  void NewRoundReset();
  void reset();
  void PlayerFold(bool animate);
  void PlayerFold();
  void DarkenCard();
  void DarkenCardValue();
  void FaceUpHand(bool animate);
  void ShowCardValue();
  void HideCardValue();
  void ChangeCardValue();
  void ShowEndCardValue();
  void Discard(bool animate);
  void SetHandPosition();
  void AddChatBubbleOnPlayer(const std::string& text);
  void ShowActionCheck();
  void ShowActionCall();
  void ShowActionFold();
  void ShowActionRaise();
  void ShowActionAllIn();
  void ResetShowAction();
  void DestroySelf();

  void AddCard(int32_t index);
  void DrawFacedownCard(bool animate);
  void HandSeatIDInit();
  void FacedownHandposReset();
  void FacedownActive(bool local, bool active);
  void ResetHandCard();
  void FacedownWhenReconnect();
  void FacedownLocalWhenReconnect();
  void BetContainerAdjustPos();
  void ChangeBetPos();

  void Start() override;
  void OnDestroy() override;

 private:
  std::array<Image*, 5> Badges() const { return {actionCheck, actionCall, actionFold, actionRaise, actionAllIn}; }
  void ShowBadge(Image* badge);
};

}  // namespace qiuqiu

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "domino_susun/DMSHand.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"
#include "table_common/TableCommonFwd.h"

namespace susun {

// What the Susun table shows for one occupied seat: the fitted name, the
// chips, the pass and tile counters, the PASS mark, the waiting panel, the
// avatar frame, the gift button, the emoticon and chip-label anchors, two
// chat bubbles and the seat's hand. It lays its parts out for the seat's
// place and is the controller's one way into the hand.
class DMSPlayerTemplate : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Image = platform::ui::Image;
  using Text = platform::ui::Text;
  using Vec2 = platform::ui::Vec2;
  static constexpr float kLocalNameWidth = 180;
  static constexpr float kOtherNameWidth = 130;
  static constexpr float kChatSeconds = 8;
  static constexpr int32_t kNewRoundTiles = 7;
  static constexpr platform::ui::Color kWaitingFrame{0.5f, 0.5f, 0.5f, 1};

  // A seat view `name` under `parent`, from the local player's template or
  // the other players'; the hand works with `hand`.
  static DMSPlayerTemplate& Create(Node& parent, std::string name, bool localTemplate,
                                   DMSHand::Collaborators hand);

  DMSHand* hand_ = nullptr;
  Image* turnIcon_ = nullptr;
  Node* passCollection_ = nullptr;
  Node* cardCounterCollection_ = nullptr;
  Text* passCounterTMP_ = nullptr;
  Text* cardCounterTMP_ = nullptr;
  int32_t passCount_ = 0;
  int32_t cardCount_ = 0;
  Text* usernameText_ = nullptr;
  Text* playerChipTxt_ = nullptr;
  platform::ui::Button* giftButton = nullptr;
  Node* emoticonAnim = nullptr;
  table_common::ChatBubblePlayer* chatBubbleOnPlayer_ = nullptr;
  table_common::ChatBubblePlayer* chatBubbleOnPlayerReversed_ = nullptr;
  Node* waitNewRoundPanel_ = nullptr;
  Node* usernamePanel_ = nullptr;
  Node* chipPanel_ = nullptr;
  Node* chipIcon_ = nullptr;
  Image* playerFrame_ = nullptr;
  Image* passCountBg_ = nullptr;
  Node* passObj_ = nullptr;
  int32_t uid_ = 0;
  std::string username_;
  platform::Decimal chip_;
  int32_t seatid_ = 0;
  int32_t localPlayerPerspectiveSeatID_ = 0;
  bool isPlay_ = false;
  bool isLocal_ = false;
  bool isDone_ = false;
  int32_t avatarName_ = 0;
  std::string oauthid_;
  Node* chipGainPos = nullptr;

  // ---- Properties ---------------------------------------------------------------
  int32_t PassCount() const { return passCount_; }
  void PassCount(int32_t count) { passCount_ = count; }
  int32_t UID() const { return uid_; }
  void UID(int32_t uid) { uid_ = uid; }
  const std::string& Username() const { return username_; }
  // Stores the name and fits it into the label (180 wide at the local
  // player's seat, 130 at the others); an empty name leaves the label.
  void Username(const std::string& name);
  const platform::Decimal& Chip() const { return chip_; }
  // Stores the amount and shows it shortened.
  void Chip(const platform::Decimal& chip);
  int32_t SeatID() const { return seatid_; }
  void SeatID(int32_t seat) { seatid_ = seat; }
  int32_t LocalPlayerPerspectiveSeatID() const { return localPlayerPerspectiveSeatID_; }
  void LocalPlayerPerspectiveSeatID(int32_t place) { localPlayerPerspectiveSeatID_ = place; }
  bool IsPlay() const { return isPlay_; }
  void IsPlay(bool play) { isPlay_ = play; }
  bool IsLocal() const { return isLocal_; }
  // The hand takes the flag too.
  void IsLocal(bool local);
  bool IsDone() const { return isDone_; }
  void IsDone(bool done) { isDone_ = done; }
  int32_t avatarName() const { return avatarName_; }
  void avatarName(int32_t avatar) { avatarName_ = avatar; }
  const std::string& oAuthID() const { return oauthid_; }
  void oAuthID(std::string id) { oauthid_ = std::move(id); }
  // The tiles the hand holds, which may differ from the counter.
  int32_t CardCount() const { return hand_ ? hand_->CardCount() : 0; }

  // ---- Set-up and layout ------------------------------------------------------------
  void InitPlayer(int32_t uid, const std::string& username, const platform::Decimal& chip, int32_t seat,
                  int32_t place, int32_t avatar, const std::string& socialId, bool plays, bool local);
  // Lays the parts out for `place`, then stores it (also a place off the
  // table, which lays out nothing).
  void ChangeSeat(int32_t place);
  void AdjustShowHand(int32_t place);
  void ResetHandPos();
  void ReconnectPlayer();
  void AddChatBubbleOnPlayer(const std::string& text);
  void DestroySelf();

  // ---- The hand -------------------------------------------------------------------
  // Deck indexes; a negative one is a hidden tile.
  void SetHand(const std::vector<int32_t>& indexes);
  void AddCard(const TilePair& pair);
  void SetCard(int32_t index, const TilePair& pair);
  void RemoveCard(const TilePair& pair);
  void OpenCard();
  void HandFaceUp(bool animate, bool withCovers);
  void HandFaceDown(bool animate);
  void HandFaceUpFinal(bool animate, int32_t place);
  void Discard(bool animate);
  void ResetHand();
  void ResetSpawnPos();
  void notRearranging();
  void HandDisableCard(int32_t first, int32_t second);
  void HandDisableBalakCard();
  void HandResetDisableCard();
  bool HandExistValue(int32_t value) const;
  bool HandExistBalak() const;

  // ---- Counters and marks -------------------------------------------------------------
  void UpdateCardCounter();
  void ResetCardCount() { cardCount_ = kNewRoundTiles; }
  void Pass();
  void ShowPass(bool shown);
  void PassObj(bool shown);
  void InitCardCount();
  void EndRound();
  void WaitNewRound();
  void StartNewRound();

  void OnDestroy() override;

 private:
  void LayOut(int32_t place, bool again);
};

}  // namespace susun

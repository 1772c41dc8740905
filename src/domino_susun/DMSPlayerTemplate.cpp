/*
 * Builds the node tree of one seat, then keeps the player's data, labels and child positions in
 * step. Create makes the parts; InitPlayer fills them in and lays them out; StartNewRound,
 * InitCardCount, EndRound and WaitNewRound then switch panels as rounds go by. Positions come from
 * SeatPlaces by place and by isLocal_, so that flag must be right before a layout. Tile calls pass
 * on to the hand, while the tile counter is a separate number that only some of them change.
 */
#include "domino_susun/DMSPlayerTemplate.h"

#include "domino_susun/DMSDeck.h"
#include "domino_susun/DMSScene.h"
#include "domino_susun/SeatPlaces.h"
#include "foundation/ShortenValue.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/ChatBubblePlayer.h"
#include "table_common/SeatName.h"

namespace susun {

namespace ui = platform::ui;
using platform::Decimal;

namespace {

// Raycasts are off so that a decorative picture cannot take a press meant for a button it
// overlaps. Marks and panels that start hidden pass false for `shown`.
ui::Image& SeatPicture(ui::Node& parent, std::string name, std::string sprite, bool shown = true) {
  ui::Image& picture = ui::AddImage(parent, std::move(name), std::move(sprite));
  picture.raycastTarget = false;
  picture.GetNode().SetActive(shown);
  return picture;
}

ui::Text& SeatLabel(ui::Node& parent, std::string name, std::string text = {}) {
  ui::Text& label = ui::AddText(parent, std::move(name), std::move(text));
  label.align = ui::TextAlign::Center;
  return label;
}

ui::Node& SeatAnchor(ui::Node& parent, std::string name) {
  ui::Node& anchor = parent.AddChild(std::move(name));
  anchor.rect.size = {0, 0};
  return anchor;
}

void MoveTo(ui::Node* node, ui::Vec2 at) {
  if (node) node->rect.position = at;
}

}  // namespace

DMSPlayerTemplate& DMSPlayerTemplate::Create(Node& parent, std::string name, bool localTemplate,
                                             DMSHand::Collaborators hand) {
  Node& root = parent.AddChild(std::move(name));
  root.rect.size = {0, 0};
  auto& p = root.AddComponent<DMSPlayerTemplate>();
  // The frame, name and chips come first: the turn ring goes in as the
  // fourth child, over them and under the rest.
  p.playerFrame_ = &SeatPicture(root, "playerFrame", "dms_avatar_frame");
  p.usernamePanel_ = &SeatPicture(root, "usernamePanel", "dms_name_plate").GetNode();
  p.usernameText_ = &SeatLabel(*p.usernamePanel_, "usernameText");
  p.chipPanel_ = &SeatPicture(root, "chipPanel", "dms_chip_plate").GetNode();
  p.chipIcon_ = &SeatPicture(*p.chipPanel_, "chipIcon", "dms_chip_icon").GetNode();
  p.playerChipTxt_ = &SeatLabel(*p.chipPanel_, "playerChipTxt");
  p.waitNewRoundPanel_ = &SeatPicture(root, "waitNewRoundPanel", "dms_waiting_plate", false).GetNode();
  SeatLabel(*p.waitNewRoundPanel_, "waitText");

  p.hand_ = &DMSHand::Create(root, "hand", hand);
  p.passCollection_ = &SeatAnchor(root, "passCollection");
  p.passCountBg_ = &SeatPicture(*p.passCollection_, "passCountBg", "dms_counter_plate");
  p.passCounterTMP_ = &SeatLabel(*p.passCollection_, "passCounterTMP", "x 0");
  p.cardCounterCollection_ = &SeatPicture(root, "cardCounterCollection", "dms_counter_plate").GetNode();
  p.cardCounterTMP_ = &SeatLabel(*p.cardCounterCollection_, "cardCounterTMP", "0");
  p.passObj_ = &SeatPicture(root, "passObj", "dms_pass_mark", false).GetNode();
  p.turnIcon_ = &SeatPicture(root, "turnIcon", "dms_turn_icon", false);
  p.giftButton = &ui::AddButton(root, "giftButton", "dms_gift_button");
  p.emoticonAnim = &SeatAnchor(root, "emoticonAnim");
  p.chipGainPos = &SeatAnchor(root, "chipGainPos");
  p.chatBubbleOnPlayer_ = &table_common::ChatBubblePlayer::Create(root, "chatBubbleOnPlayer");
  p.chatBubbleOnPlayerReversed_ = &table_common::ChatBubblePlayer::Create(root, "chatBubbleOnPlayerReversed");

  DMSScene::ApplySeatViewLayout(root, localTemplate);
  p.IsLocal(localTemplate);
  return p;
}

// Once the pointers are cleared, the null checks in the methods here keep a late call away from
// the hand, labels and layout. Plain values such as passCount_ can still change.
void DMSPlayerTemplate::OnDestroy() {
  hand_ = nullptr;
  turnIcon_ = playerFrame_ = passCountBg_ = nullptr;
  passCollection_ = cardCounterCollection_ = waitNewRoundPanel_ = usernamePanel_ = chipPanel_ = chipIcon_ = nullptr;
  passObj_ = emoticonAnim = chipGainPos = nullptr;
  passCounterTMP_ = cardCounterTMP_ = usernameText_ = playerChipTxt_ = nullptr;
  giftButton = nullptr;
  chatBubbleOnPlayer_ = chatBubbleOnPlayerReversed_ = nullptr;
}

// ---- Properties -------------------------------------------------------------------

void DMSPlayerTemplate::Username(const std::string& name) {
  username_ = name;
  table_common::ShowSeatName(usernameText_, name, isLocal_ ? kLocalNameWidth : kOtherNameWidth);
}

void DMSPlayerTemplate::Chip(const Decimal& chip) {
  chip_ = chip;
  // Only the label goes through a float and is shortened; chip_ keeps the exact amount, so read
  // amounts from there.
  if (playerChipTxt_) playerChipTxt_->text = foundation::ShortenValue::chipValue(chip.ToFloat());
}

// The name is not fitted again here. If the seat's kind changes, a label fitted to the old width
// keeps it until Username is called after this.
void DMSPlayerTemplate::IsLocal(bool local) {
  isLocal_ = local;
  if (hand_) hand_->SetLocal(local);
}

// ---- Set-up and layout ------------------------------------------------------------

void DMSPlayerTemplate::InitPlayer(int32_t uid, const std::string& username, const Decimal& chip, int32_t seat,
                                   int32_t place, int32_t avatar, const std::string& socialId, bool plays,
                                   bool local) {
  uid_ = uid;
  seatid_ = seat;
  localPlayerPerspectiveSeatID_ = place;
  // The width the name is fitted to follows the seat's kind.
  isLocal_ = local;
  Username(username);
  avatarName_ = avatar;
  oauthid_ = socialId;
  Chip(chip);
  isPlay_ = plays;
  // Not redundant with the assignment above: that one only serves the name's width, while this
  // call passes the flag to the hand.
  IsLocal(local);
  isDone_ = true;
  if (local) ui::SetShown(cardCounterCollection_, false);
  platform::Log::Game("DMS", "Player " + username + ", seatID " + std::to_string(seat) + ", local seatID " +
                                 std::to_string(place));
  LayOut(place, false);
}

void DMSPlayerTemplate::ChangeSeat(int32_t place) {
  LayOut(place, true);
  localPlayerPerspectiveSeatID_ = place;
}

// Moves the parts to the first-time or the seat-change layout. A place without a layout returns
// early and leaves everything where it was. The seat's own position and the tile counter's are
// optional in a layout; when absent, those two stay put while the rest move.
void DMSPlayerTemplate::LayOut(int32_t place, bool again) {
  const auto parts = again ? SeatPlaces::ChangeLayout(place, isLocal_) : SeatPlaces::InitLayout(place, isLocal_);
  if (!parts) return;
  if (hand_) {
    hand_->GetNode().rect.position = parts->hand;
    hand_->GetNode().rect.rotation = 0;
  }
  if (parts->self) GetNode().rect.position = *parts->self;
  MoveTo(giftButton ? &giftButton->GetNode() : nullptr, parts->giftButton);
  MoveTo(turnIcon_ ? &turnIcon_->GetNode() : nullptr, parts->turnIcon);
  MoveTo(passCollection_, parts->passCollection);
  if (parts->cardCounter) MoveTo(cardCounterCollection_, *parts->cardCounter);
  MoveTo(passObj_, parts->passMark);
}

void DMSPlayerTemplate::AdjustShowHand(int32_t place) {
  const auto origin = SeatPlaces::ShownHandOrigin(place, isLocal_);
  if (origin && hand_) hand_->GetNode().rect.position = *origin;
}

// Undoes AdjustShowHand. It uses the stored place rather than a passed one, so the hand returns to
// this seat's own spot, and it also sets the rotation to 0, which AdjustShowHand leaves alone.
void DMSPlayerTemplate::ResetHandPos() {
  const auto origin = SeatPlaces::HandOrigin(localPlayerPerspectiveSeatID_, isLocal_);
  if (!origin || !hand_) return;
  hand_->GetNode().rect.position = *origin;
  hand_->GetNode().rect.rotation = 0;
}

void DMSPlayerTemplate::ReconnectPlayer() {
  IsLocal(true);
  ui::SetShown(cardCounterCollection_, false);
}

void DMSPlayerTemplate::AddChatBubbleOnPlayer(const std::string& text) {
  const int32_t place = localPlayerPerspectiveSeatID_;
  // The reversed bubble serves the local seat at any place, and the other players at places 1 and
  // 2. Another player at place 3 gets the normal one.
  table_common::ChatBubblePlayer* bubble =
      isLocal_ || place == 1 || place == 2 ? chatBubbleOnPlayerReversed_ : chatBubbleOnPlayer_;
  if (bubble) bubble->NewChat(text, kChatSeconds);
}

void DMSPlayerTemplate::DestroySelf() { GetNode().Destroy(); }

// ---- The hand -----------------------------------------------------------------------

void DMSPlayerTemplate::SetHand(const std::vector<int32_t>& indexes) {
  if (!hand_) return;
  if (hand_->CardCount() > 0) hand_->Discard(false);
  cardCount_ = 0;
  for (int32_t index : indexes) {
    hand_->AddCard(DMSDeck::GetDominoByIndex(index), isLocal_);
    ++cardCount_;
  }
  UpdateCardCounter();
}

// Leaves cardCount_ alone, unlike SetHand; a caller adding tiles one by one sets the count itself,
// for example to 7 with ResetCardCount.
void DMSPlayerTemplate::AddCard(const TilePair& pair) {
  if (hand_) hand_->AddCard(pair, isLocal_);
}

void DMSPlayerTemplate::SetCard(int32_t index, const TilePair& pair) {
  if (hand_) hand_->SetCard(index, pair);
}

// The local hand drops the tile that matches the pair. Other hands may hold hidden tiles with no
// pair to match, so their last tile stands in for the one played. The count falls by one, say from
// 7 to 6, without asking the hand what it removed, so call this once per tile.
void DMSPlayerTemplate::RemoveCard(const TilePair& pair) {
  if (!hand_) return;
  if (isLocal_) {
    hand_->RemoveCard(pair);
  } else {
    hand_->RemoveLastCard();
  }
  --cardCount_;
  UpdateCardCounter();
}

void DMSPlayerTemplate::OpenCard() {
  if (hand_) hand_->FaceUp(false, false);
}

void DMSPlayerTemplate::HandFaceUp(bool animate, bool withCovers) {
  if (hand_) hand_->FaceUp(animate, withCovers);
}

void DMSPlayerTemplate::HandFaceDown(bool animate) {
  if (hand_) hand_->FaceDown(animate);
}

// The hand is moved to its display spot before it turns over; ResetHandPos brings it back.
void DMSPlayerTemplate::HandFaceUpFinal(bool animate, int32_t place) {
  AdjustShowHand(place);
  if (hand_) hand_->FaceUpFinal(animate, place);
}

void DMSPlayerTemplate::Discard(bool animate) {
  passCount_ = 0;
  UpdateCardCounter();
  ui::SetShown(cardCounterCollection_, false);
  if (hand_) hand_->Discard(animate);
}

// Unlike Discard, this leaves the pass count and the counter panel as they are.
void DMSPlayerTemplate::ResetHand() {
  // The tiles and their covers go; the hand keeps its own container.
  if (hand_) hand_->Discard(false);
}

void DMSPlayerTemplate::ResetSpawnPos() {
  if (hand_) hand_->ResetSpawnPos();
}

void DMSPlayerTemplate::notRearranging() {
  if (hand_) hand_->isRearranging = false;
}

void DMSPlayerTemplate::HandDisableCard(int32_t first, int32_t second) {
  if (hand_) hand_->disableCard(first, second);
}

void DMSPlayerTemplate::HandDisableBalakCard() {
  if (hand_) hand_->disableBalakCard();
}

void DMSPlayerTemplate::HandResetDisableCard() {
  if (hand_) hand_->resetDisableCard();
}

bool DMSPlayerTemplate::HandExistValue(int32_t value) const { return hand_ && hand_->ExistsValue(value); }

bool DMSPlayerTemplate::HandExistBalak() const { return hand_ && hand_->ExistsBalak(); }

// ---- Counters and marks -------------------------------------------------------------

void DMSPlayerTemplate::UpdateCardCounter() {
  if (passCounterTMP_) passCounterTMP_->text = "x " + std::to_string(passCount_);
  if (cardCounterTMP_) cardCounterTMP_->text = std::to_string(cardCount_);
}

// The PASS mark raised here stays up until ShowPass(false) or EndRound takes it down.
void DMSPlayerTemplate::Pass() {
  ++passCount_;
  if (passCounterTMP_) passCounterTMP_->text = "x " + std::to_string(passCount_);
  ShowPass(true);
}

void DMSPlayerTemplate::ShowPass(bool shown) { ui::SetShown(passObj_, shown); }

// Switches the pass counter's group, passCollection_, and not the PASS mark passObj_, which
// belongs to ShowPass.
void DMSPlayerTemplate::PassObj(bool shown) { ui::SetShown(passCollection_, shown); }

void DMSPlayerTemplate::InitCardCount() {
  // The own tiles lie open in sight: a count over the own avatar only covers it.
  ui::SetShown(cardCounterCollection_, !isLocal_);
  ui::SetShown(passCollection_, true);
}

void DMSPlayerTemplate::EndRound() {
  ui::SetShown(passCountBg_, false);
  ui::SetShown(cardCounterCollection_, false);
  ui::SetShown(passObj_, false);
}

// The caption is looked up each time the panel comes up, since Create leaves it empty. The frame
// is dimmed to half brightness until StartNewRound restores white.
void DMSPlayerTemplate::WaitNewRound() {
  if (Text* wait = ui::ChildText(waitNewRoundPanel_))
    wait->text = foundation::StringShortcut::GetText("L_WAITING", "Waiting", foundation::StringShortcut::kSentence);
  ui::SetShown(waitNewRoundPanel_, true);
  for (Node* part : {chipPanel_, chipIcon_, cardCounterCollection_}) ui::SetShown(part, false);
  ui::SetShown(passCountBg_, false);
  if (playerFrame_) playerFrame_->color = kWaitingFrame;
}

// Reverses WaitNewRound except for the tile counter, which stays hidden until InitCardCount shows
// it at the other players' seats.
void DMSPlayerTemplate::StartNewRound() {
  ui::SetShown(waitNewRoundPanel_, false);
  // WaitNewRound hides the chip icon itself as well as its parent panel, so both have to be shown
  // again; the panel alone would come back without its icon.
  for (Node* part : {usernamePanel_, chipPanel_, chipIcon_}) ui::SetShown(part, true);
  ui::SetShown(passCountBg_, true);
  if (playerFrame_) playerFrame_->color = platform::ui::Color{1, 1, 1, 1};
}

}  // namespace susun

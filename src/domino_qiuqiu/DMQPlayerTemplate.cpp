/*
 * Builds and drives the widget of one seat: name, chips, action badges, bet container, tiles,
 * value panel and chat bubbles. Create makes the node tree and hands the tile nodes to a DMQHand,
 * InitPlayer fills in the player, and NewRoundReset and reset switch the seat between playing and
 * idle. Most calls on tiles or bets are passed on to hand_ or betContainer_, with isLocal_
 * choosing between the local player's way and the other seats'. The adjusted perspective seat in
 * localPlayerPerspectiveSeatID_ is shared by both, so it has to be set before they are positioned.
 */
#include "domino_qiuqiu/DMQPlayerTemplate.h"

#include "domino_qiuqiu/DMQBetContainer.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/DMQScene.h"
#include "domino_qiuqiu/HandRules.h"
#include "domino_qiuqiu/SeatRules.h"
#include "foundation/SettingKeys.h"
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

namespace qiuqiu {

namespace ui = platform::ui;
using platform::Decimal;

namespace {

// Makes a picture that starts inactive and is no raycast target; code elsewhere shows it when its
// state applies.
ui::Image& WidgetHidden(ui::Node& parent, std::string name, std::string sprite) {
  ui::Image& picture = ui::AddImage(parent, std::move(name), std::move(sprite));
  picture.raycastTarget = false;
  picture.GetNode().SetActive(false);
  return picture;
}

// A face-down card of the hand's stacks.
ui::Image& WidgetCard(ui::Node& container, size_t i, ui::Vec2 size) {
  ui::Image& card = ui::AddImage(container, "card" + std::to_string(i), "domino_back");
  card.raycastTarget = false;
  card.GetNode().rect.size = size;
  return card;
}

// An action badge in the player's language: its caption is drawn in.
std::string Badge(const std::string& action) {
  // The action "call" gives "dmq_badge_call_ID_id" in Indonesian and "dmq_badge_call_US_en"
  // otherwise. The sprite is chosen when the widget is built, so a later change of language does
  // not alter a badge already made.
  return "dmq_badge_" + action + (foundation::SettingKeys::Indonesian() ? "_ID_id" : "_US_en");
}

ui::Text& WidgetValueText(ui::Node& plate, std::string name) {
  ui::Text& text = ui::AddText(plate, std::move(name), "0");
  text.align = ui::TextAlign::Center;
  return text;
}

}  // namespace

DMQPlayerTemplate& DMQPlayerTemplate::Create(Node& parent, std::string name, bool localTemplate,
                                             Node* dealerPosition) {
  Node& root = parent.AddChild(std::move(name));
  root.rect.size = {0, 0};
  auto& w = root.AddComponent<DMQPlayerTemplate>();
  // Set directly rather than through IsLocal(bool), as the hand and the bet container do not exist
  // yet; each is told separately further down.
  w.isLocal_ = localTemplate;

  w.profileFrame_ = &ui::AddImage(root, "profileFrame", "dmq_seat_frame");
  w.profileFrame_->raycastTarget = false;
  Node& name_plate = ui::AddImage(root, "playerName", "dmq_name_plate").GetNode();
  w.playerNameTxt_ = &ui::AddText(name_plate, "playerNameTxt");
  w.playerNameTxt_->align = ui::TextAlign::Center;
  w.playerChipObj_ = &ui::AddImage(root, "playerChipObj", "dmq_chip_plate").GetNode();
  w.playerChipTxt_ = &ui::AddText(*w.playerChipObj_, "playerChipTxt");
  w.playerChipTxt_->align = ui::TextAlign::Center;
  w.waitNewRoundObj_ = &WidgetHidden(root, "waitNewRoundObj", "dmq_waiting_plate").GetNode();
  ui::AddText(*w.waitNewRoundObj_, "waitText").align = ui::TextAlign::Center;

  w.actionCheck = &WidgetHidden(root, "actionCheck", Badge("check"));
  w.actionCall = &WidgetHidden(root, "actionCall", Badge("call"));
  w.actionFold = &WidgetHidden(root, "actionFold", Badge("fold"));
  w.actionRaise = &WidgetHidden(root, "actionRaise", Badge("raise"));
  // This badge has one sprite for both languages, so it does not go through Badge.
  w.actionAllIn = &WidgetHidden(root, "actionAllIn", "dmq_badge_allin");
  w.dIcon_ = &WidgetHidden(root, "dIcon", "dmq_dealer_icon");

  w.betContainer_ = &DMQBetContainer::Create(root, "betContainer");
  w.betContainer_->IsLocal(localTemplate);

  // Both containers are built for each seat whichever template is used: the stack serves the other
  // players' view and the row the local player's.
  Node& stack = root.AddChild("facedownContainer");
  Node& row = root.AddChild("facedownContainerLocal");
  for (Node* container : {&stack, &row}) container->rect.size = {0, 0};
  Node& handNode = root.AddChild("hand");
  handNode.rect.size = {0, 0};
  auto& hand = handNode.AddComponent<DMQHand>();
  w.hand_ = &hand;
  // The hand keeps plain pointers to the widget and to nodes made here, so they are good only as
  // long as this node tree exists.
  hand.pt = &w;
  hand.dealerPosition = dealerPosition;
  hand.facedownContainer_ = &stack;
  hand.facedownContainerLocal_ = &row;
  // Both offset arrays hold four entries, so kCards must not be greater than 4 or the loop below
  // reads past their ends.
  const std::array<ui::Vec2, 4> stackAt = FacedownOffsets(0);
  const std::array<ui::Vec2, 4> rowAt = LocalRowOffsets();
  for (size_t i = 0; i < DMQHand::kCards; ++i) {
    hand.facedownCards_.push_back(&WidgetCard(stack, i, DMQHand::kTileSize));
    hand.facedownCards_.back()->GetNode().rect.position = stackAt[i];
    hand.facedownCardsLocal_.push_back(&WidgetCard(row, i, DMQHand::kLocalTileSize));
    hand.facedownCardsLocal_.back()->GetNode().rect.position = rowAt[i];
  }
  // Empty nodes that only mark where open tiles are to stand; their order in openCardPos is the
  // order in which tiles are matched to them.
  for (size_t i = 0; i < DMQHand::kCards; ++i)
    w.openCardPos.push_back(&handNode.AddChild("openCardPos" + std::to_string(i)));

  // The value panel: two plates with their Q marks, the special plate and
  // the five end-of-round labels.
  ui::Image& panel = WidgetHidden(handNode, "cardValue", "dmq_value_panel");
  w.cardValue_ = &panel.GetNode();
  // The same panel node is held twice: the widget shows, hides and tints it through cardValue_,
  // while the hand reaches it through cardValueRT_.
  hand.cardValueRT_ = w.cardValue_;
  hand.cardValueLeft_ = &ui::AddImage(*w.cardValue_, "cardValueLeft", "dmq_value_plate").GetNode();
  hand.LeftCardValue_ = &WidgetValueText(*hand.cardValueLeft_, "LeftCardValue");
  hand.leftValueQ_ = &WidgetHidden(*w.cardValue_, "leftValueQ", "dmq_value_q").GetNode();
  hand.cardValueRight_ = &ui::AddImage(*w.cardValue_, "cardValueRight", "dmq_value_plate").GetNode();
  hand.RightCardValue_ = &WidgetValueText(*hand.cardValueRight_, "RightCardValue");
  hand.rightValueQ_ = &WidgetHidden(*w.cardValue_, "rightValueQ", "dmq_value_q").GetNode();
  hand.specialCardValue_ = &WidgetHidden(*w.cardValue_, "specialCardValue", "dmq_value_special").GetNode();
  hand.qiuQiuEndValue_ = &WidgetHidden(*w.cardValue_, "qiuQiuEndValue", "dmq_label_qiuqiu").GetNode();
  hand.bigEndValue_ = &WidgetHidden(*w.cardValue_, "bigEndValue", "dmq_label_big").GetNode();
  hand.smallEndValue_ = &WidgetHidden(*w.cardValue_, "smallEndValue", "dmq_label_small").GetNode();
  hand.twinEndValue_ = &WidgetHidden(*w.cardValue_, "twinEndValue", "dmq_label_twin").GetNode();
  hand.sixDevilEndValue_ = &WidgetHidden(*w.cardValue_, "sixDevilEndValue", "dmq_label_sixdevil").GetNode();

  // Only the place of the seat's gift: the table's gift button stands there
  // (GiftEmoticonController), drawn and pressed, showing what the seat got.
  w.giftBtn_ = &root.AddChild("giftBtn");
  hand.giftBtn_ = w.giftBtn_;
  w.emoticonAnim_ = &root.AddChild("emoticonAnim");
  w.chatBubblePlayer = &table_common::ChatBubblePlayer::Create(root, "chatBubblePlayer");
  w.chatBubblePlayerInverse = &table_common::ChatBubblePlayer::Create(root, "chatBubblePlayerInverse");
  w.chatBubblePlayerLocal = &table_common::ChatBubblePlayer::Create(root, "chatBubblePlayerLocal");
  w.chipGainPos = &root.AddChild("chipGainPos");
  for (Node* anchor : {w.emoticonAnim_, w.chipGainPos}) anchor->rect.size = {0, 0};

  // The layout is applied once the children exist, and RecordOrigins comes last so that it finds
  // the nodes at their laid-out places and not where they were created.
  DMQScene::ApplyWidgetLayout(root, localTemplate);
  hand.IsLocal(localTemplate);
  hand.RecordOrigins();
  return w;
}

void DMQPlayerTemplate::Start() {
  // Lets the hand clear this seat's action badges without knowing about them.
  if (hand_) hand_->ResetActionFunction = Guard([this] { ResetShowAction(); });
  if (Text* wait = ui::ChildText(waitNewRoundObj_))
    wait->text = foundation::StringShortcut::GetText("L_WAITING", "Waiting", foundation::StringShortcut::kSentence);
}

void DMQPlayerTemplate::OnDestroy() {
  // Only the pointers are dropped here. The methods below test them for null, so a call that
  // arrives after this does nothing to nodes that are gone.
  hand_ = nullptr;
  betContainer_ = nullptr;
  profileFrame_ = nullptr;
  playerNameTxt_ = playerChipTxt_ = nullptr;
  playerChipObj_ = waitNewRoundObj_ = cardValue_ = emoticonAnim_ = chipGainPos = nullptr;
  giftBtn_ = nullptr;
  chatBubblePlayer = chatBubblePlayerInverse = chatBubblePlayerLocal = nullptr;
  actionCheck = actionCall = actionFold = actionRaise = actionAllIn = dIcon_ = nullptr;
  openCardPos.clear();
}

// ---- Properties -------------------------------------------------------------------

void DMQPlayerTemplate::Username(const std::string& name) {
  username_ = name;
  table_common::ShowSeatName(playerNameTxt_, name, isLocal_ ? kLocalNameWidth : kOtherNameWidth);
}

void DMQPlayerTemplate::Chip(const Decimal& chip) {
  // The exact amount stays in chip_; the conversion to float feeds only the shortened label.
  chip_ = chip;
  if (playerChipTxt_) playerChipTxt_->text = foundation::ShortenValue::chipValue(chip.ToFloat());
}

void DMQPlayerTemplate::LocalPlayerPerspectiveSeatID(int32_t perspective) {
  // What is stored is the adjusted seat, not the argument. The adjustment reads maxPlayer_ and
  // isLocal_, so both must be up to date before this call.
  localPlayerPerspectiveSeatID_ = AdjustSeatID(perspective);
}

void DMQPlayerTemplate::IsLocal(bool local) {
  isLocal_ = local;
  if (hand_) hand_->IsLocal(local);
  if (betContainer_) betContainer_->IsLocal(local);
}

void DMQPlayerTemplate::CanDiscard(bool can) {
  canDiscard_ = can;
  if (hand_) hand_->CanDiscard(can);
}

void DMQPlayerTemplate::ProfileFrame(const Image& picture) {
  // Only the sprite is copied, so a grey tint set by WaitNewRound or PlayerFold stays on the
  // frame.
  if (profileFrame_) profileFrame_->sprite = picture.sprite;
}

void DMQPlayerTemplate::DIcon(const Image& picture) {
  if (dIcon_) dIcon_->sprite = picture.sprite;
}

int32_t DMQPlayerTemplate::CardCount() const { return hand_ ? hand_->CardCount() : 0; }

platform::ui::Vec2 DMQPlayerTemplate::BetContainerPos() const {
  // Without a bet container the seat's own position is returned, so a caller gets a usable point
  // on the table either way. GiftPos and EmoticonPos fall back in the same manner.
  return betContainer_ ? betContainer_->GetNode().WorldPosition() : GetNode().WorldPosition();
}

platform::ui::Vec2 DMQPlayerTemplate::GiftPos() const {
  return giftBtn_ ? giftBtn_->WorldPosition() : GetNode().WorldPosition();
}

platform::ui::Vec2 DMQPlayerTemplate::EmoticonPos() const {
  return emoticonAnim_ ? emoticonAnim_->WorldPosition() : GetNode().WorldPosition();
}

// ---- Seat and round -----------------------------------------------------------------

void DMQPlayerTemplate::InitPlayer(int32_t uid, const std::string& name, const Decimal& chips, int32_t avatar,
                                   const std::string& socialId, int32_t seat, int32_t perspectiveSeat,
                                   int32_t maxPlayer, bool local) {
  platform::Log::Game("DMQ", "init player");
  // Stored first because the seat adjustment further down depends on it.
  maxPlayer_ = maxPlayer;
  UID(uid);
  Username(name);
  Chip(chips);
  SeatID(seat);
  IsLocal(local);
  PlayerAvatar(avatar);
  oAuthID(socialId);
  // Follows IsLocal, whose flag the adjustment uses, and precedes the last two calls, which pass
  // the adjusted seat to the hand and the bet container.
  LocalPlayerPerspectiveSeatID(perspectiveSeat);
  // A newly seated player counts as done and folded until NewRoundReset clears both flags.
  IsDone(true);
  IsFold(true);
  HandSeatIDInit();
  BetContainerAdjustPos();
}

int32_t DMQPlayerTemplate::AdjustSeatID(int32_t x) {
  // The qualifier is needed: inside the class the plain name finds this one-argument member and
  // hides the namespace function. The result is also kept in adjustedSeatID, so the call changes
  // state as well as returning a value.
  adjustedSeatID = qiuqiu::AdjustSeatID(x, maxPlayer_, isLocal_);
  return adjustedSeatID;
}

void DMQPlayerTemplate::WaitNewRound() {
  // The waiting plate takes the place of the chip plate, and the frame is greyed. NewRoundStart
  // reverses all of these, including isWaiting.
  ui::SetShown(waitNewRoundObj_, true);
  ui::SetShown(playerChipObj_, false);
  if (profileFrame_) profileFrame_->color = kGrey;
  isWaiting = true;
}

void DMQPlayerTemplate::NewRoundStart() {
  ui::SetShown(waitNewRoundObj_, false);
  ui::SetShown(playerChipObj_, true);
  if (profileFrame_) profileFrame_->color = ui::Color{};
  isWaiting = false;
}

void DMQPlayerTemplate::NewRoundReset() {
  // Puts the seat into play: the done and folded flags that InitPlayer and reset leave set are
  // cleared, together with the last round's bet, badges and value panel.
  IsFold(false);
  IsDone(false);
  CanDiscard(false);
  IsFacedownCardAnimate(false);
  CurrentBet(0);
  ResetShowAction();
  HideCardValue();
  HandSeatIDInit();
  // Also ends the waiting state of a player who sat down during the previous round.
  NewRoundStart();
  ChangeBetPos();
  if (hand_) {
    hand_->CardNum(0);
    hand_->ResetIdxDomino();
  }
  ResetHandCard();
  // The join reply's tiles were the joined round's.
  handCard_.clear();
}

void DMQPlayerTemplate::reset() {
  // Leaves the seat idle, with the flags opposite to those of NewRoundReset.
  IsDone(true);
  IsFold(true);
  // Lets the next SetHandPosition place the face-down cards again.
  resetHand = false;
  CurrentBet(0);
  // Takes off the grey that DarkenCardValue may have put on the panel, which would otherwise still
  // be there at the next showing.
  if (cardValue_)
    if (auto* panel = cardValue_->Get<Image>()) panel->color = ui::Color{};
  HideCardValue();
  if (betContainer_) betContainer_->ResetBet();
  // Everything that does not need the hand is done above this point, so it is reset even when
  // there is no hand.
  if (!hand_) return;
  hand_->CardNum(0);
  hand_->ResetFacedownCard(localPlayerPerspectiveSeatID_);
  hand_->ResetEndCardValue();
  if (isLocal_) hand_->ResetFaceupCardPos();
}

void DMQPlayerTemplate::PlayerFold(bool animate) {
  if (!hand_) return;
  // The local player's tiles stay on the table, darkened, while another player's are discarded.
  if (isLocal_) {
    hand_->DarkenCard();
  } else {
    hand_->Discard(animate);
  }
}

void DMQPlayerTemplate::PlayerFold() {
  // This overload only greys the frame and leaves the tiles alone; the one with the animate flag
  // handles the tiles and leaves the frame.
  if (profileFrame_) profileFrame_->color = kGrey;
}

void DMQPlayerTemplate::DarkenCard() {
  if (isLocal_ && hand_) hand_->DarkenCard();
}

void DMQPlayerTemplate::DarkenCardValue() {
  if (cardValue_)
    if (auto* panel = cardValue_->Get<Image>()) panel->color = kGrey;
}

void DMQPlayerTemplate::FaceUpHand(bool animate) {
  if (hand_) {
    if (isLocal_) {
      hand_->FaceupLocal(animate);
    } else {
      hand_->Faceup(animate);
    }
  }
  // Called outside the hand check, so the panel opens even if there are no tiles to turn.
  ShowCardValue();
}

void DMQPlayerTemplate::ShowCardValue() {
  // The hand's values are reset before the panel becomes visible. Filling it is a separate step:
  // ChangeCardValue calls the hand's own ShowCardValue.
  if (hand_) hand_->ResetCardValue();
  ui::SetShown(cardValue_, true);
}

void DMQPlayerTemplate::HideCardValue() { ui::SetShown(cardValue_, false); }

void DMQPlayerTemplate::ChangeCardValue() {
  if (hand_) hand_->ShowCardValue();
}

void DMQPlayerTemplate::ShowEndCardValue() {
  if (hand_) hand_->ShowSpecialEndCardValue();
}

void DMQPlayerTemplate::Discard(bool animate) {
  if (!hand_) return;
  if (isLocal_) {
    hand_->DiscardLocal(animate);
  } else {
    hand_->Discard(animate);
  }
}

void DMQPlayerTemplate::SetHandPosition() {
  // Positions the face-down cards once, then ignores further calls until reset clears the flag.
  // FacedownHandposReset does the same positioning without this limit.
  if (resetHand) return;
  if (hand_) hand_->ResetFacedownCardPos(localPlayerPerspectiveSeatID_);
  resetHand = true;
}

void DMQPlayerTemplate::AddChatBubbleOnPlayer(const std::string& text) {
  platform::Log::Game("DMQ", "AddChatBubbleOnPlayer");
  table_common::ChatBubblePlayer* bubble = chatBubblePlayerLocal;
  if (!isLocal_) {
    // Both side bubbles are closed first, so an earlier message cannot stay open on one side while
    // the new one appears on the other.
    for (table_common::ChatBubblePlayer* side : {chatBubblePlayer, chatBubblePlayerInverse})
      if (side) side->CloseChat();
    // The adjusted seat picks the side: seat 5 uses chatBubblePlayer, seat 2
    // chatBubblePlayerInverse, and seat 3 still belongs to the inverse side.
    bubble = localPlayerPerspectiveSeatID_ > 3 ? chatBubblePlayer : chatBubblePlayerInverse;
  }
  if (bubble) bubble->NewChat(text, kChatSeconds);
}

// Shows one badge without hiding the others, so ResetShowAction has to run between two actions or
// both badges stay visible.
void DMQPlayerTemplate::ShowBadge(Image* badge) { ui::SetShown(badge, true); }
void DMQPlayerTemplate::ShowActionCheck() { ShowBadge(actionCheck); }
void DMQPlayerTemplate::ShowActionCall() { ShowBadge(actionCall); }
void DMQPlayerTemplate::ShowActionFold() { ShowBadge(actionFold); }
void DMQPlayerTemplate::ShowActionRaise() { ShowBadge(actionRaise); }
void DMQPlayerTemplate::ShowActionAllIn() { ShowBadge(actionAllIn); }

void DMQPlayerTemplate::ResetShowAction() {
  for (Image* badge : Badges()) ui::SetShown(badge, false);
}

// Destroys the widget's whole node, not just this component, so the hand and the bet container
// beneath it go as well.
void DMQPlayerTemplate::DestroySelf() { GetRuntime().Destroy(GetNode()); }

// ---- Forwarded to the hand and the bet container -----------------------------------

void DMQPlayerTemplate::AddCard(int32_t index) {
  if (hand_) hand_->AddCard(index);
}

void DMQPlayerTemplate::DrawFacedownCard(bool animate) {
  if (hand_) hand_->DrawFacedownCard(animate);
}

void DMQPlayerTemplate::HandSeatIDInit() {
  // Passes on the stored seat, so it has to be called again whenever that seat changes; InitPlayer
  // and NewRoundReset both do so.
  if (hand_) hand_->SeatID(localPlayerPerspectiveSeatID_);
}

void DMQPlayerTemplate::FacedownHandposReset() {
  if (hand_) hand_->ResetFacedownCardPos(localPlayerPerspectiveSeatID_);
}

void DMQPlayerTemplate::FacedownActive(bool local, bool active) {
  if (hand_) hand_->FacedownContainerActive(local, active);
}

void DMQPlayerTemplate::ResetHandCard() {
  if (!hand_) return;
  hand_->ResetFacedownCard(localPlayerPerspectiveSeatID_);
  // Only the local seat has its face-up positions put back; for the other seats the face-down
  // reset is all that is done.
  if (isLocal_) hand_->ResetFaceupCardPos();
}

void DMQPlayerTemplate::FacedownWhenReconnect() {
  if (!hand_) return;
  hand_->FacedownCardWhenReconnect();
  // The false selects the other players' container, which is made active after its cards have been
  // restored.
  hand_->FacedownContainerActive(false, true);
}

void DMQPlayerTemplate::FacedownLocalWhenReconnect() {
  if (hand_) hand_->FacedownCardLocalWhenReconnect();
}

void DMQPlayerTemplate::BetContainerAdjustPos() {
  if (betContainer_) betContainer_->SeatID(localPlayerPerspectiveSeatID_);
}

void DMQPlayerTemplate::ChangeBetPos() {
  // Goes through NewRoundPos, where BetContainerAdjustPos sets the container's seat; InitPlayer
  // uses that one and NewRoundReset this one.
  if (betContainer_) betContainer_->NewRoundPos(localPlayerPerspectiveSeatID_);
}

}  // namespace qiuqiu

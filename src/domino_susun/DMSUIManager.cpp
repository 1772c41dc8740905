/*
 * Builds the table's node tree, keeps pointers into it, and shows, hides or moves parts of it on
 * request. Create makes the nodes and then wires the buttons to the event slots, so a press ends
 * in a function that the owner has put into a slot. Seat turns, seat resets and icon glides run as
 * steps across frames. The turns share the counter moveSeat, which makes a new turn wait for the
 * running one. On destruction ClearReference stops the steps and drops references, and the null
 * tests throughout rely on that.
 */
#include "domino_susun/DMSUIManager.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "domino/DealerIcon.h"
#include "domino/ViewButtons.h"
#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/SeatPlaces.h"
#include "foundation/SettingKeys.h"
#include "foundation/ShortenValue.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/GiftEmoticonController.h"

namespace susun {

namespace ui = platform::ui;
using platform::Log;
using platform::Services;
using ui::Vec2;

namespace {

constexpr const char* kViewTitle = "DMS";
constexpr float kIconGrowSpeed = 400;
constexpr float kIconShrinkSpeed = 200;
constexpr float kReturnClose = 0.0001f;
constexpr double kReturnSnapSeconds = 5;
constexpr Vec2 kLocalAvatarSize{185, 185};
constexpr Vec2 kLocalAvatarAt{11, -15};
constexpr Vec2 kOtherAvatarSize{150, 150};
constexpr ui::Color kWaitingAvatar{0.5f, 0.5f, 0.5f, 1};

// An anchor has no size of its own: it serves as a position or as a parent that moves its children
// together.
ui::Node& ViewAnchor(ui::Node& parent, std::string name) {
  ui::Node& n = parent.AddChild(std::move(name));
  n.rect.size = {0, 0};
  return n;
}

// Icons are decoration and must not catch presses, so raycasting is turned off; otherwise an icon
// lying over a button could take the press meant for it.
ui::Image& ViewIcon(ui::Node& parent, std::string name, std::string sprite) {
  ui::Image& icon = ui::AddImage(parent, std::move(name), std::move(sprite));
  icon.raycastTarget = false;
  return icon;
}

ui::Text& ViewLabel(ui::Node& parent, std::string name) {
  ui::Text& label = ui::AddText(parent, std::move(name));
  label.align = ui::TextAlign::Center;
  return label;
}

// A null label is skipped, so captions may still be set after ClearReference has dropped the
// labels.
void SetLabel(ui::Text* label, const std::string& text) {
  if (label) label->text = text;
}

// The amount passes through a floating-point value before it is shortened, so the result is fit
// for display and not for further arithmetic.
std::string ShortAmount(const platform::Decimal& amount) {
  return foundation::ShortenValue::chipValue(amount.ToFloat());
}

}  // namespace

// The order inside matters in three places: the avatar picture must be its holder's first child,
// the sprite names must be set before the auto-play button reads one, and Wire must come after the
// last button exists.
DMSUIManager& DMSUIManager::Create(Node& canvas) {
  Node& root = canvas.AddChild(kObjectName);
  auto& view = root.AddComponent<DMSUIManager>();

  // The room strip: stake, pass price, room name and speed.
  Node& strip = ui::AddImage(root, "roomStrip", "dms_room_strip").GetNode();
  // Wire connects no slot to this button, so a press handler has to be added through the public
  // field.
  view.back = &ui::AddButton(strip, "back", "dms_back_button");
  view.chip = &ViewIcon(strip, "chip", "dms_chip_icon");
  view.roomStakeText_ = &ui::AddText(strip, "roomStakeText");
  view.prize_pass = &ViewIcon(strip, "prize_pass", "dms_pass_icon");
  view.roomStakePassText_ = &ui::AddText(strip, "roomStakePassText");
  view.difficulty = &ViewIcon(strip, "difficulty", "dms_room_icon");
  view.difficultyText_ = &ui::AddText(strip, "difficultyText");
  view.wifi = &ViewIcon(strip, "wifi", "dms_speed_icon");
  view.roomSpeedText_ = &ui::AddText(strip, "roomSpeedText");

  // The prize pool above the line.
  view.prizePool_ = &ViewAnchor(root, "prizePool");
  view.bg_prize = &ViewIcon(*view.prizePool_, "bg_prize", "dms_prize_panel");
  view.prize_dollar = &ViewIcon(*view.prizePool_, "prize_dollar", "dms_prize_icon");
  view.hadiahText_ = &ViewLabel(*view.prizePool_, "hadiahText");
  view.prizeText_ = &ViewLabel(*view.prizePool_, "prizeText");

  // The four places, the icon's spots beside them and the seat groups.
  Node& places = ViewAnchor(root, "seatPositions");
  // These anchors are numbered by place, while the seat groups below are numbered by server seat.
  // A turn changes which group stands at which place and leaves both arrays as they are.
  for (size_t k = 0; k < kSeats; ++k) view.seatPositions_[k] = &ViewAnchor(places, "place" + std::to_string(k));
  Node& spots = ViewAnchor(root, "dealerIconPos");
  for (size_t k = 0; k < kSeats; ++k) view.dealerIconPos_[k] = &ViewAnchor(spots, "spot" + std::to_string(k));
  view.localDealerIconPos_ = &ViewAnchor(root, "localDealerIconPos");
  Node& seats = ViewAnchor(root, "playerSeats");
  for (size_t s = 0; s < kSeats; ++s) {
    // A seat view goes in as the group's fourth child, over the avatar and
    // in place of the seat's buttons.
    Node& group = ViewAnchor(seats, "seat" + std::to_string(s));
    view.playerSeats_[s] = &group;
    Node& avatar = ui::AddImage(group, "playerAvatar", "dms_avatar_holder").GetNode();
    // The picture has to be added before the two clear buttons further down, because AvatarPicture
    // takes child 0 of the holder. With another child in front, the waiting tint would go to the
    // wrong node or to none.
    ViewIcon(avatar, "avatar", "dms_avatar_default");
    // A new seat starts as free: avatar and invite button hidden, sit button left showing.
    avatar.SetActive(false);
    view.playerAvatar[s] = &avatar;
    view.invBtn_[s] = &ui::AddButton(group, "invBtn", "dms_seat_invite");
    // This is the picture on the invite button's own node, as playerSeat is for the sit button, so
    // the picture and button arrays refer to the same objects.
    view.playerinvite[s] = view.invBtn_[s]->GetNode().Get<Image>();
    view.invBtn_[s]->GetNode().SetActive(false);
    view.seatBtn_[s] = &ui::AddButton(group, "seatBtn", "dms_seat_sit");
    view.playerSeat[s] = view.seatBtn_[s]->GetNode().Get<Image>();
    // A clear button over the avatar opens the seated player's profile; the
    // gift's clear place lies on the seat view's own gift button.
    view.profileButton_[s] = &ui::AddButton(avatar, "profileButton");
    view.giftPos_[s] = &ui::AddButton(avatar, "giftPos");
    for (Button* area : {view.profileButton_[s], view.giftPos_[s]})
      if (Image* clear = area->GetNode().Get<Image>()) clear->color = ui::Color{1, 1, 1, 0};
  }
  view.dealerIcon_ = &ViewIcon(root, "dealerIcon", "dms_dealer_icon").GetNode();
  view.dealerIcon_->rect.size = {0, 0};

  // The panels at the bottom right: the chat button, the auto-play button
  // and the tile counters.
  view.chatPanel_ = &ui::AddButton(root, "chatPanel", "dms_chat_button").GetNode();
  view.autoPlayPanel_ = &ViewAnchor(root, "autoPlayPanel");
  // Index 0 is the picture for on and index 1 for off. The button on the next line is created with
  // entry 1, so auto-play starts out looking off, in step with the captions, of which ON is
  // hidden.
  view.autoPlaySprite_ = {"dms_autoplay_on", "dms_autoplay_off"};
  view.autoPlayBtn_ = &ui::AddButton(*view.autoPlayPanel_, "autoPlayBtn", view.autoPlaySprite_[1]);
  view.autoPlayImg_ = view.autoPlayBtn_->GetNode().Get<Image>();
  view.autoPlayTxt_ = &ViewLabel(view.autoPlayBtn_->GetNode(), "autoPlayTxt");
  view.autoPlayText_[0] = &ViewLabel(*view.autoPlayPanel_, "autoPlayTextOn");
  view.autoPlayText_[0]->text = "ON";
  view.autoPlayText_[0]->GetNode().SetActive(false);
  view.autoPlayText_[1] = &ViewLabel(*view.autoPlayPanel_, "autoPlayTextOff");
  view.autoPlayText_[1]->text = "OFF";
  view.autoAutoplay_ = &ViewIcon(*view.autoPlayPanel_, "autoAutoplay", "dms_away_mark").GetNode();
  view.autoAutoplay_->SetActive(false);
  view.domCount_ = &ui::AddImage(root, "domCount", "dms_counter_panel").GetNode();
  // A second name for the tile-counter panel: AdjustSafeArea moves it through this pointer, while
  // the show and hide methods use domCount_. A change to one pointer must be made to the other.
  view.dominoCounterRT = view.domCount_;

  // Wiring reads the button pointers once, so a button put into a field after this point gets no
  // handler unless it is wired separately.
  view.Wire();
  return view;
}

// Turns a seat number into a pointer to the matching member slot, which lets Wire treat the
// separately named events as if they were an array. The index is not checked and must be 0 to 3;
// the table's order is the seat order.
DMSUIManager::ButtonEvent DMSUIManager::*DMSUIManager::SeatEvent(size_t seat) {
  static constexpr PerSeat<ButtonEvent DMSUIManager::*> kEvents = {
      &DMSUIManager::OnSeat0ButtonEvent, &DMSUIManager::OnSeat1ButtonEvent, &DMSUIManager::OnSeat2ButtonEvent,
      &DMSUIManager::OnSeat3ButtonEvent};
  return kEvents[seat];
}

DMSUIManager::ButtonEvent DMSUIManager::*DMSUIManager::InviteEvent(size_t seat) {
  static constexpr PerSeat<ButtonEvent DMSUIManager::*> kEvents = {
      &DMSUIManager::OnInvite0ButtonEvent, &DMSUIManager::OnInvite1ButtonEvent, &DMSUIManager::OnInvite2ButtonEvent,
      &DMSUIManager::OnInvite3ButtonEvent};
  return kEvents[seat];
}

DMSUIManager::ButtonEvent DMSUIManager::*DMSUIManager::GiftEvent(size_t seat) {
  static constexpr PerSeat<ButtonEvent DMSUIManager::*> kEvents = {
      &DMSUIManager::OnGift0ButtonEvent, &DMSUIManager::OnGift1ButtonEvent, &DMSUIManager::OnGift2ButtonEvent,
      &DMSUIManager::OnGift3ButtonEvent};
  return kEvents[seat];
}

void DMSUIManager::WireButton(Button* button, ButtonEvent DMSUIManager::*event) {
  domino::WireToSlot(*this, button, event);
}

void DMSUIManager::Wire() {
  for (size_t s = 0; s < kSeats; ++s) {
    WireButton(seatBtn_[s], SeatEvent(s));
    WireButton(invBtn_[s], InviteEvent(s));
    WireButton(giftPos_[s], GiftEvent(s));
    // The handler copies the seat number, since the loop variable is gone by the time of a press.
    // The slot is tested at the press because the profile slots start empty, unlike the others,
    // which start with a function that does nothing; calling an empty std::function throws.
    if (Button* profile = profileButton_[s])
      profile->onClick.Add(LifeToken(), [this, s] {
        if (OnProfileButtonEvent[s]) OnProfileButtonEvent[s]();
      });
  }
  WireButton(autoPlayBtn_, &DMSUIManager::OnAutoPlayButtonEvent);
  // The chat button is kept as a node, so its Button component is looked up here.
  WireButton(chatPanel_ ? chatPanel_->Get<Button>() : nullptr, &DMSUIManager::OnChatButtonClickEvent);
}

// Everything is hidden first and AutoPlayOption comes later, because it may show the auto-play
// panel again; the other way round the panel would end up hidden. Without a game manager at this
// moment the panel stays hidden.
void DMSUIManager::Start() {
  chatPanelInactive();
  AudioClickEvent();
  AutoPlayOption();
  ui::SetShown(prizePool_, false);
  // The screen is kept on while the table is open; OnDestroy ends this, and the two calls must
  // stay paired.
  Services::GetDevice().SetKeepAwake(true);
  SetLabel(autoPlayTxt_,
           foundation::StringShortcut::GetText("L_AUTO_PLAY", "Auto Play", foundation::StringShortcut::kSentence));
}

void DMSUIManager::OnDestroy() {
  Services::GetDevice().SetKeepAwake(false);
  ClearReference();
}

// The steps are stopped before any pointer is cleared, so that no glide resumes on references that
// are half gone.
void DMSUIManager::ClearReference() {
  StopAllSteps();
  gameManager_ = nullptr;
  geController = nullptr;
  roomStakeText_ = roomStakePassText_ = prizeText_ = difficultyText_ = roomSpeedText_ = hadiahText_ = nullptr;
  autoPlayTxt_ = nullptr;
  autoPlayText_ = {};
  autoPlayImg_ = nullptr;
  autoPlayBtn_ = back = nullptr;
  bg_prize = prize_dollar = prize_pass = chip = difficulty = wifi = nullptr;
  dominoCounterRT = autoPlayPanel_ = autoAutoplay_ = chatPanel_ = domCount_ = prizePool_ = nullptr;
  playerinvite = {};
  playerSeat = {};
  playerAvatar = {};
  giftPos_ = {};
  profileButton_ = {};
  invBtn_ = {};
  seatBtn_ = {};
}

// ---- Captions and panels --------------------------------------------------------------

void DMSUIManager::roomName(const std::string& difficultyName) { SetLabel(difficultyText_, difficultyName); }

void DMSUIManager::roomStake(const platform::Decimal& stake, const platform::Decimal&) {
  SetLabel(roomStakeText_, ShortAmount(stake));
  SetLabel(roomStakePassText_, ShortAmount(stake));
}

void DMSUIManager::roomSpeedText(const std::string& txt) { SetLabel(roomSpeedText_, txt); }

void DMSUIManager::prizePool(const platform::Decimal& prize) { SetLabel(prizeText_, ShortAmount(prize)); }

void DMSUIManager::PrizePoolActive(bool active) { ui::SetShown(prizePool_, active); }

// The auto-play panel appears along with the chat button only if the stored setting is exactly 1.
// With another value it is left as it was, not hidden.
void DMSUIManager::chatPanelActive() {
  ui::SetShown(chatPanel_, true);
  if (Services::Prefs().GetInt(foundation::SettingKeys::auto_play) == 1) ui::SetShown(autoPlayPanel_, true);
}

void DMSUIManager::chatPanelInactive() {
  for (Node* panel : {chatPanel_, domCount_, autoPlayPanel_}) ui::SetShown(panel, false);
}

void DMSUIManager::NewRound() {
  ui::SetShown(chatPanel_, true);
  ui::SetShown(domCount_, true);
}

void DMSUIManager::DominoCountActive(bool active) { ui::SetShown(domCount_, active); }

void DMSUIManager::ShowCard() { ui::SetShown(domCount_, false); }

void DMSUIManager::StateNone() {
  ui::SetShown(chatPanel_, true);
  ui::SetShown(autoPlayPanel_, true);
}

void DMSUIManager::startGameActive() {
  RoomStripShown(true);
  ui::SetShown(domCount_, false);
}

void DMSUIManager::endGameInctive() {
  RoomStripShown(false);
  ui::SetShown(domCount_, false);
}

// The parts are switched one by one, not through their parent, because the prize parts hang under
// prizePool_ and the speed caption has to stay out of it. The prize therefore shows only when both
// this method and PrizePoolActive have turned it on.
void DMSUIManager::RoomStripShown(bool shown) {
  ui::SetShown(back, shown);
  for (Image* icon : {bg_prize, prize_dollar, prize_pass, chip, difficulty, wifi}) ui::SetShown(icon, shown);
  // The speed caption is not the strip's to show or hide.
  for (Text* text : {roomStakeText_, roomStakePassText_, prizeText_, difficultyText_, hadiahText_})
    ui::SetShown(text, shown);
}

// The shift is relative, so calls add up: two calls with 30 lower the panels by 60. The counter
// panel is listed under one of its two names only, or it would move twice.
void DMSUIManager::AdjustSafeArea(float adjustLength) {
  for (Node* panel : {autoPlayPanel_, chatPanel_, dominoCounterRT})
    if (panel) panel->rect.position.y -= adjustLength;
}

// Shows the panel itself as well, whatever the stored setting. The extra mark appears only if
// isAfk is true, and a later call with false takes it away again.
void DMSUIManager::AutoPlayOn(bool isAfk) {
  ui::SetShown(autoPlayPanel_, true);
  if (autoPlayImg_) autoPlayImg_->SetSprite(autoPlaySprite_[0]);
  ui::SetShown(autoPlayText_[0], true);
  ui::SetShown(autoPlayText_[1], false);
  ui::SetShown(autoAutoplay_, isAfk);
}

// Changes only the look of the button and its captions; whether the panel is visible is left to
// the other methods.
void DMSUIManager::AutoPlayOff() {
  if (autoPlayImg_) autoPlayImg_->SetSprite(autoPlaySprite_[1]);
  ui::SetShown(autoPlayText_[0], false);
  ui::SetShown(autoPlayText_[1], true);
  ui::SetShown(autoAutoplay_, false);
}

// There are three outcomes: a setting other than 1 hides the panel, a setting of 1 with a local
// seat shows it, and a setting of 1 with seat id -1 leaves it unchanged. Without a game manager
// only the log line is written.
void DMSUIManager::AutoPlayOption() {
  const int64_t allowed = Services::Prefs().GetInt(foundation::SettingKeys::auto_play);
  Log::Game(kViewTitle, "auto_play: " + std::to_string(allowed));
  if (!gameManager_) return;
  if (allowed != 1) {
    ui::SetShown(autoPlayPanel_, false);
  } else if (gameManager_->localPlayerSeatID_ != -1) {
    ui::SetShown(autoPlayPanel_, true);
  }
}

void DMSUIManager::OnSettingSliderClick() {
  AudioClickEvent();
  AutoPlayOption();
}

// The audio manager is looked up at each call instead of being kept, and nothing happens if there
// is none.
void DMSUIManager::AudioClickEvent() {
  if (auto* audio = GetRuntime().FindComponent<DMSAudioManager>()) audio->SwitchAudioEvent();
}

// ---- Seats --------------------------------------------------------------------------------

ui::Image* DMSUIManager::AvatarPicture(int32_t seatid) const {
  // The range test must come first, since indexing a std::array is unchecked and a seat id such as
  // -1 would read outside it.
  if (!SeatPlaces::Valid(seatid) || !playerAvatar[seatid]) return nullptr;
  Node* picture = playerAvatar[seatid]->Child(0);
  return picture ? picture->Get<Image>() : nullptr;
}

// When the waiting ends the picture gets the default colour, not the one it had before, so another
// tint set in the meantime is lost.
void DMSUIManager::AvatarWait(int32_t seatid, bool wait) {
  if (Image* image = AvatarPicture(seatid)) image->color = wait ? kWaitingAvatar : ui::Color{};
}

// Size and offset are set on the holder, not on the picture inside it. MinimizeAvatar has to undo
// both, or an avatar that was once local would stay shifted by (11, -15).
void DMSUIManager::EnlargeAvatar(int32_t seatid) {
  if (!SeatPlaces::Valid(seatid) || !playerAvatar[seatid]) return;
  playerAvatar[seatid]->rect.size = kLocalAvatarSize;
  playerAvatar[seatid]->rect.position = kLocalAvatarAt;
}

void DMSUIManager::MinimizeAvatar(int32_t seatid) {
  if (!SeatPlaces::Valid(seatid) || !playerAvatar[seatid]) return;
  playerAvatar[seatid]->rect.size = kOtherAvatarSize;
  playerAvatar[seatid]->rect.position = {0, 0};
}

void DMSUIManager::AllInviteBtnActive() {
  for (size_t s = 0; s < kSeats; ++s) {
    ui::SetShown(playerinvite[s], true);
    ui::SetShown(playerSeat[s], false);
  }
}

void DMSUIManager::AllSeatBtnActive() {
  for (size_t s = 0; s < kSeats; ++s) {
    ui::SetShown(playerinvite[s], false);
    ui::SetShown(playerSeat[s], true);
  }
}

void DMSUIManager::hideAvatar() {
  for (Node* avatar : playerAvatar) ui::SetShown(avatar, false);
}

void DMSUIManager::invBtnActive(int32_t seat) {
  if (SeatPlaces::Valid(seat)) ui::SetShown(invBtn_[seat], true);
}

void DMSUIManager::invBtnInactive(int32_t seat) {
  if (SeatPlaces::Valid(seat)) ui::SetShown(invBtn_[seat], false);
}

void DMSUIManager::seatBtnActive(int32_t seat) {
  if (SeatPlaces::Valid(seat)) ui::SetShown(seatBtn_[seat], true);
}

void DMSUIManager::seatBtnInactive(int32_t seat) {
  if (SeatPlaces::Valid(seat)) ui::SetShown(seatBtn_[seat], false);
}

// Replaces each showing sit button with an invite button. The test must come before the hiding, or
// no seat would pass it. If sit buttons show at seats 0 and 2, invite buttons appear there, and
// seats 1 and 3 gain none.
void DMSUIManager::HideSeatButton() {
  for (size_t s = 0; s < kSeats; ++s) {
    if (seatBtn_[s] && seatBtn_[s]->GetNode().ActiveSelf()) ui::SetShown(invBtn_[s], true);
    ui::SetShown(seatBtn_[s], false);
  }
}

void DMSUIManager::DelaySeat() { StartStep(domino::HoldSeatButtons(seatBtn_, kSeatLockSeconds)); }

// Matches on the view's own SeatID, not on its index in players_, and passes over null entries.
// The result is null when no view has that seat.
DMSPlayerTemplate* DMSUIManager::SeatView(int32_t seat) const {
  if (!gameManager_) return nullptr;
  for (DMSPlayerTemplate* p : gameManager_->players_)
    if (p && p->SeatID() == seat) return p;
  return nullptr;
}

// Keeps the gift and emoticon anchors on a moving seat. The movement steps call it after setting
// the group's position, so the world positions read here are the new ones. A view without a gift
// button or emoticon node lends its own position. Catching the exception also protects
// ChangePlayerSeat: if it escaped there, moveSeat would not be lowered and later turns would wait
// forever.
void DMSUIManager::FollowSeat(int32_t seat) {
  DMSPlayerTemplate* view = SeatView(seat);
  if (!view || !geController) return;
  // A failure here is the anchors' alone: the group still moves.
  try {
    const Vec2 gift = view->giftButton ? view->giftButton->GetNode().WorldPosition() : view->GetNode().WorldPosition();
    const Vec2 emoticon = view->emoticonAnim ? view->emoticonAnim->WorldPosition() : view->GetNode().WorldPosition();
    geController->PlayerMove(gift, emoticon, seat);
  } catch (const std::exception& e) {
    Log::Error(kViewTitle, "seat " + std::to_string(seat) + " anchors: " + e.what());
  }
}

// Returns before the groups have arrived, since the turn runs as a step; moveSeat is above zero
// while groups are turning.
void DMSUIManager::movePlayerSeat(int32_t seatId) {
  if (!SeatPlaces::Valid(seatId)) {
    Log::Error(kViewTitle, "movePlayerSeat: seat " + std::to_string(seatId) + " is not at this table; dropped");
    return;
  }
  StartStep(RotateSeats(seatId));
}

platform::Step DMSUIManager::RotateSeats(int32_t localSeat) {
  // A turning never overlaps the movements of an earlier one.
  while (moveSeat > 0) co_await platform::NextFrame();
  for (int32_t j = 0; j < kSeats; ++j) StartStep(ChangePlayerSeat(j, SeatPlaces::PlaceOf(j, localSeat)));
}

// Moves the group of seat i to place k in a fixed time, whatever the distance. The counter goes up
// before the first wait and down after the last frame, so there must be no early exit between
// them. That is why a missing group or place does not return but lets the time run out without
// moving anything.
platform::Step DMSUIManager::ChangePlayerSeat(int32_t i, int32_t k) {
  ++moveSeat;
  Node* group = playerSeats_[static_cast<size_t>(i)];
  Node* place = SeatPlaces::Valid(k) ? seatPositions_[static_cast<size_t>(k)] : nullptr;
  const Vec2 start = group ? group->WorldPosition() : Vec2{};
  const auto glide = static_cast<float>(kSeatMoveSeconds);
  float elapsed = 0;
  while (elapsed < glide) {
    elapsed += static_cast<float>(GetRuntime().GetClock().DeltaTime());
    // The start is fixed but the place is read anew each frame, so a place that shifts is still
    // hit. At 0.25 s of 0.5 s the group is halfway; a last frame at 0.52 s would give 1.04, which
    // is cut to 1 so the group does not overshoot.
    if (group && place) group->SetWorldPosition(start + (place->WorldPosition() - start) * std::min(1.f, elapsed / glide));
    FollowSeat(i);
    co_await platform::NextFrame();
  }
  --moveSeat;
}

void DMSUIManager::resetSeat() {
  for (int32_t j = 0; j < kSeats; ++j) StartStep(ResetPlayerSeat(j));
}

platform::Step DMSUIManager::ResetPlayerSeat(int32_t j) {
  Node* group = playerSeats_[static_cast<size_t>(j)];
  Node* place = seatPositions_[static_cast<size_t>(j)];
  // Leaving early is fine here because, unlike ChangePlayerSeat, this step does not count itself
  // in moveSeat.
  if (!group || !place) co_return;
  // Twice the distance a second: back in half a second.
  const float speed = 2 * ui::Distance(group->WorldPosition(), place->WorldPosition());
  double elapsed = 0;
  // Arrival is tested with a small tolerance, not for equality, because of rounding. A group
  // already at its place ends at once, without a frame and without moving its anchors.
  while (ui::Distance(group->WorldPosition(), place->WorldPosition()) > kReturnClose) {
    const double dt = GetRuntime().GetClock().DeltaTime();
    elapsed += dt;
    group->SetWorldPosition(ui::MoveTowards(group->WorldPosition(), place->WorldPosition(), speed * static_cast<float>(dt)));
    // The speed comes from the first distance alone, so a place that keeps moving could stay out
    // of reach. After 5 s the group is set onto it, which lets the loop end.
    if (elapsed > kReturnSnapSeconds) group->SetWorldPosition(place->WorldPosition());
    FollowSeat(j);
    co_await platform::NextFrame();
  }
}

// ---- The first-turn icon ----------------------------------------------------------------------

void DMSUIManager::MoveDIcon(int32_t seatid, bool local, bool animate) {
  if (!dealerIcon_) return;
  // The local flag wins over the number, so seatid is not examined for the local spot and may then
  // be out of range.
  Node* target = local ? localDealerIconPos_ : SeatPlaces::Valid(seatid) ? dealerIconPos_[seatid] : nullptr;
  if (!target) {
    Log::Error(kViewTitle, "MoveDIcon: no spot at place " + std::to_string(seatid) + "; dropped");
    return;
  }
  if (animate) {
    StartStep(domino::GlideIcon(GetRuntime().GetClock(), *dealerIcon_, target, kDealerIconSize, kIconGrowSpeed));
    return;
  }
  // The size must be set along with the position: the icon is created with size zero and shrinks
  // back to zero in ReturnDIcon, so moving it alone would leave it invisible.
  dealerIcon_->rect.size = kDealerIconSize;
  dealerIcon_->SetWorldPosition(target->WorldPosition());
}

// The first-turn seat is cleared at once, without waiting for the icon to finish shrinking, and
// also when there is no icon.
void DMSUIManager::ReturnDIcon() {
  if (dealerIcon_) StartStep(domino::GlideIcon(GetRuntime().GetClock(), *dealerIcon_, nullptr, {0, 0}, kIconShrinkSpeed));
  if (gameManager_) gameManager_->FirstTurnSeatId = -1;
}

}  // namespace susun

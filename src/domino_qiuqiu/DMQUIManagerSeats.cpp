// The seat side of the QiuQiu table view: sit, invite and profile buttons,
// avatars, the seats' turning round the local player and the dealer icon.
#include <algorithm>
#include <exception>
#include <memory>

#include "domino/DealerIcon.h"
#include "domino/ViewButtons.h"
#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "domino_qiuqiu/SeatRules.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "table_common/GiftEmoticonController.h"

namespace qiuqiu {

namespace ui = platform::ui;
using platform::Log;
using ui::Vec2;

namespace {

constexpr const char* kSeatTitle = "DMQ";
constexpr Vec2 kLocalAvatar{190, 190};
constexpr Vec2 kLocalAvatarAt{-175, 35};
constexpr Vec2 kLocalProfileButton{120, 120};
constexpr Vec2 kOtherAvatar{150, 150};
constexpr Vec2 kOtherProfileButton{100, 100};
constexpr float kIconGrowSpeed = 400;
constexpr float kIconShrinkSpeed = 200;
constexpr ui::Color kWaitingTint{0.5f, 0.5f, 0.5f, 1};

// Does not limit t itself; the caller caps it at 1. From 0 to 100, a t of 0.25 gives 25.
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

}  // namespace

// Searches by server seat, not by the turned place on screen. Null means that no widget holds the
// seat or that there is no game manager, so callers must test the result.
DMQPlayerTemplate* DMQUIManager::WidgetAt(int32_t seat) const {
  if (!gameManager_) return nullptr;
  for (DMQPlayerTemplate* p : gameManager_->players_)
    if (p && p->SeatID() == seat) return p;
  return nullptr;
}

// Null while none of the widgets is the local player's.
DMQPlayerTemplate* DMQUIManager::LocalWidget() const {
  if (!gameManager_) return nullptr;
  for (DMQPlayerTemplate* p : gameManager_->players_)
    if (p && p->IsLocal()) return p;
  return nullptr;
}

// ---- Seat buttons and avatars ---------------------------------------------------------

void DMQUIManager::ShowseatButton(int32_t seat) {
  if (!ValidSeat(seat)) return;
  ui::SetShown(seatBtns_[seat], true);
  ui::SetShown(inviteBtns_[seat], false);
}

// Offers all seven seats without asking whether one is taken; a caller hides the taken ones
// afterwards.
void DMQUIManager::ShowseatButton() {
  for (int32_t s = 0; s < kSeats; ++s) ShowseatButton(s);
}

void DMQUIManager::HideSeatButton(int32_t seat) {
  if (!ValidSeat(seat)) return;
  ui::SetShown(seatBtns_[seat], false);
  ui::SetShown(inviteBtns_[seat], false);
}

void DMQUIManager::HideSeatButton() {
  for (size_t s = 0; s < kSeats; ++s) {
    // The sit button's own active flag is the record that a seat is free, so it has to be read
    // before the next line clears it. A second call finds no active sit button and leaves the
    // invitations as they are.
    if (seatBtns_[s] && seatBtns_[s]->GetNode().ActiveSelf()) ui::SetShown(inviteBtns_[s], true);
    ui::SetShown(seatBtns_[s], false);
  }
}

void DMQUIManager::ShowInviteButton(int32_t seat) {
  if (ValidSeat(seat)) ui::SetShown(inviteBtns_[seat], true);
}

void DMQUIManager::HideInviteButton(int32_t seat) {
  if (ValidSeat(seat)) ui::SetShown(inviteBtns_[seat], false);
}

void DMQUIManager::DelaySeat() { StartStep(domino::HoldSeatButtons(seatBtns_, kSeatDelaySeconds)); }

// Showing the frame does not set a picture. Hiding it drops the sprite, so the last player's
// picture does not return when the frame is shown for someone else.
void DMQUIManager::AvatarPicture(int32_t seatid, bool active) {
  if (!ValidSeat(seatid)) return;
  ui::SetShown(profilePictureObj_[seatid], active);
  ui::SetShown(profPicOpenBtn_[seatid], active);
  if (!active && playerProfilePicture_[seatid]) playerProfilePicture_[seatid]->sprite = nullptr;
}

// The frame's active flag, set by AvatarPicture, is the only state consulted; an invalid seat or a
// missing frame counts as no avatar.
bool DMQUIManager::CheckAvatar(int32_t seatid) const {
  return ValidSeat(seatid) && profilePictureObj_[seatid] && profilePictureObj_[seatid]->GetNode().ActiveSelf();
}

void DMQUIManager::AvatarWaiting(int32_t seatid, bool roundStarted) {
  if (ValidSeat(seatid) && playerProfilePicture_[seatid])
    playerProfilePicture_[seatid]->color = roundStarted ? kWaitingTint : ui::Color{};
}

// Gives the seat the local player's look: a larger avatar moved off the anchor's centre, with the
// profile button moved along with it. MinimizeAvatarSize undoes this.
void DMQUIManager::EnlargeAvatarSize(int32_t seatid) {
  if (!ValidSeat(seatid)) return;
  if (Image* frame = profilePictureObj_[seatid]) {
    frame->GetNode().rect.size = kLocalAvatar;
    frame->GetNode().rect.position = kLocalAvatarAt;
  }
  if (Image* picture = playerProfilePicture_[seatid]) picture->GetNode().rect.size = kLocalAvatar;
  if (Button* profile = profPicOpenBtn_[seatid]) {
    profile->GetNode().rect.position = kLocalAvatarAt;
    profile->GetNode().rect.size = kLocalProfileButton;
  }
}

// The two seats differ: seatid is the server seat whose widgets change, while the second is its
// turned place and only decides where the emoticon and gift anchors go.
void DMQUIManager::MinimizeAvatarSize(int32_t seatid, int32_t localPlayerPerspectiveSeatID) {
  if (!ValidSeat(seatid)) return;
  if (Image* frame = profilePictureObj_[seatid]) {
    frame->GetNode().rect.size = kOtherAvatar;
    frame->GetNode().rect.position = {0, 0};
  }
  if (Image* picture = playerProfilePicture_[seatid]) picture->GetNode().rect.size = kOtherAvatar;
  AdjustSeat(seatid, localPlayerPerspectiveSeatID);
  if (Button* profile = profPicOpenBtn_[seatid]) {
    profile->GetNode().rect.position = {0, 0};
    profile->GetNode().rect.size = kOtherProfileButton;
  }
}

void DMQUIManager::AdjustSeat(int32_t seatid, int32_t localPlayerPerspectiveSeatID) {
  if (!ValidSeat(seatid)) return;
  const std::optional<SeatAnchorPlaces> places = SeatAnchorsOf(localPlayerPerspectiveSeatID);
  // A place without known anchors leaves the emoticon and gift positions as they were.
  if (!places) return;
  if (emotPosRT_[seatid]) emotPosRT_[seatid]->rect.position = places->emoticon;
  if (giftPosRT_[seatid]) giftPosRT_[seatid]->rect.position = places->gift;
}

// ---- Layout and rotation ----------------------------------------------------------------

void DMQUIManager::MaxPlayer(int32_t seats) {
  maxPlayer = seats;
  AdjustSeatPos();
}

void DMQUIManager::AdjustSeatPos() {
  // Hides the anchors past the seat count: with four players, seats 4, 5 and 6. The lower limit of
  // 0 keeps a negative count from indexing before the array.
  for (int32_t s = std::max(maxPlayer, 0); s < kSeats; ++s) ui::SetShown(playerSeatPosition_[s], false);
  if (maxPlayer != kFourSeats) return;
  for (size_t i = 0; i < kFourSeats; ++i) {
    if (!playerSeats4Player_[i]) continue;
    // The four-player place is copied to the anchor and to the seven-player place of the same
    // index, so both agree with it.
    const Vec2 at = playerSeats4Player_[i]->rect.position;
    if (playerSeatPosition_[i]) playerSeatPosition_[i]->rect.position = at;
    if (playerSeats7Player_[i]) playerSeats7Player_[i]->rect.position = at;
  }
}

// The seat is checked against the table's count here because MovingSeat turns every seat by it.
void DMQUIManager::movePlayerSeat(int32_t seatId) {
  if (seatId < 0 || seatId >= maxPlayer || seatId >= kSeats) {
    Log::Error(kSeatTitle, "movePlayerSeat: seat " + std::to_string(seatId) + " is not at this table; dropped");
    return;
  }
  StartStep(MovingSeat(seatId));
}

// Waits until no seat is sliding, so that each slide starts from a settled position, then starts
// one slide per seat and a final correction.
platform::Step DMQUIManager::MovingSeat(int32_t seatId) {
  while (movingSeat > 0) co_await platform::NextFrame();
  const int32_t seats = std::clamp(maxPlayer, 1, static_cast<int32_t>(kSeats));
  for (int32_t i = 0; i < seats; ++i) {
    // Turns the seats so that seatId gets place 0. With seven seats and seatId 5, seat 5 goes to
    // 0, seat 6 to 1, seat 0 to 2 and seat 4 to 6. Adding seats keeps the left side of % from
    // going negative, which would give a negative index.
    StartStep(ChangePlayerSeat(i, (i - seatId + seats) % seats));
    if (DMQPlayerTemplate* local = LocalWidget()) {
      local->HandSeatIDInit();
      local->FacedownHandposReset();
    }
  }
  StartStep(FixPlayerSeat());
}

// The argument is not used: each seat slides to the place of its own number, which undoes the turn
// for the whole table.
void DMQUIManager::resetSeat(int32_t) {
  const int32_t seats = std::clamp(maxPlayer, 1, static_cast<int32_t>(kSeats));
  for (int32_t j = 0; j < seats; ++j) StartStep(ResetPlayerSeat(j));
  StartStep(FixPlayerSeat());
}

platform::Step DMQUIManager::ChangePlayerSeat(int32_t i, int32_t k) {
  // The named local keeps the inner step alive for as long as this one awaits it.
  platform::Step slide = SlideSeat(i, k, true);
  co_await slide;
}

platform::Step DMQUIManager::ResetPlayerSeat(int32_t j) {
  platform::Step slide = SlideSeat(j, j, false);
  co_await slide;
}

// Brings what belongs to a seat along with its anchor. The widget must be non-null and alive. The
// bet container moves only when betToo is set, on arrival rather than on every frame.
void DMQUIManager::FollowSeat(int32_t seat, DMQPlayerTemplate* widget, bool betToo) {
  // A failure here is the anchors' alone: the seat still moves.
  try {
    if (giftEmoticonController) giftEmoticonController->PlayerMove(widget->GiftPos(), widget->EmoticonPos(), seat);
    if (gameManager_) gameManager_->MoveOpenCard(seat);
    if (betToo && gameManager_) gameManager_->MoveBetContainer(seat);
  } catch (const std::exception& e) {
    Log::Error(kSeatTitle, "seat " + std::to_string(seat) + " anchors: " + e.what());
  }
}

// Slides server seat i to turned place k over half a second. Each running slide counts in
// movingSeat, which MovingSeat and FixPlayerSeat wait on, so every increment needs its decrement
// at the end.
platform::Step DMQUIManager::SlideSeat(int32_t i, int32_t k, bool sitting) {
  if (gameManager_) gameManager_->DelayingJoinStand = true;
  ++movingSeat;
  DMQPlayerTemplate* widget = WidgetAt(i);
  // The widget may be destroyed while this step is suspended, and a raw pointer cannot tell. The
  // token is tested before each later use.
  const std::weak_ptr<const void> life = widget ? widget->LifeToken() : std::weak_ptr<const void>();
  Node* anchor = playerSeatPosition_[static_cast<size_t>(i)];
  const Vec2 start = anchor ? anchor->rect.position : Vec2{};
  if (widget) {
    // The hand's running steps are stopped before the widget and hand are set up for the new
    // place.
    if (widget->hand_) widget->hand_->StopAllSteps();
    widget->LocalPlayerPerspectiveSeatID(k);
    widget->HandSeatIDInit();
    widget->BetContainerAdjustPos();
    widget->FacedownHandposReset();
    // The dealer icon belongs to the first-turn seat and goes with it. The perspective seat was
    // set to k above, so the icon heads for the new place; the local spot is used only when
    // sitting.
    if (gameManager_ && widget->SeatID() == gameManager_->FirstTurnSeatid)
      MoveDIcon(widget->LocalPlayerPerspectiveSeatID(), sitting && widget->IsLocal(), true);
    Log::Game(kSeatTitle, widget->Username() + " from " + std::to_string(i) + " to " + std::to_string(k));
  }

  Node* target = nullptr;
  // At a four-seat table the local player slides straight to the separate local place. With seven
  // seats it goes to place 0, and FixPlayerSeat then puts it on the local place.
  if (maxPlayer == kFourSeats) {
    const bool local = sitting && gameManager_ && i == gameManager_->LocalPlayerSeatID;
    target = local ? localPlayerSeatPosition_ : k < kFourSeats ? playerSeats4Player_[static_cast<size_t>(k)] : nullptr;
  } else {
    target = playerSeats7Player_[static_cast<size_t>(k)];
  }
  // Without a target the seat stays where it is, but the slide still runs its time and the count
  // still falls.
  const Vec2 end = target ? target->rect.position : start;

  float elapsed = 0;
  const auto moveSeconds = static_cast<float>(kSeatMoveSeconds);
  while (elapsed < moveSeconds) {
    elapsed += static_cast<float>(GetRuntime().GetClock().DeltaTime());
    // The cap stops a long last frame from overshooting: 0.55 s of 0.5 would give 1.1 and is held
    // at 1. At 0.25 s the seat is halfway.
    if (anchor) anchor->rect.position = Lerp(start, end, std::min(elapsed / moveSeconds, 1.f));
    if (widget && !life.expired()) FollowSeat(i, widget, false);
    co_await platform::NextFrame();
  }
  if (widget && !life.expired()) FollowSeat(i, widget, true);
  // Lowered before the arrival test, so only the last slide to finish sees 0.
  --movingSeat;
  // The seats have all arrived: the joins and stands held meanwhile follow.
  const bool allArrived = movingSeat == 0;
  // The hold is lifted before ApplyHeldSeatChanges runs, and only by the last slide. ForceMove, in
  // contrast, runs at each seat's arrival when sitting.
  if (allArrived && gameManager_) gameManager_->DelayingJoinStand = false;
  if (sitting && gameManager_) gameManager_->ForceMove();
  if (allArrived && gameManager_) gameManager_->ApplyHeldSeatChanges();
}

// Once all slides are over, writes the exact places again, so the layout does not depend on where
// each slide ended.
platform::Step DMQUIManager::FixPlayerSeat() {
  while (movingSeat > 0) co_await platform::NextFrame();
  const int32_t localSeat = gameManager_ ? gameManager_->LocalPlayerSeatID : -1;
  // With nobody seated locally the turn is 0 and each seat gets its own place. With local seat 5
  // of seven, seat 6 gets slot 1.
  const int32_t local = std::max(localSeat, 0);
  const int32_t seats = std::clamp(maxPlayer, 1, static_cast<int32_t>(kSeats));
  for (int32_t i = 0; i < seats; ++i) {
    const auto slot = static_cast<size_t>((i - local + seats) % seats);
    Node* place = maxPlayer == kSeats ? playerSeats7Player_[slot] : slot < kFourSeats ? playerSeats4Player_[slot] : nullptr;
    Node* anchor = playerSeatPosition_[static_cast<size_t>(i)];
    if (anchor && place) anchor->rect.position = place->rect.position;
    // The local seat has just been given slot 0's place in its own pass; this replaces it with the
    // local place before FollowSeat moves the attachments.
    if (localSeat >= 0 && localSeat < kSeats && playerSeatPosition_[localSeat] && localPlayerSeatPosition_)
      playerSeatPosition_[localSeat]->rect.position = localPlayerSeatPosition_->rect.position;
    if (DMQPlayerTemplate* widget = WidgetAt(i)) FollowSeat(i, widget, true);
  }
}

// ---- Dealer icon ----------------------------------------------------------------------------

void DMQUIManager::MoveDIcon(int32_t seatid, bool local, bool animate) {
  if (!dealerIcon_) return;
  Node* target = local ? localDealerIconPos_ : ValidSeat(seatid) ? dealerIconPos_[seatid] : nullptr;
  if (!target) {
    Log::Error(kSeatTitle, "MoveDIcon: no dealer spot " + std::to_string(seatid) + "; dropped");
    return;
  }
  if (animate) {
    StartStep(domino::GlideIcon(GetRuntime().GetClock(), dealerIcon_->GetNode(), target, kDealerIconSize, kIconGrowSpeed));
    return;
  }
  // The size is set as well because ReturnDIcon may have shrunk the icon to nothing.
  dealerIcon_->GetNode().rect.size = kDealerIconSize;
  dealerIcon_->GetNode().SetWorldPosition(target->WorldPosition());
}

// Glides the icon back to the dealer while shrinking it to zero size. Clearing the first-turn seat
// to -1 keeps later slides from bringing it out again, as no sliding seat has that number.
void DMQUIManager::ReturnDIcon() {
  if (dealerIcon_ && dealerDealerIconPos_) StartStep(domino::GlideIcon(GetRuntime().GetClock(), dealerIcon_->GetNode(), dealerDealerIconPos_, {0, 0}, kIconShrinkSpeed));
  if (gameManager_) gameManager_->FirstTurnSeatid = -1;
}

}  // namespace qiuqiu

// The controller's timed steps and look-ups: the chip flights of a pass and
// of a win, the delayed turn start, the automatic pass, the locks, the
// deferred profile and stand requests, and the turn rings.
#include <algorithm>
#include <random>

#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSCardController.h"
#include "domino_susun/DMSChipAnimation.h"
#include "domino_susun/DMSDominoDisplay.h"
#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSNetworkManager.h"
#include "domino_susun/DMSNotificationController.h"
#include "domino_susun/DMSOnTurnTimer.h"
#include "domino_susun/DMSPileController.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/DMSScoreBoardController.h"
#include "domino_susun/TurnStart.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/JsonRecord.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/ChatReceive.h"
#include "table_common/DMSStakePass.h"
#include "table_common/FriendList.h"
#include "table_common/GameAssetLoad.h"

namespace susun {

namespace ui = platform::ui;
using platform::Decimal;
using platform::Log;
using ui::Vec2;

namespace {

constexpr const char* kMotionTitle = "DMS";
constexpr ui::Color kLossColour{1, 0, 0, 1};
// A turn ring stands as the seat view's fourth child.
constexpr size_t kTimerSiblingIndex = 3;

// Skips null entries before `match` runs, so each predicate may take its seat view by reference.
// With several matches the earliest in `players` wins; with none, or an empty list, the result is
// nullptr, which callers must test.
template <class Match>
DMSPlayerTemplate* FirstPlayer(const std::vector<DMSPlayerTemplate*>& players, Match match) {
  const auto it = std::find_if(players.begin(), players.end(), [&](DMSPlayerTemplate* p) { return p && match(*p); });
  return it == players.end() ? nullptr : *it;
}

}  // namespace

// ---- Look-ups ------------------------------------------------------------------------

DMSPlayerTemplate* DMSGameManager::PlayerBySeat(int32_t seat) const {
  return FirstPlayer(players_, [seat](const DMSPlayerTemplate& p) { return p.SeatID() == seat; });
}

DMSPlayerTemplate* DMSGameManager::PlayerByUid(int32_t uid) const {
  return FirstPlayer(players_, [uid](const DMSPlayerTemplate& p) { return p.UID() == uid; });
}

DMSPlayerTemplate* DMSGameManager::PlayerBySeatAndUid(int32_t seat, int32_t uid) const {
  return FirstPlayer(players_, [seat, uid](const DMSPlayerTemplate& p) { return p.SeatID() == seat && p.UID() == uid; });
}

// Compares the view's uid with LocalPlayerUID, while LocalPlayer() asks the view's own IsLocal()
// flag and takes no seat.
DMSPlayerTemplate* DMSGameManager::LocalPlayerAt(int32_t seat) const { return PlayerBySeatAndUid(seat, LocalPlayerUID); }

DMSPlayerTemplate* DMSGameManager::LocalPlayer() const {
  return FirstPlayer(players_, [](const DMSPlayerTemplate& p) { return p.IsLocal(); });
}

// A tile has no fixed orientation in the hand, so both orders are compared: {5, 2} finds a tile
// holding 2 and 5 as well as one holding 5 and 2. A missing player, a missing hand and a tile that
// is not held all give nullptr.
DMSDominoDisplay* DMSGameManager::TileInHand(const DMSPlayerTemplate* player, const TilePair& card) {
  if (!player || !player->hand_) return nullptr;
  for (DMSDominoDisplay* tile : player->hand_->dominos_)
    if (tile && ((tile->Value1() == card[0] && tile->Value2() == card[1]) ||
                 (tile->Value1() == card[1] && tile->Value2() == card[0])))
      return tile;
  return nullptr;
}

// The result points into clients_, so it must not be kept across anything that adds to or removes
// from that vector.
const DMSClients* DMSGameManager::ClientByUid(int32_t uid) const {
  const auto it = std::find_if(clients_.begin(), clients_.end(), [uid](const DMSClients& c) { return c.uid == uid; });
  return it == clients_.end() ? nullptr : &*it;
}

// ---- The gift button of a seat view ----------------------------------------------------

void DMSGameManager::BindGiftButton(DMSPlayerTemplate& seat) {
  if (!seat.giftButton) return;
  DMSPlayerTemplate* view = &seat;
  // The callback holds a raw pointer to the view, which is why it is registered under the view's
  // life token. Uid, place and name are read at the click, so a later change to the view needs no
  // new binding.
  seat.giftButton->onClick.Add(seat.LifeToken(), Guard([this, view] {
    OnGiftClickEvent(view->UID(), view->giftButton->GetNode().WorldPosition(), view->Username());
  }));
}

void DMSGameManager::OnGiftClickEvent(int32_t uid, Vec2, const std::string& username) {
  table_common::GameAssetLoad* gifts = with_.gameAssetLoad;
  if (!gifts) {
    Log::Error(kMotionTitle, "OnGiftClickEvent: no gift panel");
    return;
  }
  // The panel names its receiver by seat.
  const DMSPlayerTemplate* player = PlayerByUid(uid);
  // The uid has to be turned into a seat for the panel; a player who has no seat view by the time
  // of the click is logged and the panel stays closed.
  if (!player) {
    Log::Error(kMotionTitle, "OnGiftClickEvent: " + username + " sits nowhere");
    return;
  }
  gifts->AssignReceiver(player->SeatID(), username, false);
  gifts->OpenGift();
}

// ---- Turns and turn rings ----------------------------------------------------------------

void DMSGameManager::PlayerTurn(int32_t seatid, float timeRemaining, bool runAutoPass, bool canPlayAny) {
  DMSPlayerTemplate* player = PlayerBySeat(seatid);
  if (!player) {
    Log::Game(kMotionTitle, "ERROR: player_turn: player_not_found");
    return;
  }
  // Tested before anything is changed: a turn refused here leaves the turn seat, the waiting
  // automatic pass and the current ring as they were.
  if (gameFinished) {
    Log::Error(kMotionTitle, "Game has finished");
    return;
  }
  DMSPileController* line = with_.pileController_;
  // A size change is handled once, at the next accepted turn. Without a pile controller the flag
  // stays set for a later turn.
  if (screenSizeChanged && line) {
    screenSizeChanged = false;
    line->ReorganizeCard();
  }
  // IsLocalTurn() compares this with localPlayerSeatID_, and LocalPlayerPass refuses to send
  // unless they agree, so it has to be set before any pass can be asked for.
  roomCurrentTurnSeatID_ = seatid;
  // Must come before CheckAutoPass below: it outdates the previous turn's wait and clears
  // autoPass, which would otherwise make NoPlayAvailable return without starting a new wait. Run
  // afterwards, it would cancel the wait this turn has just begun.
  CancelAutoPass();
  // This and the hidden pass button are the starting state of every accepted turn. CheckAutoPass
  // may raise either one again, so the reset has to happen first.
  ShowBlocker(isAutoPlay_);
  if (line) line->ClearAllClue();
  ShowPassButton(false);
  player->ShowPass(false);
  player->ResetSpawnPos();
  if (with_.cardController_) with_.cardController_->ClearCard();
  if (player->IsLocal()) {
    // Set again by LocalPlayerPass; while it is set, AutoPass sends nothing.
    actionCheck = false;
    // Kept in a member because AutoPass needs it seconds later, when it judges the hand again.
    turnCanPlayAny_ = canPlayAny;
    // The popups stay open only while the server plays for a present player.
    if (!isAutoPlay_ || isAfk) ClosePopUp();
    player->OpenCard();
    // When any tile may go down there is no reason to pass, so neither the button nor the
    // automatic pass is considered.
    if (runAutoPass && !canPlayAny) CheckAutoPass();
    // A flip still under way leaves no back over the hand.
    if (player->hand_) player->hand_->ClearFacedown();
  }
  // The ring is made for the full turn and then moved to what is left: with RoomTimerMillis 15000
  // and timeRemaining 4000 it is built for 15000 and set to 4000. A negative value such as -1
  // keeps the whole turn, while 0 counts as a real remaining time.
  StartTimer(player, RoomTimerMillis);
  if (timeRemaining >= 0) SetTimerMillis(timeRemaining);
}

std::vector<TilePair> DMSGameManager::LocalHandPairs() const {
  std::vector<TilePair> pairs;
  const DMSPlayerTemplate* local = LocalPlayer();
  // An empty result can mean no local seat view, no hand object or a hand without tiles; callers
  // cannot tell these apart.
  if (!local || !local->hand_) return pairs;
  for (const DMSDominoDisplay* tile : local->hand_->dominos_)
    if (tile) pairs.push_back({tile->Value1(), tile->Value2()});
  return pairs;
}

void DMSGameManager::CheckAutoPass() {
  DMSPlayerTemplate* local = LocalPlayer();
  if (!local) return;
  const DMSPileController* line = with_.pileController_;
  // With no tile laid, or no pile controller, the default LineEnds stands for an empty line.
  // AutoPass builds its ends the same way, so both judge the hand against the line by one rule.
  const LineEnds ends = line && line->DominoCount() > 0 ? line->Ends() : LineEnds{};
  const TurnStart check = CheckTurnStart(LocalHandPairs(), ends, false, isAutoPlay_);
  // An empty hand leaves the pass button, the blocker and the automatic pass alone, whatever the
  // check returned.
  if (LocalHandPairs().empty()) return;
  ShowPassButton(check.passButton);
  // Raises the blocker but does not lower it: PlayerTurn has already set it from isAutoPlay_, and
  // passing a false value here would take that one down.
  if (check.blocker) ShowBlocker(true);
  if (check.autoPassAfter) NoPlayAvailable(*check.autoPassAfter);
  if (check.dim == TurnStart::Dim::ByEnds)
    local->HandDisableCard(ends.left, ends.right);
  else if (check.dim == TurnStart::Dim::NonDoubles)
    local->HandDisableBalakCard();
}

void DMSGameManager::StartTimer(DMSPlayerTemplate* player, float millis) {
  // The old ring goes even when `player` is null, so there is at most one ring and a null player
  // simply clears it.
  DestroyTimer();
  if (!player) return;
  turnTimer_ = &DMSOnTurnTimer::Create(player->GetNode());
  // The ring hangs under the seat view's node and can be destroyed with it. The token lets
  // TurnTimer() answer nullptr then, so other code should go through TurnTimer() instead of
  // reading turnTimer_.
  turnTimerLife_ = turnTimer_->LifeToken();
  turnTimer_->GetNode().SetSiblingIndex(kTimerSiblingIndex);
  turnTimer_->InitTimer(millis, player->IsLocal());
  turnTimer_->StartTimer();
}

void DMSGameManager::SetTimerMillis(float millis) {
  if (DMSOnTurnTimer* ring = TurnTimer()) ring->SetTimerVal(millis);
}

void DMSGameManager::DestroyTimer() {
  // Stopped before the ring is looked up, so the warning sound ends even if the ring has already
  // gone with its seat view.
  if (with_.audioManager_) with_.audioManager_->StopTimerWarningClip();
  // Read before turnTimer_ is cleared, since TurnTimer() returns that pointer. Clearing it ahead
  // of the early return also drops a pointer whose ring is already dead.
  DMSOnTurnTimer* ring = TurnTimer();
  turnTimer_ = nullptr;
  if (!ring) return;
  ring->ClearReference();
  ring->GetNode().Destroy();
}

// ---- Requests the local player makes ---------------------------------------------------

void DMSGameManager::LocalPlayerPass(bool isauto) {
  ShowPassButton(false);
  // The button is hidden before this test, so a tap that comes too late still removes it but sends
  // no request.
  if (!IsLocalTurn() || CurrentState != DMSGameState::PlayerTurn) {
    Log::Game(kMotionTitle, "ACTION_ERROR: local_player_pass: not_your_turn");
    return;
  }
  // Stays set until PlayerTurn starts the local player's next turn, so an AutoPass that wakes in
  // between does not send a second pass.
  actionCheck = true;
  N::DMSPlayerPassJSON body;
  body.isauto = isauto;
  if (!socketError && with_.networkManager_) with_.networkManager_->SendRecord("player_pass", body);
  if (isAutoPlay_) Log::Game(kMotionTitle, "<color=magenta>LocalPlayerPass " + platform::JsonRecord::ToText(body) + "</color>");
}

void DMSGameManager::LocalPlayerChat(const std::string& msg) {
  // A watcher has seat -1 and is refused. The lock lasts until the next frame, so repeated calls
  // within one frame send one message; the emoticon and gift requests work the same way.
  if (delayChat || localPlayerSeatID_ < 0) return;
  N::DMSPlayerChatJSON body;
  body.msg = msg;
  if (!socketError && with_.networkManager_) with_.networkManager_->SendRecord("player_chat", body);
  DelayChat();
}

void DMSGameManager::LocalPlayerEmoticon(int32_t emotId) {
  if (delayEmoticon || localPlayerSeatID_ < 0) return;
  N::DMSPlayerEmoticonJSON body;
  body.emotId = emotId;
  if (!socketError && with_.networkManager_) with_.networkManager_->SendRecord("player_emoticon", body);
  DelayEmoticon();
}

void DMSGameManager::LocalPlayerGift(int32_t giftId, int32_t category, const std::vector<int32_t>& receivers) {
  if (delayGift || localPlayerSeatID_ < 0) return;
  N::DMSPlayerGiftJSON body;
  body.sender = LocalPlayerUID;
  body.giftId = giftId;
  body.category = category;
  body.receiver = receivers;
  if (!socketError && with_.networkManager_) with_.networkManager_->SendRecord("send_gift", body);
  DelayGift();
}

void DMSGameManager::InviteClickEvent(int32_t seatId) {
  if (isOnDelay_) return;
  DelayCommand(static_cast<float>(kSeatLockSeconds));
  // The seat is remembered only if nobody sits there, while the invite goes ahead in both cases.
  if (!PlayerBySeat(seatId)) chosenSeatId_ = seatId;
  LocalPlayerInvite(seatId);
}

void DMSGameManager::AutoPlayClickEvent() {
  if (delayAutoplay) return;
  // The request carries no value and isAutoPlay_ is not changed here; the lock drops further taps
  // for half a second.
  if (!socketError && with_.networkManager_) with_.networkManager_->Send("set_autoplay");
  DelayAutoplay(static_cast<float>(kAutoplayLockSeconds));
}

void DMSGameManager::RequestProfileLater() { StartStep(ProfileLater()); }

platform::Step DMSGameManager::StandLater() {
  // Looked at once: a stand asked for late in the countdown goes after the round starts.
  if (delayStand) co_await platform::WaitSeconds(kHeldStandSeconds);
  // socketError is read after the wait, so a connection lost during the 1.5 s sends nothing.
  if (!socketError && with_.networkManager_) with_.networkManager_->Send("player_stand");
}

platform::Step DMSGameManager::ProfileLater() {
  // The first try is immediate and the others follow a second apart, so with 101 tries the last
  // comes about 100 s after the first. If the socket has not connected by then, the step ends
  // without a request. The socket is tested afresh on each try because it may still be null at the
  // start.
  for (int tries = 0; tries < kProfileTries; ++tries) {
    if (socket && socket->IsConnected()) {
      if (!socketError && with_.networkManager_) with_.networkManager_->Send("user_profile");
      co_await platform::NextFrame();
      co_return;
    }
    co_await platform::WaitSeconds(kProfileRetrySeconds);
  }
}

// ---- The countdown -------------------------------------------------------------------------

void DMSGameManager::StartTimer() {
  // Once an exit has been requested the countdown is ignored; ExitRefused() clears the flag, so
  // later countdowns show again.
  if (isExit) return;
  const std::string line = foundation::StringShortcut::GetText("L_COUNTDOWN", "Start Countdown", -1);
  if (with_.chatReceive) {
    with_.chatReceive->AddChatLog(line);
    with_.chatReceive->AddTableLog(line);
  }
  if (with_.notificationController_) with_.notificationController_->StartCountdown();
}

void DMSGameManager::CloseResult() {
  if (with_.scoreBoard_ && with_.scoreBoard_->Shown()) with_.scoreBoard_->Popdown();
}

// ---- Locks, the delayed turn start and the automatic pass ------------------------------------

void DMSGameManager::DelayCommand(float s) { StartStep(Lock(&isOnDelay_, s)); }
void DMSGameManager::DelayAutoplay(float t) { StartStep(Lock(&delayAutoplay, t)); }
void DMSGameManager::DelayChat() { StartStep(FrameLock(&delayChat)); }
void DMSGameManager::DelayEmoticon() { StartStep(FrameLock(&delayEmoticon)); }
void DMSGameManager::DelayGift() { StartStep(FrameLock(&delayGift)); }

// Locks on one flag do not add up: the first to end clears it, even if a second was started later.
// The click handlers therefore test their flag before they lock. The step writes through the
// pointer after its wait, so the flag must outlive it, as the manager's own members do.
platform::Step DMSGameManager::Lock(bool* flag, double seconds) {
  *flag = true;
  co_await platform::WaitSeconds(seconds);
  *flag = false;
}

platform::Step DMSGameManager::FrameLock(bool* flag) {
  *flag = true;
  co_await platform::NextFrame();
  *flag = false;
}

void DMSGameManager::DelayTurnStart(int32_t nextTurnSeatId, bool canPlayAny) {
  // The count is copied now and compared after the wait. If it is 7 here and another turn message
  // makes it 8, the step wakes with 7 and leaves the newer turn alone.
  StartStep(TurnStartLater(nextTurnSeatId, canPlayAny, turnMessages_));
}

platform::Step DMSGameManager::TurnStartLater(int32_t nextTurnSeatId, bool canPlayAny, uint64_t turnMessage) {
  co_await platform::WaitSeconds(kTurnStartDelay);
  // A newer turn message has said whose turn it is.
  if (turnMessage != turnMessages_) co_return;
  // -1 gives the new turn its whole time.
  PlayerTurn(nextTurnSeatId, -1, true, canPlayAny);
}

void DMSGameManager::NoPlayAvailable(float t) {
  // autoPass marks a wait in progress, so a second request during the same turn does not start
  // another one.
  if (autoPass) return;
  StartStep(AutoPass(t, autoPassTurn_));
}

platform::Step DMSGameManager::AutoPass(float t, uint64_t turn) {
  autoPass = true;
  co_await platform::WaitSeconds(t);
  // An outdated wait leaves without touching autoPass, because the flag may by now belong to a
  // newer wait. For example, a wait started at count 4 finds 5 after CancelAutoPass and must not
  // clear what the turn at 5 has set.
  if (turn != autoPassTurn_) co_return;
  autoPass = false;
  const DMSPileController* line = with_.pileController_;
  const LineEnds ends = line && line->DominoCount() > 0 ? line->Ends() : LineEnds{};
  // Everything is judged again, since auto-play, an own play, the hand or the line may have
  // changed during the wait. LocalPlayerPass then checks the turn and the state itself.
  if (!isAutoPlay_ && !actionCheck && NothingToLay(LocalHandPairs(), ends, turnCanPlayAny_)) LocalPlayerPass(true);
}

// The sleeping step is not stopped. It wakes at its normal time, sees that the count has moved on
// and ends there.
void DMSGameManager::CancelAutoPass() {
  ++autoPassTurn_;
  autoPass = false;
}

// ---- Chip flights -----------------------------------------------------------------------------

void DMSGameManager::MakeChipPool() {
  // The pool is filled once; later calls find it non-empty and return. Without a container it
  // stays empty, and SendChips then has no chips to send.
  if (!with_.chipContainer_ || !chipPool_.empty()) return;
  for (int i = 0; i < kChipPoolSize; ++i) {
    ui::Image& chip = ui::AddImage(*with_.chipContainer_, "chip" + std::to_string(i), "dms_chip_0");
    // Chips pass over the table, and as raycast targets they would catch taps meant for what lies
    // beneath.
    chip.raycastTarget = false;
    chip.GetNode().rect.size = {DMSChipAnimation::kChipSize, DMSChipAnimation::kChipSize};
    auto& frames = chip.GetNode().AddComponent<DMSChipAnimation>();
    frames.ChipSpriteSheet({"dms_chip_0", "dms_chip_1", "dms_chip_2", "dms_chip_3"});
    frames.frameHit = 1;
    chipPool_.push_back(&chip.GetNode());
  }
}

void DMSGameManager::RisingLabel(DMSPlayerTemplate* player, const std::string& text, bool red) {
  if (!player || !player->chipGainPos) return;
  // The template is optional: without it the label keeps AddText's own look and a fallback name.
  const ui::Text* look = with_.stakePassTxt_ ? with_.stakePassTxt_->Get<ui::Text>() : nullptr;
  ui::Text& label = ui::AddText(*player->chipGainPos, look ? look->GetNode().Name() : "stakePassTxt", text);
  if (look) {
    label.fontSize = look->fontSize;
    label.color = look->color;
    label.align = look->align;
    label.GetNode().rect.size = look->GetNode().rect.size;
  }
  // Must follow the copy from the template, which would otherwise overwrite the red.
  if (red) label.color = kLossColour;
  label.GetNode().AddComponent<table_common::DMSStakePass>().DelayedDestroy();
}

void DMSGameManager::StartCurvedMovement(const Decimal& stakePass, DMSPlayerTemplate* player,
                                         DMSPlayerTemplate* payToPlayer, Vec2 startPos, Vec2 endPos,
                                         int particleCounts, float, float maxDelayPerParticle) {
  StartStep(PassFlight(stakePass, player, payToPlayer, startPos, endPos, particleCounts, maxDelayPerParticle));
}

void DMSGameManager::StartWinMovement(const Decimal& stakePass, DMSPlayerTemplate* player, Vec2 startPos,
                                      Vec2 endPos, int particleCounts, float, float maxDelayPerParticle) {
  StartStep(WinFlight(stakePass, player, startPos, endPos, particleCounts, maxDelayPerParticle));
}

// The amount is taken by value because the step goes on after the call that started it has
// returned, when a reference to the caller's Decimal could be dangling.
platform::Step DMSGameManager::PassFlight(Decimal stakePass, DMSPlayerTemplate* player,
                                          DMSPlayerTemplate* payToPlayer, Vec2 startPos, Vec2 endPos,
                                          int particleCounts, float maxDelayPerParticle) {
  if (!player || !payToPlayer) co_return;
  // Both tokens are taken before the wait; after it, each view may be touched only if its token is
  // still alive.
  const std::weak_ptr<const void> payerLife = player->LifeToken();
  const std::weak_ptr<const void> payeeLife = payToPlayer->LifeToken();
  const chip_flight::PassAmounts amounts = chip_flight::ForPass(stakePass);
  RisingLabel(player, amounts.payerLabel, true);
  player->Chip(player->Chip() - amounts.payerLoses);
  // Worked out before the wait, while both seat views are known to exist.
  const chip_flight::Shape shape = chip_flight::PassShape(startPos, endPos, player->SeatID(), payToPlayer->SeatID());
  if (with_.audioManager_) with_.audioManager_->PlayPassChipClip();
  // Marks the chip reports known at departure. Say the payee holds 1000 and gains 50: if a report
  // during the flight already sets 1050, adding the gain on landing would show 1100, so
  // ChipReportedSince skips it. The label rises in either case.
  const uint64_t leftAt = chipReports_;
  co_await SendChips(startPos, endPos, particleCounts, maxDelayPerParticle, shape);
  chipHasHitPlayer = false;
  // Either seat view may have gone while the chips flew.
  if (!payeeLife.expired()) {
    RisingLabel(payToPlayer, amounts.payeeLabel, false);
    if (!ChipReportedSince(payToPlayer->UID(), leftAt))
      payToPlayer->Chip(payToPlayer->Chip() + amounts.payeeGains);
  }
  // The payer's pass mark stays until the flight is over, unless a new turn on that seat has
  // hidden it sooner.
  if (!payerLife.expired()) player->ShowPass(false);
}

platform::Step DMSGameManager::WinFlight(Decimal stakePass, DMSPlayerTemplate* player, Vec2 startPos, Vec2 endPos,
                                         int particleCounts, float maxDelayPerParticle) {
  if (!player) co_return;
  const std::weak_ptr<const void> life = player->LifeToken();
  const chip_flight::WinAmounts amounts = chip_flight::ForWin(stakePass);
  const uint64_t leftAt = chipReports_;
  co_await SendChips(startPos, endPos, particleCounts, maxDelayPerParticle, chip_flight::Shape::VerticalFirst);
  chipHasHitPlayer = false;
  // With the winner's view gone there is neither a label nor a balance to update.
  if (life.expired()) co_return;
  RisingLabel(player, amounts.label, false);
  // The server's balance, reported while the chips flew, counts the win.
  if (!ChipReportedSince(player->UID(), leftAt)) player->Chip(player->Chip() + amounts.gains);
}

platform::Step DMSGameManager::SendChips(Vec2 startPos, Vec2 endPos, int particleCounts, float maxDelayPerParticle,
                                         chip_flight::Shape shape) {
  ui::Node* parent = with_.chipMoveParent_;
  // Without a parent node no chip flies and the step ends at once, so the calling flight goes
  // straight on to its labels and balances.
  if (!parent) co_return;
  const std::weak_ptr<const void> parentLife = parent->LifeToken();
  // The pool limits the flight: 12 chips asked from a pool of 10 are logged and 10 fly.
  const int count = std::min(particleCounts, static_cast<int>(chipPool_.size()));
  if (count < particleCounts)
    Log::Error(kMotionTitle, "a flight of " + std::to_string(particleCounts) + " chips from a pool of " +
                                 std::to_string(chipPool_.size()));
  const chip_flight::Curve route = chip_flight::ControlPoints(startPos, endPos, shape);
  for (int x = 0; x < count; ++x) {
    // Checked on every round because the pause below gives the scene time to destroy the parent.
    if (parentLife.expired()) co_return;
    ui::Node* chip = chipPool_[static_cast<size_t>(x)];
    // Being a child of this node is what marks a chip as in the air: the loop at the end waits
    // until the node has no children. An overlapping flight's chips therefore lengthen the wait,
    // and a permanent child placed here would keep it from ending.
    chip->SetParent(*parent);
    chip->SetWorldPosition(startPos);
    if (auto* frames = chip->GetComponent<DMSChipAnimation>()) frames->AnimateChip();
    BezierCurveRoute(route, chip, kChipRouteSpeed);
    // Keeps the upper bound from falling below the lower one, which the distribution requires. A
    // maximum of 0.1 gives pauses between 0.05 and 0.1; a maximum of 0.02 is raised to 0.05.
    const float hi = std::max(kMinChipPause, maxDelayPerParticle);
    co_await platform::WaitSeconds(std::uniform_real_distribution<float>(kMinChipPause, hi)(random_));
  }
  while (!parentLife.expired() && parent->ChildCount() > 0) co_await platform::NextFrame();
}

void DMSGameManager::BezierCurveRoute(const chip_flight::Curve& points, ui::Node* gobj, float spd) {
  if (gobj) StartStep(ChipRoute(points, gobj, spd));
}

// The curve is copied into the step, since the route in SendChips may be gone before the chip
// lands.
platform::Step DMSGameManager::ChipRoute(chip_flight::Curve points, ui::Node* gobj, float spd) {
  const std::weak_ptr<const void> life = gobj->LifeToken();
  const platform::Clock& clock = GetRuntime().GetClock();
  float t = 0;
  while (t < 1) {
    if (life.expired()) co_return;
    gobj->SetWorldPosition(chip_flight::BezierPoint(points, t));
    // Progress follows frame time, not frame count: a frame of 1/60 at speed 0.75 adds 0.0125, so
    // the route takes about 80 such frames, and slower frames take larger steps.
    t += static_cast<float>(clock.DeltaTime()) * spd;
    co_await platform::NextFrame();
  }
  if (life.expired()) co_return;
  // The loop ends once t reaches 1 without drawing that point, so the chip is put exactly on the
  // curve's last point here.
  gobj->SetWorldPosition(points[3]);
  if (auto* frames = gobj->GetComponent<DMSChipAnimation>()) {
    frames->hasHitPlayer = true;
    frames->isAnimating = false;
  }
  // Moving the chip back to the container takes it off the moving parent, which is what SendChips
  // waits for before labels and balances change.
  if (with_.chipContainer_) {
    gobj->SetParent(*with_.chipContainer_);
    gobj->rect.position = {0, 0};
  }
}

}  // namespace susun

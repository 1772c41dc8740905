// The viewer's round steps: the round start, the hands, one seat's turn,
// tile, pass and payout, the reveal, the results board, the turn ring and
// the chip flights.
#include <algorithm>
#include <exception>
#include <random>

#include "domino/ReplayActs.h"
#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSCardController.h"
#include "domino_susun/DMSChipAnimation.h"
#include "domino_susun/DMSNotificationController.h"
#include "domino_susun/DMSOnTurnTimer.h"
#include "domino_susun/DMSPileController.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/DMSScoreBoardController.h"
#include "domino_susun/DMSUIManager.h"
#include "domino_susun/replay/DMSReplayManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/DMSStakePass.h"

namespace susun {

namespace {

using platform::Decimal;
using platform::Log;
namespace ui = platform::ui;
using ui::Vec2;

constexpr const char* kStepsTitle = "DMSReplay";
constexpr ui::Color kPayerColour{1, 0, 0, 1};
// A turn ring stands as the seat view's fourth child.
constexpr size_t kRingSiblingIndex = 3;

// Where a tile's flight begins: the hand's place, or the seat's own place when the player has no
// hand object.
Vec2 HandStart(const DMSPlayerTemplate& p) {
  return p.hand_ ? p.hand_->GetNode().WorldPosition() : p.GetNode().WorldPosition();
}

}  // namespace

// The steps take their player by reference and test for no null, so the lookup and the handling of
// a seat nobody holds stay here and in ActAtSeat. State set inside a step's lambda belongs to that
// seat's step, not to the call.
template <class Step>
void DMSReplayManager::ForSeat(const char* what, int32_t seat, Step step) {
  domino::ActAtSeat(kStepsTitle, what, SeatedAt(seat), step);
}

// ---- The round ---------------------------------------------------------------------------

void DMSReplayManager::SetNewround(int64_t roundId, const std::vector<int32_t>& seatids, int32_t firstSeat) {
  try {
    CurrentState = DMSGameState::Newround;
    isPlaying = true;
    DMSUIManager* view = with_.view;
    if (view) view->prizePool(RoomTotalBet);
    if (with_.countdown) with_.countdown->StopCountdown();
    // InitPlayers comes first, so the cards controller has this round's players when
    // CardToMidTable is given their seats.
    if (with_.cards) {
      with_.cards->InitPlayers(players);
      with_.cards->CardToMidTable(seatids);
    }
    FirstTurnSeatId = firstSeat;
    for (int32_t seat : seatids) {
      DMSPlayerTemplate* p = SeatedAt(seat);
      // A seat nobody holds is skipped on its own; the other seats are still reset.
      if (!p) continue;
      p->IsPlay(true);
      p->IsDone(false);
      p->StartNewRound();
      p->notRearranging();
      p->ResetCardCount();
      if (view) view->AvatarWait(seat, false);
      // Turns a table seat into a place counted from the local seat. With the local seat 2, seat 1
      // gives (1 - 2 + 4) % 4 = 3. The + 4 is needed because % keeps the sign of a negative left
      // side. A negative LocalPlayerSeatID counts as 0, which leaves the seats as they are.
      if (seat == firstSeat && view) view->MoveDIcon((seat - std::max(LocalPlayerSeatID, 0) + 4) % 4, false, true);
    }
    if (view) {
      view->prizePool(RoomTotalBet);
      view->PrizePoolActive(true);
    }
    if (with_.roundIdTxt) with_.roundIdTxt->text = "Round ID: " + std::to_string(roundId);
  } catch (const std::exception& e) {
    // The exception ends here, so the playback's caller does not see it, but whatever was set
    // before the throw stays set.
    domino::ActFailed(kStepsTitle, "SetNewround", e);
  }
}

void DMSReplayManager::GamestateDrawCard() {
  try {
    CurrentState = DMSGameState::DrawCard;
    if (with_.scoreBoard && with_.scoreBoard->Shown()) with_.scoreBoard->Popdown();
    ui::SetShown(with_.preventClick, true);
    if (with_.cards) with_.cards->ClearCard();
    for (DMSPlayerTemplate* p : players) {
      // SetNewround sets IsPlay, so it has to run before the draw; a player outside the round gets
      // no tiles.
      if (!p->IsPlay()) continue;
      // No tile has index -1, so these entries only fill the hand to its full count until
      // SetPlayerCard puts the real indexes in.
      p->SetHand(std::vector<int32_t>(DMSPlayerTemplate::kNewRoundTiles, -1));
      p->HandFaceDown(false);
      p->InitCardCount();
      p->PassObj(true);
    }
  } catch (const std::exception& e) {
    domino::ActFailed(kStepsTitle, "GamestateDrawCard", e);
  }
}

void DMSReplayManager::GamestateShowCard() {
  try {
    CurrentState = DMSGameState::ShowCard;
    if (DMSPileController* line = with_.line) {
      line->GetNode().SetAsFirstSibling();
      line->Reset();
    }
    if (with_.view) with_.view->ShowCard();
    ui::SetShown(with_.preventClick, true);
    for (DMSPlayerTemplate* p : players) {
      // Only the round's players turn their hands up, while EndRound below runs for everyone
      // seated.
      if (p->IsPlay()) p->HandFaceUpFinal(false, p->LocalPlayerPerspectiveSeatID());
      p->EndRound();
    }
  } catch (const std::exception& e) {
    domino::ActFailed(kStepsTitle, "GamestateShowCard", e);
  }
}

// Replaces the whole hand, including the -1 entries that GamestateDrawCard dealt.
void DMSReplayManager::SetPlayerCard(int32_t seat, const std::vector<int32_t>& indexes) {
  ForSeat("SetPlayerCard", seat, [&](DMSPlayerTemplate& p) { p.SetHand(indexes); });
}

// ---- One seat ------------------------------------------------------------------------------

void DMSReplayManager::PlayerTurn(int32_t seat, float timeRemaining) {
  ForSeat("PlayerTurn", seat, [&](DMSPlayerTemplate& p) {
    CurrentState = DMSGameState::PlayerTurn;
    if (with_.line) with_.line->ClearAllClue();
    p.ShowPass(false);
    p.ResetSpawnPos();
    // StartTimer replaces the ring, so a remaining time has to be set after it; set before, it
    // would go to the ring about to be destroyed. The ring starts at roomSpeed, and a
    // timeRemaining of -1 leaves it there.
    StartTimer(p, roomSpeed);
    if (timeRemaining != -1) SetTimerMillis(timeRemaining);
  });
}

void DMSReplayManager::PlayerAction(int32_t seat, int32_t side, const TilePair& pair, int32_t play) {
  ForSeat("PlayerAction", seat, [&](DMSPlayerTemplate& p) {
    if (with_.audio) with_.audio->PlayDealCardClip();
    // PlayerPass compares the passing seat's place with this point to learn whether that seat laid
    // the last tile, so each play has to store it.
    passLoc_ = p.GetNode().WorldPosition();
    // Numbered in act order: a play that comes while the one before still
    // flies waits for it.
    if (with_.line) with_.line->SnapDomino(side, pair, play, HandStart(p));
    DestroyTimer();
    p.HandResetDisableCard();
    p.RemoveCard(pair);
    p.notRearranging();
  });
}

void DMSReplayManager::PlayerPass(int32_t seat, const Decimal& bet, int32_t payTo) {
  ForSeat("PlayerPass", seat, [&](DMSPlayerTemplate& p) {
    DestroyTimer();
    p.HandResetDisableCard();
    p.Pass();
    p.notRearranging();
    // Null when payTo names a seat nobody holds. The pass itself is still shown then, but no chips
    // fly and no balance changes.
    DMSPlayerTemplate* payee = SeatedAt(payTo);
    const Vec2 from = p.GetNode().WorldPosition();
    // No payment to the seat that laid the last tile, nor on an empty line.
    if (payee && with_.line && with_.line->DominoCount() > 0 && !(from == passLoc_))
      StartStep(PassFlight(bet, &p, payee, from, payee->GetNode().WorldPosition()));
  });
}

void DMSReplayManager::PlayerWin(int32_t seat, const Decimal& betwin, const Decimal& fee, const Decimal& currentChip) {
  ForSeat("PlayerWin", seat, [&](DMSPlayerTemplate& p) {
    if (with_.audio) with_.audio->PlayWinChipClip();
    // The balance is set outright before the flight, and WinFlight adds the gains to it on
    // landing. currentChip is therefore treated as the balance without the win. With betwin 1000
    // and fee 50, the flight is given 950.
    p.Chip(currentChip);
    const Vec2 from = with_.winChipStart_ ? with_.winChipStart_->WorldPosition() : Vec2{};
    StartStep(WinFlight(betwin - fee, &p, from, p.GetNode().WorldPosition()));
    if (with_.view) with_.view->prizePool(0);
  });
}

void DMSReplayManager::GameResult(const ReplayResults& r) {
  try {
    // More rows than the table has seats leaves everything untouched, the state and the sound
    // included.
    if (r.seats.size() > static_cast<size_t>(DMSUIManager::kSeats)) return;
    CurrentState = DMSGameState::GameResult;
    if (with_.audio) with_.audio->PlayPopUpResultClip();
    if (with_.line) with_.line->ClearAllClue();
    DMSScoreBoardController* board = with_.scoreBoard;
    if (!board) return;
    board->GetNode().SetActive(true);
    // These three lists run parallel to r.seats, as do the totals and profits in r, so each pass
    // of the loop must push exactly one entry to each.
    std::vector<std::string> names;
    std::vector<bool> local;
    std::vector<DMSScoreBoardController::Picture> avatars;
    for (int32_t seat : r.seats) {
      DMSPlayerTemplate* p = SeatedAt(seat);
      // The board is filled only when every row has its seat.
      if (!p) return;
      p->HandResetDisableCard();
      names.push_back(p->Username());
      local.push_back(p->IsLocal());
      const ui::Node* avatar = with_.view ? with_.view->playerAvatar[static_cast<size_t>(seat)] : nullptr;
      // A missing view, avatar, child or image gives a null picture instead of a skipped row,
      // which keeps the lists the same length.
      const ui::Image* picture = avatar && avatar->Child(0) ? avatar->Child(0)->Get<ui::Image>() : nullptr;
      avatars.push_back(picture ? picture->sprite : nullptr);
    }
    board->SetScore(names, local, r.handTotals, r.passTotals, r.winType, r.profits, avatars);
    // Nobody here plays, so the board's panel stays closed.
  } catch (const std::exception& e) {
    domino::ActFailed(kStepsTitle, "GameResult", e);
  }
}

// ---- The turn ring ---------------------------------------------------------------------------

void DMSReplayManager::StartTimer(DMSPlayerTemplate& player, float millis) {
  // onTurnTimer_ holds one ring for the whole table. Without this, the former ring would stay on
  // its seat with nothing left pointing to it.
  DestroyTimer();
  onTurnTimer_ = &DMSOnTurnTimer::Create(player.GetNode());
  onTurnTimer_->GetNode().SetSiblingIndex(kRingSiblingIndex);
  onTurnTimer_->InitTimer(millis, player.IsLocal());
  onTurnTimer_->StartTimer();
}

void DMSReplayManager::SetTimerMillis(float millis) {
  // Does nothing when no ring is up.
  if (onTurnTimer_) onTurnTimer_->SetTimerVal(millis);
}

void DMSReplayManager::DestroyTimer() {
  // The warning sound is stopped even when there is no ring. Clearing the pointer at the end lets
  // StartTimer, PlayerAction and PlayerPass call this in any order, since a repeated call returns
  // at the check.
  if (with_.audio) with_.audio->StopTimerWarningClip();
  if (!onTurnTimer_) return;
  onTurnTimer_->ClearReference();
  onTurnTimer_->GetNode().Destroy();
  onTurnTimer_ = nullptr;
}

// ---- Chip flights -----------------------------------------------------------------------------

void DMSReplayManager::RisingLabel(DMSPlayerTemplate& player, const std::string& text, bool red) {
  if (!player.chipGainPos) return;
  // The scene's stakePassTxt serves as a pattern: its size, colour and alignment are copied to a
  // new label. Without it the label keeps AddText's defaults.
  const ui::Text* look = with_.stakePassTxt_ ? with_.stakePassTxt_->Get<ui::Text>() : nullptr;
  ui::Text& label = ui::AddText(*player.chipGainPos, look ? look->GetNode().Name() : "stakePassTxt", text);
  if (look) {
    label.fontSize = look->fontSize;
    label.color = look->color;
    label.align = look->align;
    label.GetNode().rect.size = look->GetNode().rect.size;
  }
  // Comes after the pattern's colour is copied, which would otherwise overwrite the red.
  if (red) label.color = kPayerColour;
  label.GetNode().AddComponent<table_common::DMSStakePass>().DelayedDestroy();
}

// Charges the payer at once and credits the payee only when SendChips has finished. The bet and
// both points are taken by value because the caller has returned by the time the flight resumes.
// The players are raw pointers, so life tokens are taken before the first wait and checked after
// it.
platform::Step DMSReplayManager::PassFlight(Decimal bet, DMSPlayerTemplate* payer, DMSPlayerTemplate* payee, Vec2 start,
                                            Vec2 end) {
  const std::weak_ptr<const void> payerLife = payer->LifeToken();
  const std::weak_ptr<const void> payeeLife = payee->LifeToken();
  const chip_flight::PassAmounts amounts = chip_flight::ForPass(bet);
  RisingLabel(*payer, amounts.payerLabel, true);
  payer->Chip(payer->Chip() - amounts.payerLoses);
  if (with_.audio) with_.audio->PlayPassChipClip();
  co_await SendChips(start, end, chip_flight::PassShape(start, end, payer->SeatID(), payee->SeatID()));
  // Each player is checked separately: a payer who is gone does not cost the payee the credit, and
  // a payee who is gone does not leave the payer's pass mark up.
  if (!payeeLife.expired()) {
    RisingLabel(*payee, amounts.payeeLabel, false);
    payee->Chip(payee->Chip() + amounts.payeeGains);
  }
  if (!payerLife.expired()) payer->ShowPass(false);
}

platform::Step DMSReplayManager::WinFlight(Decimal won, DMSPlayerTemplate* player, Vec2 start, Vec2 end) {
  const std::weak_ptr<const void> life = player->LifeToken();
  const chip_flight::WinAmounts amounts = chip_flight::ForWin(won);
  co_await SendChips(start, end, chip_flight::Shape::VerticalFirst);
  // A player removed during the flight must not be touched, so both the label and the gain are
  // dropped.
  if (life.expired()) co_return;
  RisingLabel(*player, amounts.label, false);
  player->Chip(player->Chip() + amounts.gains);
}

// Sends the pool's first chips off one after another, then waits until chipMoveParent_ has no
// children. BezierCurveRoute ends that wait by moving each landed chip to chipContainer_. The wait
// looks at all children of the parent, not just at this flight's chips.
platform::Step DMSReplayManager::SendChips(Vec2 start, Vec2 end, chip_flight::Shape shape) {
  Node* parent = with_.chipMoveParent_;
  if (!parent) co_return;
  const std::weak_ptr<const void> parentLife = parent->LifeToken();
  // A pool smaller than kFlightChips sends what it has; an empty one sends nothing.
  const int count = std::min(kFlightChips, static_cast<int>(chipPool.size()));
  const chip_flight::Curve route = chip_flight::ControlPoints(start, end, shape);
  for (int i = 0; i < count; ++i) {
    // Every pause below lets other code run, so the parent may have gone since the last chip.
    if (parentLife.expired()) co_return;
    Node* chip = chipPool[static_cast<size_t>(i)];
    chip->SetParent(*parent);
    chip->SetWorldPosition(start);
    if (auto* frames = chip->GetComponent<DMSChipAnimation>()) frames->AnimateChip();
    // Started as a step of its own and not awaited, so the next chip leaves after the random pause
    // while this one is still in the air.
    StartStep(BezierCurveRoute(route, chip, kChipRouteSpeed));
    co_await platform::WaitSeconds(std::uniform_real_distribution<float>(kMinChipPause, kFlightChipPause)(random_));
  }
  while (!parentLife.expired() && parent->ChildCount() > 0) co_await platform::NextFrame();
}

// Moves one chip along the curve in about 1 / speed seconds. At speed 2 with frames of 0.25 s, t
// is 0, then 0.5, then 1, which ends the loop. The chip may be destroyed between frames, hence the
// check after each wait.
platform::Step DMSReplayManager::BezierCurveRoute(chip_flight::Curve points, Node* chip, float speed) {
  const std::weak_ptr<const void> life = chip->LifeToken();
  const platform::Clock& clock = GetRuntime().GetClock();
  float t = 0;
  while (t < 1) {
    if (life.expired()) co_return;
    chip->SetWorldPosition(chip_flight::BezierPoint(points, t));
    t += static_cast<float>(clock.DeltaTime()) * speed;
    co_await platform::NextFrame();
  }
  if (life.expired()) co_return;
  // The loop never draws t = 1 and the last addition may pass it, so the chip is put exactly on
  // the end point here.
  chip->SetWorldPosition(points[3]);
  if (auto* frames = chip->GetComponent<DMSChipAnimation>()) {
    frames->hasHitPlayer = true;
    frames->isAnimating = false;
  }
  if (with_.chipContainer_) {
    chip->SetParent(*with_.chipContainer_);
    chip->rect.position = {0, 0};
  }
}

}  // namespace susun

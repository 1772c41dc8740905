// The viewer's handlers for one seat: the ring before an act, the five
// betting acts, the tiles at the reveal, the pots and the jackpot's flight.
#include <algorithm>
#include <cmath>
#include <exception>
#include <random>

#include "domino/ReplayActs.h"
#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQBetController.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/DMQOnTurnTimer.h"
#include "domino_qiuqiu/DMQOpenHand.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "domino_qiuqiu/replay/DMQReplayManager.h"
#include "domino_qiuqiu/replay/ReplayRules.h"
#include "foundation/ShortenValue.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/DMSStakePass.h"

namespace qiuqiu {

namespace {

using platform::Decimal;
using platform::Log;
using platform::ui::Vec2;
namespace ui = platform::ui;

constexpr const char* kActsTitle = "DMQReplay";
constexpr size_t kTimerChildIndex = 4;
// Caps how many of the bet controller's chip pictures a flight draws from; a shorter picture list
// lowers the range further.
constexpr size_t kJackpotChipKinds = 12;
constexpr double kShortestChipPause = 0.05;

// The seat's own gain anchor is optional; without one the player node's position stands in.
Vec2 GainPosOf(const DMQPlayerTemplate& p) {
  return p.chipGainPos ? p.chipGainPos->WorldPosition() : p.GetNode().WorldPosition();
}

// Cubic Bezier point: t = 0 gives p[0] and t = 1 gives p[3], while p[1] and p[2] only pull the
// path. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
Vec2 OnCurve(const std::array<Vec2, 4>& p, float t) {
  const float u = 1 - t;
  return p[0] * (u * u * u) + p[1] * (3 * t * u * u) + p[2] * (3 * t * t * u) + p[3] * (t * t * t);
}

}  // namespace

// ---- The ring ---------------------------------------------------------------------------

template <class Act>
void DMQReplayManager::ForSeat(const char* what, int32_t seat, Act act) {
  // The template is defined in this source file, so its calls have to stay here too. The lookup
  // result is passed on as it is, null included.
  domino::ActAtSeat(kActsTitle, what, SeatedAt(seat), act);
}

// The ring is created first because SetTimerMillis works on the current ring. Clearing CanDiscard
// undoes what an earlier fold set.
void DMQReplayManager::PlayerTurn(int32_t seat, float seconds, float millisLeft) {
  ForSeat("PlayerTurn", seat, [&](DMQPlayerTemplate& p) {
    p.ResetShowAction();
    p.CanDiscard(false);
    StartTimer(p, seconds * 1000);
    // -1 means no remaining time was given, and the ring keeps its full duration.
    if (millisLeft != -1) SetTimerMillis(millisLeft);
    if (with_.view) with_.view->ShowRaisePanel(false);
  });
}

// One ring exists at a time: the previous one goes before onTurnTimer_ is pointed at the new one,
// otherwise its node would stay on the table with nothing left to remove it.
void DMQReplayManager::StartTimer(DMQPlayerTemplate& player, float millis) {
  DestroyTimer();
  DMQOnTurnTimer& timer = DMQOnTurnTimer::Create(player.GetNode(), player.Username() + " timer", player.IsLocal());
  timer.GetNode().SetSiblingIndex(kTimerChildIndex);
  timer.InitTimer(millis, player.IsLocal());
  timer.StartTimer();
  onTurnTimer_ = &timer;
}

// Acts call this whether or not a ring is up, so having none is a normal case. Clearing the
// pointer keeps a second call from touching the destroyed node.
void DMQReplayManager::DestroyTimer() {
  if (!onTurnTimer_) return;
  GetRuntime().Destroy(onTurnTimer_->GetNode());
  onTurnTimer_ = nullptr;
}

void DMQReplayManager::SetTimerMillis(float millis) {
  // A time above the ring's duration is ignored, not clamped, and the duration check keeps the
  // division below from dividing by zero.
  if (!onTurnTimer_ || millis > onTurnTimer_->duration_ || onTurnTimer_->duration_ <= 0) return;
  // timerVal is a percentage of the duration: 5000 ms left of 20000 gives 25.
  onTurnTimer_->timerVal = millis / onTurnTimer_->duration_ * 100;
}

// ---- Betting acts -------------------------------------------------------------------------

void DMQReplayManager::MoveBet(DMQPlayerTemplate& player, const Decimal& from, const Decimal& to) {
  if (!with_.bets) return;
  // The new bet goes in before the old one, the reverse of this method's own parameter order.
  with_.bets->SetBetPlayer(to, from, player.BetContainerPos(), player.SeatID(), player.EmoticonPos(), true);
  // Only the difference is added, since the old bet was counted when it was made: going from 200
  // to 500 adds 300.
  with_.bets->BetOnDealer += to - from;
}

// `amount` is the seat's whole bet after the act, not what is added to it. RoomCurrentBet is left
// to the callers, because a raise and an all in set it differently.
void DMQReplayManager::BetTo(DMQPlayerTemplate& player, const Decimal& amount, const Decimal& chips) {
  player.IsDone(true);
  player.Chip(chips);
  // Read before the next line overwrites it; otherwise MoveBet would see no difference and the pot
  // would not grow.
  const Decimal prev = player.CurrentBet();
  player.CurrentBet(amount);
  MoveBet(player, prev, amount);
  for (DMQPlayerTemplate* other : players_)
    if (other != &player) other->IsDone(false);
  IsRaise(true);
  DestroyTimer();
}

// `look` is a member function pointer, so a call and a raise share this choice and differ only in
// the look they pass.
void DMQReplayManager::ShowBetLook(DMQPlayerTemplate& player, bool allIn, void (DMQPlayerTemplate::*look)()) {
  if (allIn) {
    player.ShowActionAllIn();
    if (with_.audio) with_.audio->PlayAllInClip();
  } else {
    (player.*look)();
    if (with_.audio) with_.audio->PlayChipFromPlayerClip();
  }
}

// A check leaves the bet and the pot alone; only the stack is written from the log.
void DMQReplayManager::PlayerCheck(int32_t seat, const Decimal& chips) {
  ForSeat("PlayerCheck", seat, [&](DMQPlayerTemplate& p) {
    if (with_.audio) with_.audio->PlayCheckClip();
    p.ShowActionCheck();
    p.IsDone(true);
    p.Chip(chips);
    DestroyTimer();
  });
}

void DMQReplayManager::PlayerCall(int32_t seat, const Decimal& chips) {
  ForSeat("PlayerCall", seat, [&](DMQPlayerTemplate& p) {
    const Decimal prev = p.CurrentBet();
    // The log gives no bet for a call, so it is worked out from the bet to match, the seat's bet
    // so far and its stack. The stack must still be the one before the call, which is why
    // Chip(chips) comes after.
    p.CurrentBet(ReplayCallBet(RoomCurrentBet, prev, p.Chip()));
    p.Chip(chips);
    MoveBet(p, prev, p.CurrentBet());
    // A call that leaves nothing in the stack is shown and heard as an all in.
    ShowBetLook(p, chips <= 0, &DMQPlayerTemplate::ShowActionCall);
    p.IsDone(true);
    DestroyTimer();
  });
}

void DMQReplayManager::PlayerRaise(int32_t seat, const Decimal& amount, const Decimal& chips) {
  ForSeat("PlayerRaise", seat, [&](DMQPlayerTemplate& p) {
    // A raise replaces the bet to match outright, and later calls are computed from it.
    RoomCurrentBet = amount;
    BetTo(p, amount, chips);
    ShowBetLook(p, chips <= 0, &DMQPlayerTemplate::ShowActionRaise);
  });
}

void DMQReplayManager::PlayerAllIn(int32_t seat, const Decimal& amount, const Decimal& chips) {
  ForSeat("PlayerAllIn", seat, [&](DMQPlayerTemplate& p) {
    if (with_.audio) with_.audio->PlayAllInClip();
    p.ShowActionAllIn();
    BetTo(p, amount, chips);
    // An all in above the bet to match is the bet the later calls match.
    RoomCurrentBet = std::max(RoomCurrentBet, amount);
  });
}

// Sets both the seat's state and its looks; the stack comes from the log as in the other acts, and
// the bet already made stays in the pot.
void DMQReplayManager::PlayerFold(int32_t seat, const Decimal& chips) {
  ForSeat("PlayerFold", seat, [&](DMQPlayerTemplate& p) {
    if (with_.audio) with_.audio->PlayFoldClip();
    p.ShowActionFold();
    p.CanDiscard(true);
    // PlayerCard reads this flag at the reveal and keeps the folded seat's tiles closed.
    p.IsFold(true);
    p.IsDone(true);
    p.PlayerFold(true);
    p.DarkenCardValue();
    p.Chip(chips);
    p.PlayerFold();
    if (with_.view) with_.view->AvatarWaiting(seat, true);
    if (DMQOpenHand* open = OpenHandOf(seat)) open->DiscardHand();
    DestroyTimer();
  });
}

// ---- Reveal and payout --------------------------------------------------------------------

void DMQReplayManager::PlayerCard(int32_t uid, int32_t seat, const std::vector<int32_t>& tiles) {
  try {
    Log::Game(kActsTitle, "PlayerCard");
    // Both uid and seat have to match; a hand that fits no seated player is passed over without a
    // log line.
    auto it = std::find_if(players_.begin(), players_.end(),
                           [uid, seat](const DMQPlayerTemplate* p) { return p->UID() == uid && p->SeatID() == seat; });
    if (it == players_.end()) return;
    DMQPlayerTemplate& p = **it;
    // Folded seats get their tiles too; only the opening below is skipped for them.
    for (int32_t tile : tiles) p.AddCard(tile);
    Log::Game(kActsTitle, "OpenHand");
    if (p.IsFold()) return;
    if (DMQOpenHand* open = OpenHandOf(seat)) open->initCards(tiles, p.openCardPos);
  } catch (const std::exception& e) {
    domino::ActFailed(kActsTitle, "PlayerCard", e);
  }
}

// The order of `winners` matters: entry 0 is the main pot and the later ones are side pots. The
// vectors built here stay parallel to it, index by index.
void DMQReplayManager::PlayerWin(const std::vector<ReplayEndPlayer>& winners) {
  try {
    if (winners.empty()) {
      Log::Error(kActsTitle, "PlayerWin: no winner");
      return;
    }
    const size_t n = winners.size();
    std::vector<DMQPlayerTemplate*> seats(n);
    // Every seat is resolved before anything is shown or paid, so one unknown seat stops the whole
    // payout instead of leaving it half done.
    for (size_t j = 0; j < n; ++j) {
      seats[j] = SeatedAt(winners[j].seat);
      if (!seats[j]) {
        Log::Error(kActsTitle, "PlayerWin: no player at seat " + std::to_string(winners[j].seat));
        return;
      }
    }
    std::vector<Decimal> wins, fees, chips;
    for (const ReplayEndPlayer& w : winners) {
      wins.push_back(w.val);
      fees.push_back(w.fee);
      // The stack after the payout: 1000 in the log with a win of 500 and a fee of 25 ends at
      // 1475.
      chips.push_back(w.chip + w.val - w.fee);
    }
    DMQBetController* bets = with_.bets;
    if (n == 1) {
      DMQPlayerTemplate& p = *seats[0];
      if (with_.audio) with_.audio->PlayWinClip();
      p.ResetShowAction();
      p.ChangeBetPos();
      if (bets) bets->ToWinnerSpread(&p, GainPosOf(p), wins[0], fees[0], chips[0]);
      return;
    }
    // The side pots' lines first, the main pot's last.
    std::vector<Vec2> gains(n);
    // Counts down on an unsigned index: the test runs before the decrement, so n = 3 visits 2, 1,
    // 0 and stops without wrapping.
    for (size_t j = n; j-- > 0;) {
      if (with_.audio) with_.audio->PlayWinClip();
      const DMQPlayerTemplate& p = *seats[j];
      // The hand is optional; without it the win line is logged with an empty description.
      const DMQHand* hand = p.hand_;
      const std::string described =
          hand ? ReplayHandDescription(hand->Level(), hand->leftValue, hand->rightValue) : std::string();
      Log::Game(kActsTitle, ReplayWinLine(p.Username(), j > 0, wins[j] - fees[j], fees[j], described));
      gains[j] = GainPosOf(p);
    }
    if (bets) bets->ToWinnerStack(seats, gains, wins, fees, chips);
  } catch (const std::exception& e) {
    domino::ActFailed(kActsTitle, "PlayerWin", e);
  }
}

void DMQReplayManager::PlayerJackpot(int32_t seat, const Decimal& won, const Decimal& total) {
  try {
    // Comes before the checks below, so the label follows the total even when no chips can fly.
    if (with_.view) with_.view->UpdateJackpotText(total);
    if (won <= 0) return;
    DMQPlayerTemplate* p = SeatedAt(seat);
    if (!p) {
      Log::Error(kActsTitle, "PlayerJackpot: no player at seat " + std::to_string(seat));
      return;
    }
    const Vec2 from = with_.jackpotSpawn ? with_.jackpotSpawn->WorldPosition() : Vec2{};
    // Runs on as its own step after this method returns; the player's stack grows only when the
    // flight is over.
    StartStep(StartWinMovement(won, p, from, p->GetNode().WorldPosition(), kJackpotChips, kJackpotChipPause));
    if (with_.audio) with_.audio->PlayJackpotClip();
  } catch (const std::exception& e) {
    domino::ActFailed(kActsTitle, "PlayerJackpot", e);
  }
}

// A coroutine that outlives its caller's arguments, which is why the amount is taken by value. It
// launches the chips one by one, waits until they have landed and then credits the player.
platform::Step DMQReplayManager::StartWinMovement(Decimal amount, DMQPlayerTemplate* player, Vec2 start, Vec2 end,
                                                  int count, double longestPause) {
  ui::Node* parent = with_.chipFlightParent;
  DMQBetController* bets = with_.bets;
  if (!parent || !bets) co_return;
  // The player can be destroyed during the waits below; the token tells without touching the
  // pointer.
  const std::weak_ptr<const void> life = player->LifeToken();
  const std::string gain = foundation::ShortenValue::chipValue(amount.ToFloat());
  const size_t kinds = std::min(kJackpotChipKinds, bets->chipTexs_.size());
  // The inner max keeps the range valid when longestPause is below the shortest pause. With 0.1
  // the pauses lie between 0.05 and 0.1 s.
  std::uniform_real_distribution<double> pause(kShortestChipPause, std::max(kShortestChipPause, longestPause));
  // The inner points make the path leave vertically and arrive horizontally: from (0, 300) to
  // (300, 0) they are (0, 200) and (200, 0).
  const std::array<Vec2, 4> curve = {start, Vec2{start.x, start.y - std::abs(end.y - start.y) / 3},
                                     Vec2{start.x + 2 * std::abs(end.x - start.x) / 3, end.y}, end};
  for (int i = 0; i < count; ++i) {
    ui::Image& chip = ui::AddImage(*parent, "jackpotChip");
    chip.raycastTarget = false;
    // With no pictures loaded the chip flies without a sprite, as a distribution over 0 to kinds -
    // 1 would wrap.
    if (kinds > 0) chip.SetSprite(bets->chipTexs_[std::uniform_int_distribution<size_t>(0, kinds - 1)(random_)]);
    chip.GetNode().rect.size = DMQBetController::kChipSize;
    chip.GetNode().SetWorldPosition(start);
    // Not awaited, so the chips overlap in the air and only the random pause separates their
    // starts.
    StartStep(BezierCurveRoute(curve, &chip.GetNode(), kJackpotChipSpeed));
    co_await platform::WaitSeconds(pause(random_));
  }
  // Each route destroys its chip on landing, so an empty parent means all have arrived. Chips of
  // another jackpot under the same parent hold this back too.
  co_await platform::WaitUntil([parent] { return parent->ChildCount() == 0; });
  if (life.expired()) co_return;
  if (bets->chipWinContainer) {
    ui::Text& label = ui::AddText(*bets->chipWinContainer, "chipChange", "+" + gain);
    label.align = ui::TextAlign::Center;
    label.GetNode().rect.size = {200, 40};
    label.GetNode().SetWorldPosition(GainPosOf(*player));
    label.GetNode().AddComponent<table_common::DMSStakePass>().DelayedDestroy();
  }
  // Added to the stack as it stands now, not to one read before the flight, so changes made
  // meanwhile are kept.
  player->Chip(player->Chip() + amount);
}

// Progress follows frame time, not frame count: at speed 0.75 a flight takes about 1.33 s at any
// frame rate.
platform::Step DMQReplayManager::BezierCurveRoute(std::array<Vec2, 4> points, ui::Node* chip, float speed) {
  const platform::Clock& clock = GetRuntime().GetClock();
  float t = 0;
  while (t < 1) {
    chip->SetWorldPosition(OnCurve(points, t));
    co_await platform::NextFrame();
    t += static_cast<float>(clock.DeltaTime()) * speed;
  }
  // The last step usually carries t past 1 and ends the loop, so the chip is put exactly on the
  // end point here.
  chip->SetWorldPosition(points[3]);
  GetRuntime().Destroy(*chip);
}

}  // namespace qiuqiu

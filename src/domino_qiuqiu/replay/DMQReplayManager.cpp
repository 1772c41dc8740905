/*
 * Plays a logged round back on the table's view for someone who only watches. Once the socket
 * opens, one "get_log" request goes out; the reply passes through ReadReplayReply to Load, which
 * sets up the room, seats the players and starts ReplayController. That coroutine hands each
 * scheduled step to Run when its time comes, and Run calls the matching round method. The steps
 * share log_, players_ and the room fields, so they depend on Load having finished and on running
 * in schedule order.
 */
#include "domino_qiuqiu/replay/DMQReplayManager.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>
#include <utility>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQBetController.h"
#include "domino_qiuqiu/DMQDealerAnimation.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/DMQOpenHand.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "domino/ReplayActs.h"
#include "domino/ReplayFields.h"
#include "foundation/AvatarLoad.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"

namespace qiuqiu {

namespace {

using platform::Decimal;
using platform::Json;
using platform::Log;

constexpr const char* kReplayTitle = "DMQReplay";
// Seconds before and after each tile. Three tiles each for four players make 12 tiles at 0.22, at
// least 2.64 seconds, and the rest of one second follows.
constexpr double kDealTileWait = 0.04;
constexpr double kDealNextWait = 0.18;
constexpr double kDealRestSeconds = 1;

}  // namespace

DMQReplayManager::DMQReplayManager(Settings settings, Collaborators with)
    : settings_(std::move(settings)), with_(with) {
  // Done once here, so that connecting and the error messages use the same address.
  settings_.server = domino::replay_fields::ReplayServerAddress(settings_.server, kDefaultPort);
}

void DMQReplayManager::IsRaise(bool raised) {
  // Listeners hear of changes only. NewRound and StatePhase2 can therefore clear the flag freely
  // without sending a repeated event.
  if (isRaise_ == raised) return;
  isRaise_ = raised;
  OnPlayerRaise.Invoke(raised);
}

// Null when nobody sits there, so callers must check.
DMQPlayerTemplate* DMQReplayManager::SeatedAt(int32_t seat) const {
  auto it = std::find_if(players_.begin(), players_.end(), [seat](const DMQPlayerTemplate* p) { return p->SeatID() == seat; });
  return it == players_.end() ? nullptr : *it;
}

DMQOpenHand* DMQReplayManager::OpenHandOf(int32_t seat) const {
  // The range is tested before the cast, since a negative seat would become a huge index.
  return seat >= 0 && seat < kSeats ? with_.openHands[static_cast<size_t>(seat)] : nullptr;
}

// ---- Loading --------------------------------------------------------------------------

void DMQReplayManager::ConnectSocket() {
  socket_ = platform::Services::NewSocket();
  listeners_.Bind(socket_);
  // Nothing retries: a viewer that cannot reach its server only says so.
  listeners_.OnConnection({
      .connect = [this] { OnSocketOpen(); },
      .connectError = [this](const std::string& error) {
        Log::Error(kReplayTitle, "cannot connect to " + settings_.server + ": " + error);
      },
      .connectTimeout = [this] { Log::Error(kReplayTitle, "connecting to " + settings_.server + " timed out"); },
      .disconnect = [this] { Log::Error(kReplayTitle, "the connection to " + settings_.server + " was lost"); },
  });
  // Registered before Connect, so that neither the opening nor the reply can arrive unheard.
  listeners_.On("get_log", [this](const Json& reply) { OnGetLog(reply); });
  socket_->Connect(settings_.server, kConnectTimeoutSeconds);
}

void DMQReplayManager::OnSocketOpen() {
  // The flag outlives the connection, so a second connect event sends no second request.
  if (logRequested || !socket_) return;
  platform::OrderedJson body;
  body["roundId"] = settings_.replayRoundId;
  socket_->Emit("get_log", body);
  Log::Game(kReplayTitle, "Emit Get Log");
  logRequested = true;
}

void DMQReplayManager::OnGetLog(const Json& body) {
  const std::optional<ReplayReply> read =
      domino::replay_fields::TakeFirstReply(kReplayTitle, loaded_, body, &ReadReplayReply);
  // Without a read result nothing is set up, and the room stays as it was.
  if (read) Load(read->log);
}

void DMQReplayManager::Load(const DMQReplayLog& log) {
  // Kept as a copy because the steps read it by index long after this call has returned.
  log_ = log;
  const ReplayStart& start = log_.start;
  // Must come before the joins: it sets maxPlayer, by which PlayerJoin takes its modulo.
  InitializeRoom(start.jp, start.maxPlayer);
  DMQUIManager* view = with_.view;
  roomJackpot = start.jp;
  RoomStake = start.stake;
  RoomTimer = start.timer;
  FirstTurnSeatid = start.turn;
  if (view) {
    view->UpdateJackpotText(start.jp);
    view->RoomBetText(RoomStake);
    view->ChangeRoomTypeText(start.name);
    // A timer of exactly 10 counts as Fast.
    view->RoomSpeedText(RoomTimer > 10 ? "Normal" : "Fast");
  }
  for (const ReplayStartPlayer& p : start.players) PlayerJoin(p);
  // Taken after the seats are filled, so the time spent on setup does not eat into the first
  // steps.
  playbackStartedAt_ = GetRuntime().GetClock().Time();
  StartStep(ReplayController(DMQReplaySchedule(log_)));
}

void DMQReplayManager::InitializeRoom(const Decimal& jackpot, int32_t seats) {
  try {
    // Set ahead of the view calls, so it holds even if one of them throws. The catch keeps such a
    // failure from leaving this method unreported.
    maxPlayer = seats;
    if (with_.bets) with_.bets->MaxPlayer(seats);
    if (DMQUIManager* view = with_.view) {
      view->MaxPlayer(seats);
      view->InitUI(RoomStake, jackpot);
      // Nobody here plays: no seat to take, no commands to give.
      for (int32_t seat = 0; seat < kSeats; ++seat) view->HideSeatButton(seat);
      view->HideCommandPanel();
      view->HideAutoCommandPanel();
    }
    if (with_.dealer) with_.dealer->AnimateDealer(false);
  } catch (const std::exception& e) {
    domino::ActFailed(kReplayTitle, "InitializeRoom", e);
  }
}

void DMQReplayManager::PlayerJoin(const ReplayStartPlayer& player) {
  try {
    DMQUIManager* view = with_.view;
    // A negative seat wraps to a huge value here, so the single comparison below refuses it
    // together with seats that are too high.
    const auto seat = static_cast<size_t>(player.seat);
    if (!view || seat >= static_cast<size_t>(kSeats) || !view->playerSpawn_[seat]) {
      Log::Error(kReplayTitle, "PlayerJoin: seat " + std::to_string(player.seat) + " has no place");
      return;
    }
    DMQPlayerTemplate& w =
        DMQPlayerTemplate::Create(*view->playerSpawn_[seat], player.username, false, with_.dealerPosition);
    // A watcher's LocalPlayerSeatID of -1 counts as 0, so seat 5 of 7 stays at 5. With a local
    // seat of 2 it would be (7 + 5 - 2) % 7 = 3.
    const int32_t perspective = (maxPlayer + player.seat - std::max(LocalPlayerSeatID, 0)) % maxPlayer;
    w.InitPlayer(player.uid, player.username, player.chip, player.avatar, "", player.seat, perspective, maxPlayer,
                 false);
    w.WaitNewRound();
    view->AvatarWaiting(player.seat, true);
    if (with_.avatarLoad) with_.avatarLoad->LoadAvatar(false, player.avatar, view->playerProfilePicture_[seat], "");
    players_.push_back(&w);
    const int32_t adjusted = w.AdjustSeatID(perspective);
    w.HandSeatIDInit();
    w.BetContainerAdjustPos();
    view->AdjustSeat(player.seat, adjusted);
    view->MinimizeAvatarSize(player.seat, adjusted);
    view->HideSeatButton(player.seat);
    // Players may be logged in any order. Sorting after each join keeps players_ in seat order,
    // which the dealing follows.
    std::stable_sort(players_.begin(), players_.end(),
                     [](const DMQPlayerTemplate* a, const DMQPlayerTemplate* b) { return a->SeatID() < b->SeatID(); });
    view->AvatarPicture(player.seat, true);
  } catch (const std::exception& e) {
    domino::ActFailed(kReplayTitle, "PlayerJoin", e);
  }
}

// ---- The playback ------------------------------------------------------------------------

platform::Step DMQReplayManager::ReplayController(std::vector<ReplayStep> schedule) {
  // The schedule is taken by value, so it lives in the coroutine's own frame while the playback is
  // suspended.
  const platform::Clock& clock = GetRuntime().GetClock();
  const double start = playbackStartedAt_;
  for (const ReplayStep& step : schedule) {
    // Each step at its own time from the start, so the waits do not add up
    // their frames' overshoot.
    const double due = start + step.at;
    // A step already due runs at once, without giving up a frame. With start 100 and at 2.5 the
    // step is due at 102.5; if the clock stands at 102.6, there is no wait.
    if (due > clock.Time()) co_await platform::WaitSeconds(due - clock.Time());
    Run(step);
  }
  // Says that the last step has been run, not that animations started by the steps have ended.
  playbackFinished_ = true;
}

// What step.index points into depends on the kind: log_.acts for Turn and Act, log_.end for
// Jackpot. The other kinds do not use it.
void DMQReplayManager::Run(const ReplayStep& step) {
  using Kind = ReplayStep::Kind;
  const ReplayStart& start = log_.start;
  switch (step.kind) {
    case Kind::NewRound: {
      std::vector<int32_t> uids;
      std::vector<int32_t> seats;
      for (const ReplayStartPlayer& p : start.players) {
        uids.push_back(p.uid);
        seats.push_back(p.seat);
      }
      NewRound(uids, seats, FirstTurnSeatid);
      break;
    }
    case Kind::Deal: DrawCard(); break;
    case Kind::Phase2: StatePhase2(); break;
    case Kind::Turn: PlayerTurn(log_.acts[step.index].seat, RoomTimer, -1); break;
    case Kind::Act: RunAct(log_.acts[step.index]); break;
    case Kind::ActionDone: StateActionDone(); break;
    case Kind::Reveal:
      // A short hand shows only the tiles it has.
      for (const ReplayStartPlayer& p : start.players) PlayerCard(p.uid, p.seat, p.hand);
      StateShowCard();
      break;
    case Kind::Payout: {
      // Winners go to PlayerWin in one call, in log order, so that it sees all of them together.
      // With none, the error is logged and the playback goes on to its next step.
      std::vector<ReplayEndPlayer> winners;
      std::copy_if(log_.end.begin(), log_.end.end(), std::back_inserter(winners),
                   [](const ReplayEndPlayer& p) { return p.wins; });
      if (winners.empty()) {
        Log::Error(kReplayTitle, "the log names no winner; no pot is paid");
      } else {
        PlayerWin(winners);
      }
      break;
    }
    case Kind::Jackpot: {
      const ReplayEndPlayer& p = log_.end[step.index];
      PlayerJackpot(p.seat, p.jp, step.jackpotTotal);
      break;
    }
    case Kind::Discard: StateDiscard(); break;
  }
}

// Deal and Other carry seat -1 and must not reach a player method; tiles are dealt by the
// schedule's own Deal step. Raise and all-in pass the bet before the chips.
void DMQReplayManager::RunAct(const ReplayAct& act) {
  switch (act.code) {
    case ReplayActCode::Check: PlayerCheck(act.seat, act.chip); break;
    case ReplayActCode::Call: PlayerCall(act.seat, act.chip); break;
    case ReplayActCode::Raise: PlayerRaise(act.seat, act.bet, act.chip); break;
    case ReplayActCode::AllIn: PlayerAllIn(act.seat, act.bet, act.chip); break;
    case ReplayActCode::Fold: PlayerFold(act.seat, act.chip); break;
    case ReplayActCode::Deal:
    case ReplayActCode::Other: break;
  }
}

// ---- Round steps ---------------------------------------------------------------------------

void DMQReplayManager::NewRound(const std::vector<int32_t>& uids, const std::vector<int32_t>& seatids,
                                int32_t firstTurn) {
  try {
    if (players_.empty()) return;
    DMQBetController* bets = with_.bets;
    // uids and seatids are parallel lists, read up to the shorter one. A player must match in both
    // id and seat; an entry that matches nobody is skipped and pays no stake.
    for (size_t i = 0; i < uids.size() && i < seatids.size(); ++i) {
      auto it = std::find_if(players_.begin(), players_.end(), [&](const DMQPlayerTemplate* p) {
        return p->UID() == uids[i] && p->SeatID() == seatids[i];
      });
      if (it == players_.end()) continue;
      DMQPlayerTemplate& p = **it;
      p.NewRoundReset();
      p.PlayerCount(static_cast<int32_t>(players_.size()));
      if (with_.view) with_.view->AvatarWaiting(p.SeatID(), false);
      if (with_.audio) with_.audio->PlayChipFromPlayerClip();
      // Without a bet controller the player is still reset above; only the stake is left out.
      if (!bets) continue;
      // Each matched player adds one stake, so four players at a stake of 100 add 400.
      bets->BetOnDealer += RoomStake;
      bets->InitBetText();
      StartStep(bets->DelaySetBetPlayer(RoomStake, 0, p.BetContainerPos(), p.SeatID(), p.EmoticonPos(), true));
    }
    if (bets) bets->ToDealer(1);
    if (with_.audio) with_.audio->PlayRoomStakeClip();
    // Cleared before the first Deal step, because DrawCard chooses the number of tiles by this
    // flag.
    RoomIsPhase2 = false;
    IsRaise(false);
    RoomCurrentBet = 0;
    // Looked up last, so a missing first player leaves only the dealer icon unmoved while the
    // round state is already reset.
    DMQPlayerTemplate* first = SeatedAt(firstTurn);
    if (!first) {
      Log::Error(kReplayTitle, "NewRound: no player at the first turn's seat " + std::to_string(firstTurn));
      return;
    }
    if (with_.view) with_.view->MoveDIcon(first->LocalPlayerPerspectiveSeatID(), first->IsLocal(), true);
  } catch (const std::exception& e) {
    domino::ActFailed(kReplayTitle, "NewRound", e);
  }
}

void DMQReplayManager::DrawCard() {
  if (players_.empty()) return;
  // Three tiles each at first, then one more after StatePhase2 has set the flag, which makes a
  // hand of four.
  StartStep(DrawCardAnimation(RoomIsPhase2 ? 1 : 3));
}

platform::Step DMQReplayManager::DrawCardAnimation(int32_t count) {
  if (with_.audio) with_.audio->PlayDealCardClip();
  if (with_.dealer) with_.dealer->AnimateDealer(true);
  Log::Game(kReplayTitle, "cardcount " + std::to_string(count));
  // Seat order, lowest first, whoever acts first.
  const std::vector<DMQPlayerTemplate*> seats = players_;
  for (int32_t c = 0; c < count; ++c) {
    for (DMQPlayerTemplate* p : seats) {
      p->CanDiscard(false);
      // Asked again on each pass and before the waits, so a folded player gets no tile and costs
      // no time.
      if (p->IsFold()) continue;
      co_await platform::WaitSeconds(kDealTileWait);
      p->DrawFacedownCard(true);
      co_await platform::WaitSeconds(kDealNextWait);
    }
    co_await platform::NextFrame();
  }
  if (with_.dealer) with_.dealer->AnimateDealer(false);
  co_await platform::WaitSeconds(kDealRestSeconds);
}

void DMQReplayManager::GatherBets() {
  // Reads the raise flag, so callers must gather before they clear it. The chips move either way;
  // only the sound depends on a raise.
  if (IsRaise() && with_.audio) with_.audio->PlayChipToDealerClip();
  if (!with_.bets) return;
  with_.bets->ToDealer(0);
  with_.bets->InitBetText();
}

void DMQReplayManager::StatePhase2() {
  try {
    if (players_.empty()) return;
    for (DMQPlayerTemplate* p : players_) {
      p->IsDone(false);
      p->CurrentBet(0);
    }
    // Comes before IsRaise(false), or the chip sound of a raised first round would be lost.
    GatherBets();
    IsRaise(false);
    RoomIsPhase2 = true;
    // The second round's bets start from nothing, as at the live table.
    RoomCurrentBet = 0;
  } catch (const std::exception& e) {
    domino::ActFailed(kReplayTitle, "StatePhase2", e);
  }
}

void DMQReplayManager::StateActionDone() {
  try {
    if (players_.empty()) return;
    GatherBets();
    // Reached even without a bet controller, since GatherBets then just returns.
    DestroyTimer();
  } catch (const std::exception& e) {
    domino::ActFailed(kReplayTitle, "StateActionDone", e);
  }
}

void DMQReplayManager::StateShowCard() {
  for (DMQPlayerTemplate* p : players_) {
    // Caught for each player, so that one failing hand does not keep the others from being shown.
    try {
      p->ResetShowAction();
      p->ShowEndCardValue();
      // A player without tiles has nothing to turn up.
      if (p->CardCount() > 0) p->FaceUpHand(true);
      if (p->IsLocal()) continue;
      p->FacedownActive(false, false);
      if (DMQOpenHand* open = OpenHandOf(p->SeatID())) open->ShowHand();
    } catch (const std::exception& e) {
      domino::ActFailed(kReplayTitle, "StateShowCard", e);
    }
  }
}

void DMQReplayManager::StateDiscard() {
  for (DMQPlayerTemplate* p : players_) {
    // As in StateShowCard, a failure at one seat still lets the remaining seats be cleared.
    try {
      p->Discard(true);
      p->HideCardValue();
      if (DMQOpenHand* open = OpenHandOf(p->SeatID())) open->DiscardHand();
      p->ResetShowAction();
    } catch (const std::exception& e) {
      domino::ActFailed(kReplayTitle, "StateDiscard", e);
    }
  }
}

}  // namespace qiuqiu

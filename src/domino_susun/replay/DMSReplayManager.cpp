/*
 * Fetches one round log over a socket and replays it on the table view. Opening the connection
 * sends the request, the reply fills `log_` and seats the players, and a coroutine then walks a
 * precomputed schedule, handing its steps to the round's methods. Steps carry an index into the
 * log's acts rather than the act itself, so `log_` has to stay unchanged while the playback runs.
 * Errors in loading are logged and leave the playback unstarted.
 */
#include "domino_susun/replay/DMSReplayManager.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "domino/ReplayFields.h"
#include "domino_susun/DMSChipAnimation.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/DMSScoreBoardController.h"
#include "domino_susun/DMSUIManager.h"
#include "foundation/AvatarLoad.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace susun {

namespace {

using platform::Json;
using platform::Log;
namespace ui = platform::ui;

constexpr const char* kViewerTitle = "DMSReplay";
// A seat view stands as its seat group's fourth child.
constexpr size_t kSeatViewSiblingIndex = 3;

}  // namespace

// Integer division drops a partial frame: a width of 216 gives 4 names, 230 also gives 4, and
// anything under 54 gives none.
std::vector<std::string> DMSReplayManager::ChipFrames(const ChipPicture& picture) {
  std::vector<std::string> frames;
  for (int i = 0; i < picture.width / kChipFrameSide; ++i) frames.push_back(picture.framePrefix + std::to_string(i));
  return frames;
}

DMSReplayManager::DMSReplayManager(Settings settings, Collaborators with)
    : settings_(std::move(settings)), with_(std::move(with)) {
  settings_.server = domino::replay_fields::ReplayServerAddress(settings_.server, kDefaultPort);
}

// Returns null when nobody has joined at that seat.
DMSPlayerTemplate* DMSReplayManager::SeatedAt(int32_t seat) const {
  const auto it = std::find_if(players.begin(), players.end(), [seat](const DMSPlayerTemplate* p) { return p->SeatID() == seat; });
  return it == players.end() ? nullptr : *it;
}

void DMSReplayManager::Start() {
  ConnectSocket();
  if (with_.scoreBoard && with_.scoreBoard->ScoreboardPanel_) with_.scoreBoard->ScoreboardPanel_->SetActive(false);
  CreateChipSpriteSheet();
}

void DMSReplayManager::OnDestroy() {
  // The callbacks capture `this`, so they are removed before the socket is closed and released.
  listeners_.Clear();
  if (socket_) socket_->Close();
  socket_.reset();
}

// ---- Loading --------------------------------------------------------------------------

void DMSReplayManager::ConnectSocket() {
  socket_ = platform::Services::NewSocket();
  // The callbacks are registered before Connect, so neither the open event nor an early reply can
  // be missed.
  listeners_.Bind(socket_);
  // Nobody watches the connection: a lost or refused one leaves the table as it is.
  listeners_.OnConnection({.connect = [this] { OnSocketOpen(); }});
  listeners_.On("get_log", [this](const Json& reply) { OnGetLog(reply); });
  socket_->Connect(settings_.server, kConnectTimeoutSeconds);
}

void DMSReplayManager::OnSocketOpen() {
  // The open event can come again after a reconnect; the flag keeps the log from being requested
  // twice. It is set only after Emit returns, so a request that threw is tried again at the next
  // open.
  if (logRequested || !socket_) return;
  try {
    platform::OrderedJson body;
    body["roundId"] = settings_.replayRoundId;
    socket_->Emit("get_log", body);
    Log::Game(kViewerTitle, "Emit Get Log");
    logRequested = true;
  } catch (const std::exception& e) {
    Log::Error(kViewerTitle, std::string("get_log: ") + e.what());
  }
}

void DMSReplayManager::OnGetLog(const Json& body) {
  const std::optional<ReplayReply> read =
      domino::replay_fields::TakeFirstReply(kViewerTitle, loaded_, body, &ReadReplayReply);
  if (read) Load(read->log);
}

void DMSReplayManager::Load(const DMSReplayLog& log) {
  // The playback outlives this call and reads the acts and players from the member, so the log is
  // copied rather than referenced.
  log_ = log;
  const ReplayStart& start = log_.start;
  try {
    RoomStake = start.stake;
    // Seconds become milliseconds, the unit of kNormalSpeedMillis: a timer of 15 gives 15000 and
    // "Normal", while 10 gives 10000, which is not above the limit, and so "Fast".
    roomSpeed = start.timer * 1000;
    FirstTurnSeatId = start.turn;
    // The pot is one stake per player in the start record: a stake of 500 with 4 players gives
    // 2000.
    RoomTotalBet = RoomStake * Decimal(static_cast<int64_t>(start.players.size()));
    if (DMSUIManager* view = with_.view) {
      view->roomName(start.name);
      view->roomStake(RoomStake, RoomStake);
      view->roomSpeedText(roomSpeed > kNormalSpeedMillis ? "Normal" : "Fast");
    }
    // A player who cannot be seated throws and ends the load before the playback starts; those
    // seated earlier stay on the table.
    for (const ReplayStartPlayer& p : start.players) PlayerJoin(p);
  } catch (const std::exception& e) {
    Log::Error(kViewerTitle, std::string("get_log: ") + e.what() + "; nothing is played");
    return;
  }
  StartStep(ReplayController(DMSReplaySchedule(log_)));
}

void DMSReplayManager::PlayerJoin(const ReplayStartPlayer& player) {
  DMSUIManager* view = with_.view;
  const auto seat = static_cast<size_t>(player.seat);
  // A negative seat becomes a huge value in the unsigned cast, so the one upper bound check
  // refuses it too.
  if (!view || seat >= static_cast<size_t>(DMSUIManager::kSeats) || !view->playerSeats_[seat])
    throw std::runtime_error("seat " + std::to_string(player.seat) + " has no place");
  DMSPlayerTemplate& w = DMSPlayerTemplate::Create(*view->playerSeats_[seat], player.username, false, {nullptr, with_.audio});
  view->invBtnInactive(player.seat);
  view->seatBtnInactive(player.seat);
  // Nothing here sends a gift.
  if (w.giftButton) ui::SetShown(&w.giftButton->GetNode(), false);
  // Another player's avatar: 150 x 150.
  view->MinimizeAvatar(player.seat);
  w.GetNode().SetSiblingIndex(kSeatViewSiblingIndex);
  // No local player: every seat is drawn at its own place.
  w.InitPlayer(player.uid, player.username, player.chip, player.seat, player.seat, player.avatar, "", false, false);
  Log::Game(kViewerTitle, "Init player! name: " + w.GetNode().Name() + ", seatid: " + std::to_string(w.SeatID()) +
                              ", localseatid: " + std::to_string(w.LocalPlayerPerspectiveSeatID()));
  ui::SetShown(view->playerAvatar[seat], true);
  view->AvatarWait(player.seat, true);
  ui::Image* picture = nullptr;
  if (Node* avatar = view->playerAvatar[seat]; avatar && avatar->Child(0)) picture = avatar->Child(0)->Get<ui::Image>();
  if (with_.avatarLoad && picture) with_.avatarLoad->LoadAvatar(false, player.avatar, picture, "");
  // Only now can SeatedAt find the player, after InitPlayer has been given the seat number.
  players.push_back(&w);
  w.WaitNewRound();
  ui::SetShown(w.turnIcon_, false);
}

void DMSReplayManager::CreateChipSpriteSheet() {
  Log::Game(kViewerTitle, "CreateChipSpriteSheet");
  try {
    // A pool that already has chips is kept, so a second call adds none.
    if (!with_.chipContainer_ || !chipPool.empty()) return;
    const std::vector<std::string> frames = ChipFrames(with_.chipTexture_);
    for (int i = 0; i < kChipPoolSize; ++i) {
      ui::Image& chip = ui::AddImage(*with_.chipContainer_, "chip" + std::to_string(i), frames.empty() ? "" : frames[0]);
      chip.raycastTarget = false;
      chip.GetNode().rect.size = {DMSChipAnimation::kChipSize, DMSChipAnimation::kChipSize};
      chip.GetNode().rect.position = {0, 0};
      chip.GetNode().AddComponent<DMSChipAnimation>().ChipSpriteSheet(frames);
      chipPool.push_back(&chip.GetNode());
    }
  } catch (const std::exception& e) {
    Log::Error(kViewerTitle, std::string("CreateChipSpriteSheet: ") + e.what());
  }
}

// ---- The playback ------------------------------------------------------------------------

platform::Step DMSReplayManager::ReplayController(std::vector<ReplayStep> schedule) {
  // The schedule is taken by value because it must live in the coroutine across its waits; a
  // reference to the caller's temporary would dangle. The time origin is read after this first
  // frame, so the loading work before it does not eat into the first steps' times.
  co_await platform::NextFrame();
  const platform::Clock& clock = GetRuntime().GetClock();
  playbackStartedAt_ = clock.Time();
  for (const ReplayStep& step : schedule) {
    // Each step at its own time from the start, so the waits do not add up
    // their frames' overshoot.
    const double due = playbackStartedAt_ + step.at;
    // A step already due runs at once, so after a slow frame several steps may run together, still
    // in schedule order. With a start at 10 and steps at 2 and 3, a clock reading 13.5 runs both
    // without waiting.
    if (due > clock.Time()) co_await platform::WaitSeconds(due - clock.Time());
    if (step.kind == ReplayStep::Kind::Stop) {
      Log::Error(kViewerTitle, step.fault + "; the playback stops");
      co_return;
    }
    Run(step);
  }
  // Reached only when the schedule ran to its end; a Stop step returns earlier and leaves this
  // false.
  playbackFinished_ = true;
}

// The Turn, Lay and Pass cases use `step.index` as a position in the acts without checking it, so
// the schedule must be built from this same log.
void DMSReplayManager::Run(const ReplayStep& step) {
  using Kind = ReplayStep::Kind;
  switch (step.kind) {
    case Kind::NewRound: {
      std::vector<int32_t> seats;
      for (const ReplayStartPlayer& p : log_.start.players) seats.push_back(p.seat);
      SetNewround(settings_.replayRoundId, seats, FirstTurnSeatId);
      break;
    }
    case Kind::Deal: GamestateDrawCard(); break;
    case Kind::Turn: PlayerTurn(log_.acts[step.index].seat, -1); break;
    case Kind::Lay: {
      const ReplayAct& act = log_.acts[step.index];
      PlayerAction(act.seat, act.pos, DMSDeck::GetDominoByIndex(act.tile), step.play);
      break;
    }
    case Kind::Pass: {
      const ReplayAct& act = log_.acts[step.index];
      // The bet is truncated before it is handed on, so the pass step works with a whole amount.
      PlayerPass(act.seat, act.bet.Truncate(), act.passTo);
      break;
    }
    case Kind::Reveal:
      // The results are worked out once here and read again by Payout and Board, so Reveal has to
      // run before both. The hands are set before GamestateShowCard so that they are in place when
      // the cards are shown.
      results_ = ResultsOf(log_.acts, log_.end.players);
      for (const ReplayEndPlayer& p : log_.end.players) SetPlayerCard(p.seat, p.hand);
      GamestateShowCard();
      break;
    case Kind::Payout: PlayerWin(results_.winnerSeat, results_.betwin, results_.fee, results_.currentChip); break;
    case Kind::Board: GameResult(results_); break;
    // ReplayController returns on a Stop before calling Run; the case only completes the switch.
    case Kind::Stop: break;
  }
}

}  // namespace susun

/*
 * Keeps the seated players and watchers in step with the server, and drives bets, view, gifts,
 * sound and the dealer through the pointers in with_, which may be null. Awake takes the entry
 * facts, Start empties the lists, and InitializeRoom builds the whole table from one reply. Until
 * that is done, joins and stands wait in playerJoin_ and playerStand_; afterwards they act at once
 * unless DelayingJoinStand holds them back. players_ and playersPlaying_ point at widgets living
 * under the view's seat nodes, so the lists must let go of a widget when it is destroyed.
 */
#include "domino_qiuqiu/DMQGameManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQBetController.h"
#include "domino_qiuqiu/DMQDealerAnimation.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/DMQMessageReader.h"
#include "domino_qiuqiu/DMQNetworkManager.h"
#include "domino_qiuqiu/DMQOpenHand.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "domino_qiuqiu/SeatRules.h"
#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupNotification.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Text.h"
#include "table_common/Buyin.h"
#include "table_common/ChatReceive.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonController.h"
#include "table_common/GiftEmoticonCustom.h"
#include "table_common/GiftSeats.h"
#include "table_common/Menu.h"
#include "table_common/TableEntry.h"
#include "table_common/TableSceneChange.h"

namespace qiuqiu {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::ZarnUserData;
using platform::Decimal;
using platform::Log;
using platform::Services;

namespace {

constexpr const char* kManagerTitle = "DMQ";
constexpr const char* kClientVersion = "C.Ver.0.21.6 - ";
constexpr int kBuyInSteps = 10;
constexpr float kJoinPendingSeconds = 2;

}  // namespace

// ---- Scene load and start ---------------------------------------------------------

void DMQGameManager::Awake() {
  const table_common::TableEntry entry = table_common::EnterTable(kSceneKey, with_.loading);
  sessionId = entry.sessionId;
  userKey = entry.userKey;
  isFindRoom = entry.isFindRoom;
  isSpectator = entry.isSpectator;
  // Copied now because InitializeRoom later overwrites GlobalVariable::buyIn with -2.
  BuyInAmount = GlobalVariable::buyIn;
}

void DMQGameManager::Start() {
  players_.clear();
  playersPlaying_.clear();
  clients_.clear();
  playerJoin_.clear();
  playerStand_.clear();
  if (DMQUIManager* view = with_.uiManager) {
    view->HideRoomCaptions();
    view->HideCommandPanel();
    view->HideAutoCommandPanel();
    view->ShowRaisePanel(false);
  }
  GlobalVariable::isAutoJoin = false;
  BindSeatsAndBetting();
  timePaused = static_cast<float>(GetRuntime().GetClock().RealTime());
  // The table log's two rows of its width: unset, every line is cut to "..".
  // Its type is sized so that a line of the log fits one row.
  if (table_common::ChatReceive* chat = with_.chatReceive) {
    chat->initLog(kTableLogRows, kTableLogWidth);
    if (chat->layout.tableLog) chat->layout.tableLog->fontSize = kTableLogFontSize;
  }
  if (with_.menu) with_.menu->Standing();
}

void DMQGameManager::OnDestroy() {
  // The other components may be gone already: only the references go.
  with_ = Collaborators{};
  services_ = TableServices{};
  players_.clear();
  playersPlaying_.clear();
}

// ---- Called by the connection -----------------------------------------------------

void DMQGameManager::SetVersion(const std::string& version) {
  if (with_.menu) with_.menu->SetVersion(kClientVersion + version);
}

void DMQGameManager::BuyInSetPlayerChip(const Decimal& chip) {
  // The global is set even when there is no buy-in panel to tell.
  GlobalVariable::playerChip = chip;
  if (with_.buyin) with_.buyin->SetPlayerChip(chip);
}

void DMQGameManager::SetTableBuyIn(const Decimal& min, const Decimal& max) {
  if (with_.buyin) with_.buyin->SetTableChip(min, max, kBuyInSteps);
}

// Rebuilds the table in an order that matters: maxPlayer_ is set before SeatPlayer passes it on,
// the seats are filled before the gifts and the resumed turn look them up in players_, and
// entering comes before the queued joins and stands are replayed. hasSetUpTable is raised last,
// and from then on ProcessPlayerJoin and ProcessPlayerStand no longer queue.
void DMQGameManager::InitializeRoom(const std::vector<DMQPlayerStat>& ps, int64_t roundId, GameState state,
                                    const Decimal& currentTotalBet, const std::vector<Decimal>& currentPool,
                                    const Decimal& currentBet, const Decimal& jackpot, int32_t firstTurn,
                                    int32_t currentTurnSeatId, float currentTimerRemaining, int32_t lastAction,
                                    int32_t maxPlayer) {
  Log::Game(kManagerTitle, "InitializeRoom: round " + std::to_string(roundId) + ", " + std::to_string(ps.size()) +
                               " players, " + std::to_string(currentPool.size()) + " pots, total " +
                               currentTotalBet.ToString() + ", first turn " + std::to_string(firstTurn));
  CurrentState = state;
  DMQBetController* bets = with_.betController;
  DMQUIManager* view = with_.uiManager;
  // The chips are scaled before the pot is drawn, and always from the base
  // table: a joined round's pot looks as the stake says. The reply holds
  // the whole room, so what an earlier one drew goes.
  if (bets) {
    bets->ResetBet();
    bets->ResetAllPlayerBet();
    bets->AdjustChip(RoomStake);
  }
  DrawRoomPot(state, currentTotalBet, currentPool);
  RoomCurrentBet = currentBet;
  RoomCurrentTurnSeatID = currentTurnSeatId;
  // A standing bet counts as a raise; the test of lastAction further down can also set the flag
  // when the current bet is 0.
  IsRaise = currentBet > 0;
  if (currentTotalBet > 0 && bets) {
    bets->BetOnDealer = currentTotalBet;
    bets->InitBetText();
  }
  if (lastAction == 2) IsRaise = true;

  maxPlayer_ = maxPlayer;
  if (bets) bets->MaxPlayer(maxPlayer_);
  if (view) view->MaxPlayer(maxPlayer_);
  if (with_.giftEmoticon) with_.giftEmoticon->InitGiftEmoticon(maxPlayer_);
  if (view) view->InitUI(RoomStake, jackpot);
  if (with_.audio) {
    with_.audio->playBgm = true;
    with_.audio->ToogleBgMusic(Services::Prefs().GetInt(SettingKeys::music) == 1);
  }

  // The reply holds the whole room: a second one replaces the seats.
  ClearSeats();
  for (const DMQPlayerStat& p : ps) {
    DMQPlayerTemplate* widget = SeatPlayer(p);
    // A seat that could not be placed enters neither list. A folded player is in players_ only, so
    // playersPlaying_ holds just those still in the round.
    if (!widget) continue;
    players_.push_back(widget);
    if (!widget->IsFold()) playersPlaying_.push_back(widget);
  }

  initGift();
  for (const DMQPlayerStat& p : ps) {
    // A gift number of 0 or less means the seat holds no gift, so its gift button stays.
    if (p.itemGift <= 0) continue;
    if (with_.giftEmoticon) with_.giftEmoticon->HideGiftButton(p.seatid);
    if (with_.gameAssetLoad)
      with_.gameAssetLoad->GotSendGift(
          LocalPlayerSeatID,
          table_common::GiftEmoticonCustom(p.seatid, {p.seatid}, std::to_string(p.itemGift), 0, 0, 0, 0, 0), false);
  }

  // The turn resumes only if ResumedTurnMillis yields a time. It is told whether somebody sits at
  // the turn's seat, which can be answered only now that players_ is filled.
  if (const auto millis = ResumedTurnMillis(state, currentTimerRemaining, currentTurnSeatId,
                                            SeatedAt(currentTurnSeatId) != nullptr, RoomTimer))
    PlayerTurn(RoomCurrentTurnSeatID, *millis);
  // A first turn of -1 leaves the D icon where it is.
  if (firstTurn != -1 && view) view->MoveDIcon(AdjustDIconPos(firstTurn), false, false);

  ApplyEntering();
  ReplayQueuedSeats();
  StopLoadingScene();
  if (with_.dealer) with_.dealer->AnimateDealer(false);
  // This must follow ApplyEntering, which still reads the amount to sit down with. Afterwards a
  // join without its own amount falls back to -2 and is refused, until an accepted join stores a
  // new amount.
  GlobalVariable::buyIn = -2;
  hasSetUpTable = true;
}

// Separate pots are drawn only from EvaluateCard on and only when there are at least two. With a
// total of 500 and pots of 300 and 200, that state gets both pots, while an earlier one gets a
// single bet of 500. An empty pool draws nothing.
void DMQGameManager::DrawRoomPot(GameState state, const Decimal& total, const std::vector<Decimal>& pool) {
  DMQBetController* bets = with_.betController;
  if (!bets || state == GameState::None || pool.empty()) return;
  if (state >= GameState::EvaluateCard && pool.size() >= 2) {
    bets->SetBetStack(pool, false);
  } else {
    bets->InitBet({total});
  }
}

// Creates the widget under the seat's spawn node and brings it to the state the server reports.
// Returns null, after logging, when the seat is outside 0 to MAX_PLAYER - 1 or has no spawn node;
// the check comes first because the seat indexes the view's arrays below.
DMQPlayerTemplate* DMQGameManager::SeatPlayer(const DMQPlayerStat& p) {
  DMQUIManager* view = with_.uiManager;
  if (!view || p.seatid < 0 || p.seatid >= MAX_PLAYER || !view->playerSpawn_[static_cast<size_t>(p.seatid)]) {
    Log::Error(kManagerTitle, "InitializeRoom: seat " + std::to_string(p.seatid) + " has no place; dropped");
    return nullptr;
  }
  const auto seat = static_cast<size_t>(p.seatid);
  const bool local = p.uid == ZarnUserData::userId;
  view->HideSeatButton(p.seatid);
  DMQPlayerTemplate& w = DMQPlayerTemplate::Create(*view->playerSpawn_[seat], p.username, local, with_.dealerPosition);
  w.HandCard(p.playerCard);
  w.InitPlayer(p.uid, p.username, p.chip, p.avatar, p.oauthid, p.seatid, p.seatid, maxPlayer_, false);
  w.IsFold(p.isfold);
  if (local) w.IsLocal(true);

  // Three cases: folded with last action -1 waits for the next round, a fold action shows darkened
  // tiles, and anything else is in play. The first two mark the avatar as waiting, the last one
  // clears that mark.
  if (p.isfold && p.lastaction == -1) {
    w.WaitNewRound();
    view->AvatarWaiting(p.seatid, true);
  } else if (p.lastaction == action::kFold) {
    w.DarkenCard();
    w.DarkenCardValue();
    w.PlayerFold();
    w.ShowActionFold();
    view->AvatarWaiting(p.seatid, true);
  } else {
    w.NewRoundStart();
    view->AvatarWaiting(p.seatid, false);
    // A call or raise that used up the chips is shown as all-in: with 0 chips left a call reads
    // all-in, with 50 left it stays a call.
    const bool broke = p.chip <= 0;
    switch (p.lastaction) {
      case action::kCheck: w.ShowActionCheck(); break;
      case action::kCall: broke ? w.ShowActionAllIn() : w.ShowActionCall(); break;
      case action::kRaise: broke ? w.ShowActionAllIn() : w.ShowActionRaise(); break;
      case action::kAllIn: w.ShowActionAllIn(); break;
      default: break;
    }
  }

  if (p.currentBet > 0) {
    w.CurrentBet(p.currentBet);
    if (with_.audio) with_.audio->PlayChipFromPlayerClip();
    if (with_.betController)
      with_.betController->SetBetPlayer(p.currentBet, 0, w.BetContainerPos(), p.seatid, w.EmoticonPos(), false);
  }
  view->MinimizeAvatarSize(p.seatid, w.LocalPlayerPerspectiveSeatID());
  // Capped at kCards, so a larger count in the reply draws no more tiles than a hand holds.
  for (int32_t i = 0; i < p.cardCount && i < static_cast<int32_t>(DMQHand::kCards); ++i) w.DrawFacedownCard(false);
  if (with_.avatarLoad) with_.avatarLoad->LoadAvatar(local, p.avatar, view->playerProfilePicture_[seat], p.oauthid);
  view->AvatarPicture(p.seatid, true);
  return &w;
}

// Destroys the widgets under all the seats and then empties both lists, which would otherwise keep
// pointers to destroyed widgets.
void DMQGameManager::ClearSeats() {
  for (int32_t seat = 0; seat < MAX_PLAYER; ++seat) ClearPlayer(seat);
  players_.clear();
  playersPlaying_.clear();
}

void DMQGameManager::ApplyEntering() {
  const int64_t stored = Services::Prefs().GetInt(SettingKeys::seat_id, -1);
  // Only a seat that exists at this table is kept. With maxPlayer_ at 6, a stored 5 stays 5, while
  // 6 or a missing setting becomes -1. This relies on maxPlayer_ being set already.
  const int32_t seat = stored >= 0 && stored < maxPlayer_ ? static_cast<int32_t>(stored) : -1;
  DMQUIManager* view = with_.uiManager;
  if (isFindRoom) {
    // HasJoinRoom may still be false here, and LocalPlayerChooseChipAmount then opens the panel
    // only because isFindRoom is still set. That is why the flag is cleared after the call.
    if (!LocalSeated()) LocalPlayerChooseChipAmount(seat);
    if (view) view->HasJoinRoom = true;
    isFindRoom = false;
  } else if (isSpectator) {
    if (view) view->HasJoinRoom = true;
    isSpectator = false;
  } else if (!LocalSeated()) {
    // Neither searching nor watching: sit down at once with the amount handed over, unless the
    // reply already seated the local player.
    LocalPlayerJoinTable(seat, GlobalVariable::buyIn, false);
  }
}

void DMQGameManager::ShowPopUpNotif(float seconds, const std::string& text) {
  if (with_.notices) with_.notices->ShowPopUpNotif(seconds, text);
}

void DMQGameManager::StopLoading() {
  if (with_.loading) with_.loading->StopLoading();
}

void DMQGameManager::StopLoadingScene() {
  if (with_.loading) with_.loading->StopLoadingScene();
}

void DMQGameManager::ChangeScene(const std::string& scene) {
  // Once a change has begun, further requests are dropped, so the references are not torn down
  // twice by this route.
  if (isLoadingScene) return;
  isLoadingScene = true;
  // The overlay is taken before the references go.
  foundation::LoadingManager* loading = with_.loading;
  table_common::ChangeTableScene(
      GetRuntime(), with_.ParentCanvas, loading, [this] { ClearReference(); }, scene);
}

// The calls go through with_, so it is emptied last. The socket is closed before the network
// manager drops its own references.
void DMQGameManager::ClearReference() {
  ClearTableServices();
  if (DMQNetworkManager* network = with_.network) {
    network->DisconnectSocket();
    network->ClearReference();
  }
  if (with_.audio) with_.audio->ClearReference();
  if (with_.dealer) with_.dealer->ClearReference();
  with_ = Collaborators{};
}

// ---- Seats and watchers -------------------------------------------------------------

DMQPlayerTemplate* DMQGameManager::SeatedByUid(int32_t uid) const {
  auto it = std::find_if(players_.begin(), players_.end(), [uid](const DMQPlayerTemplate* p) { return p->UID() == uid; });
  return it == players_.end() ? nullptr : *it;
}

// Null when nobody sits there; the callers in this code test for that before using the result.
DMQPlayerTemplate* DMQGameManager::SeatedAt(int32_t seat) const {
  auto it =
      std::find_if(players_.begin(), players_.end(), [seat](const DMQPlayerTemplate* p) { return p->SeatID() == seat; });
  return it == players_.end() ? nullptr : *it;
}

bool DMQGameManager::LocalSeated() const {
  return std::any_of(players_.begin(), players_.end(), [](const DMQPlayerTemplate* p) { return p->IsLocal(); });
}

// ---- The view's seat moves --------------------------------------------------------------

void DMQGameManager::ForceMove() {
  // Gifts and open cards have their own positions, so both are moved along with each seated
  // player.
  for (DMQPlayerTemplate* p : players_) {
    if (with_.giftEmoticon) with_.giftEmoticon->PlayerMove(p->GiftPos(), p->EmoticonPos(), p->SeatID());
    MoveOpenCard(p->SeatID());
  }
}

void DMQGameManager::MoveOpenCard(int32_t seat) {
  DMQPlayerTemplate* p = SeatedAt(seat);
  if (!p || seat < 0 || seat >= MAX_PLAYER) return;
  if (DMQOpenHand* open = with_.openHand_[static_cast<size_t>(seat)]) open->MoveCards(p->openCardPos);
}

void DMQGameManager::MoveBetContainer(int32_t seat) {
  DMQPlayerTemplate* p = SeatedAt(seat);
  DMQBetController* bets = with_.betController;
  if (!p || !bets) return;
  bets->MoveBetContainer(seat, p->BetContainerPos());
  // Without a bet only the container moves. Otherwise the seat's chips are taken off and the same
  // amount is drawn again at the new place.
  if (p->CurrentBet() <= 0) return;
  bets->ResetPlayerBet(seat);
  bets->SetBetPlayer(p->CurrentBet(), 0, p->BetContainerPos(), seat, p->EmoticonPos(), false);
}

int32_t DMQGameManager::AdjustDIconPos(int32_t firstTurn) const {
  // The namespace is needed: inside the class the plain name finds this member, which hides the
  // free function. The same holds for GetGameSeat.
  return qiuqiu::AdjustDIconPos(firstTurn, LocalPlayerSeatID, maxPlayer_);
}

int32_t DMQGameManager::GetGameSeat(int32_t seat) const { return qiuqiu::GetGameSeat(seat, LocalPlayerSeatID, maxPlayer_); }

// Empties one seat's two spawn nodes but leaves players_ and playersPlaying_ alone, so the caller
// must remove the widget's pointers from both.
void DMQGameManager::ClearPlayer(int32_t seat) {
  DMQUIManager* view = with_.uiManager;
  if (!view || seat < 0 || seat >= MAX_PLAYER) return;
  platform::Runtime& rt = GetRuntime();
  for (platform::ui::Node* spawn :
       {view->playerSpawn_[static_cast<size_t>(seat)], view->localPlayerSpawn_[static_cast<size_t>(seat)]}) {
    if (!spawn) continue;
    // The children are copied to a list of their own first, since destroying a node may change the
    // list being walked.
    std::vector<platform::ui::Node*> children;
    for (const auto& child : spawn->Children()) children.push_back(child.get());
    for (platform::ui::Node* child : children) rt.Destroy(*child);
  }
}

void DMQGameManager::CheckProfilePicture() {
  DMQUIManager* view = with_.uiManager;
  if (!view) return;
  for (DMQPlayerTemplate* p : players_) {
    const int32_t seat = p->SeatID();
    // Seats for which CheckAvatar already returns true are skipped, and a seat outside the range
    // is passed over before it can index the picture array.
    if (seat < 0 || seat >= MAX_PLAYER || view->CheckAvatar(seat)) continue;
    if (with_.avatarLoad)
      with_.avatarLoad->LoadAvatar(p->IsLocal(), p->PlayerAvatar(), view->playerProfilePicture_[static_cast<size_t>(seat)],
                                   p->oAuthID());
    view->AvatarPicture(seat, true);
  }
}

void DMQGameManager::initGift() {
  if (!with_.giftEmoticon) return;
  std::vector<table_common::GiftSeat> seated;
  for (const DMQPlayerTemplate* p : players_)
    seated.push_back({p->GiftPos(), p->EmoticonPos(), p->Username(), p->SeatID(), p->IsLocal()});
  table_common::SeatGiftPlayers(*with_.giftEmoticon, seated);
}

void DMQGameManager::ClientJoin(int32_t uid, const std::string& username) {
  // Removing the uid first keeps each watcher in the list once, with the latest name. The list
  // stays sorted: 5 joining 3 and 9 gives 3, 5, 9.
  PlayerExit(uid);
  clients_.push_back({uid, username});
  std::stable_sort(clients_.begin(), clients_.end(),
                   [](const DMQPlayerClient& a, const DMQPlayerClient& b) { return a.UID < b.UID; });
}

void DMQGameManager::PlayerExit(int32_t uid) {
  std::erase_if(clients_, [uid](const DMQPlayerClient& c) { return c.UID == uid; });
}

void DMQGameManager::ProcessPlayerJoin(const FromServerPlayerJoinJSON& join) {
  // There are two ways to wait. Before the table is set up, joins go to a queue that
  // InitializeRoom replays; later, while DelayingJoinStand is set, joins and stands share one list
  // so that their order of arrival is kept.
  if (!hasSetUpTable) {
    playerJoin_.push_back(join);
    return;
  }
  if (DelayingJoinStand) {
    heldSeatChanges_.emplace_back(join);
    return;
  }
  // The own uid counts as local only while no local seat is known. The seat is stored before
  // PlayerJoin runs, because GetGameSeat and AdjustDIconPos compute from LocalPlayerSeatID.
  const bool local = join.uid == ZarnUserData::userId && LocalPlayerSeatID == -1;
  if (local) LocalPlayerSeatID = join.seatid;
  PlayerJoin(join, local);
}

void DMQGameManager::ProcessPlayerStand(const FromServerPlayerStandJSON& stand) {
  // The same two waits as in ProcessPlayerJoin, in the same order.
  if (!hasSetUpTable) {
    playerStand_.push_back(stand);
    return;
  }
  if (DelayingJoinStand) {
    heldSeatChanges_.emplace_back(stand);
    return;
  }
  PlayerStand(stand.uid, stand.seatid);
}

void DMQGameManager::ApplyHeldSeatChanges() {
  // In arrival order; one that moves the seats again holds the rest anew.
  while (!heldSeatChanges_.empty() && !DelayingJoinStand) {
    // The entry is copied because the erase destroys it, and erased before it is processed so that
    // a nested call cannot apply it a second time.
    const HeldSeatChange change = heldSeatChanges_.front();
    heldSeatChanges_.erase(heldSeatChanges_.begin());
    if (const auto* join = std::get_if<FromServerPlayerJoinJSON>(&change)) {
      ProcessPlayerJoin(*join);
    } else {
      ProcessPlayerStand(std::get<FromServerPlayerStandJSON>(change));
    }
  }
}

// Empties both queues before working through them. It calls PlayerJoin and PlayerStand directly:
// hasSetUpTable is still false at this point, so ProcessPlayerJoin and ProcessPlayerStand would
// only queue the entries again. All joins run before the stands, so someone queued to sit and then
// leave ends up gone.
void DMQGameManager::ReplayQueuedSeats() {
  const std::vector<FromServerPlayerJoinJSON> joins = std::exchange(playerJoin_, {});
  const std::vector<FromServerPlayerStandJSON> stands = std::exchange(playerStand_, {});
  for (const FromServerPlayerJoinJSON& join : joins) PlayerJoin(join, false);
  for (const FromServerPlayerStandJSON& stand : stands) PlayerStand(stand.uid, stand.seatid);
}

void DMQGameManager::LocalPlayerChooseChipAmount(int32_t seat) {
  const bool joined = with_.uiManager && with_.uiManager->HasJoinRoom;
  if (!joined && !isFindRoom) return;
  // The seat is remembered before the panel opens, as the panel call itself does not carry it.
  chosenSeatid_ = seat;
  if (with_.buyin) with_.buyin->OnClickBuyinPanel(true);
}

// Asks the server for a seat, with one request pending at a time. The player is not seated here:
// this only records the request, starts its timeout and sends the record.
void DMQGameManager::LocalPlayerJoinTable(int32_t seat, const Decimal& amount, bool autoBuy) {
  if (RoomID == -1 || ZarnUserData::userId == -1) {
    Log::Game(kManagerTitle, "LocalPlayerJoinTable: no room or user yet; nothing sent");
    return;
  }
  if (JoinDelayed) {
    ShowPopUpNotif(kJoinPendingSeconds,
                   foundation::StringShortcut::GetText("L_JOIN_PENDING", "You will join the game shortly", 0));
    return;
  }
  // An amount of 0 or less falls back to the handed-over buy-in: 0 with a buy-in of 5000 asks for
  // 5000, while 0 with -2 ends at the check below.
  const Decimal chip = amount <= 0 ? GlobalVariable::buyIn : amount;
  // -2 and -1 mark the hand-over's states, never an amount to sit with.
  if (chip <= 0) {
    Log::Error(kManagerTitle, "LocalPlayerJoinTable: no buy-in amount (" + chip.ToString() + "); nothing sent");
    return;
  }
  SelectedSeatID = seat;
  JoinDelayed = true;
  // Each join gets its own number, by which the wait can tell whether it is still the latest.
  StartStep(JoinAnswerWait(++joinsSent_));
  GlobalVariable::buyIn = chip;
  if (socketError || !with_.network) return;
  PlayerJoinJSON body;
  body.chip = chip;
  body.uid = ZarnUserData::userId;
  body.seatid = seat;
  body.autoBuy = autoBuy;
  body.sessionId = sessionId;
  body.userKey = userKey;
  with_.network->SendRecord("player_join", body);
}

// Frees a join that got no answer. If join 1 was answered and join 2 is pending when the first
// wait ends, 1 differs from joinsSent_ at 2, so that wait leaves JoinDelayed set for the second.
platform::Step DMQGameManager::JoinAnswerWait(uint64_t join) {
  co_await platform::WaitSeconds(kJoinAnswerSeconds);
  // Only the join still waiting, not a later one.
  if (!JoinDelayed || join != joinsSent_) co_return;
  JoinDelayed = false;
  Log::Game(kManagerTitle, "player_join: no answer in " + std::to_string(static_cast<int>(kJoinAnswerSeconds)) +
                               " s; a seat can be asked for again");
}

// ---- Table services -------------------------------------------------------------------

void DMQGameManager::PlayEmoticonClip() {
  if (with_.audio) with_.audio->PlayEmoticonClip();
}

void DMQGameManager::GotAvatarPath(const foundation::SocketIOEvent& e) {
  if (with_.avatarLoad) with_.avatarLoad->GotAvatars(e);
}

}  // namespace qiuqiu

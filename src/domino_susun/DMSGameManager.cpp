/*
 * Runs the table scene: it reads the entry data, wires the buttons, rebuilds the room from the
 * server's reply and sends the local player's plays. Awake fills the session fields and Start
 * binds the callbacks; GotSocket starts the listeners, and InitRoom replaces seats and line and
 * then works through the pending seat messages. During play ShowClue and LocalPlayerAction link
 * the tiles to the line and the network, and actionCheck limits a turn to one play. ClearReference
 * and OnDestroy empty with_, so collaborators are tested for null before use.
 */
#include "domino_susun/DMSGameManager.h"

#include <algorithm>
#include <utility>

#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSCardController.h"
#include "domino_susun/DMSDominoCounted.h"
#include "domino_susun/DMSNetworkManager.h"
#include "domino_susun/DMSNotificationController.h"
#include "domino_susun/DMSOnTurnTimer.h"
#include "domino_susun/DMSPileController.h"
#include "domino_susun/DMSScoreBoardController.h"
#include "domino_susun/DMSPing.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/DMSUIManager.h"
#include "domino_susun/SeatPlaces.h"
#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupNotification.h"
#include "foundation/ReportUser.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/JsonRecord.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "table_common/Buyin.h"
#include "table_common/ChatReceive.h"
#include "table_common/FriendList.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonController.h"
#include "table_common/GiftEmoticonCustom.h"
#include "table_common/LoadProfile.h"
#include "table_common/Menu.h"
#include "table_common/SocketHandOver.h"
#include "table_common/TableEntry.h"
#include "table_common/TableSceneChange.h"

namespace susun {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using platform::Decimal;
using platform::Log;
using platform::Services;

namespace {

constexpr const char* kControllerTitle = "DMS";
constexpr const char* kClientVersion = "C.Ver.0.20.5 - ";
constexpr int kBuyInStep = 10;

}  // namespace

// ---- Scene load and start ---------------------------------------------------------

void DMSGameManager::Awake() {
  Log::Game(kControllerTitle, "=========================== ENTER SCENE DMS ===========================");
  const table_common::TableEntry entry = table_common::EnterTable(kSceneKey, with_.loadingManager);
  sessionId = entry.sessionId;
  userKey = entry.userKey;
  // Kept for InitRoom, where this flag and isSpectator decide how a player who is not yet seated
  // enters the room.
  isFindRoom = entry.isFindRoom;
  isSpectator = entry.isSpectator;
  Log::Game(kControllerTitle, "BUY IN: " + GlobalVariable::buyIn.ToString());
}

void DMSGameManager::Start() {
  GlobalVariable::isAutoJoin = false;
  // Gives OnApplicationPause a starting point, so a resume without an earlier pause is measured
  // from the scene's start.
  timePaused = GetRuntime().GetClock().RealTime();
  if (with_.menu) with_.menu->Standing();
  MakeChipPool();
  if (DMSNotificationController* countdown = with_.notificationController_) {
    countdown->CloseResultFunction = Guard([this] { CloseResult(); });
    countdown->PreventStandFunction = Guard([this] { PreventStand(); });
  }
  if (with_.scoreBoard_) with_.scoreBoard_->Popdown();
  if (platform::ui::Button* pass = with_.passBtn_ ? with_.passBtn_->Get<platform::ui::Button>() : nullptr)
    pass->onClick.Add(LifeToken(), Guard([this] { LocalPlayerPass(false); }));
  if (with_.cardController_) with_.cardController_->InitPlayers(players_);
  if (DMSUIManager* view = with_.uiManager_) {
    view->OnAutoPlayButtonEvent = Guard([this] { AutoPlayClickEvent(); });
    using Slot = DMSUIManager::ButtonEvent DMSUIManager::*;
    // Pointers to members let one loop fill eight separate handler fields. Each array has four
    // entries, so MAX_PLAYER must not exceed 4.
    constexpr Slot kSeatSlots[] = {&DMSUIManager::OnSeat0ButtonEvent, &DMSUIManager::OnSeat1ButtonEvent,
                                   &DMSUIManager::OnSeat2ButtonEvent, &DMSUIManager::OnSeat3ButtonEvent};
    constexpr Slot kInviteSlots[] = {&DMSUIManager::OnInvite0ButtonEvent, &DMSUIManager::OnInvite1ButtonEvent,
                                     &DMSUIManager::OnInvite2ButtonEvent, &DMSUIManager::OnInvite3ButtonEvent};
    for (int32_t seat = 0; seat < MAX_PLAYER; ++seat) {
      // The seat is captured by value, so each handler keeps its own number after the loop has
      // moved on.
      view->*kSeatSlots[seat] = Guard([this, seat] { SeatClickEvent(seat); });
      view->*kInviteSlots[seat] = Guard([this, seat] { InviteClickEvent(seat); });
    }
  }
  // Without a size every table-log line cut to nothing but "..".
  if (with_.chatReceive) with_.chatReceive->initLog(2, 225);
}

void DMSGameManager::OnApplicationPause(bool paused) {
  const double now = GetRuntime().GetClock().RealTime();
  if (paused) {
    timePaused = now;
    return;
  }
  // A pause up to and including the limit resumes in place; a longer one enters the same scene
  // afresh. A kicked player is not brought back this way.
  if (!isKicked && now - timePaused > kBackgroundReloadSeconds) ChangeScene(kSceneKey);
}

void DMSGameManager::OnDestroy() {
  // The other components may be gone already: only the references go.
  with_ = Collaborators{};
  turnTimer_ = nullptr;
  players_.clear();
  chipPool_.clear();
}

// ---- Called by the connection -----------------------------------------------------

void DMSGameManager::GotSocket() {
  if (!socket) return;
  table_common::StartSocketListeners(socket, with_.chatReceive, with_.friendList, with_.gameAssetLoad, with_.profile,
                                     with_.notices, with_.report);
  if (with_.ping_) with_.ping_->StartSocket(socket);
}

void DMSGameManager::SetVersion(const std::string& version) {
  if (with_.menu) with_.menu->SetVersion(kClientVersion + version);
}

void DMSGameManager::BuyInSetPlayerChip(const Decimal& chip) {
  // The global is written even when there is no buy-in dialog to show the amount.
  GlobalVariable::playerChip = chip;
  if (with_.buyin) with_.buyin->SetPlayerChip(chip);
}

void DMSGameManager::SetTableBuyIn(const Decimal& min, const Decimal& max) {
  if (with_.buyin) with_.buyin->SetTableChip(min, max, kBuyInStep);
}

void DMSGameManager::ShowPopUpNotif(float seconds, const std::string& text) {
  if (with_.notices) with_.notices->ShowPopUpNotif(seconds, text);
}

void DMSGameManager::ChangeScene(const std::string& targetScene) {
  // The flag is not cleared here, so the first target wins and later calls during the change do
  // nothing.
  if (isLoadingScene) return;
  isLoadingScene = true;
  // The overlay is taken before the references go.
  foundation::LoadingManager* loading = with_.loadingManager;
  // ClearReference is handed over as a callback, so the scene change helper picks the moment when
  // the connection and the collaborators are let go.
  table_common::ChangeTableScene(
      GetRuntime(), with_.ParentCanvas, loading, [this] { ClearReference(); }, targetScene);
}

void DMSGameManager::ClearReference() {
  if (DMSNetworkManager* network = with_.networkManager_) {
    // The connection is closed first, before the components that its messages would reach drop
    // their references.
    network->DisconnectSocket();
    network->DeleteReference();
  }
  if (with_.ping_) with_.ping_->DeleteReference();
  if (with_.pileController_) with_.pileController_->ClearReference();
  if (with_.scoreBoard_) with_.scoreBoard_->ClearReference();
  if (with_.notificationController_) with_.notificationController_->ClearReference();
  if (with_.cardController_) with_.cardController_->ClearReference();
  if (DMSOnTurnTimer* ring = TurnTimer()) ring->ClearReference();
  turnTimer_ = nullptr;
  // Emptied only now, because the calls above reach their components through it.
  with_ = Collaborators{};
  socket.reset();
}

void DMSGameManager::GotAvatarPath(const foundation::SocketIOEvent& e) {
  if (with_.avatarLoad) with_.avatarLoad->GotAvatars(e);
}

void DMSGameManager::ClientJoin(int32_t uid, const std::string& username) {
  // Removing the uid first keeps one entry per client: a second join of uid 7 replaces the old
  // name instead of adding a row.
  PlayerExit(uid);
  clients_.push_back({uid, username, nullptr});
  // Sorted by uid, not by arrival: with 5 and 9 present, a join of 7 gives 5, 7, 9.
  std::stable_sort(clients_.begin(), clients_.end(),
                   [](const DMSClients& a, const DMSClients& b) { return a.uid < b.uid; });
}

void DMSGameManager::PlayerExit(int32_t uid) {
  // An unknown uid removes nothing, which ClientJoin relies on when a client joins for the first
  // time.
  std::erase_if(clients_, [uid](const DMSClients& c) { return c.uid == uid; });
}

// The order of the steps matters. Old seats go first, then the local seat is found, because
// SeatRoomPlayers works out each player's place from localPlayerSeatID_. Gifts, joining, the
// running turn and the pending seat messages come after that, once players_ holds the new seats.
void DMSGameManager::InitRoom(const std::vector<DMSPlayerStat>& ps, int64_t roundId, const Decimal& currentbetpool,
                              int32_t firstTurnSeatid, DMSGameState currentState, int32_t currentturnseatid,
                              float turnDuration, float currentTimerRemaining,
                              const std::vector<int32_t>& dominoPileIndex, const std::vector<int32_t>& dominoPileSide) {
  Log::Game(kControllerTitle, "InitRoom: round " + std::to_string(roundId) + ", " + std::to_string(ps.size()) +
                                  " players, prize " + currentbetpool.ToString() + ", first turn " +
                                  std::to_string(firstTurnSeatid) + ", " + std::to_string(dominoPileIndex.size()) +
                                  " tiles laid");
  if (DMSUIManager* view = with_.uiManager_; view && view->geController) view->geController->InitGiftEmoticon(MAX_PLAYER);
  // The reply holds the whole room: a second one replaces the seats.
  ClearSeats();
  CurrentState = currentState;
  roomCurrentTurnSeatID_ = currentturnseatid;
  RoomTotalBet = currentbetpool;
  ShowRoundId(roundId);
  if (DMSUIManager* view = with_.uiManager_) {
    // A pool of zero or less leaves the prize display as it was.
    if (currentbetpool > Decimal()) {
      view->prizePool(currentbetpool);
      view->PrizePoolActive(true);
    }
    view->roomStake(RoomStake, RoomStakePass);
    view->roomName(RoomName);
    view->startGameActive();
  }
  if (DMSAudioManager* audio = with_.audioManager_) {
    audio->playBgm = true;
    audio->SwitchAudioEvent();
  }
  // A player back at the own seat (a reload, a reconnection) sits there again.
  bool localFound = false;
  for (const DMSPlayerStat& p : ps)
    if (p.uid == LocalPlayerUID && SeatPlaces::Valid(p.seatid)) {
      // A matching uid with an invalid seat number does not count as seated, so localFound stays
      // false and the joining branches below apply.
      localPlayerSeatID_ = p.seatid;
      localFound = true;
    }
  // Seated again, so the menu offers standing up.
  if (localFound && with_.menu) with_.menu->Sitting();
  if (DMSPileController* line = with_.pileController_) {
    // The line is emptied before the laid tiles are added, so a second reply does not lay them
    // twice.
    line->Reset();
    // The two lists run in parallel and the shorter one ends the loop: 5 indexes with 4 sides lay
    // 4 tiles, and neither list is read past its end.
    for (size_t i = 0; i < dominoPileIndex.size() && i < dominoPileSide.size(); ++i)
      line->AddDomino(dominoPileSide[i], DMSDeck::GetDominoByIndex(dominoPileIndex[i]), static_cast<int32_t>(i), {0, 0},
                      false);
    if (with_.dominoCounted_)
      for (const TilePair& pair : line->GetCountPile()) with_.dominoCounted_->cardCount(pair[0], pair[1]);
  }
  SeatRoomPlayers(ps, firstTurnSeatid);
  initGift();
  for (const DMSPlayerStat& p : ps) {
    // A player whom SeatRoomPlayers skipped has no seat in players_, so that player's gift is
    // passed over.
    if (p.itemGift <= 0 || !PlayerBySeat(p.seatid)) continue;
    if (with_.uiManager_ && with_.uiManager_->geController) with_.uiManager_->geController->HideGiftButton(p.seatid);
    if (with_.gameAssetLoad)
      with_.gameAssetLoad->GotSendGift(
          p.seatid, table_common::GiftEmoticonCustom(p.seatid, {p.seatid}, std::to_string(p.itemGift), 0, 0, 0, 0, 0),
          false);
  }

  // The seat remembered in the settings, or -1 when none was stored.
  const auto storedSeat = static_cast<int32_t>(Services::Prefs().GetInt(SettingKeys::seat_id, -1));
  // A player who came by room search takes the stored seat as if it had been tapped, a spectator
  // stays standing, and anyone else who is not seated joins with the buy-in. The search is tested
  // first, so it wins if both flags are set.
  if (isFindRoom) {
    if (!localFound) SeatClickEvent(storedSeat);
    isFindRoom = false;
  } else if (isSpectator) {
    isSpectator = false;
  } else if (!localFound) {
    LocalPlayerJoinTable(GlobalVariable::buyIn, storedSeat, false);
  }

  // A negative remaining time falls back to the full turn. With a duration of 15, a remainder of
  // -1 gives 15 and so 15000 for PlayerTurn, 4 gives 4000, and 0 starts no turn.
  const float seconds = currentTimerRemaining < 0 ? turnDuration : currentTimerRemaining;
  if (seconds > 0 && CurrentState == DMSGameState::PlayerTurn)
    PlayerTurn(roomCurrentTurnSeatID_, seconds * 1000, false, false);
  if (CurrentState == DMSGameState::ShowCard || CurrentState == DMSGameState::GameResult)
    for (DMSPlayerTemplate* p : players_) p->Discard(true);

  // Set once the room is built, just before the seat messages that had to wait for it are worked
  // through.
  hasJoinRoom_ = true;
  ProcessPendingSeatMessages();
  if (with_.loadingManager) with_.loadingManager->StopLoadingScene();
  // Overwritten only at the end, because LocalPlayerJoinTable above still reads the buy-in.
  GlobalVariable::buyIn = -2;
}

void DMSGameManager::ClearSeats() {
  DestroyTimer();
  for (DMSPlayerTemplate* p : players_) {
    // The avatar is held by the view, not by the player's list entry, so it is hidden separately.
    // The seat number is checked first because it indexes the array.
    if (with_.uiManager_ && SeatPlaces::Valid(p->SeatID()))
      platform::ui::SetShown(with_.uiManager_->playerAvatar[static_cast<size_t>(p->SeatID())], false);
    p->GetNode().Destroy();
  }
  // The list holds plain pointers and the nodes behind them have just been destroyed, so it must
  // not keep them.
  players_.clear();
}

void DMSGameManager::SeatRoomPlayers(const std::vector<DMSPlayerStat>& ps, int32_t firstTurnSeatid) {
  DMSUIManager* view = with_.uiManager_;
  if (!view) return;
  // A seated player invites to the empty seats (only a watcher sits) and
  // chats.
  if (std::ranges::any_of(ps, [this](const DMSPlayerStat& p) { return p.uid == LocalPlayerUID; })) {
    view->AllInviteBtnActive();
    platform::ui::SetShown(view->chatPanel_, true);
  }
  for (const DMSPlayerStat& p : ps) {
    // Skips only this player and goes on with the rest. The check also guards the seat-indexed
    // arrays used below.
    if (!SeatPlaces::Valid(p.seatid) || !view->playerSeats_[static_cast<size_t>(p.seatid)]) {
      Log::Error(kControllerTitle, "InitRoom: " + p.username + " at seat " + std::to_string(p.seatid) + "; skipped");
      continue;
    }
    const bool local = p.uid == LocalPlayerUID;
    // Two numbers are in use from here: p.seatid is the server's seat and indexes the view's
    // arrays, while place is the position relative to the local player and goes to the seat
    // itself.
    const int32_t place = SeatPlaces::PlaceOf(p.seatid, localPlayerSeatID_);
    view->seatBtnInactive(p.seatid);
    view->invBtnInactive(p.seatid);
    if (local) {
      view->EnlargeAvatar(p.seatid);
    } else {
      view->MinimizeAvatar(p.seatid);
    }
    DMSPlayerTemplate& seat = DMSPlayerTemplate::Create(*view->playerSeats_[static_cast<size_t>(p.seatid)], p.username,
                                                        local, {this, with_.audioManager_});
    seat.GetNode().SetSiblingIndex(3);
    FollowBlocker(seat);
    seat.InitPlayer(p.uid, p.username, p.chip, p.seatid, place, p.avatar, p.oauthid, p.isPlay, local);
    LogBoth(p.username + " " + foundation::StringShortcut::GetText("L_IN_ROOM", "in room", 2));
    Log::Game(kControllerTitle, "Init player! name: " + p.username + ", seatid: " + std::to_string(p.seatid) +
                                    ", localseatid: " + std::to_string(place));
    platform::ui::SetShown(view->playerAvatar[static_cast<size_t>(p.seatid)], true);
    seat.avatarName(p.avatar);
    seat.oAuthID(p.oauthid);
    LoadSeatAvatar(seat);
    seat.PassCount(p.passCount);
    seat.ChangeSeat(place);
    // Each seat starts out as waiting for a new round; a player who is in the current one is moved
    // on by the block below, which also takes the waiting mark off the avatar.
    seat.WaitNewRound();
    view->AvatarWait(p.seatid, true);
    if (p.isPlay) {
      // The reply gives only a number of tiles, so the hand is filled with hidden ones: a
      // cardCount of 3 becomes {-1, -1, -1}. The clamp turns 9 into 7 and -2 into 0, and without
      // it a negative count would become a huge size in the cast.
      seat.SetHand(std::vector<int32_t>(static_cast<size_t>(std::clamp(p.cardCount, 0, 7)), -1));
      seat.HandFaceDown(false);
      seat.StartNewRound();
      seat.InitCardCount();
      view->AvatarWait(p.seatid, false);
    }
    BindGiftButton(seat);
    // Added only when fully set up, so code that walks players_ does not meet a half-built seat.
    players_.push_back(&seat);
  }
  // -1 stands for no first turn, and the icon is then not moved.
  if (firstTurnSeatid != -1) view->MoveDIcon(GetGameSeat(firstTurnSeatid), false, false);
  // Done after the loop, when the seats are filled; without a valid local seat the view keeps its
  // arrangement.
  if (SeatPlaces::Valid(localPlayerSeatID_)) view->movePlayerSeat(localPlayerSeatID_);
}

// ---- Called by the tile views -----------------------------------------------------

void DMSGameManager::ShowClue(const TilePair& cardVal) {
  // Once a play has been sent, actionCheck also stops new clues, so no further preview is offered
  // while it is set.
  if (!IsLocalTurn() || actionCheck) return;
  if (with_.pileController_) with_.pileController_->ShowClue(cardVal);
}

void DMSGameManager::LocalPlayerAction(int32_t side, const TilePair& cardValue, bool isauto) {
  // Having the turn is not enough: the game must also be in the PlayerTurn state, so a late tap or
  // drop in another state is logged and dropped.
  if (!IsLocalTurn() || CurrentState != DMSGameState::PlayerTurn) {
    Log::Game(kControllerTitle, "ACTION_ERROR: local_player_action: not_your_turn");
    return;
  }
  // One play a turn: a second tap before the server answers is not sent.
  if (actionCheck) {
    Log::Game(kControllerTitle, "ACTION_ERROR: local_player_action: already_sent");
    return;
  }
  actionCheck = true;
  N::DMSPlayerActionJSON body;
  body.side = side;
  body.card = {cardValue[0], cardValue[1]};
  body.isauto = isauto;
  if (isAutoPlay_)
    Log::Game(kControllerTitle, "<color=cyan>Player Action " + platform::JsonRecord::ToText(body) + "</color>");
  httpstime = GetRuntime().GetClock().RealTime();
  if (!socketError && with_.networkManager_) with_.networkManager_->SendRecord("player_action", body);
}

}  // namespace susun

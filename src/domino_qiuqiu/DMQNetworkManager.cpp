/*
 * Joins the QiuQiu table to its server: it opens the socket, sends the join request and turns the
 * server's named events into calls on the game manager and the view. Awake picks the room and
 * Start connects; OnSocketOpen then sends "join_room", and the reply fills the table through
 * OnJoinRoom. A typical handler first deals with an error code (Notice, LeavePopup or FatalEvent),
 * then reads the body through ReadOrDrop, then applies the record. Handlers share the pointers in
 * with_, which ClearReference empties, so they are tested before use. The game manager's isKicked
 * tells ConnectionLost to stay quiet.
 */
#include "domino_qiuqiu/DMQNetworkManager.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "domino/TurnTime.h"
#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQPing.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "domino_qiuqiu/DMQTexts.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "domino_qiuqiu/DMQExitRoute.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupConflict.h"
#include "foundation/PopupRedirect.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonCustom.h"
#include "table_common/Levelup.h"
#include "table_common/StoredRoom.h"

namespace qiuqiu {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::SocketIOEvent;
using foundation::StringShortcut;
using foundation::ZarnUserData;
using platform::Json;
using platform::Log;
using platform::Services;
using Reader = DMQMessageReader;

namespace {

constexpr const char* kLogTitle = "DMQ";
// Same text as the log title but a different job: this one is stored in
// GlobalVariable::goToLobbyGame whenever the player is sent away from the table, so the two must
// be changed separately.
constexpr const char* kTableGameCode = "DMQ";
constexpr float kShortNoticeSeconds = 2;
// Used twice in OwnExit, as the popup's duration and as the wait before the scene change, so the
// notice and the delay stay equal. It is a double for WaitSeconds and is cast to float for the
// popup.
constexpr double kDownloadNoticeSeconds = 3;

// For faults the handlers find themselves, such as a missing code or a user without a seat. Faults
// in reading a body go through ReadOrDrop instead.
void HandlerError(std::string_view event, std::string_view failure) {
  table_common::GameConnection::DropLine(event, failure);
}

}  // namespace

// Each row holds the event name on the wire, the handler's name as text and the handler itself.
// ListenedEvents and ConnectSocket both work from these rows, so a new event needs its row here
// and nowhere else in this code to be listened to.
const std::vector<DMQNetworkManager::Listener>& DMQNetworkManager::Table() {
  using M = DMQNetworkManager;
  // A function-local static is built once, on the first call, so the reference returned stays
  // valid for later connections too.
  static const std::vector<Listener> table = {
      {"user_chip", "OnUserChip", &M::OnUserChip},
      {"join_room", "OnJoinRoom", &M::OnJoinRoom},
      {"player_reconnect", "OnPlayerReconnect", &M::OnPlayerReconnect},
      {"user_reconnect", "OnUserReconnect", &M::OnUserReconnect},
      {"client_join", "OnClientJoin", &M::OnClientJoin},
      {"player_join", "OnPlayerJoin", &M::OnPlayerJoin},
      {"play_now", "OnPlayNow", &M::OnPlayNow},
      {"no_seat_available", "OnRoomFull", &M::OnRoomFull},
      {"exit_room_pending", "OnExitRoomPending", &M::OnExitRoomPending},
      {"player_exit", "OnPlayerExit", &M::OnPlayerExit},
      {"cancel_exit_room", "OnCancelExitRoom", &M::OnCancelExitRoom},
      {"player_stand", "OnPlayerStand", &M::OnPlayerStand},
      {"player_stand_pending", "OnPlayerStandPending", &M::OnPlayerStandPending},
      {"cancel_player_stand", "OnCancelPlayerStand", &M::OnCancelPlayerStand},
      {"auth_fail", "OnAuthFail", &M::OnAuthFail},
      {"login_process_timeout", "OnLoginTimeout", &M::OnLoginTimeout},
      {"room_unavailable", "OnRoomUnavailable", &M::OnRoomUnavailable},
      {"client_exit", "OnClientExit", &M::OnClientExit},
      {"kick_player", "OnKickPlayer", &M::OnKickPlayer},
      {"clear_room", "OnClearRoom", &M::OnClearRoom},
      {"account_banned", "OnAccountBanned", &M::OnAccountBanned},
      {"room_error", "OnRoomError", &M::OnRoomError},
      {"not_valid", "OnNotValid", &M::OnNotValid},
      {"account_conflict", "OnAccountConflict", &M::OnAccountConflict},
      {"gamestate_none", "OnGameStateNone", &M::OnGameStateNone},
      {"gamestate_newround", "OnNewRound", &M::OnNewRound},
      {"gamestate_drawcard", "OnDrawCard", &M::OnDrawCard},
      {"gamestate_playerturn", "OnPlayerTurn", &M::OnPlayerTurn},
      {"gamestate_phase2", "OnGameStatePhase2", &M::OnGameStatePhase2},
      {"gamestate_actiondone", "OnGameStateActionDone", &M::OnGameStateActionDone},
      {"gamestate_showcard", "OnGameStateShowCard", &M::OnGameStateShowCard},
      {"gamestate_discard", "OnGamestateDiscard", &M::OnGamestateDiscard},
      {"player_card", "OnPlayerCard", &M::OnPlayerCard},
      {"player_action", "OnPlayerAction", &M::OnPlayerAction},
      {"player_win", "OnPlayerWin", &M::OnPlayerWin},
      {"player_jackpot", "OnPlayerJackpot", &M::OnPlayerJackpot},
      {"set_autoplay", "OnAutoplay", &M::OnAutoplay},
      {"level_up", "OnLevelup", &M::OnLevelup},
      {"player_status", "OnPlayerStatus", &M::OnPlayerStatus},
      {"ping", "OnPing", &M::OnPing},
      {"player_chat", "OnPlayerChat", &M::OnPlayerChat},
      {"spam_chat", "OnSpamChat", &M::OnSpamChat},
      {"block_spam", "OnBlockSpam", &M::OnBlockSpam},
      {"player_emoticon", "GetSendEmoticon", &M::GetSendEmoticon},
      {"send_gift", "GetSendGift", &M::GetSendGift},
      {"get_avatar", "OnGetAvatar", &M::OnGetAvatar},
  };
  return table;
}

std::vector<std::string> DMQNetworkManager::ListenedEvents() { return table_common::EventsOf(Table()); }

DMQNetworkManager::DMQNetworkManager(Collaborators collaborators) : TableLink("DMQ"), with_(collaborators) {}

DMQNetworkManager::~DMQNetworkManager() = default;

// ---- Lifecycle ------------------------------------------------------------------

void DMQNetworkManager::Awake() {
  // The room comes from storage, not from a caller, which is why OnPlayNow stores its room before
  // it changes scene. OwnExit later sets currentTableId back to -1.
  RoomID = EnterStoredRoom(DMQGameManager::MAX_PLAYER);
  GlobalVariable::currentTableId = RoomID;
  EnterProfile();
}

// Shows the balance already held in the user data until the server sends its own: OnUserChip and
// OnJoinRoom overwrite both of these values and the user data as well.
void DMQNetworkManager::EnterProfile() {
  if (with_.gameManager) with_.gameManager->BuyInSetPlayerChip(ZarnUserData::chip);
  GlobalVariable::playerChip = ZarnUserData::chip;
}

void DMQNetworkManager::Start() {
  ConnectSocket();
  WirePopups(with_.loadingManager, with_.popupConflict_);
  if (!with_.gameManager) Log::Error(kLogTitle, "GAMEMANAGER NULL");
  deviceId = Services::GetDevice().UniqueId();
  // The loop is given the same ConnectSocket as the first attempt, so a retry opens the connection
  // and registers the listeners again from the start.
  StartRetryLoop([this] { ConnectSocket(); });
}

void DMQNetworkManager::OnDestroy() { DisconnectSocket(); }

// Order matters: the connection callbacks and the whole event table are in place before Connect,
// so an event that arrives as soon as the link is up already has its handler.
void DMQNetworkManager::ConnectSocket() {
  using M = DMQNetworkManager;
  connection_.Open(*this, {&M::OnSocketOpen, &M::OnSocketConnectError, &M::OnSocketTimeout, &M::OnSocketError});
  connection_.ListenAll(*this, Table());
  connection_.Connect(foundation::ZarnSocket::DMQSocketIP + ":" + foundation::ZarnSocket::DMQSocketPORT,
                      kConnectTimeoutSeconds);
}

void DMQNetworkManager::DisconnectSocket() { Disconnect(Ping()); }

// Resets every collaborator at once. Handlers or a waiting LeaveAfter may still run afterwards;
// they then find null pointers and skip the work on those objects.
void DMQNetworkManager::ClearReference() { with_ = Collaborators{}; }

void DMQNetworkManager::ChangeTableScene(const std::string& scene) {
  if (with_.gameManager) with_.gameManager->ChangeScene(scene);
}

// ---- Connection events --------------------------------------------------------

void DMQNetworkManager::OnSocketOpen() {
  // When this is true the method ends here, so neither the join request nor the first ping is
  // sent.
  if (ReloadedByRetry(DMQGameManager::kSceneKey)) return;
  DMQGameManager* gm = with_.gameManager;
  if (!gm) return;
  gm->socketError = false;
  // The session fields are filled on the game manager before they are copied into the request; the
  // other way round, the join would carry whatever they held earlier.
  table_common::StoredRoom::FillSession(gm->userKey, gm->sessionId);
  JoinRoomJSON join;
  join.roomid = RoomID;
  join.uid = ZarnUserData::userId;
  join.sessionId = gm->sessionId;
  join.userKey = gm->userKey;
  join.guid = guid;
  join.deviceId = deviceId;
  join.lang_code = table_common::StoredRoom::JoinLanguage();
  SendRecord("join_room", join);
  // The first ping follows the join at once; the server's "ping" event comes back through OnPing.
  Send("ping");
}

// Common end of the three failure callbacks. Only OnSocketError passes true and so sets
// socketError, which OnSocketOpen clears again; a failed or timed-out connect leaves it as it was.
// The lobby target is set in every case.
void DMQNetworkManager::ConnectionLost(bool socketFailed) {
  DMQGameManager* gm = with_.gameManager;
  if (socketFailed && gm) gm->socketError = true;
  TestConnection = false;
  GlobalVariable::goToLobbyGame = kTableGameCode;
  // A kicked player has already been shown a reason, so the disconnect notice is held back.
  // Without a game manager there is no such flag, and the notice is shown.
  if ((!gm || !gm->isKicked) && with_.loadingManager) with_.loadingManager->isGameDisconnect();
}

void DMQNetworkManager::OnSocketError() {
  Log::Game(kLogTitle, "disconnected");
  ConnectionLost(true);
}
void DMQNetworkManager::OnSocketConnectError() {
  Log::Game(kLogTitle, "connect error");
  ConnectionLost(false);
}
void DMQNetworkManager::OnSocketTimeout() {
  Log::Game(kLogTitle, "connect time-out");
  ConnectionLost(false);
}

// ---- Reading and the error reactions ---------------------------------------------

int32_t DMQNetworkManager::Seats() const {
  const DMQGameManager* gm = with_.gameManager;
  return gm && gm->hasSetUpTable ? gm->maxPlayer_ : DMQGameManager::MAX_PLAYER;
}

// Its return type is deduced from the body, so this definition has to stay above the handlers that
// call it. The reader is called with the body and the error text only; readers that also need the
// seat count are wrapped in a lambda that adds Seats().
template <class Read>
auto DMQNetworkManager::ReadOrDrop(const SocketIOEvent& e, Read read) {
  return table_common::GameConnection::ReadOrDrop(e, read);
}

// Returns true when the event is used up, not when a popup was shown. A malformed code is logged
// and still returns true, so the caller does not go on to read an error reply as a normal body. An
// absent or null code returns false and the caller carries on.
bool DMQNetworkManager::Notice(const SocketIOEvent& e) {
  const Reader::Code code = Reader::ReadCode(e.data);
  if (!code.present) return false;
  if (code.bad) {
    HandlerError(e.name, "code: expected a number; dropped");
  } else if (with_.gameManager) {
    with_.gameManager->ShowPopUpNotif(kNoticeSeconds, ErrorText(code.text));
  }
  return true;
}

// Like Notice, but for errors that end the stay at the table: it stops the loading scene and shows
// the conflict popup without signing out. A malformed code is logged and returns true with nothing
// changed, so the player stays.
bool DMQNetworkManager::LeavePopup(const SocketIOEvent& e) {
  const Reader::Code code = Reader::ReadCode(e.data);
  if (!code.present) return false;
  if (code.bad) {
    HandlerError(e.name, "code: expected a number; dropped");
    return true;
  }
  // Set before the popup, so a connection lost from here on adds no disconnect notice on top of
  // it.
  if (with_.gameManager) with_.gameManager->isKicked = true;
  if (with_.loadingManager) with_.loadingManager->StopLoadingScene();
  Conflict(ErrorText(code.text), false);
  return true;
}

void DMQNetworkManager::Conflict(const std::string& text, bool signOut) {
  if (with_.popupConflict_) with_.popupConflict_->Operate(text, signOut);
}

// For events that are errors by nature: the code is required, and without a readable one nothing
// happens. Conflict signs out but does not close the socket here; RoomError closes it without
// signing out; SignOutClosing and BannedClosing do both.
void DMQNetworkManager::FatalEvent(const SocketIOEvent& e, Fatal kind) {
  const Reader::Code code = Reader::ReadCode(e.data);
  if (!code.present || code.bad) {
    HandlerError(e.name, std::string(code.present ? "code: expected a number" : "code: missing") + "; dropped");
    return;
  }
  DMQGameManager* gm = with_.gameManager;
  const bool banned = kind == Fatal::BannedClosing;
  // Raised before DisconnectSocket below, so that a loss reported while closing finds the flag
  // set. A ban is the exception: its flag is raised only at the end, after the socket is closed
  // and the popup shown.
  if (gm && !banned) gm->isKicked = true;
  if (with_.loadingManager) with_.loadingManager->StopLoadingScene();
  if (kind != Fatal::Conflict) DisconnectSocket();
  Conflict(ErrorText(code.text), kind != Fatal::RoomError);
  if (gm && banned) gm->isKicked = true;
}

// ---- Handlers -------------------------------------------------------------------

void DMQNetworkManager::OnUserChip(const SocketIOEvent& e) {
  if (LeavePopup(e)) return;
  auto chip = ReadOrDrop(e, Reader::ReadUserChip);
  if (!chip) return;
  GlobalVariable::playerChip = *chip;
  if (with_.gameManager) with_.gameManager->BuyInSetPlayerChip(*chip);
  ZarnUserData::chip = *chip;
}

void DMQNetworkManager::OnJoinRoom(const SocketIOEvent& e) {
  if (LeavePopup(e)) return;
  // A reply that does not read applies nothing.
  auto join = ReadOrDrop(e, Reader::ReadJoinRoom);
  DMQGameManager* gm = with_.gameManager;
  if (!join || !gm) return;
  const FromServerJoinRoomOkJSON& room = join->room;
  // From here the reply has been read in full and a game manager exists, so the table is never
  // left half filled by a bad body.
  gm->GotSocket();
  gm->SetVersion("S.Ver." + join->serverVersion);
  gm->RoomID = room.roomid;
  // The wire gives seconds and RoomTimer holds thousandths: a timer of 7 becomes 7000.
  gm->RoomTimer = static_cast<float>(room.timer) * 1000;
  gm->RoomStake = room.stake;
  gm->FirstTurnSeatid = room.firstTurnSeatid;

  GlobalVariable::playerChip = join->chip;
  gm->BuyInSetPlayerChip(join->chip);
  ZarnUserData::chip = join->chip;

  if (DMQUIManager* view = with_.uiManager) {
    view->ChangeRoomTypeText(room.roomname);
    view->HasJoinRoom = true;
    view->RoomSpeedText(domino::SpeedText(room.timer));
    view->RoomMinBuy = room.minBuy;
    view->RoomMaxBuy = room.maxBuy;
    view->UpdateJackpotText(room.jackpot);
  }
  gm->SetTableBuyIn(room.minBuy, room.maxBuy);
  // Watchers are entered before InitializeRoom receives the seated players and the state of the
  // running round.
  for (const DMQPlayerClient& client : join->clients) gm->ClientJoin(client.UID, client.Username);
  gm->InitializeRoom(join->players, room.roundId, static_cast<GameState>(room.currentState), room.currentTotalBet,
                     room.currentBetPool, room.currentBet, room.jackpot, room.firstTurnSeatid, room.currentTurnSeatid,
                     room.currentTimerRemaining, room.lastAction, room.maxPlayer);
}

void DMQNetworkManager::OnPlayerReconnect(const SocketIOEvent& e) {
  auto r = ReadOrDrop(
      e, [this](const Json& body, std::string& error) { return Reader::ReadPlayerReconnect(body, Seats(), error); });
  DMQGameManager* gm = with_.gameManager;
  if (!r || !gm) return;
  gm->PlayerReconnect(r->seatid, r->cards, r->isAuto);
  DMQUIManager* view = with_.uiManager;
  // The seat is looked up after PlayerReconnect has run. Only the local player's own seat marks
  // the room as joined; another player coming back leaves HasJoinRoom alone.
  const DMQPlayerTemplate* seated = gm->SeatedAt(r->seatid);
  if (view && !view->HasJoinRoom && seated && seated->IsLocal()) view->HasJoinRoom = true;
}

void DMQNetworkManager::OnUserReconnect(const SocketIOEvent& e) {
  if (LeavePopup(e)) return;
  auto r = ReadOrDrop(e, Reader::ReadUserReconnect);
  DMQGameManager* gm = with_.gameManager;
  if (!r || !gm) return;
  // The new keys go to the game manager first, then through FillSession, and "user_profile" is
  // sent from the game manager's fields, so the request carries what FillSession left there.
  gm->userKey = r->userKey;
  gm->sessionId = r->sessionId;
  table_common::StoredRoom::FillSession(gm->userKey, gm->sessionId);
  SendRecord("user_profile", UserDataJSON{gm->sessionId, gm->userKey});
}

void DMQNetworkManager::OnClientJoin(const SocketIOEvent& e) {
  if (Notice(e)) return;
  auto client = ReadOrDrop(e, Reader::ReadClient);
  if (client && with_.gameManager) with_.gameManager->ClientJoin(client->UID, client->Username);
}

// Serves two cases: a code means the local player's own join was refused, and no code means
// somebody, perhaps the local player, sat down.
void DMQNetworkManager::OnPlayerJoin(const SocketIOEvent& e) {
  DMQGameManager* gm = with_.gameManager;
  DMQUIManager* view = with_.uiManager;
  const Reader::Code code = Reader::ReadCode(e.data);
  // A malformed code skips this block and is logged by the second Notice below; a readable one is
  // handled here and never reaches it.
  if (code.present && !code.bad) {
    // The own join was refused: back to the mode the scene started in.
    if (gm && gm->isFindRoom) {
      gm->LocalPlayerChooseChipAmount(findRoomSeatId);
      if (view) view->HasJoinRoom = true;
      gm->isFindRoom = false;
    } else if (gm && gm->isSpectator) {
      // Find-room is tested first, so it wins if both flags are set. Each flag is cleared once
      // used, so a second refusal falls through to asking for the balance again with "user_chip".
      if (view) view->HasJoinRoom = true;
      gm->isSpectator = false;
    } else {
      Send("user_chip");
    }
    // Cleared on every refusal, whichever mode applied, and before the popup; OnRoomFull releases
    // it in the same way.
    if (gm) gm->JoinDelayed = false;
    Notice(e);
    return;
  }
  if (Notice(e)) return;
  auto join = ReadOrDrop(
      e, [this](const Json& body, std::string& error) { return Reader::ReadPlayerJoin(body, Seats(), error); });
  if (!join || !gm) return;
  // True only for the local player's first join, while HasJoinRoom is still false. The selected
  // seat is then taken from the server's reply, before ProcessPlayerJoin runs.
  if (view && !view->HasJoinRoom && join->uid == ZarnUserData::userId) {
    gm->SelectedSeatID = join->seatid;
    view->HasJoinRoom = true;
  }
  gm->ProcessPlayerJoin(*join);
}

// The room must be stored before the scene changes, because the table scene takes its room from
// storage in Awake.
void DMQNetworkManager::OnPlayNow(const SocketIOEvent& e) {
  auto playNow = ReadOrDrop(e, Reader::ReadPlayNow);
  if (!playNow) return;
  table_common::StoredRoom::StorePlayNow(*playNow);
  if (with_.gameManager) with_.gameManager->ChangeScene(DMQGameManager::kSceneKey);
}

// A code is required, as in FatalEvent, but the player is offered a redirect instead of being
// marked as kicked, and the connection stays open.
void DMQNetworkManager::OnRoomFull(const SocketIOEvent& e) {
  const Reader::Code code = Reader::ReadCode(e.data);
  if (!code.present || code.bad) {
    HandlerError(e.name, std::string(code.present ? "code: expected a number" : "code: missing") + "; dropped");
    return;
  }
  if (with_.popupRedirect) with_.popupRedirect->Operate(ErrorText(code.text));
  if (with_.gameManager) with_.gameManager->JoinDelayed = false;
}

// With a code the request to leave was refused and only the notice appears. Without one the exit
// is waiting: loading stops and the text depends on the current game state. OnPlayerStandPending
// follows the same pattern.
void DMQNetworkManager::OnExitRoomPending(const SocketIOEvent& e) {
  if (Notice(e)) return;
  DMQGameManager* gm = with_.gameManager;
  if (!gm) return;
  gm->StopLoadingScene();
  gm->ShowPopUpNotif(kShortNoticeSeconds, PendingExitText(gm->CurrentState));
}

void DMQNetworkManager::OnPlayerExit(const SocketIOEvent& e) {
  if (Notice(e)) return;
  auto uid = ReadOrDrop(e, Reader::ReadUid);
  if (uid && with_.gameManager) with_.gameManager->PlayerExit(*uid);
}

// The result of Notice is ignored on purpose of the call: an error code is shown, and a reply
// without one needs nothing more.
void DMQNetworkManager::OnCancelExitRoom(const SocketIOEvent& e) { Notice(e); }

void DMQNetworkManager::OnPlayerStand(const SocketIOEvent& e) {
  if (Notice(e)) return;
  auto stand = ReadOrDrop(
      e, [this](const Json& body, std::string& error) { return Reader::ReadPlayerStand(body, Seats(), error); });
  if (stand && with_.gameManager) with_.gameManager->ProcessPlayerStand(*stand);
}

void DMQNetworkManager::OnPlayerStandPending(const SocketIOEvent& e) {
  if (Notice(e)) return;
  DMQGameManager* gm = with_.gameManager;
  if (!gm) return;
  gm->StopLoading();
  gm->ShowPopUpNotif(kShortNoticeSeconds, PendingStandText(gm->CurrentState));
}

void DMQNetworkManager::OnCancelPlayerStand(const SocketIOEvent& e) { Notice(e); }

void DMQNetworkManager::OnAuthFail(const SocketIOEvent& e) { FatalEvent(e, Fatal::SignOutClosing); }
void DMQNetworkManager::OnLoginTimeout(const SocketIOEvent& e) { FatalEvent(e, Fatal::SignOutClosing); }
void DMQNetworkManager::OnAccountBanned(const SocketIOEvent& e) { FatalEvent(e, Fatal::BannedClosing); }
void DMQNetworkManager::OnRoomError(const SocketIOEvent& e) { FatalEvent(e, Fatal::RoomError); }
void DMQNetworkManager::OnNotValid(const SocketIOEvent& e) { FatalEvent(e, Fatal::SignOutClosing); }
void DMQNetworkManager::OnAccountConflict(const SocketIOEvent& e) { FatalEvent(e, Fatal::Conflict); }

void DMQNetworkManager::OnRoomUnavailable(const SocketIOEvent&) {
  Conflict(StringShortcut::GetText("L_ROOM_MAINTENANCE", "Room under maintenance. You will be redirected to lobby", 0),
           false);
}

// Watchers and the local player both arrive here. The profile update is requested for either, but
// only the local user id goes on to OwnExit.
void DMQNetworkManager::OnClientExit(const SocketIOEvent& e) {
  if (LeavePopup(e)) return;
  auto uid = ReadOrDrop(e, Reader::ReadUid);
  if (!uid) return;
  Send("update_user_profile");
  // A watcher left.
  if (*uid != ZarnUserData::userId) return;
  OwnExit();
}

// Leaves the table in three steps: mark the state as exiting, gather the facts, then apply the
// route that RouteOwnExit picks. The scene changes last, so the globals the next scene may read
// are already set.
void DMQNetworkManager::OwnExit() {
  DMQGameManager* gm = with_.gameManager;
  DMQUIManager* view = with_.uiManager;
  if (with_.loadingManager) with_.loadingManager->StartLoadingScene(false);
  if (view) view->HasJoinRoom = false;
  if (gm) gm->processExit = true;
  GlobalVariable::currentTableId = -1;
  Send("update_user_profile");

  OwnExitFacts exit;
  exit.isChooseTable = view && view->isChooseTable;
  exit.isAutoJoin = GlobalVariable::isAutoJoin;
  exit.targetGameCode = GlobalVariable::targetGameCode;
  exit.isExitingToStore = gm && gm->isExitingToStore;
  // The route is chosen from the copied facts and a lookup of stored integers. The lines below act
  // on it; an empty target string leaves its global as it was.
  const table_common::ExitRoute route = RouteOwnExit(exit, [](const std::string& key) { return Services::Prefs().GetInt(key); });
  if (route.unknownGame)
    Log::Error(kLogTitle, "client_exit: the friend's game code \"" + exit.targetGameCode.substr(0, 16) +
                              "\" names no game; back to the lobby");
  if (!route.goToSelectTable.empty()) GlobalVariable::goToSelectTable = route.goToSelectTable;
  if (!route.goToLobbyGame.empty()) GlobalVariable::goToLobbyGame = route.goToLobbyGame;
  if (route.goToShop) GlobalVariable::goToShop = true;
  if (route.storeFriendTable) Services::Prefs().SetInt(SettingKeys::table_id, GlobalVariable::tableId);
  if (route.downloadNotice) {
    if (gm)
      gm->ShowPopUpNotif(static_cast<float>(kDownloadNoticeSeconds),
                         StringShortcut::GetText("L_DOWNLOAD_GAME", "L_DOWNLOAD_GAME", 0));
    // The notice needs time on screen, so the change is handed to a step that waits, and the
    // return keeps the immediate change below from running as well.
    StartStep(LeaveAfter(kDownloadNoticeSeconds, route.scene));
    return;
  }
  if (gm) gm->ChangeScene(route.scene);
}

// The scene name is taken by value because the coroutine outlives OwnExit's local route; a
// reference would dangle after the wait.
platform::Step DMQNetworkManager::LeaveAfter(double seconds, std::string scene) {
  co_await platform::WaitSeconds(seconds);
  // The pointer is read after the wait, not before, since ClearReference may have emptied it in
  // those seconds; then no scene change happens.
  if (with_.gameManager) with_.gameManager->ChangeScene(scene);
}

// Acts only when the kicked user holds a seat and is the local player. A user without a seat is
// logged, and another player's kick changes nothing here.
void DMQNetworkManager::OnKickPlayer(const SocketIOEvent& e) {
  if (Notice(e)) return;
  auto uid = ReadOrDrop(e, Reader::ReadUid);
  DMQGameManager* gm = with_.gameManager;
  if (!uid || !gm) return;
  const DMQPlayerTemplate* kicked = gm->SeatedByUid(*uid);
  if (!kicked) {
    Log::Game(kLogTitle, "kick_player: user " + std::to_string(*uid) + " holds no seat");
    return;
  }
  if (!kicked->IsLocal()) return;
  GlobalVariable::goToLobbyGame = kTableGameCode;
  Conflict(StringShortcut::GetText("L_KICKED_PLAYER", "You have been kicked from the room", 0), false);
  gm->isKicked = true;
}

// With a code, LeavePopup shows the server's reason; without one, the fixed text is used. Either
// way isKicked ends up set, apart from a malformed code, which is only logged.
void DMQNetworkManager::OnClearRoom(const SocketIOEvent& e) {
  if (LeavePopup(e)) return;
  GlobalVariable::goToLobbyGame = kTableGameCode;
  Conflict(StringShortcut::GetText("L_CLEAR_ROOM", "The room has been cleared by the admin. Please rejoin the game", 0),
           false);
  if (with_.gameManager) with_.gameManager->isKicked = true;
}

void DMQNetworkManager::OnGameStateNone(const SocketIOEvent&) {
  if (DMQGameManager* gm = with_.gameManager) {
    gm->CurrentState = GameState::None;
    gm->StateNone();
  }
}

void DMQNetworkManager::OnNewRound(const SocketIOEvent& e) {
  auto round = ReadOrDrop(
      e, [this](const Json& body, std::string& error) { return Reader::ReadNewRound(body, Seats(), error); });
  DMQGameManager* gm = with_.gameManager;
  if (!round || !gm) return;
  // The total and the first seat are stored before NewRound starts, so it finds the new round's
  // values. The user ids and seats are passed as two parallel lists: uids[i] sits at seatids[i].
  // CurrentState is not assigned here.
  gm->RoomTotalBet = round->totalBet;
  gm->FirstTurnSeatid = round->firstTurn;
  gm->NewRound(round->roundId, round->uids, round->seatids, round->firstTurn);
}

void DMQNetworkManager::OnDrawCard(const SocketIOEvent&) {
  if (DMQGameManager* gm = with_.gameManager) {
    gm->CurrentState = GameState::Draw;
    gm->DrawCard();
  }
}

// PlayerTurn runs before RoomCurrentTurnSeatID is assigned here, so at its start that field still
// names the earlier seat. Swapping the two lines would hide the change of seat from it.
void DMQNetworkManager::OnPlayerTurn(const SocketIOEvent& e) {
  auto seat = ReadOrDrop(
      e, [this](const Json& body, std::string& error) { return Reader::ReadTurnSeat(body, Seats(), error); });
  DMQGameManager* gm = with_.gameManager;
  if (!seat || !gm) return;
  gm->CurrentState = GameState::PlayerTurn;
  gm->PlayerTurn(*seat, -1);
  gm->RoomCurrentTurnSeatID = *seat;
}

// Bets and state are stored first, so StatePhase2 works with the new amounts.
// OnGameStateActionDone keeps the same order.
void DMQNetworkManager::OnGameStatePhase2(const SocketIOEvent& e) {
  auto bets = ReadOrDrop(e, Reader::ReadPhaseBet);
  DMQGameManager* gm = with_.gameManager;
  if (!bets || !gm) return;
  gm->RoomCurrentBet = bets->currentBet;
  gm->RoomTotalBet = bets->totalBet;
  gm->CurrentState = GameState::Phase2;
  gm->StatePhase2();
}

void DMQNetworkManager::OnGameStateActionDone(const SocketIOEvent& e) {
  auto bets = ReadOrDrop(e, Reader::ReadPhaseBet);
  DMQGameManager* gm = with_.gameManager;
  if (!bets || !gm) return;
  gm->RoomCurrentBet = bets->currentBet;
  gm->RoomTotalBet = bets->totalBet;
  gm->CurrentState = GameState::ActionDone;
  gm->StateActionDone();
}

// The order differs from the two handlers above: StateShowCard runs first, with the bet and total
// of the previous stage still in place, and the new amounts are stored after it.
void DMQNetworkManager::OnGameStateShowCard(const SocketIOEvent& e) {
  auto bets = ReadOrDrop(e, Reader::ReadPhaseBet);
  DMQGameManager* gm = with_.gameManager;
  if (!bets || !gm) return;
  gm->CurrentState = GameState::ShowCard;
  gm->StateShowCard();
  gm->RoomCurrentBet = bets->currentBet;
  gm->RoomTotalBet = bets->totalBet;
}

void DMQNetworkManager::OnGamestateDiscard(const SocketIOEvent&) {
  if (DMQGameManager* gm = with_.gameManager) {
    gm->CurrentState = GameState::Discard;
    gm->StateDiscard();
  }
}

void DMQNetworkManager::OnPlayerCard(const SocketIOEvent& e) {
  auto card = ReadOrDrop(
      e, [this](const Json& body, std::string& error) { return Reader::ReadPlayerCard(body, Seats(), error); });
  if (card && with_.gameManager) with_.gameManager->PlayerCard(card->uid, card->seatid, card->cards, true);
}

// RoomCurrentBet is settled before the player call, so PlayerRaise and the others see the amount
// to match. From 500, an all-in with a raisebet of 300 leaves it at 500, while a raise to 800
// moves it to 800.
void DMQNetworkManager::OnPlayerAction(const SocketIOEvent& e) {
  if (Notice(e)) {
    // A refusal hands the turn's panel back.
    const Reader::Code code = Reader::ReadCode(e.data);
    // Notice returns true for malformed codes too, so the code is read again to tell them apart:
    // only a readable refusal gives the turn back.
    if (with_.gameManager && !code.bad) with_.gameManager->LocalActionRefused();
    return;
  }
  auto act = ReadOrDrop(
      e, [this](const Json& body, std::string& error) { return Reader::ReadPlayerAction(body, Seats(), error); });
  DMQGameManager* gm = with_.gameManager;
  if (!act || !gm) return;
  // The bet to match is the round's highest: a short all-in never lowers it.
  if (act->raisebet > gm->RoomCurrentBet) gm->RoomCurrentBet = act->raisebet;
  const platform::Decimal& chip = act->playerCurrentChip;
  // Only a raise and an all-in pass a bet on; check, call and fold need just the seat's chips
  // after the action. A number outside 0 to 4 moves no player.
  switch (act->action) {
    case 0:
      gm->PlayerCheck(act->seatid, chip);
      break;
    case 1:
      gm->PlayerCall(act->seatid, chip);
      break;
    case 2:
      gm->PlayerRaise(act->seatid, act->raisebet, chip);
      break;
    case 3:
      gm->PlayerFold(act->seatid, chip);
      break;
    case 4:
      gm->PlayerAllIn(act->seatid, act->raisebet, chip);
      break;
    default:
      break;
  }
}

void DMQNetworkManager::OnPlayerWin(const SocketIOEvent& e) {
  auto winners = ReadOrDrop(
      e, [this](const Json& body, std::string& error) { return Reader::ReadPlayerWin(body, Seats(), error); });
  // DMQWinner has no field for the pot, so the order of the list is what tells the main pot from
  // the side pots and must be kept.
  if (winners && with_.gameManager) with_.gameManager->PlayerWin(*winners);
}

void DMQNetworkManager::OnPlayerJackpot(const SocketIOEvent& e) {
  auto win = ReadOrDrop(
      e, [this](const Json& body, std::string& error) { return Reader::ReadPlayerJackpot(body, Seats(), error); });
  if (win && with_.gameManager) with_.gameManager->PlayerJackpot(win->seatids, win->jackpotWin, win->currentJackpot);
}

void DMQNetworkManager::OnAutoplay(const SocketIOEvent& e) {
  auto on = ReadOrDrop(e, Reader::ReadAutoplay);
  // The test on `on` asks whether the body could be read, not which way the switch is set; a valid
  // false still reaches Autoplay.
  if (on && with_.gameManager) with_.gameManager->Autoplay(*on);
}

void DMQNetworkManager::OnLevelup(const SocketIOEvent&) {
  if (with_.levelup_) with_.levelup_->Operative(true);
  if (with_.audioManager) with_.audioManager->PlayLevelUpClip();
}

void DMQNetworkManager::OnPlayerStatus(const SocketIOEvent& e) {
  auto chips = ReadOrDrop(
      e, [this](const Json& body, std::string& error) { return Reader::ReadPlayerStatus(body, Seats(), error); });
  // An empty list that was read correctly still counts as present and is passed on; only a reading
  // fault stops here.
  if (chips && with_.gameManager) with_.gameManager->PlayerStatus(*chips);
}

// The ping object is not owned here. Its address and life token belong together and must be
// replaced together; users go through Ping() and test the result.
void DMQNetworkManager::SetPing(DMQPing& ping) {
  ping_ = &ping;
  pingLife_ = ping.LifeToken();
}

void DMQNetworkManager::OnPing(const SocketIOEvent&) {
  if (DMQPing* ping = Ping()) ping->GotPing();
}

void DMQNetworkManager::OnPlayerChat(const SocketIOEvent& e) {
  if (Notice(e)) return;
  auto chat = ReadOrDrop(e, Reader::ReadChat);
  if (chat && with_.gameManager) with_.gameManager->PlayerChat(chat->uid, chat->msg);
}

void DMQNetworkManager::OnSpamChat(const SocketIOEvent&) {
  if (with_.gameManager)
    with_.gameManager->ShowPopUpNotif(kShortNoticeSeconds,
                                      StringShortcut::GetText("L_SPAM_CHAT", "Stop Spamming Chat", 0));
}

// The body is not read, so the fixed text always applies. Unlike a kick or a cleared room, this
// popup signs the player out.
void DMQNetworkManager::OnBlockSpam(const SocketIOEvent&) {
  Conflict(StringShortcut::GetText("L_BLOCK_SPAM", "You have been kicked out because of spam", 0), true);
  if (with_.gameManager) with_.gameManager->isKicked = true;
}

void DMQNetworkManager::GetSendEmoticon(const SocketIOEvent& e) {
  if (Notice(e)) return;
  DMQGameManager* gm = with_.gameManager;
  if (!gm) return;
  // An empty object is the server's way of saying the emoticon does not exist, so it gets a
  // notice. It must be caught before ReadEmoticon, which would receive a body without its keys.
  if (e.data.is_object() && e.data.empty()) {
    gm->ShowPopUpNotif(kShortNoticeSeconds, "Emoticon Not Found");
    return;
  }
  auto emoticon = ReadOrDrop(e, Reader::ReadEmoticon);
  if (!emoticon) return;
  const DMQPlayerTemplate* sender = gm->SeatedByUid(emoticon->uid);
  // The emoticon is shown from the sender's seat, so a sender without one, such as a watcher, has
  // no place to show it from and the event is dropped before the sound plays.
  if (!sender) {
    HandlerError(e.name, "uid: user " + std::to_string(emoticon->uid) + " holds no seat; dropped");
    return;
  }
  gm->PlayEmoticonClip();
  if (with_.gameAssetLoad_)
    with_.gameAssetLoad_->GotSendEmoticon(
        gm->LocalPlayerSeatID,
        table_common::GiftEmoticonCustom(sender->SeatID(), {}, std::to_string(emoticon->emotId), 0, 0, 0, 0, 0));
}

void DMQNetworkManager::GetSendGift(const SocketIOEvent& e) {
  if (Notice(e)) return;
  auto gift = ReadOrDrop(e, Reader::ReadGift);
  DMQGameManager* gm = with_.gameManager;
  if (!gift || !gm) return;
  // A failure to create the folder is ignored and the gift goes on; the error_code overload
  // reports through this variable instead of throwing a filesystem error.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(Services::GetDevice().PersistentDataPath()) / "gift",
                                      ignored);
  // The sender has paid whatever happens to the gift on this client.
  if (gift->sender == ZarnUserData::userId) GlobalVariable::playerChip = gift->currentChip;
  // All or nothing: every receiver must hold a seat. With receivers 11 and 12 and only 11 seated,
  // the gift is dropped for both, though the sender's new balance above has already been applied.
  for (int32_t uid : gift->receiver) {
    if (gm->SeatedByUid(uid)) continue;
    HandlerError(e.name, "receiver: user " + std::to_string(uid) + " holds no seat; dropped");
    return;
  }
  gm->PlayerGift(gift->sender, gift->giftId, gift->receiver, gift->price, gift->category);
}

// The whole event is handed on, not a record from the Reader, so GotAvatarPath gets the body as it
// arrived.
void DMQNetworkManager::OnGetAvatar(const SocketIOEvent& e) {
  if (Notice(e)) return;
  if (with_.gameManager) with_.gameManager->GotAvatarPath(e);
}

}  // namespace qiuqiu

/*
 * Carries the table's traffic between the socket and the scene's controller. Awake stores the room
 * id and the player's identity, Start opens the socket, and the first opening sends them as
 * "join_room". From then on each event reaches its handler through one listener table, and the
 * handler either reads the body into a record and passes it on, or reacts to the event alone. Many
 * handlers first try the body as an error reply and stop there. The handlers share the
 * collaborator pointers, which may be null, and the controller's isKicked flag, which keeps a
 * later connection failure from being reported over a popup.
 */
#include "domino_susun/DMSNetworkManager.h"

#include <utility>

#include "domino/TurnTime.h"
#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSMessageReader.h"
#include "domino_susun/DMSPing.h"
#include "domino_susun/DMSUIManager.h"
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
#include "table_common/Levelup.h"
#include "table_common/StoredRoom.h"

namespace susun {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::SocketIOEvent;
using foundation::StringShortcut;
using foundation::ZarnUserData;
using platform::Log;
using platform::Services;
using Reader = DMSMessageReader;
using table_common::GameConnection;

namespace {

constexpr const char* kConnectionTitle = "DMS";
// The fallback of the "user_chip" error text, and of a fatal event's text
// when its code does not read.
constexpr const char* kCodeNotFound = "Error Code Not Found";
// Both waits are shorter than kNoticeSeconds, the 5 seconds an error reply stays up.
constexpr float kSpamNoticeSeconds = 2;
constexpr float kPendingNoticeSeconds = 1;

// The dictionary's "E_" + code; "Error code: " and `fallback` (the code
// itself when there is none) where it lacks one.
std::string CodeText(const std::string& code, const std::string& fallback) {
  return StringShortcut::GetTextError(code, fallback.empty() ? code : fallback, 0);
}

}  // namespace

// The fatal events that carry a code, by what they do besides the popup.
enum class DMSNetworkManager::Fatal {
  // The controller counts as kicked before the socket closes, and the popup is opened with
  // sign-out.
  SignOut,    // "auth_fail", "login_process_timeout", "account_conflict"
  Banned,     // "account_banned": the socket closes after the popup, kicked last
  NotValid,   // "not_valid": the socket closes before the popup, kicked last
  // The one kind FatalEvent passes to Conflict with signOut false.
  RoomError,  // "room_error": back to the lobby, no sign-out
};

// A new server event needs a row here and a handler; ConnectSocket and ListenedEvents both work
// from this table, so neither needs a change.
const std::vector<DMSNetworkManager::Listener>& DMSNetworkManager::Table() {
  using M = DMSNetworkManager;
  // Built on the first call and shared by every later one, so the returned reference stays valid.
  // Two handlers serve two events each: OnNewround takes "gamestate_newround" and "newround",
  // OnExitRoom takes "exit_room" and "client_exit". A change to either handler affects both of its
  // events.
  static const std::vector<Listener> table = {
      {"user_chip", "OnUserChip", &M::OnUserChip},
      {"join_room", "OnJoinRoom", &M::OnJoinRoom},
      {"client_join", "OnClientJoin", &M::OnClientJoin},
      {"player_join", "OnPlayerJoin", &M::OnPlayerJoin},
      {"player_reconnect", "OnPlayerReconnect", &M::OnPlayerReconnect},
      {"auth_fail", "OnAuthFail", &M::OnAuthFail},
      {"login_process_timeout", "OnLoginTimeout", &M::OnLoginTimeout},
      {"account_banned", "OnAccountBanned", &M::OnAccountBanned},
      {"room_error", "OnRoomError", &M::OnRoomError},
      {"not_valid", "OnNotValid", &M::OnNotValid},
      {"kick_player", "OnKickPlayer", &M::OnKickPlayer},
      {"clear_room", "OnClearRoom", &M::OnClearRoom},
      {"account_conflict", "OnAccountConflict", &M::OnAccountConflict},
      {"play_now", "OnPlayNow", &M::OnPlayNow},
      {"no_seat_available", "OnRoomFull", &M::OnRoomFull},
      {"gamestate_none", "OnGameStateNone", &M::OnGameStateNone},
      {"gamestate_newround", "OnNewround", &M::OnNewround},
      {"gamestate_drawcard", "OnGameStateDrawCard", &M::OnGameStateDrawCard},
      {"gamestate_playerturn", "OnPlayerTurn", &M::OnPlayerTurn},
      {"gamestate_actiondone", "OnGameStateShowCard", &M::OnGameStateShowCard},
      {"gamestate_discard", "OnGamestateDiscard", &M::OnGamestateDiscard},
      {"newround", "OnNewround", &M::OnNewround},
      {"player_card", "OnPlayerCard", &M::OnPlayerCard},
      {"player_status", "OnPlayerStatus", &M::OnPlayerStatus},
      {"player_win", "OnPlayerWin", &M::OnPlayerWin},
      {"game_result", "OnGameResult", &M::OnGameResult},
      {"start_countdown", "OnStartTimer", &M::OnStartTimer},
      {"set_autoplay", "OnAutoplay", &M::OnAutoplay},
      {"send_gift", "OnPlayerGift", &M::OnPlayerGift},
      {"player_emoticon", "OnPlayerEmoticon", &M::OnPlayerEmoticon},
      {"player_chat", "OnPlayerChat", &M::OnPlayerChat},
      {"spam_chat", "OnSpamChat", &M::OnSpamChat},
      {"block_spam", "OnBlockSpam", &M::OnBlockSpam},
      {"ping", "OnPing", &M::OnPing},
      {"level_up", "OnLevelup", &M::OnLevelup},
      {"player_stand", "OnPlayerStand", &M::OnPlayerStand},
      {"player_stand_pending", "OnPlayerStandPending", &M::OnPlayerStandPending},
      {"cancel_player_stand", "OnCancelPlayerStand", &M::OnCancelPlayerStand},
      {"exit_room", "OnExitRoom", &M::OnExitRoom},
      {"client_exit", "OnExitRoom", &M::OnExitRoom},
      {"player_exit", "OnPlayerExit", &M::OnPlayerExit},
      {"exit_room_pending", "OnExitRoomPending", &M::OnExitRoomPending},
      {"cancel_exit_room", "OnCancelPlayerExit", &M::OnCancelPlayerExit},
      {"room_unavailable", "OnRoomUnavailable", &M::OnRoomUnavailable},
      {"get_avatar", "OnGetAvatar", &M::OnGetAvatar},
  };
  return table;
}

std::vector<std::string> DMSNetworkManager::ListenedEvents() { return table_common::EventsOf(Table()); }

// The collaborators are raw pointers kept as given. This class never deletes them, and each
// handler tests the ones it uses.
DMSNetworkManager::DMSNetworkManager(Collaborators collaborators) : TableLink(kGameCode), with_(collaborators) {}

// Adds no work of its own: the disconnect is asked for in OnDestroy, not here.
DMSNetworkManager::~DMSNetworkManager() = default;

// ---- Lifecycle ------------------------------------------------------------------

void DMSNetworkManager::Awake() {
  // Kept in the member because OnSocketOpen sends it later as the "roomid" of "join_room".
  roomId = EnterStoredRoom(DMSGameManager::MAX_PLAYER);
  GlobalVariable::currentTableId = roomId;
  EnterProfile();
}

// Gives the controller the uid and username that OnSocketOpen copies into the join request, so it
// has to run before the socket opens. The balance is the stored one and serves until "join_room"
// or "user_chip" brings a newer amount.
void DMSNetworkManager::EnterProfile() {
  if (DMSGameManager* gm = with_.gameManager_) {
    gm->LocalPlayerUID = ZarnUserData::userId;
    gm->LocalPlayerUsername = ZarnUserData::username;
    gm->BuyInSetPlayerChip(ZarnUserData::chip);
  }
  // Written even without a controller, since the global balance does not depend on the table.
  GlobalVariable::playerChip = ZarnUserData::chip;
}

void DMSNetworkManager::Start() {
  ConnectSocket();
  // A retry goes through the same ConnectSocket as the first attempt; OnSocketOpen then tells the
  // two apart.
  StartRetryLoop([this] { ConnectSocket(); });
  WirePopups(with_.loadingManager, with_.popupConflict_);
  deviceId = Services::GetDevice().UniqueId();
}

void DMSNetworkManager::OnDestroy() { DisconnectSocket(); }

// Used for the first connection and for each retry. The order matters: the socket is opened,
// handed to the controller, given its listeners, and only then connected, so that no server event
// can arrive before its handler is registered.
void DMSNetworkManager::ConnectSocket() {
  using M = DMSNetworkManager;
  connection_.Open(*this, {&M::OnSocketOpen, &M::OnSocketConnectError, &M::OnSocketTimeout, &M::OnSocketError});
  // Repeated on every call so that the controller holds the socket of the current attempt.
  if (with_.gameManager_) with_.gameManager_->socket = socket;
  connection_.ListenAll(*this, Table());
  // The address is plain "host:port" text, joined from the two separate settings.
  connection_.Connect(foundation::ZarnSocket::DMSSocketIP + ":" + foundation::ZarnSocket::DMSSocketPORT,
                      kConnectTimeoutSeconds);
}

void DMSNetworkManager::DisconnectSocket() { Disconnect(with_.dMSPing_); }

// Resets every pointer to null, after which the null checks in the handlers turn a late event into
// a no-op on the table. Nothing is deleted, and the socket is not closed here.
void DMSNetworkManager::DeleteReference() { with_ = Collaborators{}; }

void DMSNetworkManager::ChangeTableScene(const std::string& scene) {
  if (with_.gameManager_) with_.gameManager_->ChangeScene(scene);
}

// ---- Connection events --------------------------------------------------------

void DMSNetworkManager::OnSocketOpen() {
  // This comes first because an opening won by a retry loads the scene again; sending "join_room"
  // from the scene being left would be wrong, as the new one sends its own.
  if (ReloadedByRetry(DMSGameManager::kSceneKey)) return;
  DMSGameManager* gm = with_.gameManager_;
  if (gm) gm->socketError = false;
  Log::Game(kConnectionTitle, "Socket Connected");
  // Without a controller the request is not sent and profileRequested stays false, so a later
  // opening can still send it. Once sent, further openings of this scene skip the block.
  if (!profileRequested && gm) {
    // Fills the controller's userKey and sessionId, so it has to come before they are copied into
    // the request below.
    table_common::StoredRoom::FillSession(gm->userKey, gm->sessionId);
    DMSJoinRoomJSON join;
    join.uid = gm->LocalPlayerUID;
    join.username = gm->LocalPlayerUsername;
    join.roomid = roomId;
    join.userKey = gm->userKey;
    join.sessionId = gm->sessionId;
    join.guid = guid;
    join.deviceId = deviceId;
    join.lang_code = table_common::StoredRoom::JoinLanguage();
    SendRecord("join_room", join);
    profileRequested = true;
  }
  // Stands outside the block above, so it applies on every opening that is not a reload, whether
  // or not a join was sent.
  if (gameDisconnect && with_.uiManager_) with_.uiManager_->menuTableExit = 2;
}

void DMSNetworkManager::OnSocketTimeout() {
  Log::Error(kConnectionTitle, "Socket Timeout");
  // A timeout ends like a failed connection, but leaves socketError alone; only OnSocketError
  // raises it.
  OnSocketConnectError();
}

void DMSNetworkManager::OnSocketError() {
  Log::Game(kConnectionTitle, "Socket Error");
  // Raised before the shared path below, so the controller already knows of the error when the
  // loading manager reacts.
  if (with_.gameManager_) with_.gameManager_->socketError = true;
  OnSocketConnectError();
}

void DMSNetworkManager::OnSocketConnectError() {
  TestConnection = false;
  // Set even when the player was kicked, so the way back leads to this game's lobby in either
  // case.
  GlobalVariable::goToLobbyGame = kGameCode;
  const DMSGameManager* gm = with_.gameManager_;
  // A kicked player already has a popup giving the reason, so the disconnect report is left out. A
  // missing controller counts as not kicked.
  if ((!gm || !gm->isKicked) && with_.loadingManager) with_.loadingManager->isGameDisconnect();
}

// ---- Reading and the error reactions ---------------------------------------------

bool DMSNetworkManager::Notice(const SocketIOEvent& e, const std::string& fallback) {
  // Handlers call this first and return when it gives true. With {"code": 12} the dictionary text
  // for "12" shows for 5 seconds and the result is true; with {"code": "x"} only a log line is
  // written, yet the result is still true, so the body is never read as a normal reply; with no
  // code, or a null one, the result is false and the handler goes on.
  const Reader::Code code = Reader::ReadCode(e.data);
  if (!code.present) return false;
  if (code.bad) {
    GameConnection::DropLine(e.name, "code: expected an integer; dropped");
  } else {
    ShowNotice(kNoticeSeconds, CodeText(code.text, fallback));
  }
  return true;
}

void DMSNetworkManager::ShowNotice(float seconds, const std::string& text) {
  if (with_.gameManager_) with_.gameManager_->ShowPopUpNotif(seconds, text);
}

void DMSNetworkManager::Conflict(const std::string& text, bool signOut) {
  // The second argument decides whether the popup also signs the player out; the callers pass
  // false when only the table is lost.
  if (with_.popupConflict_) with_.popupConflict_->Operate(text, signOut);
}

void DMSNetworkManager::FatalEvent(const SocketIOEvent& e, Fatal kind) {
  // Fatal whatever the body: a code that does not read is logged and the
  // popup says so.
  const Reader::Code code = Reader::ReadCode(e.data);
  // Both faults are logged with their own reason, such as "code: missing; the table leaves", and
  // the method carries on.
  if (!code.present || code.bad)
    GameConnection::DropLine(
        e.name, std::string(code.present ? "code: expected an integer" : "code: missing") + "; the table leaves");
  const std::string text = code.present && !code.bad ? CodeText(code.text, {}) : CodeText({}, kCodeNotFound);
  DMSGameManager* gm = with_.gameManager_;
  // SignOut and RoomError raise the flag before the socket closes, so a connection failure
  // reported during the closing would not reach isGameDisconnect. Banned and NotValid raise it
  // only at the end.
  const bool kickedFirst = kind == Fatal::SignOut || kind == Fatal::RoomError;
  if (gm && kickedFirst) gm->isKicked = true;
  // The loading overlay goes before the popup opens, so that it does not cover it.
  if (with_.loadingManager) with_.loadingManager->StopLoadingScene();
  // Exactly one of the two DisconnectSocket calls runs: this one before the popup, or for Banned
  // the one after it.
  if (kind != Fatal::Banned) DisconnectSocket();
  Conflict(text, kind != Fatal::RoomError);
  if (kind == Fatal::Banned) DisconnectSocket();
  // Reached by every kind, so the controller is marked as kicked however the steps above were
  // ordered; for SignOut and RoomError it repeats the earlier value.
  if (gm) gm->isKicked = true;
}

// ---- Handlers -------------------------------------------------------------------

void DMSNetworkManager::OnUserChip(const SocketIOEvent& e) {
  // An error reply leaves the balance as it was, since only a body without a code is read as an
  // amount.
  if (Notice(e, kCodeNotFound)) return;
  auto chip = GameConnection::ReadOrDrop(e, Reader::ReadUserChip);
  if (!chip) return;
  GlobalVariable::playerChip = *chip;
  if (with_.gameManager_) with_.gameManager_->BuyInSetPlayerChip(*chip);
}

void DMSNetworkManager::OnJoinRoom(const SocketIOEvent& e) {
  // A refused join ends here with its notice, and none of the room's fields are touched.
  if (Notice(e)) return;
  // A reply that does not read applies nothing.
  auto join = GameConnection::ReadOrDrop(e, Reader::ReadJoinRoom);
  DMSGameManager* gm = with_.gameManager_;
  if (!join || !gm) return;
  // One unreadable "players" entry does not cost the whole reply: it is logged with its reason and
  // the remaining seats are still set up.
  for (const std::string& reason : join->skipped) GameConnection::DropLine(e.name, reason + "; skipped");
  const DMSFromServerUserConnectRoomJSON& room = join->room;
  gm->GotSocket();
  gm->SetVersion("S.Ver." + join->serverVersion);
  // The reply may come without a balance, in which case all three copies keep their values.
  if (join->chip) {
    GlobalVariable::playerChip = *join->chip;
    gm->BuyInSetPlayerChip(*join->chip);
    // EnterProfile reads this copy when the scene loads, so a reload after a lost connection
    // starts from this balance and not from an older one.
    ZarnUserData::chip = *join->chip;
  }
  if (with_.uiManager_) with_.uiManager_->roomSpeedText(domino::SpeedText(room.timer));
  // Watchers are added one at a time, before InitRoom sets up the seated players.
  for (const DMSClients& client : join->clients) gm->ClientJoin(client.uid, client.username);
  gm->GameID = room.gameId;
  gm->RoomID = room.roomid;
  gm->RoomName = room.roomname;
  gm->RoomCategory = room.category;
  gm->RoomStake = room.stake;
  gm->RoomStakePass = room.stakePass;
  gm->RoomMinBuy = room.minBuy;
  gm->RoomMaxBuy = room.maxBuy;
  // The server sends seconds and this field holds milliseconds: a timer of 7 becomes 7000.
  gm->RoomTimerMillis = static_cast<float>(room.timer) * 1000;
  gm->FirstTurnSeatId = room.firstTurnSeatid;
  gm->SetTableBuyIn(room.minBuy, room.maxBuy);
  // Replaces the id stored in Awake with the one the server reports.
  GlobalVariable::currentTableId = room.roomid;
  // Comes last, so that the ids, stakes, buy-in limits and turn time stored above are already in
  // place when the seats, the pile and the running turn are built.
  gm->InitRoom(join->players, room.roundId, room.currentBetPool, room.firstTurnSeatid,
               static_cast<DMSGameState>(room.currentState), room.currentTurnSeatid,
               static_cast<float>(room.turnDuration), room.currentTimerRemaining, join->dominoIndex, join->pileSide);
}

void DMSNetworkManager::OnClientJoin(const SocketIOEvent& e) {
  if (Notice(e)) return;
  auto client = GameConnection::ReadOrDrop(e, Reader::ReadClient);
  if (client && with_.gameManager_) with_.gameManager_->ClientJoin(client->uid, client->username);
}

void DMSNetworkManager::OnPlayerJoin(const SocketIOEvent& e) {
  DMSGameManager* gm = with_.gameManager_;
  const Reader::Code code = Reader::ReadCode(e.data);
  // Looked at before Notice, because Notice makes the handler return and the seating mode must be
  // undone first. A code that does not read undoes nothing; Notice below only logs it.
  if (code.present && !code.bad && gm) {
    // The own seat was refused: back to the mode the scene started in.
    if (gm->isFindRoom) {
      // The flag is cleared after the click, so SeatClickEvent still runs with it raised, and a
      // second refusal takes one of the other branches.
      gm->SeatClickEvent(findRoomSeatId);
      gm->isFindRoom = false;
    } else if (gm->isSpectator) {
      gm->isSpectator = false;
    } else {
      // Asks the server for the balance again; the answer arrives in OnUserChip.
      Send("user_chip");
    }
  }
  // Reads the code a second time, now to show it and stop; only a body without one is read as a
  // seated player.
  if (Notice(e)) return;
  auto join = GameConnection::ReadOrDrop(e, Reader::ReadPlayerJoin);
  if (join && gm) gm->ProcessPlayerJoin(*join);
}

void DMSNetworkManager::OnPlayerReconnect(const SocketIOEvent& e) {
  if (Notice(e)) return;
  auto r = GameConnection::ReadOrDrop(e, Reader::ReadPlayerReconnect);
  if (r && with_.gameManager_) with_.gameManager_->PlayerReconnect(r->seatid, r->cardsIndex, r->isAuto);
}

void DMSNetworkManager::OnAuthFail(const SocketIOEvent& e) { FatalEvent(e, Fatal::SignOut); }
void DMSNetworkManager::OnLoginTimeout(const SocketIOEvent& e) { FatalEvent(e, Fatal::SignOut); }
void DMSNetworkManager::OnAccountBanned(const SocketIOEvent& e) { FatalEvent(e, Fatal::Banned); }
void DMSNetworkManager::OnRoomError(const SocketIOEvent& e) { FatalEvent(e, Fatal::RoomError); }
void DMSNetworkManager::OnNotValid(const SocketIOEvent& e) { FatalEvent(e, Fatal::NotValid); }
void DMSNetworkManager::OnAccountConflict(const SocketIOEvent& e) { FatalEvent(e, Fatal::SignOut); }

void DMSNetworkManager::OnKickPlayer(const SocketIOEvent& e) {
  if (Notice(e)) return;
  auto uid = GameConnection::ReadOrDrop(e, Reader::ReadUid);
  DMSGameManager* gm = with_.gameManager_;
  if (!uid || !gm) return;
  // Only the local player's own seat leaves the table.
  if (*uid != gm->LocalPlayerUID || gm->localPlayerSeatID_ < 0) return;
  GlobalVariable::goToLobbyGame = kGameCode;
  Conflict(StringShortcut::GetText("L_KICKED_PLAYER", "You have been kicked from the room", 0), false);
  // From here a failing connection no longer calls isGameDisconnect over this popup. The socket
  // itself is not closed by this handler.
  gm->isKicked = true;
}

// Fatal whatever its body: its only key is its code, so an error check
// would turn it into a notice and the cleared room would stay.
void DMSNetworkManager::OnClearRoom(const SocketIOEvent&) {
  GlobalVariable::goToLobbyGame = kGameCode;
  Conflict(StringShortcut::GetText("L_CLEAR_ROOM", "The room has been cleared by the admin. Please rejoin the game", 0),
           false);
  if (with_.gameManager_) with_.gameManager_->isKicked = true;
}

void DMSNetworkManager::OnPlayNow(const SocketIOEvent& e) {
  auto playNow = GameConnection::ReadOrDrop(e, Reader::ReadPlayNow);
  if (!playNow) return;
  // The room has to be stored before the scene changes, because the new scene's Awake takes its
  // room from there.
  table_common::StoredRoom::StorePlayNow(*playNow);
  if (with_.gameManager_) with_.gameManager_->ChangeScene(DMSGameManager::kSceneKey);
}

void DMSNetworkManager::OnRoomFull(const SocketIOEvent& e) {
  // Here the code is the message itself, not an error in place of one, so Notice is not used:
  // without a readable code there is no text for the redirect popup, and the event is logged and
  // dropped.
  const Reader::Code code = Reader::ReadCode(e.data);
  if (!code.present || code.bad) {
    GameConnection::DropLine(e.name,
                             std::string(code.present ? "code: expected an integer" : "code: missing") + "; dropped");
    return;
  }
  if (with_.popupRedirect_) with_.popupRedirect_->Operate(CodeText(code.text, {}));
}

void DMSNetworkManager::OnGameStateNone(const SocketIOEvent&) {
  if (DMSGameManager* gm = with_.gameManager_) {
    // The handlers of the game's phases set CurrentState before calling the controller, so its
    // code already runs in the new phase. Keep that order when adding one.
    gm->CurrentState = DMSGameState::None;
    gm->GameStateNone();
  }
}

void DMSNetworkManager::OnNewround(const SocketIOEvent& e) {
  auto round = GameConnection::ReadOrDrop(e, Reader::ReadNewround);
  DMSGameManager* gm = with_.gameManager_;
  if (!round || !gm) return;
  // The state, first seat and total bet are stored only after the whole body has been read, and
  // before SetNewround, so a dropped message leaves the previous round's values together.
  gm->CurrentState = DMSGameState::Newround;
  gm->FirstTurnSeatId = round->firstTurnSeatid;
  gm->RoomTotalBet = round->totalbet;
  gm->SetNewround(round->roundId, round->seatids, round->firstTurnSeatid);
}

void DMSNetworkManager::OnGameStateDrawCard(const SocketIOEvent&) {
  if (DMSGameManager* gm = with_.gameManager_) {
    gm->CurrentState = DMSGameState::DrawCard;
    gm->GamestateDrawCard();
  }
}

void DMSNetworkManager::OnPlayerTurn(const SocketIOEvent& e) {
  auto turn = GameConnection::ReadOrDrop(e, Reader::ReadPlayerTurn);
  DMSGameManager* gm = with_.gameManager_;
  if (!turn || !gm) return;
  gm->CurrentState = DMSGameState::PlayerTurn;
  // The card list is a pip pair only when a tile was played: {3, 5} becomes the tile 3-5, while an
  // empty list becomes kHiddenTile. The size test also keeps the two index reads within the list.
  const TilePair card = turn->card.size() == 2 ? TilePair{turn->card[0], turn->card[1]} : kHiddenTile;
  gm->ProcessTurn(turn->currentTurnSeatID, turn->nextTurnSeatID, turn->randomDomino, turn->side, card, turn->index,
                  turn->payToSeatid);
}

void DMSNetworkManager::OnGameStateShowCard(const SocketIOEvent&) {
  if (DMSGameManager* gm = with_.gameManager_) {
    gm->CurrentState = DMSGameState::ShowCard;
    gm->GamestateShowCard();
  }
}

void DMSNetworkManager::OnGamestateDiscard(const SocketIOEvent&) {
  if (DMSGameManager* gm = with_.gameManager_) {
    gm->CurrentState = DMSGameState::Discard;
    gm->GamestateDiscard();
  }
}

void DMSNetworkManager::OnPlayerCard(const SocketIOEvent& e) {
  auto card = GameConnection::ReadOrDrop(e, Reader::ReadPlayerCard);
  if (card && with_.gameManager_) with_.gameManager_->SetPlayerCard(card->seatid, card->cards);
}

void DMSNetworkManager::OnPlayerStatus(const SocketIOEvent& e) {
  if (Notice(e)) return;
  auto status = GameConnection::ReadOrDrop(e, Reader::ReadPlayerStatus);
  if (!status || !with_.gameManager_) return;
  // The controller takes two parallel lists, so both are filled in the same pass and entry i of
  // one belongs to entry i of the other: seat 2 with 500 and seat 0 with 300 give {2, 0} and {500,
  // 300}.
  std::vector<int32_t> seats;
  std::vector<platform::Decimal> chips;
  for (const Reader::SeatChip& entry : *status) {
    seats.push_back(entry.seatid);
    chips.push_back(entry.chip);
  }
  with_.gameManager_->PlayerStatus(seats, chips);
}

void DMSNetworkManager::OnPlayerWin(const SocketIOEvent& e) {
  auto win = GameConnection::ReadOrDrop(e, Reader::ReadPlayerWin);
  if (win && with_.gameManager_) with_.gameManager_->PlayerWin(win->seatid, win->betwin, win->fee, win->currentChip);
}

void DMSNetworkManager::OnGameResult(const SocketIOEvent& e) {
  auto result = GameConnection::ReadOrDrop(e, Reader::ReadGameResult);
  DMSGameManager* gm = with_.gameManager_;
  if (!result || !gm) return;
  // Set only once the result has been read; a dropped message leaves the phase unchanged.
  gm->CurrentState = DMSGameState::GameResult;
  gm->GameResult(*result);
}

void DMSNetworkManager::OnStartTimer(const SocketIOEvent&) {
  if (with_.gameManager_) with_.gameManager_->StartTimer();
}

void DMSNetworkManager::OnAutoplay(const SocketIOEvent& e) {
  auto autoplay = GameConnection::ReadOrDrop(e, Reader::ReadAutoplay);
  if (autoplay && with_.gameManager_) with_.gameManager_->Autoplay(autoplay->isAutoplay, autoplay->isAfk);
}

// The global balance changes only when the local player is the sender and the body brought an
// amount. hasCurrentChip tells a missing balance from the record's default, which would otherwise
// overwrite the real one. The gift itself is passed on whoever sent it.
void DMSNetworkManager::OnPlayerGift(const SocketIOEvent& e) {
  if (Notice(e)) return;
  auto gift = GameConnection::ReadOrDrop(e, Reader::ReadGift);
  DMSGameManager* gm = with_.gameManager_;
  if (!gift || !gm) return;
  // The sender has paid whatever happens to the gift on this client.
  if (gift->sender == gm->LocalPlayerUID && gift->hasCurrentChip) GlobalVariable::playerChip = gift->currentChip;
  gm->PlayerGift(gift->sender, gift->giftId, gift->receiver, gift->price, gift->category);
}

void DMSNetworkManager::OnPlayerEmoticon(const SocketIOEvent& e) {
  if (Notice(e)) return;
  auto emoticon = GameConnection::ReadOrDrop(e, Reader::ReadEmoticon);
  if (emoticon && with_.gameManager_) with_.gameManager_->PlayerEmote(emoticon->uid, emoticon->emotId);
}

void DMSNetworkManager::OnPlayerChat(const SocketIOEvent& e) {
  if (Notice(e)) return;
  auto chat = GameConnection::ReadOrDrop(e, Reader::ReadChat);
  if (chat && with_.gameManager_) with_.gameManager_->PlayerChat(chat->uid, chat->msg);
}

void DMSNetworkManager::OnSpamChat(const SocketIOEvent&) {
  ShowNotice(kSpamNoticeSeconds, StringShortcut::GetText("L_SPAM_CHAT", "Stop spamming chat", 0));
}

void DMSNetworkManager::OnBlockSpam(const SocketIOEvent&) {
  // The socket stays open until the popup's button changes the scene.
  Conflict(StringShortcut::GetText("L_BLOCK_SPAM", "You have been kicked out because of spam", 0), true);
  // Raised while the socket is still open, so if the connection drops before the player presses
  // the button, this popup is not joined by a disconnect report.
  if (with_.gameManager_) with_.gameManager_->isKicked = true;
}

void DMSNetworkManager::OnPing(const SocketIOEvent&) {
  if (with_.dMSPing_) with_.dMSPing_->GotPing();
}

void DMSNetworkManager::OnLevelup(const SocketIOEvent&) {
  // The body is not read: the event alone starts the display and the sound, and either works
  // without the other.
  if (with_.levelup_) with_.levelup_->Operative(true);
  if (with_.audioManager_) with_.audioManager_->PlayLevelUpClip();
}

void DMSNetworkManager::OnPlayerStand(const SocketIOEvent& e) {
  if (Notice(e)) return;
  auto stand = GameConnection::ReadOrDrop(e, Reader::ReadPlayerStand);
  if (stand && with_.gameManager_) with_.gameManager_->ProcessPlayerStand(*stand);
}

void DMSNetworkManager::OnPlayerStandPending(const SocketIOEvent& e) {
  if (Notice(e)) return;
  // Only tells the player; the seat is given up later, when "player_stand" arrives.
  ShowNotice(kPendingNoticeSeconds,
             StringShortcut::GetText("L_AUTO_STAND_OVER", "You will stand automatically when the round is over", 0));
}

// An accepted cancel needs no action here, so the result is ignored; only a refusal is shown.
void DMSNetworkManager::OnCancelPlayerStand(const SocketIOEvent& e) { Notice(e); }

void DMSNetworkManager::OnExitRoom(const SocketIOEvent& e) {
  // Started before the code is checked, so the refusal branch has to take it down again.
  if (with_.loadingManager) with_.loadingManager->StartLoadingScene(false);
  if (Notice(e)) {
    // The table stays: the overlay goes with the error notice, and the
    // table plays on as if no exit had been asked for.
    if (with_.loadingManager) with_.loadingManager->StopLoadingScene();
    if (with_.gameManager_) with_.gameManager_->ExitRefused();
    return;
  }
  // The player has left, so no table is current any more. A refused exit returns above and keeps
  // its id.
  GlobalVariable::currentTableId = -1;
  Send("update_user_profile");
  if (GlobalVariable::isAutoJoin && with_.loadingManager) with_.loadingManager->StartLoading();
  // Comes last, after the table id is cleared and the profile request is sent.
  if (with_.gameManager_) with_.gameManager_->ExitConfirmed();
}

void DMSNetworkManager::OnPlayerExit(const SocketIOEvent& e) {
  if (Notice(e)) return;
  auto uid = GameConnection::ReadOrDrop(e, Reader::ReadUid);
  if (uid && with_.gameManager_) with_.gameManager_->PlayerExit(*uid);
}

void DMSNetworkManager::OnExitRoomPending(const SocketIOEvent& e) {
  if (Notice(e)) return;
  ShowNotice(kPendingNoticeSeconds,
             StringShortcut::GetText("L_AUTO_EXIT_OVER", "You will exit automatically when the round is over", 0));
}

void DMSNetworkManager::OnCancelPlayerExit(const SocketIOEvent& e) {
  if (Notice(e)) return;
  // Cleared only when the server accepted the cancel; after a refusal the exit is still pending
  // and the flag stays.
  if (with_.gameManager_) with_.gameManager_->isExitingToStore = false;
}

void DMSNetworkManager::OnRoomUnavailable(const SocketIOEvent&) {
  // The body is not read, and the popup is opened without sign-out because only the room is closed
  // to the player.
  Conflict(StringShortcut::GetText("L_ROOM_MAINTENANCE", "Room under maintenance. You will be redirected to lobby", 0),
           false);
}

void DMSNetworkManager::OnGetAvatar(const SocketIOEvent& e) {
  if (Notice(e)) return;
  // The controller gets the whole event, since this body is not turned into a record by the
  // reader.
  if (with_.gameManager_) with_.gameManager_->GotAvatarPath(e);
}

}  // namespace susun

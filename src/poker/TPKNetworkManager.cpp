/*
 * Runs the poker scene's link to its server: it opens the socket, binds event names to handlers,
 * and turns messages into calls on the game manager, the views and the popups. A typical handler
 * tests the message's code, reads the payload into a checked record through ReadOrDrop, and then
 * acts on the collaborators in with_. Hand messages are held back by isReturnReconnect until a
 * sync arrives, and activePlayer, refreshed by sync, join and stand, decides whether a round start
 * is followed. Leaving goes through ChangeScene, which tears down the references before loading
 * the next scene, so handlers test their collaborators for null.
 */
#include "poker/TPKNetworkManager.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

#include "foundation/AvatarLoad.h"
#include "foundation/GameCodes.h"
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
#include "poker/Cards.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKAutoPlay.h"
#include "poker/TPKCardTable.h"
#include "poker/TPKCardValue.h"
#include "poker/TPKCircularTimer.h"
#include "poker/TPKEmotGifController.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKJackpotController.h"
#include "poker/TPKLog.h"
#include "poker/TPKMessageReader.h"
#include "poker/TPKPing.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKUIManager.h"
#include "table_common/ChatReceive.h"
#include "table_common/Levelup.h"

namespace poker {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::SocketIOEvent;
using platform::Json;
using platform::Services;
using Reader = TPKMessageReader;

// Both the socket registration in SocketConnect and the list from ListenedEvents are built from
// this one table, so a handler added here reaches both.
const std::vector<TPKNetworkManager::Listener>& TPKNetworkManager::Table() {
  using M = TPKNetworkManager;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid for callers that hold it.
  static const std::vector<Listener> table = {
      {"ping", "OnPing", &M::OnPing},
      {"get_auth_fail", "OnGetAuthFail", &M::OnGetAuthFail},
      {"get_problem_server", "OnGetProblem", &M::OnGetProblem},
      {"get_user_chip", "OnGetUserChip", &M::OnGetUserChip},
      {"sync_sender", "OnSyncUser", &M::OnSyncUser, true},
      {"playerjoin_sender", "OnJoinedGame", &M::OnJoinedGame, true},
      {"get_table_full", "OnGetTableFull", &M::OnGetTableFull},
      {"get_not_valid", "OnGetNotValid", &M::OnGetNotValid},
      {"player_autobuyin", "OnPlayerAutoBuyIn", &M::OnPlayerAutoBuyIn, true},
      {"room_unavailable", "OnRoomUnavailable", &M::OnRoomUnavailable},
      {"roundstart_sender", "OnRoundStart", &M::OnRoundStart, true},
      {"turnaction_sender", "OnTurnAction", &M::OnTurnAction, true},
      {"prepare_game", "OnPrepareGame", &M::OnPrepareGame, true},
      {"player_action_sender", "OnPlayerAction", &M::OnPlayerAction, true},
      {"OnCardTable", "OnCardTable", &M::OnCardTable, true},
      {"OnChipTable", "OnChipTable", &M::OnChipTable, true},
      {"player_card", "OnPlayerCard", &M::OnPlayerCard, true},
      {"player_stand", "OnPlayerStand", &M::OnPlayerStand, true},
      {"cancel_player_stand", "OnCancelPlayerStand", &M::OnCancelPlayerStand, true},
      {"exit_room", "OnExitRoom", &M::OnExitRoom, true},
      {"cancel_exit_room", "OnCancelExitRoom", &M::OnCancelExitRoom, true},
      {"player_chat", "OnPlayerChat", &M::OnPlayerChat},
      {"spam_chat", "OnSpamChat", &M::OnSpamChat},
      {"block_spam", "OnBlockSpam", &M::OnBlockSpam},
      {"win_jackpot", "OnWinJackpot", &M::OnWinJackpot, true},
      {"set_autoplay", "OnAutoplay", &M::OnAutoplay},
      {"level_up", "OnLevelUp", &M::OnLevelUp},
      {"player_banned", "OnPlayerBanned", &M::OnPlayerBanned},
      {"kick_player_fail", "PopupFail", &M::PopupFail},
      {"player_emoticon", "OnPlayerEmoticon", &M::OnPlayerEmoticon},
      {"player_send_gift", "OnPlayerGift", &M::OnPlayerGift},
      {"got_user_conflict", "OnGetUserConflict", &M::OnGetUserConflict},
      {"get_play_now_ok", "OnGetPlayNow", &M::OnGetPlayNow},
      {"get_list_avatar", "OnGetAvatar", &M::OnGetAvatar},
  };
  return table;
}

std::vector<std::string> TPKNetworkManager::ListenedEvents() { return table_common::EventsOf(Table()); }

// _autoPlay duplicates the handle kept in with_, so the two have to be cleared together, as
// ClearReference and DeleteReference do.
TPKNetworkManager::TPKNetworkManager(Collaborators collaborators)
    : _autoPlay(collaborators.autoPlay), with_(std::move(collaborators)) {}

TPKNetworkManager::~TPKNetworkManager() = default;

// ---- Lifecycle --------------------------------------------------------------

void TPKNetworkManager::Awake() {
  // Closes the gate in HandTable: hand messages are ignored, unread, until OnSyncUser clears this
  // flag.
  isReturnReconnect = true;
  auto& prefs = Services::Prefs();
  session_id = prefs.GetString(SettingKeys::session_id);
  user_key = prefs.GetString(SettingKeys::user_key);
  // This preference is how a table is chosen across scenes: OnGetPlayNow and LeaveForFriendTable
  // store it before they leave, and it is picked up again here.
  getTableId = static_cast<int32_t>(prefs.GetInt(SettingKeys::table_id));
  getDeviceId = Services::GetDevice().UniqueId();
  getDeviceName = Services::GetDevice().Model();
  TPKLog::TextLog("AWAKE TPK");
}

void TPKNetworkManager::Start() {
  TPKLog::TextLog("=========== [START TPK NETWORK] ============");
  Services::GetDevice().SetKeepAwake(true);
  SocketConnect();
  if (with_.loading) {
    with_.loading->StartLoadingScene(true);
    // The callback captures this, so it is added with the object's life token; the popup callback
    // below is wrapped in Guard because it captures this too.
    with_.loading->ConnectSocketMethod.Add(LifeToken(), [this] { OnRetryConnect(); });
  }
  if (with_.popupConflict) with_.popupConflict->BackDelegateMethod = Guard([this](bool logout) { OnClickQuit(logout); });
  // A retry runs SocketConnect as a whole, so the guid is read again and the listeners are bound
  // again to the newly opened connection.
  StartStep(connection_.RetryLoop(
      TestConnection, [this] { SocketConnect(); }, kRetrySeconds));
}

// ClearReference leaves loading set because ChangeScene still needs it afterwards; here nothing
// follows, so it is dropped as well.
void TPKNetworkManager::OnDestroy() {
  ClearReference();
  with_.loading = nullptr;
}

// The order matters: Open supplies the socket callbacks, ListenAll binds the table's events, and
// Connect comes last, so that no event can arrive before its handler is in place.
void TPKNetworkManager::SocketConnect() {
  TPKLog::TextLog("=========== [SOCKET CONNECT] ============");
  getGuid = Services::Prefs().GetString(SettingKeys::guid);
  connection_.Open({
      .connect = [this] { OnSocketOpen(); },
      .connectError = [this](const std::string& error) { OnSocketConnectError(error); },
      .connectTimeout = [this] { OnSocketTimeout(); },
      .disconnect = [this] { OnSocketClose(); },
  });
  connection_.ListenAll(*this, Table());
  connection_.Connect(foundation::ZarnSocket::TPKSocketIP + ":" + foundation::ZarnSocket::TPKSocketPORT,
                      kConnectTimeoutSeconds);
}

bool TPKNetworkManager::SendBody(const std::string& event, const platform::OrderedJson& body) {
  return connection_.SendBody(event, body);
}

// Teardown can reach this more than once, from ChangeScene and again from OnDestroy, so a missing
// socket is simply passed over.
void TPKNetworkManager::SocketClose() {
  if (!socket) return;
  TPKLog::TextLog("=========== [SOCKET CLOSE] ============");
  connection_.Disconnect("get_disconnect");
}

// Takes one of two paths. On a first connection it loads the local profile and starts the pings on
// the open socket; when TryReconnect has set TestConnection, it closes this connection and reloads
// the scene instead.
void TPKNetworkManager::OnSocketOpen() {
  TPKLog::TextLog("=========== [Socket Open] ===========");
  try {
    if (TestConnection) {
      // A reconnection never resumes a scene: the new instance connects afresh.
      StopAllSteps();
      connection_.Close(true);
      // Has to follow StopAllSteps, which would otherwise cancel this scene change along with the
      // retry loop and the other running steps.
      StartStep(ChangeScene("TPK", 0));
      return;
    }
    if (with_.gameManager) with_.gameManager->ProcessProfile(foundation::ZarnUserData::userId);
    if (with_.ping) with_.ping->StartSocket(socket);
  } catch (const std::exception& error) {
    // The exception ends here, so a failure in the profile or ping start is logged and does not
    // escape into the socket's callback.
    TPKLog::TextLogError(std::string("[Socket Open Error] : ") + error.what());
  }
}

// Common end of a close, a timeout and a connect error. Resetting TestConnection makes the next
// open count as a first connection unless TryReconnect sets it again.
void TPKNetworkManager::ConnectionLost(std::string_view line, bool stopMusic) {
  TPKLog::TextLog(line);
  if (stopMusic && with_.stopMusic) with_.stopMusic();
  TestConnection = false;
  // After a forced leave the player already has a popup giving the reason, so the loading screen
  // is not told of the disconnect that follows.
  if (!isPlayerKicked && with_.loading) with_.loading->isGameDisconnect();
}

void TPKNetworkManager::OnSocketClose() { ConnectionLost("=========== [Socket Close] ===========", true); }
void TPKNetworkManager::OnSocketTimeout() { ConnectionLost("=========== [Socket Time out] ===========", true); }
void TPKNetworkManager::OnSocketConnectError(const std::string& error) {
  ConnectionLost("=========== [On Socket Connect Error] =========== >> " + error + " ", false);
}

// Opens nothing itself; it only marks the next successful open as a reconnection, which
// OnSocketOpen answers by reloading the scene.
void TPKNetworkManager::TryReconnect() {
  TPKLog::TextLog("TryReconnect");
  TestConnection = true;
}

// The first request wins: isLoadScene is set before the wait, so a later one returns at once. If
// OnGetProblem is waiting its 2 seconds for the lobby, a Leave("TPK") in that time does nothing.
// The target is taken by value because the coroutine still needs it after the caller has returned.
platform::Step TPKNetworkManager::ChangeScene(std::string target, float t) {
  if (isLoadScene) co_return;
  isLoadScene = true;
  co_await platform::WaitSeconds(t);
  platform::Runtime& rt = GetRuntime();
  for (platform::ui::Node* canvas : with_.parentCanvas)
    if (canvas) rt.Destroy(*canvas);
  // The canvases were just destroyed, so the list is emptied to keep no pointers to them.
  with_.parentCanvas.clear();
  ClearReference();
  // Works after ClearReference only because that method leaves loading alone.
  if (with_.loading) with_.loading->StartLoadingScene(true);
  rt.LoadScene(target);
}

void TPKNetworkManager::Leave(const std::string& target) { StartStep(ChangeScene(target, 0)); }

// Logout takes precedence over isAppQuit. That flag is set by OnBlockSpam, so going back from the
// spam popup without logging out quits the app instead of returning to the lobby.
void TPKNetworkManager::OnClickQuit(bool logout) {
  if (logout) {
    Leave("LoginScene");
  } else if (isAppQuit) {
    Services::GetDevice().Quit();
  } else {
    GlobalVariable::goToLobbyGame = "TPK";
    Leave("LobbyScene");
  }
}

// The collaborators are told to let go first, while the pointers are still held; then the socket
// closes, and only then are the pointers nulled. A second call finds them null and skips them. The
// loading screen is kept for ChangeScene.
void TPKNetworkManager::ClearReference() {
  if (with_.autoPlay) with_.autoPlay->DeleteReference();
  if (with_.cardValue) with_.cardValue->DeleteReference();
  if (with_.jackpot) with_.jackpot->DeleteReference();
  if (with_.ping) with_.ping->DeleteReference();
  if (with_.popupConflict) with_.popupConflict->DeleteReference();
  if (with_.gameManager) with_.gameManager->ClearReference();
  SocketClose();
  with_.popupConflict = nullptr;
  with_.ping = nullptr;
  with_.gameManager = nullptr;
  with_.uiManager = nullptr;
  with_.jackpot = nullptr;
  with_.autoPlay = nullptr;
  with_.levelUp = nullptr;
  with_.cardValue = nullptr;
  with_.popupRedirect = nullptr;
  with_.chatReceive = nullptr;
  with_.emotGif = nullptr;
  _autoPlay = nullptr;
}

void TPKNetworkManager::DeleteReference() {
  SocketClose();
  // Drops the whole set at once, loading included, without calling the collaborators' own
  // DeleteReference as ClearReference does.
  with_ = Collaborators{};
  _autoPlay = nullptr;
}

// ---- Error check ------------------------------------------------------------

bool TPKNetworkManager::GetWarningCode(const Json& message) {
  // A result of true means the failure has been shown to the player and the caller must stop. An
  // absent code, 0 or "0" gives false, and the caller goes on to read the message.
  const Reader::Code code = Reader::ReadCode(message);
  if (!code.isError) return false;
  if (with_.loading) with_.loading->StopLoadingScene();
  if (with_.gameManager)
    with_.gameManager->PopUpNotif(2, foundation::StringShortcut::GetTextError(code.number, code.number, 0));
  return true;
}

// The variant for joining: besides the notice, the game manager learns that the join was refused.
// OnGetTableFull reports the same refusal in its own way.
bool TPKNetworkManager::GetErrorCode(const Json& message) {
  if (!GetWarningCode(message)) return false;
  if (with_.gameManager) with_.gameManager->JoinRefused();
  return true;
}

// ---- Forced leaves ------------------------------------------------------------

void TPKNetworkManager::StopPings() {
  if (with_.ping) with_.ping->StopPing();
  // Set along with stopping the pings, so that ConnectionLost stays silent about the disconnect
  // that a forced leave brings.
  isPlayerKicked = true;
}

void TPKNetworkManager::Conflict(const std::string& text, bool signOut) {
  // The popup received OnClickQuit as its back action in Start, so the scene is left from there
  // and not from this call.
  if (with_.popupConflict) with_.popupConflict->Operate(text, signOut);
}

// Shared by the events that end the session. The event itself is the failure, so isError is not
// consulted. For a code sent as the number 7, asString is empty and the fallback is "7"; for one
// sent as a string, the string is used unless numberOnly is set.
void TPKNetworkManager::SignedOutLeave(const SocketIOEvent& e, bool numberOnly) {
  const Reader::Code code = Reader::ReadCode(e.data);
  // A code sent as a number has no string form; its number stands in.
  const std::string& fallback = numberOnly || code.asString.empty() ? code.number : code.asString;
  if (with_.loading) with_.loading->StopLoadingScene();
  // Tells the server while the socket is still open. The socket is not closed here; that happens
  // in ClearReference when the scene is left.
  if (socket) connection_.Send("get_disconnect");
  StopPings();
  Conflict(foundation::StringShortcut::GetTextError(code.number, fallback, 0), true);
}

// The target game code doubles as the scene name, so it is checked before being used. With an
// unknown code the stored table id is left as it was and the lobby is loaded.
void TPKNetworkManager::LeaveForFriendTable() {
  const std::string& game = GlobalVariable::targetGameCode;
  if (!foundation::IsGameCode(game)) {
    // Cut to 16 characters to keep a long value out of the log; an empty code is fine too, since
    // substr at position 0 is valid on any string.
    TPKLog::TextLogError("OnExitRoom: unknown game code \"" + game.substr(0, 16) + "\"; back to the lobby");
    Leave("LobbyScene");
    return;
  }
  // Stored before leaving, because the next scene reads its table from the preferences when it
  // wakes.
  Services::Prefs().SetInt(SettingKeys::table_id, GlobalVariable::tableId);
  Leave(game);
}

// Gives the game manager only once a sync has arrived and the UI manager is present. Callers that
// get a non-null result may therefore use with_.uiManager without testing it, as OnPlayerAction,
// OnCardTable and OnPlayerCard do.
TPKGameManager* TPKNetworkManager::HandTable() const {
  return isReturnReconnect || !with_.uiManager ? nullptr : with_.gameManager;
}

// ---- Handlers -----------------------------------------------------------------
// Each checks and reads its message; what the table does with it is the game
// manager's.

void TPKNetworkManager::OnPing(const SocketIOEvent&) {
  if (with_.ping) with_.ping->GotPing();
}

void TPKNetworkManager::OnGetAuthFail(const SocketIOEvent& e) { SignedOutLeave(e, false); }

void TPKNetworkManager::OnGetProblem(const SocketIOEvent& e) {
  const Reader::Code code = Reader::ReadCode(e.data);
  if (with_.loading) with_.loading->StopLoadingScene();
  if (with_.gameManager)
    with_.gameManager->PopUpNotif(2, foundation::StringShortcut::GetTextError(code.number, code.number, 0));
  // The 2 second wait leaves the notice on screen. It also means ClearReference has not yet run
  // when StopPings is called below, so the ping object is still there to be stopped.
  StartStep(ChangeScene("LobbyScene", 2));
  StopPings();
}

void TPKNetworkManager::OnGetUserChip(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  auto chip = connection_.ReadOrDrop("OnGetUserChip", e, Reader::ReadUserChip);
  if (!chip) return;
  // A second failure level inside the payload: err can be non-zero although the code passed. The
  // chip is only filled on success, so returning here keeps the player's balance from being
  // overwritten with a default.
  if (chip->err != 0) {
    TPKLog::TextLog(" msg : " + chip->msg);
    return;
  }
  GlobalVariable::playerChip = chip->chip;
  if (with_.gameManager) with_.gameManager->ProcessProfile(chip->userId);
}

void TPKNetworkManager::OnSyncUser(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  // From here on HandTable lets hand messages through.
  isReturnReconnect = false;
  GlobalVariable::currentTableId = static_cast<int>(Services::Prefs().GetInt(SettingKeys::table_id));
  auto sync = connection_.ReadOrDrop("OnSyncUser", e, Reader::ReadSync);
  if (!sync) return;
  const FromServerDataTableSyncJSON& t = sync->dataTable;
  if (with_.uiManager) with_.uiManager->TopSetting(t.nametable, t.sb, t.bb, t.timer);
  // The count of seated players that OnRoundStart tests.
  activePlayer = t.playersit;
  GlobalVariable::playerChip = t.currentchip;
  if (!with_.gameManager) return;
  TPKGameManager::SyncData d;
  d.version = sync->version;
  d.timer = t.timer;
  d.millis = t.currentTimerRemaining;
  d.minbuy = t.minbuy;
  d.maxbuy = t.maxbuy;
  d.maxplayer = t.maxplayer;
  d.dealer = t.dealer;
  d.playersb = t.playersb;
  d.playerbb = t.playerbb;
  d.hand = t.hand;
  d.turn = t.turn;
  d.tablepot = t.pot;
  d.tablebet = t.bet;
  d.raise = t.raise;
  d.mraise = t.mraise;
  d.maxraise = t.maxraise;
  d.sb = t.sb;
  d.bb = t.bb;
  // The players are moved out last; t refers to dataTable, a separate member of the same record,
  // and stays valid for the jackpot below.
  d.ps = std::move(sync->players);
  with_.gameManager->ProcessSyncData(d);
  if (with_.jackpot) with_.jackpot->UpdateJackpotText(t.jackpot);
}

void TPKNetworkManager::OnJoinedGame(const SocketIOEvent& e) {
  GlobalVariable::currentTableId = static_cast<int>(Services::Prefs().GetInt(SettingKeys::table_id));
  // Uses the joining variant, so a refusal also reaches the game manager through JoinRefused.
  if (GetErrorCode(e.data)) return;
  auto join = connection_.ReadOrDrop("OnJoinedGame", e, Reader::ReadJoin);
  TPKGameManager* go = with_.gameManager;
  if (!join || !go) return;
  activePlayer = join->playersit;
  std::vector<PlayerServer> seats;
  for (const Reader::JoinEntry& p : join->entries) {
    // The local player's own current seat is already drawn; the others
    // after it still need seating.
    if (p.seat == go->mySeatID) continue;
    // Marks the entry that is the local player's new seat. With mysit 4 and entries for seats 2
    // and 4, seat 2 only goes through ProcessJoinTable, while seat 4 first runs LocalJoinTable and
    // takes over the chip balance. Without mysit no entry is treated as local.
    if (join->mysit && *join->mysit == p.seat) {
      GlobalVariable::dataTable.clear();
      go->LocalJoinTable(p.seat);
      GlobalVariable::playerChip = join->currentchip;
      if (with_.chatReceive) {
        const std::string line =
            p.name + " " + foundation::StringShortcut::GetText("L_SIT_WAIT", "duduk dan menunggu permainan", 2);
        with_.chatReceive->AddChatLog(line);
        with_.chatReceive->AddTableLog(line);
      }
    }
    go->ProcessJoinTable(p.name, p.avatar, p.oauthid, p.seat, p.playerid, p.credit);
    seats.emplace_back(p.seat, std::to_string(p.playerid), p.name, "", "", "", "", p.credit.ToFloat(), 0.0f, 0.0f,
                       0.0f);
  }
  // Completes the gift list with players the message did not seat above. With an entry for seat 2
  // and active panels at 2 and 5, the list ends up holding both seats, each once. The local seat
  // skipped in the loop also comes in here, provided its panel is active.
  if (TPKUIManager* ui = with_.uiManager) {
    for (int32_t s = 0; s < TPKUIManager::kSeats; ++s) {
      const auto i = static_cast<size_t>(s);
      const TPKPlayer* view = ui->scriptPlayerPanel[i];
      const bool listed = std::any_of(seats.begin(), seats.end(), [s](const PlayerServer& p) { return p.sid == s; });
      if (listed || !view || !ui->playerPanel[i] || !ui->playerPanel[i]->ActiveSelf()) continue;
      seats.emplace_back(s, std::to_string(view->uid), view->username, "", "", "", "", view->chip.ToFloat(), 0.0f,
                         0.0f, 0.0f);
    }
  }
  // Needs the complete list, so it runs after both the message's entries and the drawn panels have
  // been gathered.
  go->InitGift(seats);
  go->isLocalJoin = false;
}

void TPKNetworkManager::OnGetTableFull(const SocketIOEvent& e) {
  if (with_.loading) with_.loading->StopLoadingScene();
  const Reader::Code code = Reader::ReadCode(e.data);
  // A full table is answered with the redirect popup in place of the plain notice, whether or not
  // the message carries an error code.
  if (with_.popupRedirect) with_.popupRedirect->Operate(foundation::StringShortcut::GetTextError(code.number, code.number, 0));
  if (with_.gameManager) with_.gameManager->JoinRefused();
}

void TPKNetworkManager::OnGetNotValid(const SocketIOEvent& e) { SignedOutLeave(e, false); }

void TPKNetworkManager::OnPlayerAutoBuyIn(const SocketIOEvent& e) {
  auto buyIn = connection_.ReadOrDrop("OnPlayerAutoBuyIn", e, Reader::ReadAutoBuyIn);
  TPKUIManager* ui = with_.uiManager;
  if (!buyIn || !ui) return;
  // A message whose seat and uid yield no shown view changes nothing.
  if (TPKPlayer* view = ui->ShownViewOf(buyIn->sit, buyIn->uid)) view->setBank(buyIn->credit);
}

void TPKNetworkManager::OnRoomUnavailable(const SocketIOEvent&) {
  if (with_.loading) with_.loading->StopLoadingScene();
  StopPings();
  // Signing out is not asked for here, unlike in SignedOutLeave, so the player goes back to the
  // lobby with the session kept.
  Conflict(foundation::StringShortcut::GetText("L_ROOM_MAINTENANCE",
                                               "Room under maintenance. You will be redirected to lobby", 0),
           false);
}

void TPKNetworkManager::OnRoundStart(const SocketIOEvent& e) {
  TPKGameManager* go = HandTable();
  // A hand needs two players. If a stand brings activePlayer down to 1, the next round start is
  // ignored without being read.
  if (!go || activePlayer < 2) return;
  auto round = connection_.ReadOrDrop("OnRoundStart", e, Reader::ReadRoundStart);
  if (!round) return;
  // Set before the phase is handled, so the calls below already see the new phase; handlers for
  // cards and chips compare against it later.
  go->hand = round->hand;
  switch (round->hand) {
    case 1:
      // Phase 1 opens a new hand, so the board starts empty and OnCardTable appends to it street
      // by street.
      listCardTable.clear();
      go->StartGame(round->start.actplayer, std::to_string(round->start.roundid));
      break;
    case 2:
      // The dealer and stakes are filled in the record for phase 2 only, just as start is for
      // phase 1.
      go->SetStakePlayer(round->dealer, round->stakes);
      break;
    case 3:
      go->SetHandCardPlayer();
      break;
    default:
      break;
  }
}

void TPKNetworkManager::OnTurnAction(const SocketIOEvent& e) {
  TPKGameManager* go = HandTable();
  if (!go) return;
  // Whatever the message holds, the turn and the chip flight it follows are over.
  go->startTurnTimer = false;
  go->chipDealerAnim = false;
  auto turn = connection_.ReadOrDrop("OnTurnAction", e, Reader::ReadTurnAction);
  if (!turn) return;
  // The phase decides which part of the record was filled. Phases 4, 6, 8, 10 and 11 share the
  // state record; 5, 7 and 9 are the streets and arrive through OnCardTable.
  switch (turn->hand) {
    case 4:
    case 6:
    case 8:
    case 10:
    case 11: {
      const FromServerGameStateSyncJSON& t = turn->state;
      // Here the phase is passed along as an argument, while phases 12 to 14 set go->hand
      // themselves before their call.
      go->GameStateAction(t.bet, t.pot, t.raise, t.mraise, t.maxraise, t.turn, t.actplayer, t.hand);
      break;
    }
    case 12:
      go->hand = 12;
      go->GameStateWinCard(turn->showdown);
      break;
    case 13:
      go->hand = 13;
      // Started on the game manager, so the step belongs to it and not to this object. The text,
      // pots and payout are moved in because the record is gone once this handler returns.
      go->StartStep(go->GameStateWinChip(std::move(turn->msg), std::move(turn->pots), std::move(turn->payout)));
      break;
    case 14:
      go->hand = 14;
      if (with_.jackpot) with_.jackpot->UpdateJackpotText(turn->jackpot);
      go->GameFinalState(turn->banks);
      break;
    default:
      break;
  }
}

void TPKNetworkManager::OnPrepareGame(const SocketIOEvent&) {
  if (TPKGameManager* go = HandTable()) go->CleanGame();
}

void TPKNetworkManager::OnPlayerAction(const SocketIOEvent& e) {
  // HandTable tests this flag too, but only after GetWarningCode; checking it first keeps a
  // refusal notice from appearing before the table has synced.
  if (isReturnReconnect) return;
  if (GetWarningCode(e.data)) return;
  TPKGameManager* go = HandTable();
  if (!go) return;
  auto act = connection_.ReadOrDrop("OnPlayerAction", e, Reader::ReadPlayerAction);
  if (!act) return;
  // The reader limits the seat to 0 to 8, which makes it usable as an index.
  const TPKPlayer* view = with_.uiManager->scriptPlayerPanel[static_cast<size_t>(act->seatid)];
  if (view && view->scriptCt) view->scriptCt->InactiveTimer();
  go->PlayerGetAction(act->seatid, act->credit, act->raise, act->action);
}

void TPKNetworkManager::OnCardTable(const SocketIOEvent& e) {
  TPKGameManager* go = HandTable();
  if (!go) return;
  auto cards = connection_.ReadOrDrop("OnCardTable", e, Reader::ReadTableCard);
  // Until phase 3, when the hand cards are dealt, no board card is taken.
  if (!cards || go->hand < 3) return;
  TPKCardTable* table = with_.uiManager->scriptTableCard;
  // Each street shows once a hand; the reader has checked it has its cards.
  const auto reveal = [&](bool& dealt, size_t count, void (TPKCardTable::*show)()) {
    // A street that was already shown makes the handler return, so a repeated message adds neither
    // duplicate cards nor a second chat line. The flag is passed by reference and lives in the
    // game manager.
    if (dealt) return false;
    dealt = true;
    // Cards are taken from the front of the message: three for the flop, one each for the turn and
    // river. The board list thus grows from 3 to 4 to 5, and the evaluator's list, which starts
    // with the player's own pair, grows alongside.
    for (size_t i = 0; i < count; ++i) {
      listCardTable.push_back(cards->cardtable[i]);
      if (with_.cardValue) with_.cardValue->listCards.push_back(cards->cardtable[i]);
    }
    if (table) (table->*show)();
    return true;
  };
  if (cards->hand == 5 && !reveal(go->dealtFlop, 3, &TPKCardTable::ShowFlop)) return;
  if (cards->hand == 7 && !reveal(go->dealtTurn, 1, &TPKCardTable::CardTurn)) return;
  if (cards->hand == 9 && !reveal(go->dealtRiver, 1, &TPKCardTable::CardRiver)) return;
  if (table_common::ChatReceive* chat = go->With().chatReceive) {
    const std::string open = foundation::StringShortcut::GetText("L_OPEN_CARD", "Buka kartu di meja", 0);
    // The chat line shows the whole board so far, not just the new street; the table log gets the
    // phrase alone.
    chat->AddChatLog(open + " " + ConvertCards(listCardTable));
    chat->AddTableLog(open);
  }
}

void TPKNetworkManager::OnChipTable(const SocketIOEvent& e) {
  TPKGameManager* go = HandTable();
  if (!go) return;
  auto chips = connection_.ReadOrDrop("OnChipTable", e, Reader::ReadTableChip);
  if (!chips) return;
  isToDeler = true;
  go->chipDealerAnim = true;
  // With the table in phase 6 and a message from phase 4, the bets stay put and only
  // ControlChipDealer runs below; with both in phase 4, they move to the dealer first.
  go->tablePot = chips->pot;
  // The bets of an earlier phase are not moved again.
  if (go->hand > chips->hand) isToDeler = false;
  // Before phase 3 the pot is recorded, but no chip movement is started.
  if (go->hand < 3) return;
  // The raise is cleared through phase 11; from the showdown in phase 12 on it is left as it is.
  if (go->hand <= 11) go->raise = 0;
  if (isToDeler) {
    // Both flags are raised before either step starts, so the steps see them from their first
    // line.
    go->isChipToDealer = true;
    go->isControlChipDealer = true;
    go->StartStep(go->ToDealer());
  }
  // Runs whether or not the bets move. The split pots are moved in because the step may outlive
  // the record.
  go->StartStep(go->ControlChipDealer(std::move(chips->spreadPot), chips->hand));
}

void TPKNetworkManager::OnPlayerCard(const SocketIOEvent& e) {
  TPKGameManager* go = HandTable();
  if (!go) return;
  auto mine = connection_.ReadOrDrop("OnPlayerCard", e, Reader::ReadPlayerCard);
  // Cards for another user are ignored. The test for a negative seat must come before the cast
  // below, since -1 as size_t would become a huge index.
  if (!mine || mine->userid != go->myId || go->mySeatID < 0) return;
  const auto seat = static_cast<size_t>(go->mySeatID);
  TPKPlayerCard* cards = with_.uiManager->pCardScript[seat];
  if (!cards) return;
  cards->SetCard(mine->card[0], mine->card[1]);
  if (with_.cardValue) {
    // Replaces the evaluator's list, which discards the cards of the previous hand; the streets
    // are then appended to this pair.
    with_.cardValue->listCards = {mine->card[0], mine->card[1]};
    cards->typeCard = with_.cardValue->EvaluateCard();
  }
  // Outside phases 3 to 13 the cards are stored but not shown.
  if (go->hand < 3 || go->hand > 13) return;
  if (platform::ui::Node* holder = with_.uiManager->pCard[seat]) holder->SetActive(true);
  cards->PositionStartLocalCard(0);
  cards->PositionStartLocalCard(1);
  // Once the dealing phases are past, the cards go straight on to their end position.
  if (go->hand > TPKPlayerCard::kLastDealPhase) cards->PositionEndLocalCard();
  cards->updateTypeCard();
}

void TPKNetworkManager::OnPlayerStand(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  TPKUIManager* ui = with_.uiManager;
  TPKGameManager* go = with_.gameManager;
  if (!ui || !go) return;
  auto stand = connection_.ReadOrDrop("OnPlayerStand", e, Reader::ReadStand);
  if (!stand) return;
  // The balance is only taken over when the standing user is the one in the local seat and the
  // message carries a chip; for other players the global stays unchanged.
  if (go->mySeatID >= 0 && stand->chip) {
    const TPKPlayer* local = ui->scriptPlayerPanel[static_cast<size_t>(go->mySeatID)];
    if (local && local->uid == stand->userid) GlobalVariable::playerChip = *stand->chip;
  }
  // The seat is found by comparing uids, because the message names the user and not the seat. This
  // runs before PlayerGetStand, while the view still holds that uid.
  for (size_t i = 0; i < TPKUIManager::kSeats; ++i) {
    const TPKPlayer* view = ui->scriptPlayerPanel[i];
    if (!view || view->uid != stand->userid) continue;
    if (TPKPlayerCard* cards = ui->pCardScript[i]) cards->StartStep(cards->CleanCard());
    break;
  }
  activePlayer = stand->playersit;
  go->PlayerGetStand(stand->userid);
}

void TPKNetworkManager::OnCancelPlayerStand(const SocketIOEvent&) {}

void TPKNetworkManager::OnExitRoom(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) {
    // Refused or not, the table is left.
    GlobalVariable::goToLobbyGame = "TPK";
    Leave("LobbyScene");
    return;
  }
  auto type = connection_.ReadOrDrop("OnExitRoom", e, Reader::ReadExitType);
  if (!type) return;
  // Stops the pings without marking a kick; cases 2 and 3 set that flag themselves.
  if (with_.ping) with_.ping->StopPing();
  switch (*type) {
    case 1:
      // A plain exit has three outcomes: without auto join, back to the lobby; with auto join but
      // an exit the player asked for, also the lobby; otherwise on to the friend's table.
      if (!GlobalVariable::isAutoJoin) {
        GlobalVariable::goToLobbyGame = "TPK";
        Leave("LobbyScene");
      } else if (with_.gameManager && with_.gameManager->isExitRoom) {
        Leave("LobbyScene");
      } else {
        LeaveForFriendTable();
      }
      break;
    case 2:
      // Set before the popup opens, so that a socket close while it is showing brings no
      // disconnect notice on top.
      isPlayerKicked = true;
      Conflict(foundation::StringShortcut::GetText("L_KICKED_PLAYER", "Kamu telah ditendang dari room", 0), false);
      break;
    case 3:
      isPlayerKicked = true;
      Conflict(foundation::StringShortcut::GetText(
                   "L_CLEAR_ROOM", "Room dibersihkan oleh admin. Mohon bergabung kembali kedalam game", 0),
               false);
      break;
    default:
      break;
  }
}

void TPKNetworkManager::OnCancelExitRoom(const SocketIOEvent&) {
  if (with_.gameManager) with_.gameManager->ExitWithdrawn();
}

void TPKNetworkManager::OnPlayerChat(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  auto chat = connection_.ReadOrDrop("OnPlayerChat", e, Reader::ReadChat);
  if (chat && with_.gameManager) with_.gameManager->PlayerGetChat(chat->userid, chat->msg);
}

void TPKNetworkManager::OnSpamChat(const SocketIOEvent&) {
  if (with_.gameManager)
    with_.gameManager->PopUpNotif(2, foundation::StringShortcut::GetText("L_SPAM_CHAT", "Jangan Spam Chat", 0));
}

void TPKNetworkManager::OnBlockSpam(const SocketIOEvent&) {
  // Turns the popup's back action into quitting the app. Signing out is passed as false below; a
  // logout would take the login branch in OnClickQuit first.
  isAppQuit = true;
  Conflict(foundation::StringShortcut::GetText("L_BLOCK_SPAM", "Kamu telah dikeluarkan karena spam", 0), false);
}

void TPKNetworkManager::OnWinJackpot(const SocketIOEvent& e) {
  // Used purely as a gate here: the jackpot is shown only on a synced table.
  if (!HandTable()) return;
  auto win = connection_.ReadOrDrop("OnWinJackpot", e, Reader::ReadWinJackpot);
  if (win && with_.jackpot) with_.jackpot->PlayerJackpot(win->players, win->jackpot);
}

void TPKNetworkManager::OnAutoplay(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) {
    // The button may be pressed again.
    if (with_.autoPlay) with_.autoPlay->isClickAutoPlay = false;
    return;
  }
  auto on = connection_.ReadOrDrop("OnAutoplay", e, Reader::ReadAutoplay);
  if (!on) return;
  // The state follows the server's answer, not the button press, so a refused request leaves it as
  // it was.
  isAutoplay = *on;
  if (with_.autoPlay) with_.autoPlay->AutoPlay(isAutoplay);
}

void TPKNetworkManager::OnLevelUp(const SocketIOEvent&) {
  if (with_.audio) with_.audio->PlayLevelupClip();
  if (with_.levelUp) with_.levelUp->Operative(true);
}

void TPKNetworkManager::OnPlayerBanned(const SocketIOEvent& e) { SignedOutLeave(e, false); }

// The code is all that matters in this message, and the result is not needed because nothing
// follows; a success code shows nothing.
void TPKNetworkManager::PopupFail(const SocketIOEvent& e) { GetWarningCode(e.data); }

void TPKNetworkManager::OnPlayerEmoticon(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  auto emoticon = connection_.ReadOrDrop("OnPlayerEmoticon", e, Reader::ReadEmoticon);
  if (emoticon && with_.emotGif) with_.emotGif->PlayerGetEmoticon(emoticon->userid, emoticon->emotId);
}

void TPKNetworkManager::OnPlayerGift(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  auto gift = connection_.ReadOrDrop("OnPlayerGift", e, Reader::ReadGift);
  if (!gift) return;
  // Only the sender's balance changes with a gift, so it is taken over just when the local player
  // sent it; the animation below runs for everyone at the table.
  if (with_.gameManager && gift->sender == with_.gameManager->myId) GlobalVariable::playerChip = gift->currentchip;
  if (with_.emotGif) with_.emotGif->PlayerGift(gift->sender, gift->giftId, gift->ctgr_id, gift->receive);
}

// With numberOnly set, the fallback is the code's number even when the code came as a string.
void TPKNetworkManager::OnGetUserConflict(const SocketIOEvent& e) { SignedOutLeave(e, true); }

void TPKNetworkManager::OnGetPlayNow(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  auto playNow = connection_.ReadOrDrop("OnGetPlayNow", e, Reader::ReadPlayNow);
  if (!playNow) return;
  if (with_.popupRedirect) with_.popupRedirect->Operate("");
  // The table id and buy-in are stored before leaving, since this instance is torn down and the
  // reloaded scene has to find them.
  Services::Prefs().SetInt(SettingKeys::table_id, playNow->tableId);
  GlobalVariable::buyIn = playNow->buyIn;
  Leave("TPK");
}

void TPKNetworkManager::OnGetAvatar(const SocketIOEvent& e) {
  // Passes the payload on as it came, without a reader, under a fixed event name.
  if (with_.avatarLoad) with_.avatarLoad->GotAvatars(SocketIOEvent("get_list_avatar", e.data));
}

}  // namespace poker

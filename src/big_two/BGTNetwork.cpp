/*
 * Runs the game's link to the server: opens the socket, routes named events to the objects that
 * handle them, and closes the link again. CallStart begins; SocketConnect wires the callbacks and
 * the event table and then connects, and the outcome comes back through OnConnect or
 * ConnectionLost. TestConnection is handed to the retry loop and also decides what a successful
 * connect does: start normally, or reload the scene. SocketClose says goodbye before DropSocket
 * closes, and DeleteReference ends it all. Handlers are looked up when an event arrives and may be
 * absent.
 */
#include "big_two/BGTNetwork.h"

#include <exception>
#include <stdexcept>

#include "big_two/BGTAuthentication.h"
#include "big_two/BGTBuyin.h"
#include "big_two/BGTChat.h"
#include "big_two/BGTExtra.h"
#include "big_two/BGTGame.h"
#include "big_two/BGTPing.h"
#include "big_two/BGTRequests.h"
#include "big_two/BGTSystemSettings.h"
#include "big_two/BGTTable.h"
#include "foundation/LoadingManager.h"
#include "foundation/ZarnSocket.h"
#include "platform/Log.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"

namespace big_two {

using foundation::SocketIOEvent;
using platform::Json;
using platform::Log;

// `handle` is a plain function pointer, so a row cannot capture anything: the network comes in as
// an argument and the target is found through it on each call.
struct BGTNetwork::Listener {
  const char* event;
  // The name the handler sees the event under.
  const char* wrapped;
  void (*handle)(BGTNetwork& network, const SocketIOEvent& e);
};

const std::vector<BGTNetwork::Listener>& BGTNetwork::Table() {
  using N = BGTNetwork;
  // Built on the first call and kept until the program ends, which SocketConnect relies on because
  // its callbacks refer to these rows. A new event needs only a new row: registration and
  // ListenedEvents both follow the table.
  static const std::vector<Listener> table = {
      {"got_join_room", "GotJoinRoom", [](N& n, const SocketIOEvent& e) {
         // Each row tests its target first, so an event that arrives while the target is unset is
         // dropped without a log line.
         if (n.ScriptSystem) n.ScriptSystem->GotJoinRoom(e);
       }},
      {"got_join_table", "GotJoinTable", [](N& n, const SocketIOEvent& e) {
         if (n.ScriptSystem) n.ScriptSystem->GotJoinTable(e);
       }},
      {"got_stand", "GotStand", [](N& n, const SocketIOEvent& e) {
         if (n.ScriptSystem) n.ScriptSystem->GotStand(e);
       }},
      {"got_leave", "GotLeave",
       [](N& n, const SocketIOEvent& e) {
         if (n.ScriptSystem) n.ScriptSystem->GotLeave(e);
       }},
      {"got_sync_time", "SyncTimer", [](N& n, const SocketIOEvent& e) {
         // The wrapped name does not always follow from the event's: this one runs as SyncTimer,
         // and got_turn_action as TurnAction.
         if (n.ScriptSystem) n.ScriptSystem->SyncTimer(e);
       }},
      {"got_cards", "GotCards", [](N& n, const SocketIOEvent& e) {
         if (n.ScriptSystem) n.ScriptSystem->GotCards(e);
       }},
      {"got_levelup", "GotLevelup", [](N& n, const SocketIOEvent& e) {
         if (n.ScriptSystem) n.ScriptSystem->GotLevelup(e);
       }},
      {"got_auto_play", "GotAutoPlay", [](N& n, const SocketIOEvent& e) {
         if (n.ScriptSystem) n.ScriptSystem->GotAutoPlay(e);
       }},
      {"got_server_error", "GotServerError", [](N& n, const SocketIOEvent& e) {
         if (n.ScriptSystem) n.ScriptSystem->GotServerError(e);
       }},
      {"got_table_full", "GotTableFull", [](N& n, const SocketIOEvent& e) {
         if (n.ScriptSystem) n.ScriptSystem->GotTableFull(e);
       }},
      {"got_play_now", "GotPlayNow", [](N& n, const SocketIOEvent& e) {
         if (n.ScriptSystem) n.ScriptSystem->GotPlayNow(e);
       }},
      {"got_player", "GotPlayer",
       [](N& n, const SocketIOEvent& e) {
         // From here on, the targets outside ScriptSystem and Extra() are fetched from Peers() at
         // each event, so a peer set later is still found.
         if (n.Peers().ScriptAuthentication) n.Peers().ScriptAuthentication->GotPlayer(e);
       }},
      {"got_connect_admin", "GotConnectAdmin",
       [](N& n, const SocketIOEvent& e) {
         if (n.Peers().ScriptAuthentication) n.Peers().ScriptAuthentication->GotConnectAdmin(e);
       }},
      {"got_disconnect", "GotDisconnect",
       [](N& n, const SocketIOEvent& e) {
         if (n.Peers().ScriptAuthentication) n.Peers().ScriptAuthentication->GotDisconnect(e);
       }},
      {"got_connection_failed", "GotConnectionFailed",
       [](N& n, const SocketIOEvent& e) {
         if (n.Peers().ScriptAuthentication) n.Peers().ScriptAuthentication->GotConnectionFailed(e);
       }},
      {"got_auth_fail", "GotAuthFail",
       [](N& n, const SocketIOEvent& e) {
         if (n.Peers().ScriptAuthentication) n.Peers().ScriptAuthentication->GotAuthFail(e);
       }},
      {"got_user_conflict", "GotUserConflict",
       [](N& n, const SocketIOEvent& e) {
         if (n.Peers().ScriptAuthentication) n.Peers().ScriptAuthentication->GotUserConflict(e);
       }},
      {"got_chat", "GotChat",
       [](N& n, const SocketIOEvent& e) {
         if (n.Peers().ScriptChatBGT) n.Peers().ScriptChatBGT->GotChat(e);
       }},
      {"got_send_gift", "GotSendGift",
       [](N& n, const SocketIOEvent& e) {
         // Needs both ScriptSystem and the object its Extra() returns; with either missing the
         // event is passed over.
         if (BGTExtra* extra = n.Extra()) extra->GotSendGift(e);
       }},
      {"got_send_emoticon", "GotSendEmoticon",
       [](N& n, const SocketIOEvent& e) {
         if (BGTExtra* extra = n.Extra()) extra->GotSendEmoticon(e);
       }},
      {"got_avatars", "GotAvatars",
       [](N& n, const SocketIOEvent& e) {
         if (BGTExtra* extra = n.Extra()) extra->GotAvatars(e);
       }},
      {"got_prepare", "GotPrepare", [](N& n, const SocketIOEvent& e) {
         if (BGTGame* game = n.Peers().ScriptGame) game->GotPrepare(e);
       }},
      {"got_pre_round_start", "GotPreRoundStart", [](N& n, const SocketIOEvent& e) {
         if (BGTGame* game = n.Peers().ScriptGame) game->GotPreRoundStart(e);
       }},
      {"got_round_start", "GotRoundStart", [](N& n, const SocketIOEvent& e) {
         if (BGTGame* game = n.Peers().ScriptGame) game->GotRoundStart(e);
       }},
      {"got_round_end", "GotRoundEnd", [](N& n, const SocketIOEvent& e) {
         if (BGTGame* game = n.Peers().ScriptGame) game->GotRoundEnd(e);
       }},
      {"got_turn_action", "TurnAction", [](N& n, const SocketIOEvent& e) {
         if (BGTGame* game = n.Peers().ScriptGame) game->TurnAction(e);
       }},
      {"got_ping", "GotPing",
       [](N& n, const SocketIOEvent& e) {
         if (n.Peers().ScriptPing) n.Peers().ScriptPing->GotPing(e);
       }},
      {"got_table", "GotTable", [](N& n, const SocketIOEvent& e) {
         if (BGTTable* table = n.Peers().ScriptTable) table->GotTable(e);
       }},
      {"got_round", "GotRound", [](N& n, const SocketIOEvent& e) {
         if (BGTTable* table = n.Peers().ScriptTable) table->GotRound(e);
       }},
      {"got_update_chip_table", "GotUpdateChipTable", [](N& n, const SocketIOEvent& e) {
         if (BGTTable* table = n.Peers().ScriptTable) table->GotUpdateChipTable(e);
       }},
      {"got_update_player_chip", "GotUpdatePlayerChip",
       [](N& n, const SocketIOEvent& e) {
         if (n.Peers().ScriptBuyinBGT) n.Peers().ScriptBuyinBGT->GotUpdatePlayerChip(e);
       }},
  };
  return table;
}

// Asked through ScriptSystem each time, so once DeleteReference clears that pointer the gift,
// emoticon and avatar events stop here.
BGTExtra* BGTNetwork::Extra() const { return ScriptSystem ? ScriptSystem->Extra() : nullptr; }

// Gives the server's names, not the wrapped ones, in table order. They come from the rows
// SocketConnect registers, so the two cannot drift apart.
std::vector<std::string> BGTNetwork::ListenedEvents() {
  std::vector<std::string> events;
  for (const Listener& l : Table()) events.emplace_back(l.event);
  return events;
}

void BGTNetwork::CallStart() {
  // Added before the web-mode return, so the reconnect callback is there in both modes. It holds a
  // bare `this`, which is why a LifeToken goes with it.
  if (Peers().ScriptLoading) Peers().ScriptLoading->ConnectSocketMethod.Add(LifeToken(), [this] { SocketReconnectSafe(); });
  // In this mode neither the first attempt nor the retry loop is started from here.
  if (ScriptSystem && ScriptSystem->isWebMode("SocketConnect")) return;
  SocketConnect();
  StartStep(connection_.RetryLoop(
      TestConnection, [this] { SocketConnect(); }, kRetrySeconds));
}

// The order counts: Open comes before SocketIO is tested and shared, and the listeners are added
// before Connect, so no early event can find its listener missing.
void BGTNetwork::SocketConnect() {
  try {
    BGTSystemSettings* system = ScriptSystem;
    if (!system) throw std::runtime_error("ScriptSystem is null");
    system->ShowProcess("Socket Connecting...");
    connection_.Open({
        .connect = [this] { OnConnect(); },
        .connectError =
            [this](const std::string& error) {
              // The error text goes to the log only; the null status leaves the shown text as it
              // was.
              Log::Error(kObjectName, "connect error: " + error);
              ConnectionLost(nullptr);
            },
        .connectTimeout = [this] { ConnectionLost("Socket Timeout"); },
        .disconnect = [this] { ConnectionLost("Socket Disconnect"); },
    });
    if (!SocketIO) throw std::runtime_error("SocketIO is null");
    // DropSocket and SocketClose later compare the two pointers to see whether ScriptSystem still
    // uses this socket.
    system->SetSocket(SocketIO);
    // `l` may be captured by reference because it names a row of the static table. If Table()
    // returned a copy, the callbacks would be left with dangling references.
    for (const Listener& l : Table())
      connection_.On(l.event, l.wrapped, [this, &l](const SocketIOEvent& e) { l.handle(*this, e); });
    SocketListen = true;
    connection_.Connect(foundation::ZarnSocket::BGTSocketIP + ":" + foundation::ZarnSocket::BGTSocketPORT,
                        kConnectTimeoutSeconds);
  } catch (const std::exception& error) {
    // Turns the exception into a log line, so it does not travel on into CallStart or the retry
    // loop. ConnectionLost is not called on this path.
    Log::Error(kObjectName, std::string("SocketConnect: ") + error.what());
  }
}

void BGTNetwork::OnConnect() {
  BGTSystemSettings* system = ScriptSystem;
  if (system) system->ShowProcess("Socket Connected");
  // With TestConnection set, this connect only shows that the server can be reached; the socket
  // itself is not kept.
  if (TestConnection) {
    // A retry never resumes the table: the reloaded scene joins afresh.
    DropSocket();
    // When the scene change is accepted, TestConnection stays set. Without a system, or when
    // GoScene returns false, the flag is cleared and the attempt is reported as a disconnect.
    if (system && system->GoScene(1, BGTSystemSettings::kSceneKey)) return;
    TestConnection = false;
    if (Peers().ScriptLoading) Peers().ScriptLoading->isGameDisconnect();
    return;
  }
  // Set before the others are told, so it already holds when SocketReady and the ping's start run.
  IsOpen = true;
  if (Peers().ScriptAuthentication) Peers().ScriptAuthentication->SocketReady();
  if (Peers().ScriptPing) Peers().ScriptPing->CallStart();
}

// The common end of connect errors, timeouts and disconnects. isGameDisconnect runs while
// TestConnection still has its old value, so swapping the last two steps would change what it can
// see.
void BGTNetwork::ConnectionLost(const char* status) {
  if (status && ScriptSystem) ScriptSystem->ShowProcess(status);
  if (Peers().ScriptLoading) Peers().ScriptLoading->isGameDisconnect();
  TestConnection = false;
}

void BGTNetwork::DropSocket() {
  if (!SocketIO) return;
  SocketListen = false;
  // Cleared before Close, so ScriptSystem is not left holding a closed socket, and only when it
  // holds this one: a different socket given to it stays.
  if (ScriptSystem && ScriptSystem->SocketIO == SocketIO) ScriptSystem->SetSocket(nullptr);
  connection_.Close(true);
}

void BGTNetwork::SocketClose() {
  BGTSystemSettings* system = ScriptSystem;
  // The status text and the ping's stop come before the socket test, so they happen even with no
  // socket to close. The ping also stops before the goodbye is sent.
  if (system) {
    system->ShowProcess("Socket Connecting Failed...");
    if (Peers().ScriptPing) Peers().ScriptPing->StopPing();
  }
  if (!SocketIO) {
    Log::Error(kObjectName, "SocketIO is null");
    return;
  }
  const DisconnectRequest goodbye;
  // The goodbye has to go out before DropSocket closes the socket. It takes the way through
  // ScriptSystem only if that holds the same socket; otherwise it goes straight through
  // connection_, so it is not sent over some other socket.
  if (system && system->SocketIO == SocketIO) system->SocketEmitRecord("get_disconnect", goodbye);
  else connection_.SendBody("get_disconnect", platform::JsonRecord::ToJson(goodbye));
  DropSocket();
}

void BGTNetwork::DeleteReference() {
  // Tested here because SocketClose logs an error when there is no socket. ScriptSystem is cleared
  // last, since SocketClose still needs it for the status text, the ping and the goodbye.
  if (SocketIO) SocketClose();
  StopAllSteps();
  ScriptSystem = nullptr;
}

}  // namespace big_two

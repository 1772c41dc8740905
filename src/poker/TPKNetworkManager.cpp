#include "poker/TPKNetworkManager.h"

#include <exception>
#include <string_view>
#include <utility>

#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupConflict.h"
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
#include "poker/TPKAutoPlay.h"
#include "poker/TPKCardValue.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKJackpotController.h"
#include "poker/TPKLog.h"
#include "poker/TPKMessageReader.h"
#include "poker/TPKPing.h"

namespace poker {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::SocketIOEvent;
using platform::Json;
using platform::Services;
using Reader = TPKMessageReader;

namespace {

// Reads a message with `read`; a fault is logged with the handler and the
// event and the message is dropped (nullopt).
template <class Read>
auto ReadOrDrop(const char* handler, const SocketIOEvent& e, Read read) {
  std::string error;
  auto message = read(e.data, error);
  if (!message) TPKLog::HandlerError(handler, e.name, error);
  return message;
}

}  // namespace

struct TPKNetworkManager::Listener {
  const char* event;
  const char* handler;
  void (*handle)(TPKNetworkManager& m, const SocketIOEvent& e);
  bool blue = false;  // a seat or hand message
};

const std::vector<TPKNetworkManager::Listener>& TPKNetworkManager::Table() {
  using M = TPKNetworkManager;
  using E = SocketIOEvent;
  static const std::vector<Listener> table = {
      {"ping", "OnPing", [](M& m, const E& e) { m.OnPing(e); }},
      {"get_auth_fail", "OnGetAuthFail", [](M& m, const E& e) { m.OnGetAuthFail(e); }},
      {"get_problem_server", "OnGetProblem", [](M& m, const E& e) { m.OnGetProblem(e); }},
      {"get_user_chip", "OnGetUserChip", [](M& m, const E& e) { m.OnGetUserChip(e); }},
      {"sync_sender", "OnSyncUser", [](M& m, const E& e) { m.OnSyncUser(e); }, true},
      {"playerjoin_sender", "OnJoinedGame", [](M& m, const E& e) { m.OnJoinedGame(e); }, true},
      {"get_table_full", "OnGetTableFull", [](M& m, const E& e) { m.OnGetTableFull(e); }},
      {"get_not_valid", "OnGetNotValid", [](M& m, const E& e) { m.OnGetNotValid(e); }},
      {"player_autobuyin", "OnPlayerAutoBuyIn", [](M& m, const E& e) { m.OnPlayerAutoBuyIn(e); }, true},
      {"room_unavailable", "OnRoomUnavailable", [](M& m, const E& e) { m.OnRoomUnavailable(e); }},
      {"roundstart_sender", "OnRoundStart", [](M& m, const E& e) { m.OnRoundStart(e); }, true},
      {"turnaction_sender", "OnTurnAction", [](M& m, const E& e) { m.OnTurnAction(e); }, true},
      {"prepare_game", "OnPrepareGame", [](M& m, const E& e) { m.OnPrepareGame(e); }, true},
      {"player_action_sender", "OnPlayerAction", [](M& m, const E& e) { m.OnPlayerAction(e); }, true},
      {"OnCardTable", "OnCardTable", [](M& m, const E& e) { m.OnCardTable(e); }, true},
      {"OnChipTable", "OnChipTable", [](M& m, const E& e) { m.OnChipTable(e); }, true},
      {"player_card", "OnPlayerCard", [](M& m, const E& e) { m.OnPlayerCard(e); }, true},
      {"player_stand", "OnPlayerStand", [](M& m, const E& e) { m.OnPlayerStand(e); }, true},
      {"cancel_player_stand", "OnCancelPlayerStand", [](M& m, const E& e) { m.OnCancelPlayerStand(e); }, true},
      {"exit_room", "OnExitRoom", [](M& m, const E& e) { m.OnExitRoom(e); }, true},
      {"cancel_exit_room", "OnCancelExitRoom", [](M& m, const E& e) { m.OnCancelExitRoom(e); }, true},
      {"player_chat", "OnPlayerChat", [](M& m, const E& e) { m.OnPlayerChat(e); }},
      {"spam_chat", "OnSpamChat", [](M& m, const E& e) { m.OnSpamChat(e); }},
      {"block_spam", "OnBlockSpam", [](M& m, const E& e) { m.OnBlockSpam(e); }},
      {"win_jackpot", "OnWinJackpot", [](M& m, const E& e) { m.OnWinJackpot(e); }, true},
      {"set_autoplay", "OnAutoplay", [](M& m, const E& e) { m.OnAutoplay(e); }},
      {"level_up", "OnLevelUp", [](M& m, const E& e) { m.OnLevelUp(e); }},
      {"player_banned", "OnPlayerBanned", [](M& m, const E& e) { m.OnPlayerBanned(e); }},
      {"kick_player_fail", "PopupFail", [](M& m, const E& e) { m.PopupFail(e); }},
      {"player_emoticon", "OnPlayerEmoticon", [](M& m, const E& e) { m.OnPlayerEmoticon(e); }},
      {"player_send_gift", "OnPlayerGift", [](M& m, const E& e) { m.OnPlayerGift(e); }},
      {"got_user_conflict", "OnGetUserConflict", [](M& m, const E& e) { m.OnGetUserConflict(e); }},
      {"get_play_now_ok", "OnGetPlayNow", [](M& m, const E& e) { m.OnGetPlayNow(e); }},
      {"get_list_avatar", "OnGetAvatar", [](M& m, const E& e) { m.OnGetAvatar(e); }},
  };
  return table;
}

std::vector<std::string> TPKNetworkManager::ListenedEvents() {
  std::vector<std::string> events;
  for (const Listener& l : Table()) events.emplace_back(l.event);
  return events;
}

TPKNetworkManager::TPKNetworkManager(Collaborators collaborators)
    : _autoPlay(collaborators.autoPlay), with_(std::move(collaborators)) {}

TPKNetworkManager::~TPKNetworkManager() = default;

// ---- Lifecycle --------------------------------------------------------------

void TPKNetworkManager::Awake() {
  isReturnReconnect = true;
  auto& prefs = Services::Prefs();
  session_id = prefs.GetString(SettingKeys::session_id);
  user_key = prefs.GetString(SettingKeys::user_key);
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
    with_.loading->ConnectSocketMethod.Add(LifeToken(), [this] { OnRetryConnect(); });
  }
  if (with_.popupConflict) with_.popupConflict->BackDelegateMethod = Guard([this](bool logout) { OnClickQuit(logout); });
  StartStep(CheckConnection());
}

void TPKNetworkManager::OnDestroy() {
  ClearReference();
  with_.loading = nullptr;
}

void TPKNetworkManager::SocketConnect() {
  TPKLog::TextLog("=========== [SOCKET CONNECT] ============");
  getGuid = Services::Prefs().GetString(SettingKeys::guid);
  socket = Services::NewSocket();
  const std::string address = foundation::ZarnSocket::TPKSocketIP + ":" + foundation::ZarnSocket::TPKSocketPORT;
  TPKLog::TextLog("Server : " + address);
  listeners_.Bind(socket);
  listeners_.OnConnection({
      .connect = [this] { OnSocketOpen(); },
      .connectError = [this](const std::string& error) { OnSocketConnectError(error); },
      .connectTimeout = [this] { OnSocketTimeout(); },
      .disconnect = [this] { OnSocketClose(); },
  });
  for (const Listener& l : Table()) {
    listeners_.On(l.event, [this, &l](const Json& body) {
      // The pinger writes its own line, under the name it has always had.
      const bool ping = std::string_view(l.event) == "ping";
      if (!ping) TPKLog::Received(l.handler, body, l.blue);
      try {
        l.handle(*this, SocketIOEvent(ping ? "GotPing" : l.event, body));
      } catch (const std::exception& error) {
        TPKLog::HandlerError(l.handler, l.event, error.what());
      }
    });
  }
  socket->Connect(address, kConnectTimeoutSeconds);
}

bool TPKNetworkManager::SendBody(const std::string& event, const platform::OrderedJson& body) {
  if (!socket) {
    TPKLog::TextLogError(event + ": no connection");
    return false;
  }
  platform::Log::Game(event, platform::Log::Dump(body));
  socket->Emit(event, body);
  return true;
}

void TPKNetworkManager::SocketClose() {
  if (!socket) return;
  TPKLog::TextLog("=========== [SOCKET CLOSE] ============");
  socket->Emit("get_disconnect");
  listeners_.Clear();
  socket->Close();
  socket.reset();
}

platform::Step TPKNetworkManager::CheckConnection() {
  while (true) {
    if (TestConnection) {
      if (socket) {
        listeners_.Clear();
        socket->Close();
      }
      co_await platform::NextFrame();
      SocketConnect();
      co_await platform::WaitSeconds(kRetrySeconds);
    } else {
      co_await platform::NextFrame();
    }
  }
}

void TPKNetworkManager::OnSocketOpen() {
  TPKLog::TextLog("=========== [Socket Open] ===========");
  try {
    if (TestConnection) {
      // A reconnection never resumes a scene: the new instance connects afresh.
      StopAllSteps();
      listeners_.Clear();
      socket->Close();
      socket.reset();
      StartStep(ChangeScene("TPK", 0));
      return;
    }
    if (with_.gameManager) with_.gameManager->ProcessProfile(foundation::ZarnUserData::userId);
    if (with_.ping) with_.ping->StartOn(*this);
  } catch (const std::exception& error) {
    TPKLog::TextLogError(std::string("[Socket Open Error] : ") + error.what());
  }
}

void TPKNetworkManager::ConnectionLost(std::string_view line, bool stopMusic) {
  TPKLog::TextLog(line);
  if (stopMusic && with_.stopMusic) with_.stopMusic();
  TestConnection = false;
  if (!isPlayerKicked && with_.loading) with_.loading->isGameDisconnect();
}

void TPKNetworkManager::OnSocketClose() { ConnectionLost("=========== [Socket Close] ===========", true); }
void TPKNetworkManager::OnSocketTimeout() { ConnectionLost("=========== [Socket Time out] ===========", true); }
void TPKNetworkManager::OnSocketConnectError(const std::string& error) {
  ConnectionLost("=========== [On Socket Connect Error] =========== >> " + error + " ", false);
}

void TPKNetworkManager::TryReconnect() {
  TPKLog::TextLog("TryReconnect");
  TestConnection = true;
}

platform::Step TPKNetworkManager::ChangeScene(std::string target, float t) {
  if (isLoadScene) co_return;
  isLoadScene = true;
  co_await platform::WaitSeconds(t);
  platform::Runtime& rt = GetRuntime();
  for (platform::ui::Node* canvas : with_.parentCanvas)
    if (canvas) rt.Destroy(*canvas);
  with_.parentCanvas.clear();
  ClearReference();
  if (with_.loading) with_.loading->StartLoadingScene(true);
  rt.LoadScene(target);
}

void TPKNetworkManager::Leave(const std::string& target) { StartStep(ChangeScene(target, 0)); }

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
  _autoPlay = nullptr;
}

void TPKNetworkManager::DeleteReference() {
  SocketClose();
  with_ = Collaborators{};
  _autoPlay = nullptr;
}

// ---- Error check ------------------------------------------------------------

bool TPKNetworkManager::GetWarningCode(const Json& message) {
  const Reader::Code code = Reader::ReadCode(message);
  if (!code.isError) return false;
  if (with_.loading) with_.loading->StopLoadingScene();
  if (with_.gameManager)
    with_.gameManager->PopUpNotif(2, foundation::StringShortcut::GetTextError(code.number, code.number, 0));
  return true;
}

bool TPKNetworkManager::GetErrorCode(const Json& message) {
  if (!GetWarningCode(message)) return false;
  // The join attempt is over: the player watches and may pick a seat again.
  if (with_.gameManager) {
    with_.gameManager->buyInActive = -1;
    with_.gameManager->clickSit = -1;
  }
  return true;
}

// ---- Handlers -----------------------------------------------------------------
// Each checks and reads its message; what the table does with it is the game
// manager's.

void TPKNetworkManager::OnPing(const SocketIOEvent& e) {
  if (with_.ping) with_.ping->OnPing(e);
}

void TPKNetworkManager::OnGetAuthFail(const SocketIOEvent&) {}

void TPKNetworkManager::OnGetProblem(const SocketIOEvent&) {}

void TPKNetworkManager::OnGetUserChip(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  auto chip = ReadOrDrop("OnGetUserChip", e, Reader::ReadUserChip);
  if (chip && chip->err != 0) TPKLog::TextLog(" msg : " + chip->msg);
}

void TPKNetworkManager::OnSyncUser(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  ReadOrDrop("OnSyncUser", e, Reader::ReadSync);
}

void TPKNetworkManager::OnJoinedGame(const SocketIOEvent& e) {
  if (GetErrorCode(e.data)) return;
  ReadOrDrop("OnJoinedGame", e, Reader::ReadJoin);
}

void TPKNetworkManager::OnGetTableFull(const SocketIOEvent&) {}

void TPKNetworkManager::OnGetNotValid(const SocketIOEvent&) {}

void TPKNetworkManager::OnPlayerAutoBuyIn(const SocketIOEvent& e) {
  ReadOrDrop("OnPlayerAutoBuyIn", e, Reader::ReadAutoBuyIn);
}

void TPKNetworkManager::OnRoomUnavailable(const SocketIOEvent&) {}

void TPKNetworkManager::OnRoundStart(const SocketIOEvent& e) { ReadOrDrop("OnRoundStart", e, Reader::ReadRoundStart); }

void TPKNetworkManager::OnTurnAction(const SocketIOEvent& e) { ReadOrDrop("OnTurnAction", e, Reader::ReadTurnAction); }

void TPKNetworkManager::OnPrepareGame(const SocketIOEvent&) {}

void TPKNetworkManager::OnPlayerAction(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  ReadOrDrop("OnPlayerAction", e, Reader::ReadPlayerAction);
}

void TPKNetworkManager::OnCardTable(const SocketIOEvent& e) { ReadOrDrop("OnCardTable", e, Reader::ReadTableCard); }

void TPKNetworkManager::OnChipTable(const SocketIOEvent& e) { ReadOrDrop("OnChipTable", e, Reader::ReadTableChip); }

void TPKNetworkManager::OnPlayerCard(const SocketIOEvent& e) { ReadOrDrop("OnPlayerCard", e, Reader::ReadPlayerCard); }

void TPKNetworkManager::OnPlayerStand(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  ReadOrDrop("OnPlayerStand", e, Reader::ReadStand);
}

void TPKNetworkManager::OnCancelPlayerStand(const SocketIOEvent&) {}

void TPKNetworkManager::OnExitRoom(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  ReadOrDrop("OnExitRoom", e, Reader::ReadExitType);
}

void TPKNetworkManager::OnCancelExitRoom(const SocketIOEvent&) {}

void TPKNetworkManager::OnPlayerChat(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  ReadOrDrop("OnPlayerChat", e, Reader::ReadChat);
}

void TPKNetworkManager::OnSpamChat(const SocketIOEvent&) {}

void TPKNetworkManager::OnBlockSpam(const SocketIOEvent&) {}

void TPKNetworkManager::OnWinJackpot(const SocketIOEvent& e) { ReadOrDrop("OnWinJackpot", e, Reader::ReadWinJackpot); }

void TPKNetworkManager::OnAutoplay(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  ReadOrDrop("OnAutoplay", e, Reader::ReadAutoplay);
}

void TPKNetworkManager::OnLevelUp(const SocketIOEvent&) {}

void TPKNetworkManager::OnPlayerBanned(const SocketIOEvent&) {}

void TPKNetworkManager::PopupFail(const SocketIOEvent& e) { GetWarningCode(e.data); }

void TPKNetworkManager::OnPlayerEmoticon(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  ReadOrDrop("OnPlayerEmoticon", e, Reader::ReadEmoticon);
}

void TPKNetworkManager::OnPlayerGift(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  ReadOrDrop("OnPlayerGift", e, Reader::ReadGift);
}

void TPKNetworkManager::OnGetUserConflict(const SocketIOEvent&) {}

void TPKNetworkManager::OnGetPlayNow(const SocketIOEvent& e) {
  if (GetWarningCode(e.data)) return;
  ReadOrDrop("OnGetPlayNow", e, Reader::ReadPlayNow);
}

void TPKNetworkManager::OnGetAvatar(const SocketIOEvent& e) {
  if (with_.avatarLoad) with_.avatarLoad->GotAvatars(SocketIOEvent("get_list_avatar", e.data));
}

}  // namespace poker

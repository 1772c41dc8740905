#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "domino_qiuqiu/DMQMessageReader.h"
#include "foundation/FoundationFwd.h"
#include "foundation/SocketIOEvent.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Json.h"
#include "platform/data/JsonRecord.h"
#include "table_common/TableCommonFwd.h"
#include "table_common/TableLink.h"

namespace qiuqiu {

class DMQAudioManager;
class DMQGameManager;
class DMQPing;
class DMQUIManager;

// The QiuQiu table's link to its game server, one per "DMQ" scene: it
// connects to the QiuQiu address of the server list, registers the one
// listener table of the 46 server events, sends "join_room" when the
// connection opens, and turns each message, read whole and checked first,
// into values stored on the controller and one controller call. It owns the
// error reactions (notices, the leave popup, the fatal events), the routing
// of the own exit, and the retry loop after a lost connection: a successful
// retry never resumes a scene, it loads "DMQ" again.
class DMQNetworkManager : public table_common::TableLink {
 public:
  static constexpr const char* kObjectName = "DMQNetworkManager";
  static constexpr float kNoticeSeconds = 5;

  struct Collaborators {
    foundation::LoadingManager* loadingManager = nullptr;
    DMQGameManager* gameManager = nullptr;
    DMQAudioManager* audioManager = nullptr;
    DMQUIManager* uiManager = nullptr;
    table_common::GameAssetLoad* gameAssetLoad_ = nullptr;
    table_common::Levelup* levelup_ = nullptr;
    foundation::PopupConflict* popupConflict_ = nullptr;
    foundation::PopupRedirect* popupRedirect = nullptr;
  };

  explicit DMQNetworkManager(Collaborators collaborators);
  // The latency probe that the "ping" answers go to.
  void SetPing(DMQPing& ping);
  ~DMQNetworkManager() override;

  int32_t RoomID = 0;

  // The events of the listener table, in registration order.
  static std::vector<std::string> ListenedEvents();

  void ConnectSocket();
  // "client_disconnect", the listeners off, the connection closed.
  void DisconnectSocket();
  void ClearReference();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  using Listener = table_common::ListenerRow<DMQNetworkManager>;
  static const std::vector<Listener>& Table();

  void ChangeTableScene(const std::string& scene) override;
  void OnSocketOpen();
  void OnSocketError();
  void OnSocketConnectError();
  void OnSocketTimeout();
  void ConnectionLost(bool socketFailed);
  void EnterProfile();

  // The table's seat count for seat checks.
  int32_t Seats() const;
  // Reads a body with `read`; a fault is logged with the event and nullopt
  // returned.
  template <class Read>
  auto ReadOrDrop(const foundation::SocketIOEvent& e, Read read);
  // The error reactions: true when the body carried a code (the reaction
  // then done) or a code of the wrong type (logged).
  bool Notice(const foundation::SocketIOEvent& e);
  bool LeavePopup(const foundation::SocketIOEvent& e);
  void Conflict(const std::string& text, bool signOut);
  // "auth_fail" and its siblings: the code's text, the steps of each.
  enum class Fatal { SignOutClosing, BannedClosing, RoomError, Conflict };
  void FatalEvent(const foundation::SocketIOEvent& e, Fatal kind);
  void OwnExit();
  platform::Step LeaveAfter(double seconds, std::string scene);

  // The listener table's handlers.
  void OnUserChip(const foundation::SocketIOEvent& e);
  void OnJoinRoom(const foundation::SocketIOEvent& e);
  void OnPlayerReconnect(const foundation::SocketIOEvent& e);
  void OnUserReconnect(const foundation::SocketIOEvent& e);
  void OnClientJoin(const foundation::SocketIOEvent& e);
  void OnPlayerJoin(const foundation::SocketIOEvent& e);
  void OnPlayNow(const foundation::SocketIOEvent& e);
  void OnRoomFull(const foundation::SocketIOEvent& e);
  void OnExitRoomPending(const foundation::SocketIOEvent& e);
  void OnPlayerExit(const foundation::SocketIOEvent& e);
  void OnCancelExitRoom(const foundation::SocketIOEvent& e);
  void OnPlayerStand(const foundation::SocketIOEvent& e);
  void OnPlayerStandPending(const foundation::SocketIOEvent& e);
  void OnCancelPlayerStand(const foundation::SocketIOEvent& e);
  void OnAuthFail(const foundation::SocketIOEvent& e);
  void OnLoginTimeout(const foundation::SocketIOEvent& e);
  void OnRoomUnavailable(const foundation::SocketIOEvent& e);
  void OnClientExit(const foundation::SocketIOEvent& e);
  void OnKickPlayer(const foundation::SocketIOEvent& e);
  void OnClearRoom(const foundation::SocketIOEvent& e);
  void OnAccountBanned(const foundation::SocketIOEvent& e);
  void OnRoomError(const foundation::SocketIOEvent& e);
  void OnNotValid(const foundation::SocketIOEvent& e);
  void OnAccountConflict(const foundation::SocketIOEvent& e);
  void OnGameStateNone(const foundation::SocketIOEvent& e);
  void OnNewRound(const foundation::SocketIOEvent& e);
  void OnDrawCard(const foundation::SocketIOEvent& e);
  void OnPlayerTurn(const foundation::SocketIOEvent& e);
  void OnGameStatePhase2(const foundation::SocketIOEvent& e);
  void OnGameStateActionDone(const foundation::SocketIOEvent& e);
  void OnGameStateShowCard(const foundation::SocketIOEvent& e);
  void OnGamestateDiscard(const foundation::SocketIOEvent& e);
  void OnPlayerCard(const foundation::SocketIOEvent& e);
  void OnPlayerAction(const foundation::SocketIOEvent& e);
  void OnPlayerWin(const foundation::SocketIOEvent& e);
  void OnPlayerJackpot(const foundation::SocketIOEvent& e);
  void OnAutoplay(const foundation::SocketIOEvent& e);
  void OnLevelup(const foundation::SocketIOEvent& e);
  void OnPlayerStatus(const foundation::SocketIOEvent& e);
  void OnPing(const foundation::SocketIOEvent& e);
  void OnPlayerChat(const foundation::SocketIOEvent& e);
  void OnSpamChat(const foundation::SocketIOEvent& e);
  void OnBlockSpam(const foundation::SocketIOEvent& e);
  void GetSendEmoticon(const foundation::SocketIOEvent& e);
  void GetSendGift(const foundation::SocketIOEvent& e);
  void OnGetAvatar(const foundation::SocketIOEvent& e);

  Collaborators with_;
  // The probe may go before the connection when the scene ends.
  DMQPing* Ping() const { return pingLife_.expired() ? nullptr : ping_; }
  DMQPing* ping_ = nullptr;
  std::weak_ptr<const void> pingLife_;
};

}  // namespace qiuqiu

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Json.h"
#include "platform/data/JsonRecord.h"
#include "table_common/GameConnection.h"

namespace table_common {

class LatencyProbe;

// The part of a table's network manager every table keeps alike: the
// connection and its send helpers, the seat the table browser chose, the
// device and guid the join request carries, and the retry switch the retry
// popup sets.
class TableLink : public platform::Component {
 public:
  static constexpr double kRetrySeconds = 10;
  static constexpr double kConnectTimeoutSeconds = 40;

  // The connection; a new one on every retry attempt.
  std::shared_ptr<platform::SocketIO> socket;
  int32_t findRoomSeatId = -1;
  std::string guid;
  std::string deviceId;
  // A retry runs: from the retry button until the attempt opens or fails.
  bool TestConnection = false;

  // Sends `record` as the body of `event` with one log line, its secrets
  // masked; false, logged, without a connection.
  template <class Record>
  bool SendRecord(const std::string& event, const Record& record) {
    return SendBody(event, platform::JsonRecord::ToJson(record));
  }
  bool SendBody(const std::string& event, const platform::OrderedJson& body) {
    return connection_.SendBody(event, body);
  }
  // An event without a body.
  bool Send(const std::string& event) { return connection_.Send(event); }
  // The retry popup's try-again: the retry loop connects anew.
  void OnRetryConnect() { TestConnection = true; }
  // Where the conflict popup's leave goes: the sign-in scene or the lobby.
  static const char* LeaveScene(bool logout) { return logout ? "LoginScene" : "LobbyScene"; }
  // The conflict popup's leave action.
  void ClickExit(bool logout) { ChangeTableScene(LeaveScene(logout)); }

 protected:
  // `title` heads the connection's log lines.
  explicit TableLink(std::string title) : connection_(*this, socket, std::move(title)) {}

  // The stored seat and guid taken in; the stored room id returned.
  int32_t EnterStoredRoom(int32_t seats);
  // The retry loop, `connect` opening each attempt.
  void StartRetryLoop(std::function<void()> connect);
  // The loading screen's retry arms the retry loop; the conflict popup's
  // leave is ClickExit.
  void WirePopups(foundation::LoadingManager* loading, foundation::PopupConflict* conflict);
  // Loads `scene` through the table's game manager, while there is one.
  virtual void ChangeTableScene(const std::string& scene) = 0;
  // On opening: true when a retry opened it, the steps then stopped, the
  // socket dropped and the table's own `scene` loaded afresh: a reconnection
  // never resumes a scene.
  bool ReloadedByRetry(const std::string& scene);
  // "client_disconnect", the listeners off, the connection closed; the
  // latency probe, if there is one, hears that the socket is gone.
  void Disconnect(LatencyProbe* probe);

  GameConnection connection_;
};

}  // namespace table_common

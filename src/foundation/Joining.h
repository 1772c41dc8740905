#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/data/Json.h"
#include "platform/net/SocketListeners.h"

namespace foundation {

class PopupNotification;

// Asks the server to join the table where a friend sits (or an accepted
// invitation's table) and, when the server agrees, runs the scene's
// auto-join action kept by the PopupNotification on the same object. Join
// requests go one at a time across the app (GlobalVariable::isRequestJoinPlayer).
class Joining : public platform::Component {
 public:
  std::shared_ptr<platform::SocketIO> SocketIO;
  // The scene's notices, set with the scene (PopupNotification::Create).
  PopupNotification* ScriptPopup = nullptr;
  // While set, a granted join does not start the auto-join action.
  bool isFriendPopUpActive = false;
  // A join that gets no reply within this many real seconds stops waiting,
  // so that a lost reply does not block every later join.
  static constexpr double kReplySeconds = 15;

  // Keeps the socket and takes "join_room_friend" on it (and off the socket
  // kept before).
  void StartSocket(std::shared_ptr<platform::SocketIO> socketGame);
  // The caller has set GlobalVariable::tableId, targetGameCode and the buy-in.
  void CheckAutoJoin(bool _downloaded);
  // Handler of "join_room_friend".
  void JoinRoomFriend(const platform::Json& dt);
  void DisconnectSocket();

  // Forgets a waiting join's time-out (the process's reset).
  static void Reset();

  void Update() override;
  void OnDestroy() override;

 private:
  platform::SocketListeners listeners_{*this};
  // When the waiting join_player times out, on the real-time clock; 0 when
  // none of ours waits. Kept for the whole app: the wait outlives the scene
  // that sent the request, and the Joining of every later scene watches it.
  static inline double replyDeadline = 0;
};

}  // namespace foundation

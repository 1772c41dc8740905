#pragma once
#include <memory>

#include "foundation/SocketIOEvent.h"
#include "platform/Component.h"

namespace platform {
class SocketIO;
}

namespace foundation {

class ZarnWelcomeUI;

// The welcome scene's listener table on the lobby socket. Each handler wraps
// the message in a SocketIOEvent with its label and hands it to ZarnWelcomeUI.
// Both halves are registered before the socket connects; the table comes off
// the socket when the scene ends (the socket stays open).
class ZarnWelcomeNetworkManager : public platform::Component {
 public:
  static constexpr const char* kObjectName = "WelcomeNetworkManager";
  // Every event name the table registers, for DisconnectSocket.
  static constexpr const char* kListenedEvents[] = {"login_ok",   "login_fail", "user_on_game",
                                                    "game_ok",    "daily_reward_available",
                                                    "profile_ok", "user_notif", "get_friend_request"};

  // Registers on ZarnUserData::socket: "login_ok", "login_fail", the
  // connection events and "user_on_game" (which may come before sign-in).
  void ListenerBeforeLogin();
  // The replies after sign-in.
  void ListenerAfterLogin();
  // Removes the whole table from the socket it was registered on.
  void DisconnectSocket();

  void onSocketOpen();
  void onSocketConnectError();
  void onSocketConnectTimeout();
  void onSocketDisconnect();

  void OnDestroy() override;

 private:
  using Handler = void (ZarnWelcomeUI::*)(const SocketIOEvent&);
  // Registers `event` so that it reaches `handler` of the scene's controller
  // as a SocketIOEvent labelled `label`.
  void Listen(platform::SocketIO& socket, const char* event, const char* label, Handler handler);
  // The lobby socket, remembered for DisconnectSocket; nullptr (logged) when none.
  std::shared_ptr<platform::SocketIO> Socket();

  std::weak_ptr<platform::SocketIO> socket_;
};

}  // namespace foundation

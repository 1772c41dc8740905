#pragma once
#include <memory>

#include "platform/Component.h"

namespace platform {
class SocketIO;
}

namespace foundation {

// The welcome scene's listener table on the lobby socket. Each handler logs
// the event and hands it to ZarnWelcomeUI. Both halves are registered before
// the socket connects; the table comes off the socket when the scene ends
// (the socket stays open).
class ZarnWelcomeNetworkManager : public platform::Component {
 public:
  static constexpr const char* kObjectName = "WelcomeNetworkManager";

  // Registers on ZarnUserData::socket: the connection events (and the
  // replies that may come before sign-in).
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
  std::weak_ptr<platform::SocketIO> socket_;
};

}  // namespace foundation

#pragma once
#include <memory>

#include "foundation/SocketIOEvent.h"
#include "platform/Component.h"
#include "platform/net/SocketListeners.h"

namespace foundation {

class LoadingManagerLobby;
class ZarnWelcomeUI;

// The welcome scene's listener table on the lobby socket. Each handler wraps
// the message in a SocketIOEvent with its label and hands it to ZarnWelcomeUI.
// Both halves are registered before the socket connects; the table comes off
// the socket when the scene ends (the socket stays open).
class ZarnWelcomeNetworkManager : public platform::Component {
 public:
  static constexpr const char* kObjectName = "WelcomeNetworkManager";

  // `popups`: the scene's exit popup holder, shown on a connect error.
  explicit ZarnWelcomeNetworkManager(LoadingManagerLobby* popups);
  // The scene's controller, which every reply goes to from now on.
  void HandRepliesTo(ZarnWelcomeUI& screen);

  // Registers on ZarnUserData::socket: "login_ok", "login_fail", the
  // connection events and "user_on_game" (which may come before sign-in).
  void ListenerBeforeLogin();
  // The replies after sign-in.
  void ListenerAfterLogin();
  // Removes the whole table from the socket it was registered on.
  void DisconnectSocket();

  void onSocketOpen();
  void onSocketConnectError(const std::string& error);
  void onSocketConnectTimeout();
  void onSocketDisconnect();

  void OnDestroy() override;

 private:
  using Handler = void (ZarnWelcomeUI::*)(const SocketIOEvent&);
  // Registers `event` so that it reaches `handler` of the scene's controller
  // as a SocketIOEvent labelled `label`.
  void Listen(const char* event, const char* label, Handler handler);
  // Binds the table to the lobby socket; false (logged) when there is none.
  bool BindLobbySocket();

  LoadingManagerLobby* popups_;
  ZarnWelcomeUI* screen_ = nullptr;
  std::weak_ptr<const void> screenLife_;
  platform::SocketListeners listeners_{*this};
};

}  // namespace foundation

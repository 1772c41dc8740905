#include "foundation/ZarnWelcomeNetworkManager.h"

#include <string>

#include "foundation/LoadingManagerLobby.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "foundation/ZarnWelcomeUI.h"
#include "platform/Log.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Node.h"

namespace foundation {

std::shared_ptr<platform::SocketIO> ZarnWelcomeNetworkManager::Socket() {
  std::shared_ptr<platform::SocketIO> socket = ZarnUserData::socket;
  if (!socket) {
    platform::Log::Error("WelcomeNetworkManager", "no lobby socket to listen on");
    return nullptr;
  }
  socket_ = socket;
  return socket;
}

void ZarnWelcomeNetworkManager::Listen(platform::SocketIO& socket, const char* event, const char* label,
                                       Handler handler) {
  socket.On(event, Guard([label = std::string(label), handler](const platform::Json& data) {
    ZarnWelcomeUI* ui = ZarnWelcomeUI::Instance();
    if (!ui) {
      platform::Log::Error(label, "no welcome scene to hand the reply to");
      return;
    }
    (ui->*handler)(SocketIOEvent(label, data));
  }));
}

void ZarnWelcomeNetworkManager::ListenerBeforeLogin() {
  const std::shared_ptr<platform::SocketIO> socket = Socket();
  if (!socket) return;
  Listen(*socket, "login_ok", "login_ok", &ZarnWelcomeUI::OnLogin);
  Listen(*socket, "login_fail", "login_fail", &ZarnWelcomeUI::OnLoginFail);
  socket->OnConnection(Guard([this](platform::ConnectionEvent event) {
    switch (event) {
      case platform::ConnectionEvent::Connect:
        onSocketOpen();
        break;
      case platform::ConnectionEvent::ConnectError:
        onSocketConnectError();
        break;
      case platform::ConnectionEvent::ConnectTimeout:
        onSocketConnectTimeout();
        break;
      case platform::ConnectionEvent::Disconnect:
        onSocketDisconnect();
        break;
    }
  }));
  Listen(*socket, "user_on_game", "user_on_game", &ZarnWelcomeUI::onUserGame);
}

void ZarnWelcomeNetworkManager::ListenerAfterLogin() {
  const std::shared_ptr<platform::SocketIO> socket = Socket();
  if (!socket) return;
  Listen(*socket, "game_ok", "game", &ZarnWelcomeUI::onGame);
  Listen(*socket, "daily_reward_available", "daily_reward_available", &ZarnWelcomeUI::onDailyReward);
  Listen(*socket, "profile_ok", "profile_ok", &ZarnWelcomeUI::onProfile);
  Listen(*socket, "user_notif", "user_notif", &ZarnWelcomeUI::onUserNotifResponse);
  Listen(*socket, "get_friend_request", "GetFriendRequestResponse", &ZarnWelcomeUI::onGetFriendRequest);
}

void ZarnWelcomeNetworkManager::DisconnectSocket() {
  std::shared_ptr<platform::SocketIO> socket = socket_.lock();
  socket_.reset();
  if (!socket) return;
  for (const char* event : kListenedEvents) socket->Off(event);
  socket->OnConnection(nullptr);
}

void ZarnWelcomeNetworkManager::onSocketOpen() {
  ZarnHelperFunction::LogData("ON SOCKET OPEN", "Open", false);
  if (ZarnWelcomeUI* ui = ZarnWelcomeUI::Instance()) ui->isOpen = true;
}

void ZarnWelcomeNetworkManager::onSocketConnectError() {
  std::shared_ptr<platform::SocketIO> socket = socket_.lock();
  ZarnHelperFunction::LogData("ON SOCKET ERROR", socket ? socket->LastError() : std::string(), true);
  LoadingManagerLobby* popups = LoadingManagerLobby::Instance();
  if (!popups || !popups->popupExit) {
    platform::Log::Error("WelcomeNetworkManager", "no exit popup in this scene");
    return;
  }
  popups->popupExit->SetActive(true);
}

void ZarnWelcomeNetworkManager::onSocketConnectTimeout() {
  ZarnHelperFunction::LogData("ON SOCKET TIMEOUT", "Timeout", false);
}

void ZarnWelcomeNetworkManager::onSocketDisconnect() {
  ZarnHelperFunction::LogData("ON SOCKET DISCONNECT", "Disconnect", false);
}

void ZarnWelcomeNetworkManager::OnDestroy() { DisconnectSocket(); }

}  // namespace foundation

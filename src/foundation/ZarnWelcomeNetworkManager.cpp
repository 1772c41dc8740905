#include "foundation/ZarnWelcomeNetworkManager.h"

#include "foundation/LoadingManagerLobby.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "foundation/ZarnWelcomeUI.h"
#include "platform/Log.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Node.h"

namespace foundation {

void ZarnWelcomeNetworkManager::ListenerBeforeLogin() {
  const std::shared_ptr<platform::SocketIO>& socket = ZarnUserData::socket;
  if (!socket) {
    platform::Log::Error("WelcomeNetworkManager", "no lobby socket to listen on");
    return;
  }
  socket_ = socket;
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
}

void ZarnWelcomeNetworkManager::ListenerAfterLogin() {}

void ZarnWelcomeNetworkManager::DisconnectSocket() {
  std::shared_ptr<platform::SocketIO> socket = socket_.lock();
  socket_.reset();
  if (!socket) return;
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

#include "domino_susun/DMSPing.h"

#include <utility>

#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSNetworkManager.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"

namespace susun {

using foundation::GlobalVariable;

float DMSPing::Now() const { return static_cast<float>(GetRuntime().GetClock().RealTime()); }

void DMSPing::StartSocket(std::shared_ptr<platform::SocketIO> socketGame) {
  socket = std::move(socketGame);
  StartStep(PingLoop());
  StartStep(WatchLoop());
}

platform::Step DMSPing::PingLoop() {
  if (pingRunning_) co_return;
  pingRunning_ = true;
  PingSend = Now();
  while (true) {
    // An unanswered ping keeps the older send time: a wait counts from the
    // first ping that got no answer.
    if (OnPingReceive) PingSend = Now();
    PingLossSend = PingLoss;
    // A socket the table has closed sends nothing.
    if (socket && socketConnected && with_.networkManager) with_.networkManager->Send("ping");
    OnPingSend = true;
    OnPingReceive = false;
    co_await platform::WaitRealSeconds(PingInterval);
  }
}

platform::Step DMSPing::WatchLoop() {
  if (watchRunning_) co_return;
  watchRunning_ = true;
  while (true) {
    if (!socketConnected) {
      SetSignal(2);
      co_return;
    }
    if (OnPingReceive) {
      CheckLatency(PingTime);
    } else {
      PingLoss = (Now() - PingSend) * 1000;
      if (PingLossSend < PingLoss) {
        PingLossSend = 0;
        CheckLatency(PingLoss);
      }
      if (PingLoss >= kPingLossLimitMs) {
        platform::Log::Game("DMSPing", "Ping Timeout");
        if (with_.networkManager) with_.networkManager->DisconnectSocket();
        GlobalVariable::goToLobbyGame = DMSNetworkManager::kGameCode;
        const bool kicked = with_.gameManager && with_.gameManager->isKicked;
        if (!kicked && with_.loadingManager) with_.loadingManager->isGameDisconnect();
        co_return;
      }
    }
    co_await platform::WaitRealSeconds(1);
  }
}

void DMSPing::GotPing() {
  OnPingSend = false;
  OnPingReceive = true;
  PingLossSend = 0;
  PingTime = (Now() - PingSend) * 1000;
  CheckLatency(PingTime);
}

void DMSPing::CheckLatency(float ms) {
  SetSignal(ms < GlobalVariable::PingYellow ? 0 : ms < GlobalVariable::PingRed ? 1 : 2);
}

void DMSPing::SetSignal(size_t entry) {
  if (with_.ImageSignal) with_.ImageSignal->SetSprite(SignalType[entry]);
}

void DMSPing::DeleteReference() {
  StopAllSteps();
  socket.reset();
  with_ = Collaborators{};
}

}  // namespace susun

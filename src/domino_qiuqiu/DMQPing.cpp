#include "domino_qiuqiu/DMQPing.h"

#include <utility>

#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQNetworkManager.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"

namespace qiuqiu {

using foundation::GlobalVariable;

namespace {
constexpr const char* kPingTitle = "DMQPing";
constexpr size_t kSignalLost = 2;
}  // namespace

float DMQPing::Now() const { return static_cast<float>(GetRuntime().GetClock().RealTime()); }

void DMQPing::StartSocket(std::shared_ptr<platform::SocketIO> socketGame) {
  socket = std::move(socketGame);
  StartStep(GetPing());
  StartStep(CheckPing());
}

platform::Step DMQPing::GetPing() {
  if (OnGetPingCoroutine) co_return;
  OnGetPingCoroutine = true;
  const double interval = PingInterval;
  PingSend = Now();
  while (true) {
    // A new measurement starts only once the last ping was answered.
    if (OnPingReceive) PingSend = Now();
    PingLossSend = PingLoss;
    if (socket && socketConnected && with_.networkManager) with_.networkManager->Send("ping");
    OnPingReceive = false;
    co_await platform::WaitRealSeconds(interval);
  }
}

platform::Step DMQPing::CheckPing() {
  if (OnPingCoroutine) co_return;
  OnPingCoroutine = true;
  while (true) {
    if (!socketConnected) {
      ShowSignal(kSignalLost);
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
      if (PingLoss >= kLossLimitMs) {
        platform::Log::Game(kPingTitle, "no answer for 60 s: the connection is given up");
        if (with_.networkManager) with_.networkManager->DisconnectSocket();
        GlobalVariable::goToLobbyGame = "DMQ";
        const bool kicked = with_.gameManager && with_.gameManager->isKicked;
        if (!kicked && with_.loadingManager) with_.loadingManager->isGameDisconnect();
        socketConnected = false;
        co_return;
      }
    }
    co_await platform::WaitRealSeconds(kCheckSeconds);
  }
}

void DMQPing::GotPing() {
  // The answer to the ping sent with the join request can come before the
  // probe starts: there is nothing to measure it from.
  if (!OnGetPingCoroutine) {
    platform::Log::Game(kPingTitle, "ping answer before the probe started; ignored");
    return;
  }
  OnPingReceive = true;
  PingLossSend = 0;
  PingTime = (Now() - PingSend) * 1000;
  CheckLatency(PingTime);
}

void DMQPing::CheckLatency(float ping) {
  ShowSignal(ping < GlobalVariable::PingYellow ? 0 : ping < GlobalVariable::PingRed ? 1 : kSignalLost);
}

void DMQPing::ShowSignal(size_t entry) {
  if (with_.ImageSignal) with_.ImageSignal->SetSprite(SignalType[entry]);
}

void DMQPing::DeleteReference() {
  StopAllSteps();
  socket.reset();
  with_ = Collaborators{};
}

}  // namespace qiuqiu

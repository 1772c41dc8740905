#include "table_common/LatencyProbe.h"

#include <utility>

#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"

namespace table_common {

using foundation::GlobalVariable;

float LatencyProbe::Now() const { return static_cast<float>(GetRuntime().GetClock().RealTime()); }

void LatencyProbe::StartSocket(std::shared_ptr<platform::SocketIO> socketGame) {
  socket = std::move(socketGame);
  StartStep(GetPing());
  StartStep(CheckPing());
}

platform::Step LatencyProbe::GetPing() {
  if (OnGetPingCoroutine) co_return;
  OnGetPingCoroutine = true;
  const double interval = PingInterval;
  PingSend = Now();
  while (true) {
    // A new measurement starts only once the last ping was answered.
    if (OnPingReceive) PingSend = Now();
    PingLossSend = PingLoss;
    SendPing();
    OnPingReceive = false;
    co_await platform::WaitRealSeconds(interval);
  }
}

platform::Step LatencyProbe::CheckPing() {
  if (OnPingCoroutine) co_return;
  OnPingCoroutine = true;
  while (true) {
    if (!socketConnected) {
      ShowSignal(kSignalBad);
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
        GiveUp();
        socketConnected = false;
        co_return;
      }
    }
    co_await platform::WaitRealSeconds(kCheckSeconds);
  }
}

void LatencyProbe::GotPing() {
  // The answer to the ping sent with the join request can come before the
  // probe starts: measured from time zero it would show a lost connection.
  if (!OnGetPingCoroutine) {
    platform::Log::Game("LatencyProbe", "ping answer before the probe started; ignored");
    return;
  }
  OnAnswered();
  OnPingReceive = true;
  PingLossSend = 0;
  PingTime = (Now() - PingSend) * 1000;
  CheckLatency(PingTime);
}

void LatencyProbe::CheckLatency(float ping) {
  ShowSignal(ping < GlobalVariable::PingYellow ? kSignalGood : ping < GlobalVariable::PingRed ? kSignalSlow : kSignalBad);
}

void LatencyProbe::ShowSignal(size_t entry) {
  if (platform::ui::Image* icon = SignalImage()) icon->SetSprite(SignalType[entry]);
}

void LatencyProbe::OfferRetry(const char* gameCode, bool kicked, foundation::LoadingManager* loading) {
  GlobalVariable::goToLobbyGame = gameCode;
  if (!kicked && loading) loading->isGameDisconnect();
}

void LatencyProbe::StopProbe() {
  StopAllSteps();
  socket.reset();
}

}  // namespace table_common

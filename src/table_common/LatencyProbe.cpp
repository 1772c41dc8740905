#include "table_common/LatencyProbe.h"

#include <utility>

#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"

namespace table_common {

using foundation::GlobalVariable;

namespace {
// Frame times are summed in floating point; the limit counts as reached
// within this margin, so both steps agree in the frame that reaches it.
constexpr double kLossMarginMs = 0.001;
bool LossReached(double waitedMs) { return waitedMs + kLossMarginMs >= LatencyWatch::kLossLimitMs; }
}  // namespace

double LatencyWatch::Now() const { return host_.GetRuntime().GetClock().RealTime(); }

bool LatencyWatch::Silent() const { return !OnPingReceive && LossReached((Now() - PingSend) * 1000); }

void LatencyWatch::StartSocket(std::shared_ptr<platform::SocketIO> socketGame) {
  socket = std::move(socketGame);
  if (started_) return;
  started_ = true;
  getPing_ = host_.StartStep(GetPing());
  checkPing_ = host_.StartStep(CheckPing());
}

platform::Step LatencyWatch::GetPing() {
  if (OnGetPingCoroutine) co_return;
  OnGetPingCoroutine = true;
  const double interval = PingInterval;
  PingSend = Now();
  while (true) {
    // The checker gives the connection up; no ping follows the limit.
    if (Silent()) co_return;
    // A new measurement starts only once the last ping was answered.
    if (OnPingReceive) PingSend = Now();
    PingLossSend = PingLoss;
    SendPing();
    OnPingReceive = false;
    co_await platform::WaitRealSeconds(interval);
  }
}

platform::Step LatencyWatch::CheckPing() {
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
      const double waited = (Now() - PingSend) * 1000;
      PingLoss = static_cast<float>(waited);
      if (PingLossSend < PingLoss) {
        PingLossSend = 0;
        CheckLatency(PingLoss);
      }
      if (LossReached(waited)) {
        socketConnected = false;
        GiveUp();
        co_return;
      }
    }
    co_await platform::WaitRealSeconds(CheckInterval);
  }
}

void LatencyWatch::GotPing() {
  // The answer to the ping sent with the join request can come before the
  // probe starts: measured from time zero it would show a lost connection.
  if (!OnGetPingCoroutine) {
    platform::Log::Game("LatencyProbe", "ping answer before the probe started; ignored");
    return;
  }
  OnPingReceive = true;
  PingLossSend = 0;
  PingTime = static_cast<float>((Now() - PingSend) * 1000);
  CheckLatency(PingTime);
  OnAnswered();
}

void LatencyWatch::CheckLatency(float ping) {
  ShowSignal(ping < GlobalVariable::PingYellow ? kSignalGood : ping < GlobalVariable::PingRed ? kSignalSlow : kSignalBad);
}

void LatencyWatch::ShowSignal(size_t entry) {
  if (platform::ui::Image* icon = SignalImage()) icon->SetSprite(SignalType[entry]);
}

void LatencyWatch::OfferRetry(const char* gameCode, bool kicked, foundation::LoadingManager* loading) {
  GlobalVariable::goToLobbyGame = gameCode;
  if (!kicked && loading) loading->isGameDisconnect();
}

void LatencyWatch::Halt() {
  host_.StopStep(getPing_);
  host_.StopStep(checkPing_);
}

void LatencyWatch::StopProbe() {
  Halt();
  socket.reset();
}

}  // namespace table_common

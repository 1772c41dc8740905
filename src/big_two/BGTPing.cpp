#include "big_two/BGTPing.h"

#include "big_two/BGTNetwork.h"
#include "big_two/BGTSystemSettings.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"

namespace big_two {

using foundation::GlobalVariable;

BGTPing::BGTPing(platform::ui::Image* signal) : BGTComponent(kObjectName), ImageSignal(signal) {
  for (size_t i = 0; i < SignalType.size(); ++i) SignalType[i] = platform::ui::NamedSprite(kSignalNames[i]);
}

double BGTPing::Now() const { return GetRuntime().GetClock().RealTime(); }

namespace {
// Frame times are summed in floating point; the limit counts as reached
// within this margin, so both loops agree in the frame that reaches it.
constexpr double kLossMarginMs = 0.001;
bool LossReached(double waitedMs) { return waitedMs + kLossMarginMs >= BGTPing::kLossLimitMs; }
}  // namespace

// The oldest ping has waited for the limit.
bool BGTPing::Silent() const { return !OnPingReceive && LossReached(WaitedMs()); }

double BGTPing::WaitedMs() const { return (Now() - PingSend) * 1000; }

void BGTPing::CallStart() {
  if (!sendStarted_) {
    sendStarted_ = true;
    StartStep(SendLoop());
  }
  if (!checkStarted_) {
    checkStarted_ = true;
    StartStep(CheckLoop());
  }
}

platform::Step BGTPing::SendLoop() {
  PingSend = Now();
  while (true) {
    // The checking loop gives the connection up; no ping follows the limit.
    if (Silent()) co_return;
    // An unanswered ping keeps its time, so the wait counts from it.
    if (OnPingReceive) PingSend = Now();
    PingLossSend = PingLoss;
    if (ScriptSystem) ScriptSystem->SocketEmit("get_ping", platform::OrderedJson::object());
    OnPingSend = true;
    OnPingReceive = false;
    co_await platform::WaitRealSeconds(PingInterval);
  }
}

platform::Step BGTPing::CheckLoop() {
  while (true) {
    if (OnPingReceive) {
      CheckLatency(PingTime);
    } else {
      const double waited = WaitedMs();
      PingLoss = static_cast<float>(waited);
      if (PingLossSend < PingLoss) {
        PingLossSend = 0;
        CheckLatency(PingLoss);
      }
      if (LossReached(waited)) {
        platform::Log::Game(kObjectName, "no answer for 60 s: the connection is given up");
        if (Peers().ScriptLoading) Peers().ScriptLoading->isGameDisconnect();
        if (Peers().ScriptNetwork) Peers().ScriptNetwork->SocketClose();
        StopPing();
        co_return;
      }
    }
    co_await platform::WaitRealSeconds(PingInterval / 1000);
  }
}

void BGTPing::GotPing(const foundation::SocketIOEvent&) {
  OnPingSend = false;
  OnPingReceive = true;
  PingLossSend = 0;
  PingTime = static_cast<float>(WaitedMs());
  CheckLatency(PingTime);
}

void BGTPing::CheckLatency(float ms) {
  const size_t picture = ms < GlobalVariable::PingYellow ? 0 : ms < GlobalVariable::PingRed ? 1 : 2;
  if (ImageSignal) ImageSignal->sprite = SignalType[picture];
}

void BGTPing::StopPing() {
  StopAllSteps();
  if (ImageSignal) ImageSignal->sprite = SignalType[2];
}

void BGTPing::SetSignalPictures(std::array<SpritePtr, 3> pictures) {
  SignalType = std::move(pictures);
  if (ImageSignal) ImageSignal->sprite = SignalType[0];
}

void BGTPing::DeleteReference() {
  BGTComponent::DeleteReference();
  ImageSignal = nullptr;
}

}  // namespace big_two

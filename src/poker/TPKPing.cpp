#include "poker/TPKPing.h"

#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Image.h"
#include "poker/TPKLog.h"
#include "poker/TPKNetworkManager.h"

namespace poker {

using foundation::GlobalVariable;

TPKPing::TPKPing(TPKNetworkManager* nwk, platform::ui::Image* img) : _nwk(nwk), connectionImg(img) {}

double TPKPing::Now() const { return GetRuntime().GetClock().RealTime(); }

platform::Step TPKPing::GetPing() {
  if (onGetPingCoroutine) co_return;
  onGetPingCoroutine = true;
  pingStart = Now();
  while (pingLoop) {
    if (onPingReceive) pingStart = Now();
    // Whichever step sees the limit first gives up, so no ping follows it.
    if (GiveUpWhenSilent()) co_return;
    if (_nwk && !_nwk->TestConnection && _nwk->socket) {
      pingLossSend = pingLoss;
      _nwk->socket->Emit("ping", nullptr);
    }
    onPingReceive = false;
    co_await platform::WaitSeconds(pingInterval);
  }
}

platform::Step TPKPing::CheckPing() {
  if (onPingCoroutine) co_return;
  onPingCoroutine = true;
  while (pingLoop) {
    if (onPingReceive) {
      CheckLatency(pingTime);
    } else {
      pingLoss = static_cast<float>((Now() - pingStart) * 1000);
      if (pingLossSend < pingLoss) {
        pingLossSend = 0;
        CheckLatency(pingLoss);
      }
      if (GiveUpWhenSilent()) co_return;
    }
    co_await platform::WaitSeconds(pingInterval / 1000);
  }
}

void TPKPing::StartOn(platform::Component& owner) {
  stepOwner_ = &owner;
  stepOwnerLife_ = owner.LifeToken();
  getPing_ = owner.StartStep(GetPing());
  checkPing_ = owner.StartStep(CheckPing());
}

bool TPKPing::GiveUpWhenSilent() {
  if (onPingReceive || static_cast<float>((Now() - pingStart) * 1000) < kLossLimitMs) return false;
  TPKLog::TextLog("no ping answer for 60 s: connection given up");
  if (_nwk) {
    if (_nwk->socket) _nwk->socket->Emit("get_disconnect");
    if (_nwk->With().stopMusic) _nwk->With().stopMusic();
    if (_nwk->With().loading) _nwk->With().loading->isGameDisconnect();
  }
  pingLoop = false;
  StopPing();
  return true;
}

void TPKPing::OnPing(const foundation::SocketIOEvent& e) {
  platform::Log::Game("SocketIO", "GotPing received: " + e.name + " " + platform::Log::Dump(e.data));
  onPingReceive = true;
  pingLossSend = 0;
  pingTime = static_cast<float>((Now() - pingStart) * 1000);
  TPKLog::TextLog("pingtime : " + std::to_string(pingTime));
  CheckLatency(pingTime);
}

void TPKPing::CheckLatency(float ping) {
  const int sprite = ping < GlobalVariable::PingYellow ? 2 : ping < GlobalVariable::PingRed ? 1 : 0;
  if (connectionImg) connectionImg->SetSprite(connectionSprite[sprite]);
}

void TPKPing::StopPing() {
  StopAllSteps();
  CheckLatency(GlobalVariable::PingRed);
}

void TPKPing::StopOwnerSteps() {
  if (!stepOwnerLife_.expired()) {
    stepOwner_->StopStep(getPing_);
    stepOwner_->StopStep(checkPing_);
  }
  stepOwner_ = nullptr;
  stepOwnerLife_.reset();
}

void TPKPing::DeleteReference() {
  pingLoop = false;
  StopOwnerSteps();
  StopPing();
  _nwk = nullptr;
  connectionImg = nullptr;
}

void TPKPing::OnDestroy() {
  // The steps run on the network manager and must not outlive this pinger.
  StopOwnerSteps();
  pingLoop = false;
  _nwk = nullptr;
  connectionImg = nullptr;
}

}  // namespace poker

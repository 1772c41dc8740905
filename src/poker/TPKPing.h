#pragma once
#include <array>
#include <memory>
#include <string>

#include "foundation/SocketIOEvent.h"
#include "platform/Component.h"
#include "platform/Step.h"

namespace platform::ui {
class Image;
}

namespace poker {

class TPKNetworkManager;

// The latency probe of the poker table: "ping" every `pingInterval` seconds
// from the opening of the connection, the round trip shown on the latency
// icon, and the connection given up (retry popup) once an answer has been
// missing for 60 s. Its two timed steps run on the network manager, so that
// stopping the manager's steps stops them too.
class TPKPing : public platform::Component {
 public:
  static constexpr const char* kObjectName = "TPKPing";
  static constexpr float kLossLimitMs = 60000;
  // Sprite names by index: 0 bad or lost, 1 slow, 2 good.
  static constexpr std::array<const char*, 3> kSprites = {"ping_bad", "ping_slow", "ping_good"};

  TPKPing(TPKNetworkManager* nwk, platform::ui::Image* connectionImg);

  TPKNetworkManager* _nwk = nullptr;
  platform::ui::Image* connectionImg = nullptr;
  std::array<std::string, 3> connectionSprite = {kSprites[0], kSprites[1], kSprites[2]};

  float pingInterval = 20;
  // Real time the current round trip is measured from, seconds.
  double pingStart = 0;
  float pingTime = 0;
  float pingLoss = 0;
  float pingLossSend = 0;
  bool onPingReceive = false;
  bool onGetPingCoroutine = false;
  bool onPingCoroutine = false;
  bool pingLoop = true;

  // The sending and the checking step, each run at most once per scene.
  platform::Step GetPing();
  platform::Step CheckPing();
  // Starts both steps as timed steps of `owner` (the network manager).
  void StartOn(platform::Component& owner);
  // The server's "ping" answer.
  void OnPing(const foundation::SocketIOEvent& e);
  // Milliseconds to the icon's sprite.
  void CheckLatency(float ping);
  void StopPing();
  void DeleteReference();

  void OnDestroy() override;

 private:
  double Now() const;
  // No answer for the limit: true once the connection has been given up.
  bool GiveUpWhenSilent();
  void StopOwnerSteps();

  platform::Component* stepOwner_ = nullptr;
  std::weak_ptr<const void> stepOwnerLife_;
  platform::StepHandle getPing_, checkPing_;
};

}  // namespace poker

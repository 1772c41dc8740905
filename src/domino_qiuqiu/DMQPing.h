#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Step.h"

namespace platform {
class SocketIO;
}
namespace platform::ui {
class Image;
}
namespace foundation {
class LoadingManager;
}

namespace qiuqiu {

class DMQGameManager;
class DMQNetworkManager;

// The QiuQiu table's latency probe: once the join reply is in, "ping" every
// `PingInterval` seconds and a look every second; the round trip shows on
// the three-state signal icon, and 60 s without an answer closes the
// connection and opens the retry popup (not after a kick). A wait counts
// from the first unanswered ping. Times come from the real-time clock.
class DMQPing : public platform::Component {
 public:
  static constexpr const char* kObjectName = "DMQPing";
  static constexpr float kLossLimitMs = 60000;
  static constexpr double kCheckSeconds = 1;
  // By index: 0 good, 1 slow, 2 bad or lost.
  static constexpr std::array<const char*, 3> kSignalSprites = {"dmq_signal_good", "dmq_signal_slow",
                                                                "dmq_signal_bad"};

  struct Collaborators {
    DMQGameManager* gameManager = nullptr;
    DMQNetworkManager* networkManager = nullptr;
    foundation::LoadingManager* loadingManager = nullptr;
    platform::ui::Image* ImageSignal = nullptr;
  };

  DMQPing() = default;
  explicit DMQPing(Collaborators collaborators) : with_(collaborators) {}
  void SetCollaborators(Collaborators collaborators) { with_ = collaborators; }

  std::shared_ptr<platform::SocketIO> socket;
  std::array<std::string, 3> SignalType = {kSignalSprites[0], kSignalSprites[1], kSignalSprites[2]};
  bool OnPingReceive = false;
  float PingSend = 0;      // seconds: when the pending measurement began
  float PingTime = 0;      // milliseconds: the last round trip
  float PingLoss = 0;      // milliseconds waited so far
  float PingLossSend = 0;  // the wait when the last ping went out
  float PingInterval = 20;
  bool OnGetPingCoroutine = false;
  bool OnPingCoroutine = false;
  // Cleared once the connection is given up or closed.
  bool socketConnected = true;

  // Keeps the socket and starts the sender and the checker (each once).
  void StartSocket(std::shared_ptr<platform::SocketIO> socketGame);
  // The server's answer.
  void GotPing();
  // The icon for a wait or round trip in milliseconds.
  void CheckLatency(float ping);
  void DeleteReference();

  void OnDestroy() override { DeleteReference(); }

 private:
  float Now() const;
  platform::Step GetPing();
  platform::Step CheckPing();
  void ShowSignal(size_t entry);

  Collaborators with_;
};

}  // namespace qiuqiu

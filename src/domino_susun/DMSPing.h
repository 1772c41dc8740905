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

namespace susun {

class DMSGameManager;
class DMSNetworkManager;

// The Susun table's ping monitor: once the join reply has handed it the
// socket, "ping" every `PingInterval` seconds, the round trip on a
// three-step signal icon, and the connection given up 60 s after the oldest
// unanswered ping (the socket closed, the retry popup opened), so a
// connection that hangs without reporting a disconnect is noticed too. Times
// come from the real-time clock.
class DMSPing : public platform::Component {
 public:
  static constexpr const char* kObjectName = "DMSPing";
  static constexpr float kPingLossLimitMs = 60000;
  // The icon's pictures by index: 0 good, 1 slow, 2 bad or no connection.
  static constexpr std::array<const char*, 3> kSignalSprites = {"ping_good", "ping_slow", "ping_bad"};

  struct Collaborators {
    DMSGameManager* gameManager = nullptr;
    DMSNetworkManager* networkManager = nullptr;
    foundation::LoadingManager* loadingManager = nullptr;
    platform::ui::Image* ImageSignal = nullptr;
  };

  DMSPing() = default;
  explicit DMSPing(Collaborators collaborators) : with_(collaborators) {}
  void SetCollaborators(Collaborators collaborators) { with_ = collaborators; }

  std::shared_ptr<platform::SocketIO> socket;
  std::array<std::string, 3> SignalType = {kSignalSprites[0], kSignalSprites[1], kSignalSprites[2]};
  bool OnPingSend = false;
  bool OnPingReceive = false;
  float PingSend = 0;  // seconds: when the oldest unanswered ping went out
  float PingTime = 0;  // milliseconds: the last round trip
  float PingLoss = 0;  // milliseconds: how long the current ping has waited
  float PingLossSend = 0;
  float PingInterval = 20;
  // Cleared by the connection when it closes the socket.
  bool socketConnected = true;

  // Keeps the socket and starts the ping and watch loops (each once).
  void StartSocket(std::shared_ptr<platform::SocketIO> socketGame);
  // The server's answer.
  void GotPing();
  // The icon for a time in milliseconds.
  void CheckLatency(float ms);
  void DeleteReference();

  void OnDestroy() override { DeleteReference(); }

 private:
  float Now() const;
  platform::Step PingLoop();
  platform::Step WatchLoop();
  void SetSignal(size_t entry);

  Collaborators with_;
  bool pingRunning_ = false;
  bool watchRunning_ = false;
};

}  // namespace susun

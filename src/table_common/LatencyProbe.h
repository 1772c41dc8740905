#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "foundation/FoundationFwd.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/Step.h"

namespace table_common {

// The rule of a game table's latency probe, run as two steps of the table
// part that hosts it: once the table hands it the socket, "ping" every
// `PingInterval` seconds and a look every `CheckInterval`; the round trip
// shows on a three-state signal icon, and `kLossLimitMs` without an answer
// gives the connection up. A wait counts from the first unanswered ping, and
// no ping follows the limit. Times come from the real-time clock. The table
// says how a ping goes out, what giving up does and where the icon is.
class LatencyWatch {
 public:
  static constexpr float kLossLimitMs = 60000;
  static constexpr double kCheckSeconds = 1;
  static constexpr size_t kSignalGood = 0;
  static constexpr size_t kSignalSlow = 1;
  static constexpr size_t kSignalBad = 2;

  std::shared_ptr<platform::SocketIO> socket;
  // By index: good, slow, bad or lost.
  std::array<std::string, 3> SignalType;
  bool OnPingReceive = false;
  double PingSend = 0;     // seconds: when the pending measurement began
  float PingTime = 0;      // milliseconds: the last round trip
  float PingLoss = 0;      // milliseconds waited so far
  float PingLossSend = 0;  // the wait when the last ping went out
  float PingInterval = 20;
  double CheckInterval = kCheckSeconds;
  bool OnGetPingCoroutine = false;
  bool OnPingCoroutine = false;
  // Cleared once the connection is given up or closed.
  bool socketConnected = true;

  // Keeps the socket and starts the sender and the checker (each once).
  void StartSocket(std::shared_ptr<platform::SocketIO> socketGame);
  // The server's answer; one before the probe started has nothing to be
  // measured from and is ignored.
  void GotPing();
  // The icon for a wait or round trip in milliseconds.
  void CheckLatency(float ping);

 protected:
  LatencyWatch(platform::Component& host, std::array<std::string, 3> sprites)
      : SignalType(std::move(sprites)), host_(host) {}
  virtual ~LatencyWatch() = default;
  // Each turn of the sender, whether or not the connection is there.
  virtual void SendPing() = 0;
  // No answer for the limit: close the connection and tell the player.
  virtual void GiveUp() = 0;
  virtual platform::ui::Image* SignalImage() const = 0;
  // After an answer was measured.
  virtual void OnAnswered() {}
  // The icon's state by index; by default the sprite named in SignalType.
  virtual void ShowSignal(size_t entry);
  // Stops both steps; the icon stays as it is.
  void Halt();
  // Stops both steps and drops the socket.
  void StopProbe();
  // After giving up: back to `gameCode`'s sub-lobby, and the retry popup
  // unless a fatal server event has ended the table.
  static void OfferRetry(const char* gameCode, bool kicked, foundation::LoadingManager* loading);

 private:
  double Now() const;
  // The oldest ping has waited for the limit.
  bool Silent() const;
  platform::Step GetPing();
  platform::Step CheckPing();

  platform::Component& host_;
  bool started_ = false;
  platform::StepHandle getPing_, checkPing_;
};

// The probe as a table part of its own.
class LatencyProbe : public platform::Component, public LatencyWatch {
 protected:
  explicit LatencyProbe(std::array<std::string, 3> sprites) : LatencyWatch(*this, std::move(sprites)) {}
};

}  // namespace table_common

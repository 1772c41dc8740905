#pragma once
#include <array>
#include <memory>

#include "big_two/BGTComponent.h"
#include "foundation/SocketIOEvent.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {
class Image;
}

namespace big_two {

// The table's latency probe: "get_ping" every 20 s from the first opening
// of the connection, the round trip (or the growing wait) shown on the
// signal icon, and the connection given up 60 s after the oldest unanswered
// ping: the retry popup, the socket closed.
class BGTPing : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTPing";
  static constexpr float kLossLimitMs = 60000;
  // The built-in pictures, good, slow, bad (the shared bundle's names).
  static constexpr std::array<const char*, 3> kSignalNames = {"Connection2", "Connection1", "Connection0"};

  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;

  explicit BGTPing(platform::ui::Image* signal);

  platform::ui::Image* ImageSignal = nullptr;
  // 0 good, 1 slow, 2 bad or lost.
  std::array<SpritePtr, 3> SignalType;
  float PingInterval = 20;
  // Real time the oldest unanswered (or the last) ping went out, seconds.
  double PingSend = 0;
  float PingTime = 0;
  float PingLoss = 0;
  float PingLossSend = 0;
  bool OnPingSend = false;
  bool OnPingReceive = false;

  // Both loops, each once per scene.
  void CallStart() override;
  void GotPing(const foundation::SocketIOEvent& e);
  void CheckLatency(float ms);
  // Stops both loops and shows the bad picture.
  void StopPing();
  // The skins' three pictures; the icon takes the good one.
  void SetSignalPictures(std::array<SpritePtr, 3> pictures);
  void DeleteReference() override;

 private:
  platform::Step SendLoop();
  platform::Step CheckLoop();
  double Now() const;
  double WaitedMs() const;
  bool Silent() const;

  bool sendStarted_ = false;
  bool checkStarted_ = false;
};

}  // namespace big_two

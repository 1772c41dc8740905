#pragma once
#include <array>
#include <memory>

#include "big_two/BGTComponent.h"
#include "foundation/SocketIOEvent.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Sprite.h"
#include "table_common/LatencyProbe.h"

namespace big_two {

// The table's latency probe: the shared probe from the first opening of the
// connection, with "get_ping" as its ping and a look every 20 ms; 60 s after
// the oldest unanswered ping the retry popup, the socket closed.
class BGTPing : public BGTComponent, public table_common::LatencyWatch {
 public:
  static constexpr const char* kObjectName = "BGTPing";
  // The built-in pictures, good, slow, bad (the shared bundle's names).
  static constexpr std::array<const char*, 3> kSignalNames = {"Connection2", "Connection1", "Connection0"};

  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;

  explicit BGTPing(platform::ui::Image* signal);

  platform::ui::Image* ImageSignal = nullptr;
  // 0 good, 1 slow, 2 bad or lost.
  std::array<SpritePtr, 3> SignalPictures;
  bool OnPingSend = false;

  // Both steps, each once per scene.
  void CallStart() override;
  void GotPing(const foundation::SocketIOEvent& e);
  // Stops both steps and shows the bad picture.
  void StopPing();
  // The skins' three pictures; the icon takes the good one.
  void SetSignalPictures(std::array<SpritePtr, 3> pictures);
  void DeleteReference() override;

 protected:
  void SendPing() override;
  void GiveUp() override;
  void OnAnswered() override { OnPingSend = false; }
  platform::ui::Image* SignalImage() const override { return ImageSignal; }
  void ShowSignal(size_t entry) override;
};

}  // namespace big_two

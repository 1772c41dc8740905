#pragma once
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace poker {

class TPKGameManager;

// A seat's turn timer: a ring that empties over the turn, green through
// yellow to red. On the local player's own turn it sounds at the start and
// every 0.6 s in the last TimeAttention seconds, and vibrates once.
class TPKCircularTimer : public platform::Component {
 public:
  static constexpr platform::ui::Color kGreen{0, 1, 0, 1};
  static constexpr platform::ui::Color kYellow{1, 0.9215686f, 0.0156863f, 1};
  static constexpr platform::ui::Color kRed{1, 0, 0, 1};
  static constexpr platform::ui::Color kWhite{1, 1, 1, 1};
  static constexpr float kWarnInterval = 0.6f;
  static constexpr platform::ui::Vec2 kKnobStart{0, 97};

  platform::ui::Node* parentTimer = nullptr;
  platform::ui::Image* imgLoadingBar = nullptr;
  platform::ui::Node* CenterKnob = nullptr;
  platform::ui::Node* knob = nullptr;
  TPKGameManager* _tpk = nullptr;
  float duration = 0;
  float TimeAttention = 4;

  // Starts the ring with `time` seconds left of the game manager's turn time.
  void InitTimer(float time);
  void InactiveTimer();
  platform::Step TimeDown();
  void DeleteReference();

  // The ring's colour at `fill` (1 full, 0 empty), from `current` at exactly
  // one half, where it is left as it was.
  static platform::ui::Color RingColour(float fill, platform::ui::Color current);

  void OnDestroy() override { DeleteReference(); }

 private:
  bool LocalTurn() const;
};

}  // namespace poker

#pragma once
#include "platform/Component.h"

namespace table_common {

// An amount label ("+" and a won amount, a stake paid) that rises briefly
// above a seat or a pot and then destroys itself. The caller makes the label,
// sets its text and calls DelayedDestroy; the text is never touched here.
class DMSStakePass : public platform::Component {
 public:
  static constexpr double kRiseDelaySeconds = 0.1;
  static constexpr double kLingerSeconds = 0.7;
  static constexpr float kRiseStep = 0.5f;     // world units per step
  static constexpr float kRiseTowards = 30;  // how far above the target of each step lies

  bool animate = false;

  // Starts the rise; the label is destroyed about 0.8 s later. Cannot be
  // stopped, and a second call changes nothing.
  void DelayedDestroy() { animate = true; }

  void Update() override;

 private:
  platform::Step Rise();
};

}  // namespace table_common

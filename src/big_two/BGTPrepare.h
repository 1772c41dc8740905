#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace big_two {

class BGTAudioManager;

// The countdown panel before a round: whole seconds left, a tick at each
// new number, the ring running empty once a second.
class BGTPrepare : public platform::Component {
 public:
  static constexpr const char* kObjectName = "BGTPrepare";

  BGTAudioManager* ScriptAudio = nullptr;
  platform::ui::Node* PrepareCanvas = nullptr;
  platform::ui::Image* TimeCircle = nullptr;
  platform::ui::Text* TextCountdown = nullptr;

  // Replaces a running countdown.
  void StartTimer(float TimeLeft);
  void StopTimer();
  void DeleteReference();

  void OnDestroy() override { DeleteReference(); }

 private:
  platform::Step Countdown(float TimeLeft);
  platform::StepHandle countdown_;
};

}  // namespace big_two

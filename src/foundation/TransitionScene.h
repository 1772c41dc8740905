#pragma once
#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace foundation {

// The short scene between two scenes: it waits `delay` seconds, then loads
// the scene named by GlobalVariable::sceneName.
class TransitionScene : public platform::Component {
 public:
  static constexpr const char* kSceneKey = "TransitionScene";
  static constexpr float kDefaultDelay = 1;

  static void BuildScene(platform::Scene& scene, float delay = kDefaultDelay);

  // Seconds of game time before the target loads.
  float delay = kDefaultDelay;

  // Runs the delayed load again.
  void ChangeScene();

  void Start() override;

 private:
  platform::Step DelayedLoad();
};

}  // namespace foundation

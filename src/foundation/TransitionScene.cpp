/*
 * Adds one component whose Start waits out a delay in a step and then loads the target scene.
 */
#include "foundation/TransitionScene.h"

#include "foundation/GlobalVariable.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace foundation {
using platform::Log;

void TransitionScene::BuildScene(platform::Scene& scene, float delay) {
  scene.AddObject("TransitionScene").AddComponent<TransitionScene>().delay = delay;
}

void TransitionScene::Start() { ChangeScene(); }

void TransitionScene::ChangeScene() { StartStep(DelayedLoad()); }

platform::Step TransitionScene::DelayedLoad() {
  Log::Info("TransitionScene", "wait for 1 sec");
  co_await platform::WaitSeconds(delay);
  Log::Info("TransitionScene", "done, Load Scene.......");
  // The name is read after the wait, so a change made during the delay decides which scene loads.
  GetRuntime().LoadScene(GlobalVariable::sceneName);
}

}  // namespace foundation

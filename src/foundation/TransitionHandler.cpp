/*
 * Starts scene changes and clears the shared instance pointer on destruction.
 */
#include "foundation/TransitionHandler.h"

#include "foundation/GlobalVariable.h"
#include "foundation/TransitionScene.h"
#include "platform/Runtime.h"

namespace foundation {

void TransitionHandler::loadScene(const std::string& sceneName) {
  GlobalVariable::sceneName = sceneName;
  GetRuntime().LoadScene(TransitionScene::kSceneKey);
}

void TransitionHandler::OnDestroy() {
  // A newer instance may own the pointer, which then stays.
  if (transitionHandler == this) transitionHandler = nullptr;
}

}  // namespace foundation

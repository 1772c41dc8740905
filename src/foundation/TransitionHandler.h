#pragma once
#include <string>

#include "platform/Component.h"

namespace foundation {

// Changes scenes through the short "TransitionScene": the target's key is
// kept in GlobalVariable::sceneName and the transition scene loads it.
class TransitionHandler : public platform::Component {
 public:
  // The instance that woke last.
  static inline TransitionHandler* transitionHandler = nullptr;

  void loadScene(const std::string& sceneName);

  void Awake() override { transitionHandler = this; }
  void OnDestroy() override;
};

}  // namespace foundation

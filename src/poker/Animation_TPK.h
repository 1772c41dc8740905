#pragma once
#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace poker {

// Plays its object's animation "animation" when asked; the scene binds
// onAnimate to an animation event or a control.
class Animation_TPK : public platform::Component {
 public:
  platform::ui::Animator* animation = nullptr;

  void onAnimate();

  void Start() override;
  void OnDestroy() override { animation = nullptr; }
};

}  // namespace poker

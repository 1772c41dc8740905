/*
 * Looks up the node's animator in Start; without one, onAnimate does nothing.
 */
#include "poker/Animation_TPK.h"

#include "platform/ui/Animator.h"

namespace poker {

void Animation_TPK::Start() { animation = GetNode().Get<platform::ui::Animator>(); }

void Animation_TPK::onAnimate() {
  if (animation) animation->Play("animation");
}

}  // namespace poker

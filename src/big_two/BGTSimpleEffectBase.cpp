/*
 * Carries the life of an effect: Start finds the image and hides it, StartAnimate places the node,
 * calls Prepare and then starts the derived Run, and StopAnimate ends all steps.
 */
#include "big_two/BGTSimpleEffectBase.h"

#include "platform/Runtime.h"
#include "platform/ui/Image.h"

namespace big_two {

void BGTSimpleEffectBase::Start() {
  thisImage = GetNode().Get<platform::ui::Image>();
  StopAnimate();
}

void BGTSimpleEffectBase::StartAnimate(float x, float y, float Delay) {
  GetNode().SetWorldPosition({x, y});
  Prepare();
  StartStep(Run(Delay));
}

void BGTSimpleEffectBase::StopAnimate() {
  StopAllSteps();
  if (thisImage) thisImage->enabled = false;
}

void BGTSimpleEffectBase::DeleteReference() {
  StopAllSteps();
  thisImage = nullptr;
}

// Tests the pointer first, so a Run loop may use thisImage right after a true result.
bool BGTSimpleEffectBase::Playing() const { return thisImage && thisImage->enabled && GetNode().ActiveInHierarchy(); }

double BGTSimpleEffectBase::FrameSeconds() const { return GetRuntime().GetClock().DeltaTime(); }

}  // namespace big_two

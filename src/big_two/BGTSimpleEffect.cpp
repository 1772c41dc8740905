/*
 * Scales its node up and then down linearly, holds it at ScaleSmall and hides the image, all in
 * one Run that the base class starts.
 */
#include "big_two/BGTSimpleEffect.h"

#include "platform/ui/Image.h"
#include "platform/ui/Node.h"

namespace big_two {

void BGTSimpleEffect::SetScale(float scale) { GetNode().rect.scale = {scale, scale}; }

platform::Step BGTSimpleEffect::Run(float delay) {
  co_await platform::WaitSeconds(delay);
  if (thisImage) thisImage->enabled = true;
  double t = 0;
  while (Playing()) {
    t += FrameSeconds();
    if (t <= TimeScaleBig) {
      SetScale(ScaleStart + static_cast<float>(t / TimeScaleBig) * (ScaleBig - ScaleStart));
    } else if (t <= TimeScaleBig + TimeScaleSmall) {
      // At t = 0.35 with the default values this gives 1.4 - (0.15 / 0.3) * 0.4 = 1.2.
      SetScale(ScaleBig - static_cast<float>((t - TimeScaleBig) / TimeScaleSmall) * (ScaleBig - ScaleSmall));
    } else {
      SetScale(ScaleSmall);
      // Playing is not asked during this wait; the hold runs its full time.
      co_await platform::WaitSeconds(TimeDelayDestroy);
      if (thisImage) thisImage->enabled = false;
      co_return;
    }
    co_await platform::NextFrame();
  }
}

}  // namespace big_two

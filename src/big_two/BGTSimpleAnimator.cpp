/*
 * Steps an image through Clip once: Prepare puts up the first picture before the delay, Run shows
 * the image and moves on whenever TimePerFrame has passed, and the wrap to 0 in NextClip ends the
 * run and hides the image.
 */
#include "big_two/BGTSimpleAnimator.h"

#include "platform/ui/Image.h"

namespace big_two {

int BGTSimpleAnimator::NextClip(int current) const {
  return current + 1 < static_cast<int>(Clip.size()) ? current + 1 : 0;
}

void BGTSimpleAnimator::Show(int frame) {
  if (thisImage && frame >= 0 && frame < static_cast<int>(Clip.size()))
    thisImage->sprite = Clip[static_cast<size_t>(frame)];
}

void BGTSimpleAnimator::Prepare() {
  CurrentClip = 0;
  Show(0);
}

platform::Step BGTSimpleAnimator::Run(float delay) {
  co_await platform::WaitSeconds(delay);
  if (thisImage) thisImage->enabled = true;
  double elapsed = 0;
  while (Playing()) {
    elapsed += FrameSeconds();
    if (elapsed >= TimePerFrame) {
      // The surplus is dropped, so a slow frame moves on by one picture at most.
      elapsed = 0;
      CurrentClip = NextClip(CurrentClip);
      Show(CurrentClip);
      // A clip of one picture wraps at once and so ends after a single TimePerFrame.
      if (CurrentClip == 0) {
        thisImage->enabled = false;
        co_return;
      }
    }
    co_await platform::NextFrame();
  }
}

}  // namespace big_two

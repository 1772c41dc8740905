/*
 * Plays a chip's pictures in a loop while it flies. AnimateChip rewinds and shows the first
 * picture, then Update advances by elapsed time and Show sets the image.
 */
#include "domino_susun/DMSChipAnimation.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/ui/Image.h"

namespace susun {

void DMSChipAnimation::AnimateChip() {
  GetNode().rect.size = {kChipSize, kChipSize};
  k_ = 0;
  isAnimating = true;
  if (auto* image = GetNode().Get<platform::ui::Image>()) image->enabled = true;
  Show(0);
}

void DMSChipAnimation::Update() {
  if (!isAnimating || chipSpriteSheet_.empty()) return;
  TimeLapse += static_cast<float>(GetRuntime().GetClock().DeltaTime());
  if (TimeLapse < TimePerFrame) return;
  // Starts again from zero, so a long frame advances the chip by one picture and does not skip
  // any.
  TimeLapse = 0;
  Show(k_);
  ++k_;
  const size_t hit = static_cast<size_t>(std::max(frameHit, 0));
  // Ten pictures with frameHit 3 loop over 0 to 6. The test keeps the unsigned subtraction from
  // wrapping round when frameHit exceeds the sheet.
  const size_t cycle = chipSpriteSheet_.size() > hit ? chipSpriteSheet_.size() - hit : 0;
  if (!hasHitPlayer && k_ >= cycle) k_ = 0;
}

void DMSChipAnimation::Show(size_t frame) {
  // Past the sheet's end (a landed chip's last frames) the last frame stays.
  if (frame >= chipSpriteSheet_.size()) return;
  shown_ = frame;
  if (auto* image = GetNode().Get<platform::ui::Image>()) image->SetSprite(chipSpriteSheet_[frame]);
}

}  // namespace susun

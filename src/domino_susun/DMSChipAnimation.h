#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace susun {

// The frame cycle of a flying chip; whoever moves the chip stops it by
// setting `hasHitPlayer` and clearing `isAnimating` when it lands.
class DMSChipAnimation : public platform::Component {
 public:
  static constexpr float kChipSize = 54;

  std::vector<std::string> chipSpriteSheet_;
  float TimeLapse = 0;
  float TimePerFrame = 0.1f;
  bool hasHitPlayer = false;
  bool isAnimating = false;
  // Frames at the sheet's end left out of the cycle while in flight.
  int32_t frameHit = 0;

  const std::vector<std::string>& ChipSpriteSheet() const { return chipSpriteSheet_; }
  void ChipSpriteSheet(std::vector<std::string> sheet) { chipSpriteSheet_ = std::move(sheet); }

  void AnimateChip();
  // The frame the chip shows now.
  size_t Frame() const { return shown_; }

  void Update() override;

 private:
  void Show(size_t frame);
  size_t k_ = 0;
  size_t shown_ = 0;
};

}  // namespace susun

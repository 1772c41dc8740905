#pragma once
#include <memory>
#include <vector>

#include "big_two/BGTSimpleEffectBase.h"
#include "platform/ui/Sprite.h"

namespace big_two {

// Plays a clip of pictures once (the bomb effect), each for TimePerFrame.
class BGTSimpleAnimator : public BGTSimpleEffectBase {
 public:
  std::vector<std::shared_ptr<const platform::ui::Sprite>> Clip;
  int CurrentClip = 0;
  float TimePerFrame = 0.5f;

  // The frame after `current`, 0 after the last.
  int NextClip(int current) const;

 protected:
  void Prepare() override;
  platform::Step Run(float delay) override;

 private:
  void Show(int frame);
};

}  // namespace big_two

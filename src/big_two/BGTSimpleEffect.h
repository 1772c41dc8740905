#pragma once
#include "big_two/BGTSimpleEffectBase.h"

namespace big_two {

// A short grow-and-shrink pulse (the five-card effect): 1.2 growing to 1.4
// in 0.2 s, shrinking to 1.0 in 0.3 s, hidden 0.6 s later.
class BGTSimpleEffect : public BGTSimpleEffectBase {
 public:
  float TimeScaleBig = 0.2f;
  float TimeScaleSmall = 0.3f;
  float TimeDelayDestroy = 0.6f;
  float ScaleStart = 1.2f;
  float ScaleBig = 1.4f;
  float ScaleSmall = 1.0f;

 protected:
  platform::Step Run(float delay) override;

 private:
  void SetScale(float scale);
};

}  // namespace big_two

#pragma once
#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace big_two {

// What the table's small one-shot effects share: placed at a world point,
// shown after a delay, hidden when they end or are stopped; one whose image
// is switched off while it plays ends at its next frame.
class BGTSimpleEffectBase : public platform::Component {
 public:
  platform::ui::Image* thisImage = nullptr;

  // Places the effect at world (x, y) and plays it after `Delay` seconds; a
  // run still going is not stopped.
  void StartAnimate(float x, float y, float Delay);
  void StopAnimate();
  void DeleteReference();

  void Start() override;
  void OnDestroy() override { DeleteReference(); }

 protected:
  // Readies the first look before the delay.
  virtual void Prepare() {}
  virtual platform::Step Run(float delay) = 0;
  // The image is still shown and its object active.
  bool Playing() const;
  double FrameSeconds() const;
};

}  // namespace big_two

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"

namespace qiuqiu {

// The dealer figure in the middle of the table: while tiles are dealt its
// frames loop, one every TimePerFrame seconds and never more than one a
// frame; stopped, it keeps the frame it shows for 0.5 s and then rests on
// frame 0.
class DMQDealerAnimation : public platform::Component {
 public:
  static constexpr const char* kObjectName = "DMQDealerAnimation";
  static constexpr int kFrameCount = 12;
  static constexpr double kRestSeconds = 0.5;

  // The dealer figure "dealerImg" under `parent` with its frames by sprite
  // name ("dmq_dealer_0" ...).
  static DMQDealerAnimation& Create(platform::ui::Node& parent);

  std::vector<std::string> AnimationClip;
  platform::ui::Image* dealerImg = nullptr;
  float TimePerFrame = 0.0165f;
  int32_t CurrentClip = 0;
  bool IsAnimating = false;
  platform::ui::Vec2 DisplaySize{200, 300};

  // True starts the frames unless they run; false rests the figure.
  void AnimateDealer(bool animate);
  void SetSprite();
  void ClearReference();

  void Start() override { SetSprite(); }
  void OnDestroy() override { ClearReference(); }

 private:
  platform::Step Frames();
  void Show(size_t frame);
  platform::StepHandle frames_;
};

}  // namespace qiuqiu

#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace platform::ui {
class Image;
struct Sprite;
}  // namespace platform::ui

namespace table_common {

// The banner a table shows when the local player reaches a new level: it
// grows in 0.5 s, holds, shrinks from 2.5 s and is gone at 3 s while the
// stars behind it turn.
class Levelup : public platform::Component {
 public:
  static constexpr const char* kObjectName = "Levelup";
  static constexpr double kGrowSeconds = 0.5;
  static constexpr double kHoldSeconds = 2.5;
  static constexpr double kShowSeconds = 3;
  static constexpr float kStarDegreesPerSecond = 10;

  // The scene object "Levelup" with the banner layer and this component.
  static Levelup& Create(platform::Scene& scene);

  platform::ui::Node* LevelupCanvas = nullptr;
  platform::ui::Node* LevelupObject = nullptr;
  platform::ui::Node* BgStar = nullptr;
  platform::ui::Image* Ribbon = nullptr;
  std::shared_ptr<const platform::ui::Sprite> ResourceRibbonId;
  std::shared_ptr<const platform::ui::Sprite> ResourceRibbonEn;

  // true shows the banner from the start (a banner already running starts
  // over, so each showing lasts its full 3 s); false hides it and stops it.
  void Operative(bool active);
  void DeleteReference();

  void Awake() override;
  void Start() override;
  void OnDestroy() override { DeleteReference(); }

 private:
  void SetScale(float s);
  platform::Step Scaling();
  platform::Step ScalingBack();
  platform::Step BgStarSpin();
  platform::Step Deactive();
};

}  // namespace table_common

#pragma once
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/Node.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {

// How an image with a fill amount below 1 shows part of itself: from one
// edge across (bars), or round its centre (turn timers).
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Part {
 public:
  Image() = default;
  explicit Image(std::string spriteName) { sprite = std::make_shared<Sprite>(Sprite{std::move(spriteName), 0, 0, {}}); }

  std::shared_ptr<const Sprite> sprite;
  Color color;
  float fillAmount = 1;  // 0..1, for filled images (timers, bars)
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts: Horizontal from the left (0) or right (1),
  // Vertical from the bottom (0) or top (1), Radial360 from the bottom (0),
  // right (1), top (2) or left (3).
  int fillOrigin = 0;
  bool fillClockwise = true;  // Radial360
  bool raycastTarget = true;
  bool enabled = true;
  bool preserveAspect = false;

  std::string SpriteName() const { return sprite ? sprite->name : std::string(); }
  void SetSprite(std::string name) { sprite = std::make_shared<Sprite>(Sprite{std::move(name), 0, 0, {}}); }
  void SetFill(float f) { fillAmount = f < 0 ? 0 : f > 1 ? 1 : f; }

  uint32_t KindBit() const override { return kImagePart; }
  std::string Describe() const override;
  bool IsRaycastTarget() const override { return enabled && raycastTarget; }
};

}  // namespace platform::ui

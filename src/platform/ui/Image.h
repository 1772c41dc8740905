#pragma once
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/Node.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {

class Image : public Part {
 public:
  Image() = default;
  explicit Image(std::string spriteName) { sprite = std::make_shared<Sprite>(Sprite{std::move(spriteName), 0, 0, {}}); }

  std::shared_ptr<const Sprite> sprite;
  Color color;
  float fillAmount = 1;  // 0..1, for filled images (timers, bars)
  bool raycastTarget = true;
  bool enabled = true;
  bool preserveAspect = false;

  std::string SpriteName() const { return sprite ? sprite->name : std::string(); }
  void SetSprite(std::string name) { sprite = std::make_shared<Sprite>(Sprite{std::move(name), 0, 0, {}}); }
  void SetFill(float f) { fillAmount = f < 0 ? 0 : f > 1 ? 1 : f; }

  std::string Describe() const override;
  bool IsRaycastTarget() const override { return enabled && raycastTarget; }
};

}  // namespace platform::ui

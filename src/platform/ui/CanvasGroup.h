#pragma once
#include <cstdio>
#include <string>

#include "platform/ui/Node.h"

namespace platform::ui {

// Fades and gates a whole subtree: not interactable means no button below
// it takes a press; not blocking raycasts lets presses through.
class CanvasGroup : public Part {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  uint32_t KindBit() const override { return kCanvasGroupPart; }
  std::string Describe() const override {
    if (alpha == 1 && interactable && blocksRaycasts) return {};
    char buf[80];
    std::snprintf(buf, sizeof buf, "CanvasGroup alpha=%.2f%s%s", alpha, interactable ? "" : " locked",
                  blocksRaycasts ? "" : " passthrough");
    return buf;
  }

  // Whether groups on `node` and its parents let it take input.
  static bool AllowsInteraction(const Node& node);
  static bool AllowsRaycast(const Node& node);
};

}  // namespace platform::ui

#pragma once
#include <string>

#include "platform/Event.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Node.h"

namespace platform::ui {

// A scrolled list: its items are children of `content`. Normalised
// positions run 0..1 (vertical 1 = top, as lists start there).
class ScrollView : public Part {
 public:
  Node* content = nullptr;
  bool horizontal = false, vertical = true;
  Event<Vec2> onValueChanged;
  // A drag moving the content: its start, each move, and its release.
  Event<> onBeginDrag;
  Event<> onDrag;
  Event<> onEndDrag;

  Vec2 NormalizedPosition() const { return pos_; }
  void SetNormalizedPosition(Vec2 p) {
    p.x = Clamp(p.x);
    p.y = Clamp(p.y);
    if (p == pos_) return;
    pos_ = p;
    onValueChanged.Invoke(p);
  }
  float VerticalNormalizedPosition() const { return pos_.y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({pos_.x, y}); }
  float HorizontalNormalizedPosition() const { return pos_.x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, pos_.y}); }

  uint32_t KindBit() const override { return kScrollViewPart; }
  std::string Describe() const override { return "ScrollView"; }
  bool IsRaycastTarget() const override { return true; }

 private:
  static float Clamp(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
  Vec2 pos_{0, 1};
};

}  // namespace platform::ui

#pragma once
// Where a label's line of text is drawn across its box, in world units: from
// the box, the label's alignment and its measured width at its world scale.
#include <cmath>

#include "platform/ui/RectModel.h"
#include "platform/ui/Text.h"

namespace test {

struct DrawnSpan {
  float left = 0, right = 0;
  float Centre() const { return (left + right) / 2; }
};

inline DrawnSpan DrawnLine(const platform::ui::Text& label) {
  namespace ui = platform::ui;
  const ui::Rect box = label.GetNode().WorldRect();
  const float scale = std::sqrt(std::abs(ui::LocalToWorld(label.GetNode()).Determinant()));
  const float width = ui::Text::Measure(label.text, label.fontSize) * scale;
  const float start = label.align == ui::TextAlign::Left     ? 0
                      : label.align == ui::TextAlign::Center ? (box.width - width) / 2
                                                             : box.width - width;
  return {box.x + start, box.x + start + width};
}

}  // namespace test

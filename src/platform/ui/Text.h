#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Geometry.h"
#include "platform/ui/Node.h"

namespace platform::ui {

enum class TextAlign { Left, Center, Right };

// A label. Its content is plain text: nothing in it is read as markup.
class Text : public Part {
 public:
  using Measurer = std::function<float(std::string_view text, float fontSize)>;

  Text() = default;
  explicit Text(std::string t) : text(std::move(t)) {}

  std::string text;
  float fontSize = 24;
  Color color;
  TextAlign align = TextAlign::Left;
  bool raycastTarget = false;

  // Width of the current text in the font size, by the installed measurer.
  float PreferredWidth() const { return Measure(text, fontSize); }
  static float Measure(std::string_view text, float fontSize);
  // Replaces the measurer (a renderer installs its font metrics; tests their
  // own rule). An empty function restores the default: half the font size per
  // character (UTF-8 code point).
  static void SetMeasurer(Measurer m);

  uint32_t KindBit() const override { return kTextPart; }
  std::string Describe() const override;
  bool IsRaycastTarget() const override { return raycastTarget; }
};

}  // namespace platform::ui

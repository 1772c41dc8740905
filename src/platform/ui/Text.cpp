/*
 * Measures labels through one replaceable function shared by the whole program, which the reset
 * registry clears in its Engine stage.
 */
#include "platform/ui/Text.h"

#include "platform/Reset.h"

namespace platform::ui {
namespace {
Text::Measurer& CurrentMeasurer() {
  static Text::Measurer m;
  return m;
}
[[maybe_unused]] const bool kTextReset = ResetRegistry::Add(
    "Text measurer", [] { CurrentMeasurer() = nullptr; }, ResetStage::Engine);
}  // namespace

float Text::Measure(std::string_view text, float fontSize) {
  if (auto& m = CurrentMeasurer()) return m(text, fontSize);
  size_t points = 0;
  // UTF-8 continuation bytes (10xxxxxx) are skipped, so "é" counts once: "né" at size 24 measures
  // 24.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++points;
  return static_cast<float>(points) * fontSize * 0.5f;
}

void Text::SetMeasurer(Measurer m) { CurrentMeasurer() = std::move(m); }

std::string Text::Describe() const { return "Text \"" + text + "\""; }

}  // namespace platform::ui

/*
 * Holds one number inside a range and raises an event when it changes. Both setters pass through
 * Clamp, but the range fields are plain: changing them leaves the stored value alone until the
 * next set.
 */
#pragma once
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/Event.h"
#include "platform/ui/Node.h"

namespace platform::ui {

class Slider : public Part {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Event<float> onValueChanged;
  // The pointer let go of it (a drag along its track ends).
  Event<> onRelease;

  float Value() const { return value_; }
  void SetValue(float v) {
    const float c = Clamp(v);
    // Compared after clamping: at 1 in 0..1, setting 1.5 raises nothing.
    if (c == value_) return;
    value_ = c;
    onValueChanged.Invoke(c);
  }
  void SetValueWithoutNotify(float v) { value_ = Clamp(v); }
  float NormalizedValue() const { return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue); }

  uint32_t KindBit() const override { return kSliderPart; }
  std::string Describe() const override {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Slider %g [%g..%g]", value_, minValue, maxValue);
    return buf;
  }
  bool IsRaycastTarget() const override { return true; }

 private:
  float Clamp(float v) const {
    if (wholeNumbers) v = std::round(v);
    // The bounds are sorted, so minValue 10 with maxValue 0 clamps to 0..10, and NormalizedValue
    // gives 0.2 at 8.
    const float lo = minValue < maxValue ? minValue : maxValue, hi = minValue < maxValue ? maxValue : minValue;
    return v < lo ? lo : v > hi ? hi : v;
  }
  float value_ = 0;
};

}  // namespace platform::ui

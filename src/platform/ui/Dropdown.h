/*
 * Keeps the chosen index apart from the option list; Selected checks it against the list at each
 * call and gives an empty string when it falls outside.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/ui/Node.h"

namespace platform::ui {

class Dropdown : public Part {
 public:
  std::vector<std::string> options;
  bool interactable = true;
  Event<int> onValueChanged;

  int Value() const { return value_; }
  void SetValue(int v) {
    // With no options yet there is no upper bound, so an index can be set before the list is
    // filled.
    if (v < 0 || (!options.empty() && v >= static_cast<int>(options.size())) || v == value_) return;
    value_ = v;
    onValueChanged.Invoke(v);
  }
  void SetValueWithoutNotify(int v) { value_ = v; }
  std::string Selected() const {
    return value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)] : "";
  }

  uint32_t KindBit() const override { return kDropdownPart; }
  std::string Describe() const override { return "Dropdown \"" + Selected() + "\""; }
  bool IsRaycastTarget() const override { return true; }

 private:
  int value_ = 0;
};

}  // namespace platform::ui

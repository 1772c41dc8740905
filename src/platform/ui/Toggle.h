#pragma once
#include <string>

#include "platform/Event.h"
#include "platform/ui/Node.h"

namespace platform::ui {

class Toggle : public Part {
 public:
  bool interactable = true;
  Event<bool> onValueChanged;
  // The picture that shows only while it is on (its check mark); null: the
  // window draws a check box.
  Node* graphic = nullptr;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
  }
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  bool Click();  // flips it as a press does, when it takes input

  uint32_t KindBit() const override { return kTogglePart; }
  std::string Describe() const override { return std::string("Toggle ") + (isOn_ ? "on" : "off") + (interactable ? "" : " locked"); }
  bool IsRaycastTarget() const override { return true; }

 private:
  bool isOn_ = false;
};

}  // namespace platform::ui

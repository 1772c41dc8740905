#pragma once
#include <string>

#include "platform/Event.h"
#include "platform/ui/Node.h"

namespace platform::ui {

class Button : public Part {
 public:
  bool interactable = true;
  // Add listeners with a component's LifeToken() so they stop with it.
  Event<> onClick;

  // A press as the user makes it: nothing when the button, its node or a
  // canvas group above it does not take input.
  bool Click();
  bool CanClick() const;

  uint32_t KindBit() const override { return kButtonPart; }
  std::string Describe() const override { return interactable ? "Button" : "Button off"; }
  bool IsRaycastTarget() const override { return true; }
};

}  // namespace platform::ui

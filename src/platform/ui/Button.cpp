/*
 * Runs the click listeners only when the button, its node's state and the canvas groups all permit
 * it.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"

namespace platform::ui {

bool Button::CanClick() const {
  const Node& n = GetNode();
  return interactable && n.ActiveInHierarchy() && !n.PendingDestroy() && CanvasGroup::AllowsInteraction(n);
}

bool Button::Click() {
  if (!CanClick()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace platform::ui

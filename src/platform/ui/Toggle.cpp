/*
 * Turns a press into a flip; a refused press returns false and changes nothing.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/CanvasGroup.h"

namespace platform::ui {

bool Toggle::Click() {
  const Node& n = GetNode();
  if (!interactable || !n.ActiveInHierarchy() || !CanvasGroup::AllowsInteraction(n)) return false;
  SetIsOn(!isOn_);
  return true;
}

}  // namespace platform::ui

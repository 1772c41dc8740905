#include "platform/ui/CanvasGroup.h"

namespace platform::ui {

bool CanvasGroup::AllowsInteraction(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent()) {
    if (const auto* g = n->Get<CanvasGroup>()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

bool CanvasGroup::AllowsRaycast(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent()) {
    if (const auto* g = n->Get<CanvasGroup>()) {
      if (!g->blocksRaycasts) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace platform::ui

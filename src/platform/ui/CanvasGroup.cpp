#include "platform/ui/CanvasGroup.h"

namespace platform::ui {
namespace {
// Whether every group from `node` up to the first that ignores its parents
// has `flag` set.
bool GroupsAllow(const Node& node, bool CanvasGroup::*flag) {
  for (const Node* n = &node; n; n = n->Parent()) {
    if (const auto* g = n->Get<CanvasGroup>()) {
      if (!(g->*flag)) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const Node& node) { return GroupsAllow(node, &CanvasGroup::interactable); }

bool CanvasGroup::AllowsRaycast(const Node& node) { return GroupsAllow(node, &CanvasGroup::blocksRaycasts); }

}  // namespace platform::ui

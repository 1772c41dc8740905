#include "platform/ui/ScreenLayout.h"

#include <string>

#include "platform/Log.h"
#include "platform/ui/Node.h"

namespace platform::ui {

int Apply(Node& root, std::span<const Place> table, std::string_view screen) {
  int missing = 0;
  for (const Place& p : table) {
    Node* n = root.Find(p.path);
    if (!n) {
      if (!p.optional) {
        ++missing;
        Log::Error("Layout", std::string(screen) + ": no node at " + std::string(p.path));
      }
      continue;
    }
    RectTransform& r = n->rect;
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    r.pivot = p.pivot;
    r.position = p.position;
    if (!std::isnan(p.size.x)) r.size.x = p.size.x;
    if (!std::isnan(p.size.y)) r.size.y = p.size.y;
    if (p.scale) r.scale = *p.scale;
    if (p.rotation) r.rotation = *p.rotation;
    if (p.children) {
      auto& group = n->GetOrAdd<LayoutGroup>();
      static_cast<Arrangement&>(group) = *p.children;
    }
  }
  return missing;
}

}  // namespace platform::ui

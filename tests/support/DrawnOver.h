#pragma once
// What the window draws over a node: the shown pictures and texts that come
// after it in the drawing order (children over their parent, later siblings
// over earlier ones, through the whole scene) and overlap it.
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace test {

namespace drawn_over_detail {
inline bool Overlap(const platform::ui::Rect& a, const platform::ui::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
inline bool Draws(const platform::ui::Node& n) {
  if (const auto* im = n.Get<platform::ui::Image>()) return im->enabled && im->color.a > 0;
  if (const auto* t = n.Get<platform::ui::Text>()) return !t->text.empty() && t->color.a > 0;
  return false;
}
inline void Walk(const platform::ui::Node& n, const platform::ui::Node& under, bool& after,
                 std::vector<std::string>& out) {
  if (!n.ActiveSelf()) return;
  if (&n == &under) {
    // Its own parts draw with it.
    after = true;
    return;
  }
  const platform::ui::Rect area = under.WorldRect();
  if (after && Draws(n) && n.WorldRect().width > 0 && n.WorldRect().height > 0 && Overlap(n.WorldRect(), area))
    out.push_back(n.Path());
  for (const auto& child : n.Children()) Walk(*child, under, after, out);
}
}  // namespace drawn_over_detail

// The paths of what the window draws over `under`: the scene's objects,
// then the persistent ones over them.
inline std::vector<std::string> DrawnOver(platform::Runtime& rt, const platform::ui::Node& under) {
  bool after = false;
  std::vector<std::string> out;
  drawn_over_detail::Walk(rt.CurrentScene().Root(), under, after, out);
  drawn_over_detail::Walk(rt.PersistentRoot(), under, after, out);
  return out;
}

}  // namespace test

/*
 * Builds the text in one depth-first walk that appends to a shared string, a parent's line before
 * its children's.
 */
#include "platform/ui/Dump.h"

namespace platform::ui {
namespace {
void DumpInto(const Node& n, int depth, bool includeInactive, std::string& out) {
  // Leaving out an inactive node leaves out its whole subtree, active children too.
  if (!includeInactive && !n.ActiveSelf()) return;
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += n.Name();
  if (!n.ActiveSelf()) out += " (inactive)";
  for (const auto& p : n.Parts()) {
    std::string d = p->Describe();
    if (!d.empty()) out += " {" + d + "}";
  }
  out += '\n';
  for (const auto& c : n.Children()) DumpInto(*c, depth + 1, includeInactive, out);
}
}  // namespace

std::string Dump(const Node& node, bool includeInactive) {
  std::string out;
  DumpInto(node, 0, includeInactive, out);
  return out;
}

}  // namespace platform::ui

#pragma once
#include <string>

#include "platform/ui/Node.h"

namespace platform::ui {

// The tree below `node` as text, one node a line, indented two spaces a level:
// name, "(inactive)" when off, then each part's description in braces.
std::string Dump(const Node& node, bool includeInactive = true);

}  // namespace platform::ui

/*
 * Builds a seat as a child node of its parent, where the component's three label pointers stay
 * null until Create fills them through AddText.
 */
#include "table_common/ZarnPlayerTemplate.h"

#include "platform/ui/Build.h"

namespace table_common {

ZarnPlayerTemplate& ZarnPlayerTemplate::Create(platform::ui::Node& parent) {
  platform::ui::Node& node = parent.AddChild("ZarnPlayerTemplate");
  auto& seat = node.AddComponent<ZarnPlayerTemplate>();
  seat.user_id = &platform::ui::AddText(node, "user_id");
  seat.username = &platform::ui::AddText(node, "username");
  seat.status = &platform::ui::AddText(node, "status");
  return seat;
}

}  // namespace table_common

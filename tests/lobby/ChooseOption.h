#pragma once
// A person's choice in a drop-down: a press opens its list, a press on the
// row picks it.
#include <string_view>

#include "platform/Pointer.h"
#include "platform/Runtime.h"

namespace lobby::test {

// False when the drop-down cannot be opened there or has no such row.
inline bool ChooseOption(platform::Runtime& rt, std::string_view path, int option) {
  platform::ui::Node* n = rt.Find(path);
  if (!n) return false;
  rt.Press(*n);  // true only for a click; a drop-down opens its list
  if (rt.GetPointer().OpenDropdown() != n) return false;
  const auto rows = platform::DropdownRows(*n);
  if (option < 0 || option >= static_cast<int>(rows.size())) return false;
  const platform::ui::Rect row = rows[static_cast<size_t>(option)];
  rt.PressAt({row.x + row.width / 2, row.y + row.height / 2});
  // The list closes once a row is picked (the screen may then put the shown
  // value back while it asks).
  return rt.GetPointer().OpenDropdown() == nullptr;
}

}  // namespace lobby::test

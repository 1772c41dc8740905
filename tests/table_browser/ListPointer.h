#pragma once
// The table list as a pointer works it: the wheel over its rows.
#include "platform/Pointer.h"
#include "platform/Runtime.h"
#include "platform/ui/ScrollView.h"
#include "table_browser/ZarnSelectTable.h"

namespace table_browser::test {

// The mouse wheel over the list: up (> 0) or down (< 0) by `steps`; false
// where the pointer cannot reach the list.
inline bool WheelList(platform::Runtime& rt, ZarnSelectTable& list, float steps) {
  const auto at = rt.ReachPoint(list.layout.scrollContentTable->GetNode(), platform::ui::kScrollViewPart);
  if (!at) return false;
  rt.GetPointer().Wheel(rt, *at, 0, steps);
  return true;
}

// To the list's bottom, where the next page loads (a little up first, for a
// list that lies at its bottom already).
inline bool ScrollToBottom(platform::Runtime& rt, ZarnSelectTable& list) {
  return WheelList(rt, list, 1) && WheelList(rt, list, -1e6f);
}

// Down the list a wheel step at a time, from the top, until the pointer
// reaches `row`; false when it never does.
inline bool ScrollTo(platform::Runtime& rt, ZarnSelectTable& list, const platform::ui::Node& row) {
  if (!WheelList(rt, list, 1e6f)) return false;
  for (int step = 0; step < 1000; ++step) {
    if (rt.PressPoint(row)) return true;
    const float before = list.layout.scrollContentTable->VerticalNormalizedPosition();
    WheelList(rt, list, -1);
    if (list.layout.scrollContentTable->VerticalNormalizedPosition() == before) return false;
  }
  return false;
}

}  // namespace table_browser::test

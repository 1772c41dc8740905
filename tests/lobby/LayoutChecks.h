#pragma once
// Checks of a screen's places as a player meets them on the 1280x720 canvas:
// where a node lies, whether it overlaps another, and which control a press
// at its middle reaches (nothing drawn over it takes the press instead).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Node.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/Text.h"

namespace layout_test {

namespace ui = platform::ui;

inline constexpr ui::Rect kCanvas{-640, -360, 1280, 720};

inline ui::Rect Box(const ui::Node& n) { return n.WorldRect(); }
inline ui::Vec2 Middle(const ui::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

inline std::string Describe(const ui::Rect& r) {
  return "[" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + "]";
}

// Where a one-line text's words stand in its box: as wide as they measure,
// placed by its alignment.
inline ui::Rect DrawnText(const ui::Node& n) {
  const ui::Rect box = Box(n);
  const auto* t = n.Get<ui::Text>();
  if (!t) return box;
  const float w = std::min(t->PreferredWidth(), box.width);
  const float slack = box.width - w;
  const float x = t->align == ui::TextAlign::Center  ? box.x + slack / 2
                  : t->align == ui::TextAlign::Right ? box.x + slack
                                                     : box.x;
  return {x, box.y, w, box.height};
}

// A square avatar inside its round frame (a ring or a badge), its corners
// too (the ring's inside edge lies 0.43 of the frame's width from its
// middle), and nothing but the ring drawn over it.
inline void ExpectInsideTheRing(const ui::Node& avatarNode, const ui::Node& ring) {
  const ui::Rect frame = Box(ring), avatar = Box(avatarNode);
  const ui::Vec2 centre = Middle(frame);
  EXPECT_LE(std::hypot(avatar.x - centre.x, avatar.y - centre.y), 0.43f * frame.width) << Describe(avatar);
  for (const auto& over : avatarNode.Children()) EXPECT_EQ(over.get(), &ring) << over->Path() << " hides the avatar";
}

// `inner` within `outer`, half a unit of rounding allowed, and not empty.
inline ::testing::AssertionResult Within(const ui::Node& inner, const ui::Rect& outer, const std::string& what) {
  const ui::Rect r = Box(inner);
  constexpr float e = 0.5f;
  if (r.width > 0 && r.height > 0 && r.x >= outer.x - e && r.y >= outer.y - e &&
      r.x + r.width <= outer.x + outer.width + e && r.y + r.height <= outer.y + outer.height + e)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << inner.Path() << " at " << Describe(r) << " is not inside " << what << " "
                                       << Describe(outer);
}
inline ::testing::AssertionResult Within(const ui::Node& inner, const ui::Node& outer) {
  return Within(inner, Box(outer), outer.Path());
}
inline ::testing::AssertionResult OnCanvas(const ui::Node& n) { return Within(n, kCanvas, "the canvas"); }

inline bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0.5f && h > 0.5f;
}

// No two of `nodes` overlap.
inline ::testing::AssertionResult Apart(const std::vector<const ui::Node*>& nodes) {
  for (size_t i = 0; i < nodes.size(); ++i)
    for (size_t j = i + 1; j < nodes.size(); ++j)
      if (Overlap(Box(*nodes[i]), Box(*nodes[j])))
        return ::testing::AssertionFailure() << nodes[i]->Path() << " " << Describe(Box(*nodes[i])) << " overlaps "
                                             << nodes[j]->Path() << " " << Describe(Box(*nodes[j]));
  return ::testing::AssertionSuccess();
}

// `lower` stands wholly under `upper` (its top at or below upper's bottom).
inline ::testing::AssertionResult Below(const ui::Node& lower, const ui::Node& upper) {
  const ui::Rect l = Box(lower), u = Box(upper);
  if (l.y + l.height <= u.y + 0.5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << lower.Path() << " " << Describe(l) << " is not under " << upper.Path() << " "
                                       << Describe(u);
}

// The control a press at `at` reaches, as the window finds it: the nearest
// node at or above the top-most raycast target that takes presses or drags.
inline ui::Node* PressedAt(platform::Runtime& rt, ui::Vec2 at) {
  constexpr uint32_t kControls = ui::kButtonPart | ui::kTogglePart | ui::kInputFieldPart | ui::kSliderPart |
                                 ui::kDropdownPart | ui::kScrollViewPart;
  for (ui::Node* n = rt.HitTest(at); n; n = n->Parent())
    if (n->PartBits() & kControls) return n;
  return nullptr;
}

// The shown controls at and below `root` (buttons, toggles, fields,
// sliders, drop-downs), in tree order.
inline std::vector<const ui::Node*> ShownControls(const ui::Node& root) {
  constexpr uint32_t kControls =
      ui::kButtonPart | ui::kTogglePart | ui::kInputFieldPart | ui::kSliderPart | ui::kDropdownPart;
  std::vector<const ui::Node*> out;
  std::vector<const ui::Node*> todo = {&root};
  while (!todo.empty()) {
    const ui::Node* n = todo.back();
    todo.pop_back();
    if (!n->ActiveSelf()) continue;
    if (n->PartBits() & kControls) out.push_back(n);
    for (size_t i = n->ChildCount(); i-- > 0;) todo.push_back(n->Child(i));
  }
  return out;
}

// None of `nodes` overlaps `area` (a place another screen keeps).
inline ::testing::AssertionResult Clear(const std::vector<const ui::Node*>& nodes, const ui::Rect& area,
                                        const std::string& what) {
  for (const ui::Node* n : nodes)
    if (Overlap(Box(*n), area))
      return ::testing::AssertionFailure() << n->Path() << " " << Describe(Box(*n)) << " lies on " << what << " "
                                           << Describe(area);
  return ::testing::AssertionSuccess();
}

// A rect given from the canvas's lower left, in world coordinates.
inline ui::Rect FromBottomLeft(const ui::Rect& r) { return {r.x - 640, r.y - 360, r.width, r.height}; }
// A rect given from the canvas's top left, y down, in world coordinates.
inline ui::Rect FromTopLeft(const ui::Rect& r) { return {r.x - 640, 360 - r.y - r.height, r.width, r.height}; }

// The places of the main lobby's button bar at the top right and its level
// badge, which every lobby screen keeps clear of its own controls.
inline std::vector<ui::Rect> SharedPlaces(platform::Runtime& rt) {
  std::vector<ui::Rect> out;
  for (const char* shared : {"TopRightButtonGroup", "LevelUp"})
    if (const ui::Node* n = rt.Find(shared); n && n->ActiveInHierarchy()) out.push_back(Box(*n));
  return out;
}
inline ::testing::AssertionResult LeavesSharedPlaces(platform::Runtime& rt,
                                                     const std::vector<const ui::Node*>& controls) {
  for (const ui::Rect& area : SharedPlaces(rt))
    if (auto r = Clear(controls, area, "the scene's shared bar"); !r) return r;
  return ::testing::AssertionSuccess();
}

// A press on `control` reaches it. The press lands a little off its middle:
// a rect of no height (a closed notice bar at its parent's middle) takes
// presses exactly on its line, which a pointer all but never meets.
inline ui::Vec2 PressPoint(const ui::Rect& r) { return {r.x + r.width * 0.45f, r.y + r.height * 0.55f}; }
inline ::testing::AssertionResult TakesPress(platform::Runtime& rt, const ui::Node& control) {
  const ui::Vec2 at = PressPoint(Box(control));
  ui::Node* got = PressedAt(rt, at);
  if (got == &control) return ::testing::AssertionSuccess();
  ui::Node* top = rt.HitTest(at);
  return ::testing::AssertionFailure() << "a press on " << control.Path() << " " << Describe(Box(control))
                                       << " reaches " << (got ? got->Path() : std::string("nothing"))
                                       << " (top-most: " << (top ? top->Path() : std::string("nothing")) << ")";
}

// Controls a player can use: each on the canvas taking its presses, no two
// on each other, none on the places the scene's shared bars keep.
inline void ExpectUsable(platform::Runtime& rt, const std::vector<const ui::Node*>& controls) {
  for (const ui::Node* n : controls) {
    EXPECT_TRUE(OnCanvas(*n));
    EXPECT_TRUE(TakesPress(rt, *n));
  }
  EXPECT_TRUE(Apart(controls));
  EXPECT_TRUE(LeavesSharedPlaces(rt, controls));
}

}  // namespace layout_test

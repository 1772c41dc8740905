#pragma once
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "platform/ui/Geometry.h"
#include "platform/ui/RectModel.h"

namespace platform::ui {

class Node;

// A screen's places: the anchors, pivots, positions and sizes of its nodes,
// kept in one table apart from the code that builds and runs the screen.
//
// How a screen uses it: beside its builder (ZarnUILogin.cpp) a file
// ZarnUILoginLayout.cpp defines the table and a function that applies it,
//
//   const ui::Place kPlaces[] = {
//       // the form fills the canvas; its panel sits in the middle
//       {.path = "LoginCanvas/bg_login_awal", .anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}},
//       {.path = "LoginCanvas/bg_login_awal/btnGuest", .position = {0, -180}, .size = {320, 64}},
//       {.path = "LoginCanvas/PopupForgot", .optional = true, ...},
//   };
//   void ApplyLayout(ui::Node& root) { ui::Apply(root, kPlaces, "LoginScene"); }
//
// and the builder calls it once, after it has built its tree. Paths run from
// the node given to Apply, as tests find them. A row sets every field it
// names and the defaults of the others (which are the builder's defaults),
// except a size, scale or turn left out, which keep what the builder set. Layout changes
// no behaviour: the code that moves nodes at run time (glides, pools,
// tweens) still moves them from these places.
struct Place {
  static constexpr float kKeep = NAN;

  std::string_view path{};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{};
  // The size (or, along an axis whose anchors are apart, what is added to
  // their span); an axis left at kKeep keeps the builder's size.
  Vec2 size{kKeep, kKeep};
  // A node the screen builds only sometimes: not logged when it is missing.
  bool optional = false;
  // Lays out the node's shown children as a list or grid (LayoutGroup).
  std::optional<Arrangement> children{};
  // Scale and turn, where a place needs them; left out, the builder's stay.
  std::optional<Vec2> scale{};
  std::optional<float> rotation{};
};

// Places each node of `table` below `root`, in table order; a path that is not
// found (and not optional) is logged with `screen`. Returns how many were
// missing.
int Apply(Node& root, std::span<const Place> table, std::string_view screen);

}  // namespace platform::ui

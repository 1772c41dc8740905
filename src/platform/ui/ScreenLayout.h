#pragma once
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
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
  // A node the builder made without a picture that the screen shows with one
  // (a form's background): an image of this sprite is added to it, which
  // also catches the pointer as the form's background does.
  std::string_view picture{};
  // A node the screen scrolls over its first child (a carousel wider than
  // the canvas): it becomes a scroll view along this axis, clipping it.
  enum class Scroll { None, Horizontal, Vertical };
  Scroll scroll = Scroll::None;
  // The size of the node's text in canvas units; 0 keeps the builder's.
  float textSize = 0;
  // How the node's image shows a fill amount below 1 (a turn timer's ring).
  std::optional<FillMethod> fill{};
  int fillOrigin = 0;
};

// Rows whose path holds a "*" (any one name) are for the nodes a screen makes
// as it runs (a list's rows, a carousel's cards): Apply keeps them on the node
// before the first "*", and each node made later below it whose path matches
// takes the row as it is made; the code that fills it may still set its own.
class LayoutTemplate : public Part {
 public:
  struct Row {
    std::string path;  // below the node holding the template
    Place place;
  };
  std::vector<Row> rows;
  uint32_t KindBit() const override { return kLayoutTemplatePart; }
};
// Gives a node just made the template rows of the nodes above it that match
// its path (called as nodes are added).
void ApplyTemplates(Node& made);

// A row that puts the node's centre at (x, y) from its parent's centre, at
// `w` x `h`.
constexpr Place At(std::string_view path, float x, float y, float w, float h) {
  Place p;
  p.path = path;
  p.position = {x, y};
  p.size = {w, h};
  return p;
}

// A row that hangs the node from a point of its parent's rect (`anchor`, 0..1
// from its lower-left corner), by the same point of its own, (x, y) from it.
constexpr Place Hung(std::string_view path, Vec2 anchor, float x, float y, float w, float h) {
  Place p = At(path, x, y, w, h);
  p.anchorMin = p.anchorMax = p.pivot = anchor;
  return p;
}

// A row with the node's text at `size` canvas units.
constexpr Place WithText(Place p, float size) {
  p.textSize = size;
  return p;
}

// A row whose node lays out its shown children along `axis` in cells of
// `w` x `h`, `gap` apart, fitting its length to them.
constexpr Place Arranged(Place p, Arrangement::Axis axis, float w, float h, float gap) {
  p.children = Arrangement{.axis = axis, .spacing = {gap, gap}, .cellSize = {w, h}, .fitContent = true};
  return p;
}

// A row that stretches the node over its parent's rect (a caption over its
// button, a background over its panel), `inset` in from each edge.
constexpr Place Fill(std::string_view path, float inset = 0) {
  Place p{};
  p.path = path;
  p.anchorMin = {0, 0};
  p.anchorMax = {1, 1};
  p.size = {-2 * inset, -2 * inset};
  return p;
}

// Places each node of `table` below `root`, in table order; a path that is not
// found (and not optional) is logged with `screen`. Returns how many were
// missing.
int Apply(Node& root, std::span<const Place> table, std::string_view screen);

// What a screen's layout file writes its table with:
//   using namespace platform::ui::rows;
namespace rows {
using platform::ui::Arranged;
using platform::ui::At;
using platform::ui::Fill;
using platform::ui::Hung;
using platform::ui::Place;
using platform::ui::WithText;
}  // namespace rows

}  // namespace platform::ui

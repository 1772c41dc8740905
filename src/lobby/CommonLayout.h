#pragma once
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/ScreenLayout.h"
#include "platform/ui/Text.h"

namespace platform::ui {
class Node;
}

// Shorthands for the rows of the screens' tables of places (lobby, table
// browser, shop), and the look of their labels.
namespace lobby::layout {

namespace ui = platform::ui;

inline constexpr ui::Vec2 kKeepSize{ui::Place::kKeep, ui::Place::kKeep};

// A rect at (x, y) from a corner or edge of its parent, measured into the
// parent (x rightwards from a left edge, leftwards from a right one; y
// downwards from a top edge, upwards from a bottom one); the pivot is the
// same corner, so (x, y) is where the rect's own corner stands.
inline ui::Place Pin(std::string_view path, ui::Vec2 corner, float x, float y, float w, float h, bool optional = false) {
  const float sx = corner.x == 1 ? -1.f : 1.f, sy = corner.y == 1 ? -1.f : 1.f;
  ui::Place p;
  p.path = path;
  p.anchorMin = p.anchorMax = p.pivot = corner;
  p.position = {corner.x == 0.5f ? x : sx * x, corner.y == 0.5f ? y : sy * y};
  p.size = {w, h};
  p.optional = optional;
  return p;
}
inline constexpr ui::Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCentre{0.5f, 0.5f},
    kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

// A rect centred at (x, y) from its parent's centre.
inline ui::Place Centred(std::string_view path, float x, float y, float w, float h, bool optional = false) {
  return Pin(path, kCentre, x, y, w, h, optional);
}

// A rect over its parent's whole rect, `inset` inside each edge.
inline ui::Place Cover(std::string_view path, float inset = 0, bool optional = false) {
  ui::Place p;
  p.path = path;
  p.anchorMin = {0, 0};
  p.anchorMax = {1, 1};
  p.size = {-2 * inset, -2 * inset};
  p.optional = optional;
  return p;
}

// The look a screen's layout gives its labels beside their places: size,
// alignment and, where it says so, colour.
struct TextLook {
  std::string_view path{};
  float fontSize = 24;
  ui::TextAlign align = ui::TextAlign::Left;
  bool optional = false;
  bool recolour = false;
  ui::Color color{};
};

// Gives each label of `table` below `root` its look; a path without a label
// (and not optional) is logged with `screen`. Returns how many were missing.
int ApplyTextLooks(ui::Node& root, std::span<const TextLook> table, std::string_view screen);

// A screen's places and label looks, with the paths it had to make (a
// screen made once per game, or a path with a game's name in it).
struct LayoutTables {
  LayoutTables() = default;
  LayoutTables(LayoutTables&&) = default;  // moves the made paths whole
  LayoutTables(const LayoutTables&) = delete;
  LayoutTables& operator=(const LayoutTables&) = delete;

  std::vector<ui::Place> places;
  std::vector<TextLook> looks;
  // Keeps a made path for the rows that name it.
  std::string_view Path(std::string path) { return names_.emplace_back(std::move(path)); }
  // A caption over its button (6 inside its edges), centred at `size`.
  void Caption(std::string_view path, float size);
  // Places, then looks; returns how many paths were missing.
  int ApplyTo(ui::Node& root, std::string_view screen) const;

 private:
  std::deque<std::string> names_;  // a deque: the views into it stay valid
};

// A list whose rows the code makes: across its parent's top edge, its
// height following its rows, laid out by `rows` (a list the code puts back
// at (0, 0) to show its top keeps its place this way).
ui::Place TopList(std::string_view path, const ui::Arrangement& rows);

// A screen laid out at 1600 x 900 and shown at 0.8 in the middle of the
// canvas (the screens whose Parts give their markers' offsets in those units).
inline constexpr ui::Vec2 kScaledScreen{1600, 900};
inline constexpr float kScaledScreenScale = 0.8f;
ui::Place ScaledScreen(std::string_view path);

// A plain row of places: a rect at (x, y) from a corner or edge (At).
struct CornerRow {
  std::string_view path;
  ui::Vec2 corner;
  float x, y, w, h;
};
void AddRows(LayoutTables& tables, std::span<const CornerRow> rows);

// A list of label and value texts (children of `list` in pairs, label
// first; a leading "txtTrophy" is the list's title): a row each, from `top`
// below the list's top edge, labels at `labelX` and values at `valueX` from
// its left edge.
struct PairRows {
  float top = 0, rowHeight = 46, labelX = 0, valueX = 0, width = 0, fontSize = 24;
};
void LayOutPairs(ui::Node& list, const PairRows& rows);

// A screen whose object is its panel: stretched over the canvas, then
// `tables` applied to it.
int ApplyFilling(ui::Node& root, const LayoutTables& tables, std::string_view screen);
// A screen on its own object: the object and its panel stretched over the
// canvas, then `tables` applied to the panel.
int ApplyScreen(ui::Node& object, ui::Node& panel, const LayoutTables& tables, std::string_view screen);

}  // namespace lobby::layout

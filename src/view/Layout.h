#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform {
class Runtime;
namespace ui {
class Node;
}
}  // namespace platform

namespace view {

using platform::ui::Node;

// A rectangle in window pixels: top-left corner, y grows downwards.
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
  Box Intersect(const Box& o) const;
};

// Sizes the layout needs from the font and the widget style.
struct Metrics {
  // Width and height of a text; wrapWidth 0 keeps it on one line per line break.
  std::function<platform::ui::Vec2(std::string_view text, float wrapWidth)> measure;
  float lineHeight = 16;
  float framePadding = 4;    // inside a button, field or box
  float spacing = 4;         // between stacked widgets
  float indent = 12;         // children of a framed group
  float regionPadding = 8;   // inside a region, around its widgets
  float titleHeight = 22;    // a region's title bar
  float margin = 10;         // between regions and around the window's edge
  float wrapWidth = 480;     // texts wrap here
  float fieldWidth = 220;    // input fields, sliders, drop-downs at their smallest
  float pictureSide = 160;   // a loaded picture's longest side when its node sets no size
  float scrollHeight = 240;  // a scroll view's tallest when its node sets no size

  float FrameHeight() const { return lineHeight + 2 * framePadding; }
  platform::ui::Vec2 Measure(std::string_view text, float wrap = 0) const;
};

enum class WidgetKind { Text, Button, Toggle, Input, Slider, Dropdown, Scroll, Picture, Frame, Option };

// One drawn widget: the node it shows and where.
struct Widget {
  WidgetKind kind = WidgetKind::Text;
  Node* node = nullptr;
  Box box;
  Box clip;              // the part that shows (scroll views cut their content)
  bool enabled = false;  // takes input now
  float alpha = 1;       // canvas groups' fade
  std::string label;     // caption, text, sprite name
  int option = -1;       // Option: the index in the drop-down's options
  float contentHeight = 0;  // Scroll: the height of everything in it
  float contentWidth = 0;
  bool Interactive() const;
};

// A window-like area: one active top-level panel or popup.
struct Region {
  Node* node = nullptr;  // null for a drop-down's open option list
  std::string title;
  Box box;
  bool modal = false;    // a popup: blocks every region below it
  bool blocked = false;  // under a modal popup: shown, takes no input
  std::vector<Widget> widgets;  // in drawing order, later ones on top
  Box Content(const Metrics& m) const;
};

struct Hit {
  const Region* region = nullptr;  // the top-most region under the point
  const Widget* widget = nullptr;  // the interactive widget there that takes input
};

// Lays out the running scene's active widget tree, then the persistent
// objects above it. Screens set no geometry, so each top-level object's active
// panels become regions: tiled in tree order, popups (a panel with a picture
// of its own that catches the pointer) centred above what came before them.
// Inside a region widgets stack in tree order, nested as the tree nests; nodes
// with a position of their own (seats, cards, flights) keep their offsets from
// one another in an area below that stack.
class Layout {
 public:
  static Layout Build(platform::Runtime& rt, float width, float height, const Metrics& metrics,
                      const Node* openDropdown = nullptr);
  // Same, for top-level objects given directly (the children of `roots`).
  static Layout Build(const std::vector<Node*>& roots, float width, float height, const Metrics& metrics,
                      const Node* openDropdown = nullptr);

  const std::vector<Region>& Regions() const { return regions_; }
  Hit At(float x, float y) const;
  // The widget drawn for `node`, if any.
  const Widget* Find(const Node* node) const;

 private:
  std::vector<Region> regions_;
};

}  // namespace view

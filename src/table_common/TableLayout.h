#pragma once
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PlatformFwd.h"
#include "platform/ui/ScreenLayout.h"

// The places of the shared table components, and what every game table's
// layout builds on.
//
// Two kinds of units. The panels over a table (menu, buy-in, chat, gift
// panel, profile, friends, banner, tutorial) are laid out on the 1280x720
// canvas itself. The table's own numbers (the seat offsets, the card, chip,
// seat, gift and emoticon sizes, the flights) are those of a 1920x1080 table:
// a layer that carries them is a 1920x1080 box over the whole canvas at 2/3
// (TableLayer), so each of those numbers stands as given and the table's
// proportions stay as drawn for it.

namespace table_common {

namespace layout {

namespace ui = platform::ui;

inline constexpr ui::Vec2 kTableGrid{1920, 1080};
inline constexpr float kTableScale = 2.f / 3.f;
// Gift elements are 320 wide and emoticons 225 to 250; on the canvas, by a
// seat's avatar of about 100, they are drawn at these scales: the gift by the
// avatar, the emoticon over it, a thrown gift at its slot's scale. (Powers
// of two, so that a slot put at a world position stands exactly there.)
inline constexpr float kGiftScale = 0.25f;
inline constexpr float kEmoticonScale = 0.5f;

// The node at `path` as a table layer: the table's 1920x1080 over the canvas.
constexpr ui::Place TableLayer(std::string_view path = {}) {
  ui::Place p;
  p.path = path;
  p.size = kTableGrid;
  p.scale = ui::Vec2{kTableScale, kTableScale};
  return p;
}

using ui::At;
using ui::Fill;
using ui::Hung;
using ui::WithText;

// A point at (x, y) from the parent's centre: a holder whose children are
// placed from it, or an anchor things fly to.
constexpr ui::Place Point(std::string_view path, float x = 0, float y = 0) { return At(path, x, y, 0, 0); }

// The node's point `pivot` (0..1 of itself from its lower left) on the point
// `anchor` of its parent, `offset` from there: (1, 0.5) on (0, 0.5) puts it
// left of its parent, its right edge on the parent's left edge.
constexpr ui::Place Attached(std::string_view path, ui::Vec2 anchor, ui::Vec2 pivot, ui::Vec2 offset, ui::Vec2 size) {
  ui::Place p = Hung(path, anchor, offset.x, offset.y, size.x, size.y);
  p.pivot = pivot;
  return p;
}

// The node with its pivot on the same point of itself and of its parent
// (`corner`: (1, 1) the top right), `offset` from there.
constexpr ui::Place Pinned(std::string_view path, ui::Vec2 corner, ui::Vec2 offset, ui::Vec2 size) {
  return Hung(path, corner, offset.x, offset.y, size.x, size.y);
}

// The node across its parent's width, `height` high, its top `fromTop` below
// the parent's top.
constexpr ui::Place Band(std::string_view path, float fromTop, float height, float inset = 0) {
  ui::Place p;
  p.path = path;
  p.anchorMin = {0, 1};
  p.anchorMax = {1, 1};
  p.pivot = {0.5f, 1};
  p.position = {0, -fromTop};
  p.size = {-2 * inset, height};
  return p;
}

// The same row marked as a node the screen builds only sometimes.
constexpr ui::Place Optional(ui::Place p) {
  p.optional = true;
  return p;
}

// The same row with a layout group for the node's shown children.
constexpr ui::Place Arranged(ui::Place p, const ui::Arrangement& children) {
  p.children = children;
  return p;
}

// The same row at a scale.
constexpr ui::Place Scaled(ui::Place p, float scale) {
  p.scale = ui::Vec2{scale, scale};
  return p;
}

// A table whose rows are made in code: one row of a template for each seat,
// page or place. Keeps the paths its rows point to.
class RowTable {
 public:
  void Add(std::string path, ui::Place row) {
    paths_.push_back(std::move(path));
    row.path = paths_.back();
    rows_.push_back(row);
  }
  std::span<const ui::Place> Rows() const { return rows_; }

 private:
  std::deque<std::string> paths_;
  std::vector<ui::Place> rows_;
};

}  // namespace layout

// Each component's builder calls its own once, after building its tree.
// Rows whose path holds a "*" place the nodes a component makes as it runs
// (the chat's bubbles and presets, the friends' rows, the gifts' price tags).
void ApplyMenuLayout(platform::ui::Node& menu);
void ApplyBuyinLayout(platform::ui::Node& buyin);
void ApplyChatLayout(platform::ui::Node& chat, platform::ui::Node& tableParts);
void ApplyFriendListLayout(platform::ui::Node& friends);
void ApplyGiftPanelLayout(platform::ui::Node& gifts);
void ApplyGiftSeatsLayout(platform::ui::Node& seats);
void ApplyProfileLayout(platform::ui::Node& profile);
void ApplyLevelupLayout(platform::ui::Node& levelup);
void ApplyTutorialLayout(platform::ui::Node& tutorial);

}  // namespace table_common

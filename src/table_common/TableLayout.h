#pragma once
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

namespace platform::ui {
class Node;
}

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

// The node's centre at (x, y) from its parent's centre, `w` x `h`.
constexpr ui::Place At(std::string_view path, float x, float y, float w, float h) {
  ui::Place p;
  p.path = path;
  p.position = {x, y};
  p.size = {w, h};
  return p;
}

// A point at (x, y) from the parent's centre: a holder whose children are
// placed from it, or an anchor things fly to.
constexpr ui::Place Point(std::string_view path, float x = 0, float y = 0) { return At(path, x, y, 0, 0); }

// The node over its parent's whole rect, `inset` in from each edge.
constexpr ui::Place Fill(std::string_view path, float inset = 0) {
  ui::Place p;
  p.path = path;
  p.anchorMin = ui::kStretchMin;
  p.anchorMax = ui::kStretchMax;
  p.size = {-2 * inset, -2 * inset};
  return p;
}

// The node's point `pivot` (0..1 of itself from its lower left) on the point
// `anchor` of its parent, `offset` from there: (1, 0.5) on (0, 0.5) puts it
// left of its parent, its right edge on the parent's left edge.
constexpr ui::Place Attached(std::string_view path, ui::Vec2 anchor, ui::Vec2 pivot, ui::Vec2 offset, ui::Vec2 size) {
  ui::Place p;
  p.path = path;
  p.anchorMin = p.anchorMax = anchor;
  p.pivot = pivot;
  p.position = offset;
  p.size = size;
  return p;
}

// The node with its pivot on the same point of itself and of its parent
// (`corner`: (1, 1) the top right), `offset` from there.
constexpr ui::Place Pinned(std::string_view path, ui::Vec2 corner, ui::Vec2 offset, ui::Vec2 size) {
  return Attached(path, corner, corner, offset, size);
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
void ApplyMenuLayout(platform::ui::Node& menu);
void ApplyBuyinLayout(platform::ui::Node& buyin);
void ApplyChatLayout(platform::ui::Node& chat);
// One bubble of the chat list, and the preset phrases once they are made.
void ApplyChatBubbleLayout(platform::ui::Node& bubble);
void ApplyChatPresetsLayout(platform::ui::Node& presetArea);
void ApplyFriendListLayout(platform::ui::Node& friends);
// One row of the friend list.
void ApplyFriendRowLayout(platform::ui::Node& row);
void ApplyGiftPanelLayout(platform::ui::Node& gifts);
// One gift or emoticon element (its price tag, where it has one).
void ApplyGiftItemLayout(platform::ui::Node& item);
void ApplyGiftSeatsLayout(platform::ui::Node& seats);
void ApplyProfileLayout(platform::ui::Node& profile);
void ApplyLevelupLayout(platform::ui::Node& levelup);
void ApplyTutorialLayout(platform::ui::Node& tutorial);

}  // namespace table_common

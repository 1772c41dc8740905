#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "domino/Domino.h"
#include "platform/ui/Geometry.h"

namespace qiuqiu {

using domino::Tile;

// The QiuQiu hand's layout and value labels as plain values.

// Where a hand's parts lie in its seat widget for an adjusted seat: the gift
// button's x (its y is 0), the hand, the local row of large cards, the
// other seats' stack and the value panel. nullopt outside
// 0 to 6.
struct HandPlacement {
  float giftX = 0;
  platform::ui::Vec2 hand;
  platform::ui::Vec2 localRow;
  platform::ui::Vec2 otherStack;
  std::optional<platform::ui::Vec2> valuePanel;
};
std::optional<HandPlacement> HandPlacementOf(int32_t seat, bool local);

// The other seats' face-down cards 0 to 3: 20 apart to the left below
// adjusted seat 4, to the right from it on.
std::array<platform::ui::Vec2, 4> FacedownOffsets(int32_t localSeatId);
// The local row's cards, and the face-up tiles of a hand of 3 or 4 (no
// place for any other count).
std::array<platform::ui::Vec2, 4> LocalRowOffsets();
std::vector<platform::ui::Vec2> FaceupOffsets(size_t count);

// The trades of places that bring the best pair to the front, as pairs of
// places, for an order from BestPairOrder.
std::vector<std::pair<size_t, size_t>> Trades(const std::vector<size_t>& order);

enum class SpecialLabel { None, QiuQiu, BigSeries, SmallSeries, Twin, SixDevil };
// The end-of-round label of a four-tile hand; None for fewer tiles.
SpecialLabel SpecialLabelOf(std::span<const Tile> tiles);

// What the value panel shows for the tiles in hand order. Marks left unset
// keep what they show.
struct CardValueLook {
  bool shown = false;  // false: a hand of fewer than two tiles changes nothing
  std::string left;
  std::string right;
  std::optional<bool> leftQ;
  std::optional<bool> rightQ;
  bool normalPlates = false;  // the ordinary plates on, the special one off
  SpecialLabel special = SpecialLabel::None;
  int32_t leftValue = 0;
  int32_t rightValue = 0;
};
CardValueLook CardValueOf(std::span<const Tile> tiles);

}  // namespace qiuqiu

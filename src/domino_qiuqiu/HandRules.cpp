#include "domino_qiuqiu/HandRules.h"

#include "domino_qiuqiu/HandValue.h"

namespace qiuqiu {

using platform::ui::Vec2;

namespace {

constexpr size_t kFullHand = 4;
constexpr int32_t kQiuQiu = 9;
// Over the local row (tiles 96 x 170 from x 0 to 305), above its top edge.
constexpr float kLocalValuePanelX = 152;
constexpr float kLocalValuePanelY = 112;

}  // namespace

std::optional<HandPlacement> HandPlacementOf(int32_t seat, bool local) {
  // Another seat's open hand (four tiles side by side from the hand's
  // point, 160 wide)
  // lies with its value panel over it and its face-down stack in its span,
  // clear of its own and every other seat's avatar, name and chips.
  constexpr Vec2 kOverTheRow{63, 60};
  switch (seat) {
    case 0:
      // The local value panel stands over the middle of the four large
      // tiles, clear of the fourth.
      if (local) return HandPlacement{-105, {165, -35}, {165, -35}, {-120, 235}, Vec2{kLocalValuePanelX, kLocalValuePanelY}};
      // Beside the avatar at the bottom, left of it; the gift button right.
      return HandPlacement{85, {-221, 0}, {20, 120}, {-95, 0}, kOverTheRow};
    // The gift button on the avatar's edge: the canvas ends beside it.
    case 1: return HandPlacement{-55, {100, -101}, {-90, 150}, {226, -101}, kOverTheRow};
    // Toward the edge, a margin short of it: the seat above and the one
    // beside leave no room inside; the gift button inside.
    case 2: return HandPlacement{85, {-216, -24}, {195, -45}, {-98, -24}, kOverTheRow};
    // Under the name and chips of the two seats at the top, the Q marks too.
    case 3: return HandPlacement{-85, {-63, -236}, {35, -155}, {63, -236}, kOverTheRow};
    case 4: return HandPlacement{85, {-63, -236}, {-30, -155}, {-63, -236}, kOverTheRow};
    case 5: return HandPlacement{-85, {96, -24}, {-195, -45}, {98, -24}, kOverTheRow};
    case 6: return HandPlacement{55, {-226, -101}, {-165, 75}, {-226, -101}, kOverTheRow};
    default: return std::nullopt;
  }
}

std::array<Vec2, 4> FacedownOffsets(int32_t localSeatId) {
  const float step = localSeatId < 4 ? -20.f : 20.f;
  return {{{0, 0}, {step, 0}, {2 * step, 0}, {3 * step, 0}}};
}

std::array<Vec2, 4> LocalRowOffsets() { return {{{0, 0}, {100, 0}, {205, 0}, {305, 0}}}; }

std::vector<Vec2> FaceupOffsets(size_t count) {
  const std::array<Vec2, 4> row = LocalRowOffsets();
  if (count != 3 && count != kFullHand) return {};
  return {row.begin(), row.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::vector<std::pair<size_t, size_t>> Trades(const std::vector<size_t>& order) {
  std::vector<std::pair<size_t, size_t>> trades;
  for (size_t m = 0; m < order.size(); ++m)
    if (order[m] > m) trades.emplace_back(m, order[m]);
  return trades;
}

SpecialLabel SpecialLabelOf(std::span<const Tile> tiles) {
  if (tiles.size() < kFullHand) return SpecialLabel::None;
  const HandValue value = ValueOfHand(tiles);
  switch (value[0]) {
    case HandLevel::Q: return value[1] % 10 == kQiuQiu ? SpecialLabel::QiuQiu : SpecialLabel::None;
    case HandLevel::BIG_SERIES: return SpecialLabel::BigSeries;
    case HandLevel::SMALL_SERIES: return SpecialLabel::SmallSeries;
    case HandLevel::TWIN: return SpecialLabel::Twin;
    case HandLevel::SIX_DEVIL: return SpecialLabel::SixDevil;
    default: return SpecialLabel::None;
  }
}

CardValueLook CardValueOf(std::span<const Tile> tiles) {
  CardValueLook look;
  // A single tile has no pair to value: shown as an empty hand.
  if (tiles.size() < 2) return look;
  look.shown = true;
  const HandValue value = ValueOfHand(tiles);
  const int32_t front = PairValue(tiles[0], tiles[1]);
  if (tiles.size() < kFullHand) {
    look.leftValue = front;
    look.left = std::to_string(front);
    if (value[0] == HandLevel::Q) {
      look.left = "9";
      look.leftQ = true;
    }
    look.right = "?";
    return look;
  }
  const int32_t back = PairValue(tiles[2], tiles[3]);
  look.normalPlates = true;
  if (value[0] == HandLevel::LOW) {
    look.leftValue = front;
    look.rightValue = back;
    look.left = std::to_string(front);
    look.right = std::to_string(back);
  } else if (value[0] == HandLevel::Q) {
    if (value[1] % 10 == kQiuQiu) {
      look.left = look.right = "9";
      look.leftQ = look.rightQ = true;
      look.special = SpecialLabel::QiuQiu;
    } else {
      look.right = std::to_string(value[1]);
      look.left = "9";
      look.leftQ = true;
    }
  } else {
    look.special = SpecialLabelOf(tiles);
    look.leftValue = front;
    look.rightValue = back;
    look.left = std::to_string(front);
    look.right = std::to_string(back);
    look.leftQ = look.rightQ = false;
  }
  return look;
}

}  // namespace qiuqiu

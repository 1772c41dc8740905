#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace domino {

// One double-six tile as its two pip values, the smaller first.
struct Tile {
  int32_t Value1 = 0;
  int32_t Value2 = 0;
  int32_t TotalValue() const { return Value1 + Value2; }
  bool IsBallak() const { return Value1 == Value2; }
  friend bool operator==(const Tile&, const Tile&) = default;
};

// The double-six set as the domino servers number it: index 0 to 27 =
// (0,0), (0,1) .. (0,6), (1,1) .. (6,6). Tiles travel as these indexes only.
struct Domino {
  static constexpr float SPRITE_WIDTH_F = 96;
  static constexpr float SPRITE_HEIGHT_F = 170;
  static constexpr float WIDTH_LOCAL = 96;
  static constexpr float HEIGHT_LOCAL = 170;
  static constexpr float WIDTH = 40;
  static constexpr float HEIGHT = 70;
  static constexpr int32_t kTileCount = 28;
  static constexpr int32_t kMaxPips = 6;

  // Row i holds the two pip values of tile i.
  static const std::array<std::array<int32_t, 2>, kTileCount> Values;

  static constexpr bool ValidIndex(int64_t index) { return index >= 0 && index < kTileCount; }
  // The index of the tile (a, b), either order; -1 for pips outside 0 to 6.
  static constexpr int32_t IndexOf(int32_t a, int32_t b) {
    if (a > b) return IndexOf(b, a);
    if (a < 0 || b > kMaxPips) return -1;
    return 7 * a - a * (a - 1) / 2 + (b - a);
  }
  // The tile of a valid index.
  static Tile TileOf(int32_t index) {
    const auto& row = Values[static_cast<size_t>(index)];
    return {row[0], row[1]};
  }
};

}  // namespace domino

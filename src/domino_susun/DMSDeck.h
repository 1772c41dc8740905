#pragma once
#include <array>
#include <cstdint>

namespace susun {

// One tile as its two pip values in the order given; [-1, -1] is a hidden
// tile that shows its back.
using TilePair = std::array<int32_t, 2>;
inline constexpr TilePair kHiddenTile{-1, -1};

// The Susun tile table: index 0 to 27 in the double-six order of QiuQiu's
// `Domino` table, (0,0), (0,1) .. (0,6), (1,1) .. (6,6), each pair lower
// value first. Dealt hands and the laid line travel as these indexes, played
// tiles as their pairs.
struct DMSDeck {
  static constexpr int32_t kTileCount = 28;
  static constexpr int32_t kMaxPips = 6;

  static bool ValidPip(int64_t pip) { return pip >= 0 && pip <= kMaxPips; }
  static bool ValidIndex(int64_t index) { return index >= 0 && index < kTileCount; }

  // The rows of the table (QiuQiu's, which the table is).
  static const std::array<std::array<int32_t, 2>, kTileCount>& dominos();
  // The pair of index 0 to 27; [-1, -1] for any other index.
  static TilePair GetDominoByIndex(int32_t index);
  // The row whose values equal the pair in the order given; -1 when none
  // does, a reversed pair ([6, 0]) among them.
  static int32_t GetIndexByValue(const TilePair& pair);
};

}  // namespace susun

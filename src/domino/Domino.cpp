/*
 * Fills the tile table; b starts at a, so each pair appears once, giving 7 + 6 + 5 + 4 + 3 + 2 + 1
 * = 28 rows.
 */
#include "domino/Domino.h"

namespace domino {

namespace {

constexpr std::array<std::array<int32_t, 2>, Domino::kTileCount> DoubleSixSet() {
  std::array<std::array<int32_t, 2>, Domino::kTileCount> rows{};
  size_t i = 0;
  for (int32_t a = 0; a <= Domino::kMaxPips; ++a)
    for (int32_t b = a; b <= Domino::kMaxPips; ++b) rows[i++] = {a, b};
  return rows;
}

}  // namespace

const std::array<std::array<int32_t, 2>, Domino::kTileCount> Domino::Values = DoubleSixSet();

}  // namespace domino

// The double-six tile table both domino tables number their tiles by.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "domino/Domino.h"

namespace domino {
namespace {

// Walks the 28 tiles with the lower pip first, counting the index alongside, and checks the table,
// both conversions and the closed formula against that count, then the rejected inputs.
TEST(DominoTest, EveryTileHasItsPipsAndTheIndexFormulaGoesBothWays) {
  int32_t index = 0;
  for (int32_t a = 0; a <= 6; ++a) {
    for (int32_t b = a; b <= 6; ++b, ++index) {
      SCOPED_TRACE(index);
      EXPECT_EQ(Domino::Values[static_cast<size_t>(index)], (std::array<int32_t, 2>{a, b}));
      EXPECT_EQ(Domino::TileOf(index), (Tile{a, b}));
      EXPECT_EQ(Domino::IndexOf(a, b), index);
      EXPECT_EQ(Domino::IndexOf(b, a), index);
      // For tile 3-4 this gives 21 - 3 + 1 = 19.
      EXPECT_EQ(Domino::IndexOf(a, b), 7 * a - a * (a - 1) / 2 + (b - a));
    }
  }
  EXPECT_EQ(index, 28);
  EXPECT_EQ(Domino::TileOf(19), (Tile{3, 4}));
  EXPECT_EQ(Domino::TileOf(7), (Tile{1, 1}));
  EXPECT_EQ(Domino::TileOf(27), (Tile{6, 6}));
  // A pip outside 0 to 6 yields -1, which ValidIndex rejects.
  EXPECT_EQ(Domino::IndexOf(-1, 3), -1);
  EXPECT_EQ(Domino::IndexOf(2, 7), -1);
  for (int64_t bad : {-1, 28, 55}) EXPECT_FALSE(Domino::ValidIndex(bad)) << bad;
}

}  // namespace
}  // namespace domino

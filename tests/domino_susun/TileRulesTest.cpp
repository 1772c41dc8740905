// The Susun tile table and the rules of a tile against the line's open ends:
// whether it may be laid, where its clues go, and the end's value after it.
#include <gtest/gtest.h>

#include <vector>

#include "domino_susun/DMSDeck.h"
#include "domino_susun/TileRules.h"

namespace susun::test {
namespace {

TEST(DMSDeckTest, IndexesAndPairsMapBothWaysInTheGivenOrderOnly) {
  EXPECT_EQ(DMSDeck::GetDominoByIndex(-1), kHiddenTile);
  EXPECT_EQ(DMSDeck::GetDominoByIndex(28), kHiddenTile);
  EXPECT_EQ(DMSDeck::GetDominoByIndex(0), (TilePair{0, 0}));
  EXPECT_EQ(DMSDeck::GetDominoByIndex(13), (TilePair{2, 2})) << "dealt as 13, played as [2, 2]";
  EXPECT_EQ(DMSDeck::GetDominoByIndex(27), (TilePair{6, 6}));
  EXPECT_EQ(DMSDeck::GetIndexByValue({0, 6}), 6);
  EXPECT_EQ(DMSDeck::GetIndexByValue({6, 0}), -1);
  EXPECT_EQ(DMSDeck::GetIndexByValue({2, 2}), 13);
  EXPECT_EQ(DMSDeck::GetIndexByValue({-1, -1}), -1);
  for (int32_t i = 0; i < DMSDeck::kTileCount; ++i)
    EXPECT_EQ(DMSDeck::GetIndexByValue(DMSDeck::GetDominoByIndex(i)), i);
}

TEST(TileRulesTest, EveryTileAgainstTheEndsAndTheEmptyLine) {
  const struct {
    LineEnds ends;
    int playable;
  } cases[] = {{{4, 6}, 13}, {{3, 3}, 7}, {{0, 6}, 13}, {{-1, -1}, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ends.left) + "/" + std::to_string(c.ends.right));
    int playable = 0, any = 0;
    for (int32_t i = 0; i < DMSDeck::kTileCount; ++i) {
      const TilePair tile = DMSDeck::GetDominoByIndex(i);
      playable += Playable(tile, c.ends, false) ? 1 : 0;
      any += Playable(tile, c.ends, true) ? 1 : 0;
      // A tile that may be laid has a clue, one that may not has none.
      EXPECT_EQ(ClueSides(tile, c.ends).empty(), !c.ends.Empty() && !Playable(tile, c.ends, false)) << i;
    }
    EXPECT_EQ(playable, c.playable);
    EXPECT_EQ(any, 28) << "a turn that may play any tile";
  }
  // On the empty line only doubles.
  EXPECT_TRUE(Playable({4, 4}, {}, false));
  EXPECT_FALSE(Playable({1, 2}, {}, false));
  EXPECT_TRUE(Playable({3, 5}, {3, 5}, false));
  EXPECT_TRUE(Playable({1, 5}, {3, 5}, false));
  EXPECT_FALSE(Playable({2, 4}, {3, 5}, false));
}

TEST(TileRulesTest, CluesGoToEachEndTheTileFitsAndTheEndTakesTheOtherHalf) {
  using Sides = std::vector<int32_t>;
  const struct {
    TilePair tile;
    LineEnds ends;
    Sides sides;
    int32_t leftAfter;   // the left end's value once laid there, -1 not there
    int32_t rightAfter;  // the same for the right end
  } cases[] = {
      {{4, 6}, {4, 6}, {1, 2}, 6, 4},  {{6, 6}, {4, 6}, {2}, -1, 6},    {{0, 4}, {4, 6}, {1}, 0, -1},
      {{3, 6}, {3, 3}, {1, 2}, 6, 6},  {{0, 6}, {0, 6}, {1, 2}, 6, 0},  {{2, 3}, {0, 6}, {}, -1, -1},
      {{5, 5}, {-1, -1}, {0}, -1, -1}, {{1, 2}, {-1, -1}, {0}, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tile[0]) + std::to_string(c.tile[1]) + " at " + std::to_string(c.ends.left) + "/" +
                 std::to_string(c.ends.right));
    EXPECT_EQ(ClueSides(c.tile, c.ends), c.sides);
    if (c.leftAfter >= 0) {
      EXPECT_EQ(OpenValueAfter(c.tile, c.ends.left), c.leftAfter);
    }
    if (c.rightAfter >= 0) {
      EXPECT_EQ(OpenValueAfter(c.tile, c.ends.right), c.rightAfter);
    }
  }
}

}  // namespace
}  // namespace susun::test

// The QiuQiu hand rules as plain functions: the worked hands of each level, the trades of the best-pair
// order, and every four-tile hand in every order against a brute-force
// split.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "domino_qiuqiu/HandValue.h"

namespace qiuqiu {
namespace {

std::vector<Tile> Tiles(std::initializer_list<std::array<int32_t, 2>> pips) {
  std::vector<Tile> tiles;
  for (const auto& p : pips) tiles.push_back({p[0], p[1]});
  return tiles;
}

std::string Describe(const std::vector<Tile>& tiles) {
  std::string text;
  for (const Tile& t : tiles) text += "(" + std::to_string(t.Value1) + "," + std::to_string(t.Value2) + ")";
  return text;
}

TEST(HandValueTest, TheWorkedHandsOfEachLevel) {
  struct Case {
    std::vector<Tile> tiles;
    // The second number depends on the level in the first: the pip sum for LOW and the two series,
    // the value of the tiles beside the 9-pair for Q where there are any, half the pip sum for
    // TWIN and 0 for SIX_DEVIL.
    HandValue value;
  };
  // For the first Q hand, (4,5) and (0,0) make the 9 and (1,2) and (1,1) give 3 + 2 = 5. The twin
  // has 2 + 4 + 8 + 12 = 26 pips, halved to 13. The empty hand sums to 0 and so falls under the
  // small series.
  const Case cases[] = {
      {Tiles({{1, 2}, {3, 4}, {0, 5}, {2, 6}}), {HandLevel::LOW, 23}},
      {Tiles({{4, 5}, {0, 0}, {1, 2}, {1, 1}}), {HandLevel::Q, 5}},
      {Tiles({{4, 5}, {0, 0}, {1, 2}, {3, 3}}), {HandLevel::Q, 9}},  // QiuQiu
      {Tiles({{2, 3}, {1, 3}, {0, 6}}), {HandLevel::Q, 6}},
      // The 9-pair (1,2) is there, but the pip sum is 9.
      {Tiles({{0, 0}, {0, 3}, {0, 6}}), {HandLevel::SMALL_SERIES, 9}},
      {Tiles({{6, 6}, {5, 6}, {5, 5}, {4, 6}}), {HandLevel::BIG_SERIES, 43}},
      {Tiles({{0, 0}, {0, 1}, {0, 2}, {1, 2}}), {HandLevel::SMALL_SERIES, 6}},
      {Tiles({{1, 1}, {2, 2}, {4, 4}, {6, 6}}), {HandLevel::TWIN, 13}},
      {Tiles({{0, 6}, {1, 5}, {2, 4}, {3, 3}}), {HandLevel::SIX_DEVIL, 0}},
      // No third tile: the value keeps the pip sum.
      {Tiles({{4, 6}, {4, 5}}), {HandLevel::Q, 19}},
      {{}, {HandLevel::SMALL_SERIES, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.tiles));
    EXPECT_EQ(ValueOfHand(c.tiles), c.value);
  }
}

TEST(HandValueTest, TheBestPairComesFirstByTheTradesOfPlaces) {
  struct Case {
    const char* what;
    std::vector<Tile> tiles;
    std::vector<size_t> order;  // new place m holds old place order[m]
    int32_t left;
  };
  // In the first hand (0,1) and (2,3) both make 9, and the pair already in front stays there. When
  // every pair is 0 the first two places still trade, so an unchanged order must not be expected
  // from a hand that has nothing to gain.
  const Case cases[] = {
      {"(0,1) stays: totals 4, 5, 1, 8", Tiles({{0, 4}, {1, 4}, {0, 1}, {2, 6}}), {0, 1, 2, 3}, 9},
      {"(0,2): places 1 and 2 trade", Tiles({{1, 2}, {3, 4}, {0, 5}, {2, 6}}), {0, 2, 1, 3}, 8},
      {"(1,3): places 0 and 3 trade", Tiles({{0, 2}, {0, 4}, {1, 1}, {0, 5}}), {3, 1, 2, 0}, 9},
      {"(2,3): both pairs trade", Tiles({{0, 1}, {0, 2}, {0, 3}, {0, 6}}), {2, 3, 0, 1}, 9},
      {"all pairs 0: places 0 and 1 trade", Tiles({{0, 5}, {1, 4}, {2, 3}}), {1, 0, 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<size_t> order = BestPairOrder(c.tiles);
    EXPECT_EQ(order, c.order);
    const std::vector<Tile> sorted = Reordered(c.tiles, order);
    EXPECT_EQ(PairValue(sorted[0], sorted[1]), c.left);
  }
  // The worked LOW hand: (1,2), (0,5) on the left with 8, (3,4), (2,6) on
  // the right with 5.
  const std::vector<Tile> low = Tiles({{1, 2}, {3, 4}, {0, 5}, {2, 6}});
  const std::vector<Tile> sorted = Reordered(low, BestPairOrder(low));
  EXPECT_EQ(sorted, Tiles({{1, 2}, {0, 5}, {3, 4}, {2, 6}}));
  EXPECT_EQ(PairValue(sorted[2], sorted[3]), 5);
}

// Of the three splits of four tiles into two pairs: the highest pair, then
// the highest other pair beside it.
std::array<int32_t, 2> BruteBestSplit(const std::vector<Tile>& t) {
  // Tile 0 can have three partners and the other two tiles then form the second pair, so three
  // rows cover every split. Rows hold the first pair, then the second, and need a hand of four
  // tiles.
  const std::array<std::array<size_t, 4>, 3> splits = {{{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}}};
  // Below the lowest pair value 0, so the first split replaces it.
  std::array<int32_t, 2> best{-1, -1};
  for (const auto& s : splits) {
    int32_t a = PairValue(t[s[0]], t[s[1]]);
    int32_t b = PairValue(t[s[2]], t[s[3]]);
    if (b > a) std::swap(a, b);
    // Arrays compare from the first element on, so the higher pair decides and the other one
    // breaks ties. Totals 4, 5, 1, 8 give {9,9}, {5,3} and {6,2}, and {9,9} stays.
    best = std::max(best, std::array<int32_t, 2>{a, b});
  }
  return best;
}

TEST(HandValueTest, EveryFourTileHandInEveryOrderMatchesTheBruteForceSplit) {
  std::map<int32_t, int> levels;
  int qiuqiu = 0;
  int hands = 0;
  // Each index starts above the one before, so a hand comes up once: 28 choose 4 is 20475 hands,
  // each tried in its 24 orders below.
  for (int32_t a = 0; a < 28; ++a)
    for (int32_t b = a + 1; b < 28; ++b)
      for (int32_t c = b + 1; c < 28; ++c)
        for (int32_t d = c + 1; d < 28; ++d) {
          ++hands;
          std::vector<Tile> hand = {Domino::TileOf(a), Domino::TileOf(b), Domino::TileOf(c), Domino::TileOf(d)};
          const std::array<int32_t, 2> split = BruteBestSplit(hand);
          const int32_t pips =
              std::accumulate(hand.begin(), hand.end(), 0, [](int32_t s, const Tile& t) { return s + t.TotalValue(); });
          const bool devil = std::all_of(hand.begin(), hand.end(), [](const Tile& t) { return t.TotalValue() == 6; });
          const bool twin = std::all_of(hand.begin(), hand.end(), [](const Tile& t) { return t.IsBallak(); });
          HandValue expected{HandLevel::LOW, pips};
          // A big series can also hold a 9-pair, so the pip sum is tested first: (6,6), (5,6),
          // (4,6), (4,5) have 42 pips, and 10 + 9 makes 9, but the hand counts as BIG_SERIES.
          if (devil)
            expected = {HandLevel::SIX_DEVIL, 0};
          else if (twin)
            expected = {HandLevel::TWIN, pips / 2};
          else if (pips >= 40)
            expected = {HandLevel::BIG_SERIES, pips};
          else if (pips <= 9)
            expected = {HandLevel::SMALL_SERIES, pips};
          else if (split[0] == 9)
            expected = {HandLevel::Q, split[1]};

          const HandValue first = ValueOfHand(hand);
          ASSERT_EQ(first, expected) << Describe(hand);
          // next_permutation reaches all 24 orders only when it starts from the ascending one.
          std::array<size_t, 4> perm = {0, 1, 2, 3};
          do {
            const std::vector<Tile> ordered = {hand[perm[0]], hand[perm[1]], hand[perm[2]], hand[perm[3]]};
            ASSERT_EQ(ValueOfHand(ordered), first) << Describe(ordered);
            const std::vector<Tile> sorted = Reordered(ordered, BestPairOrder(ordered));
            // split has its higher pair first, so this also proves that the better pair ends up on
            // the left.
            ASSERT_EQ((std::array<int32_t, 2>{PairValue(sorted[0], sorted[1]), PairValue(sorted[2], sorted[3])}), split)
                << Describe(ordered);
          } while (std::next_permutation(perm.begin(), perm.end()));
          ++levels[first[0]];
          if (first[0] == HandLevel::Q && first[1] == 9) ++qiuqiu;
        }
  // The six level counts add up to this number; the QiuQiu hands are part of the Q count.
  EXPECT_EQ(hands, 20475);
  EXPECT_EQ(levels[HandLevel::LOW], 10283);
  EXPECT_EQ(levels[HandLevel::Q], 10053);
  EXPECT_EQ(qiuqiu, 603);
  EXPECT_EQ(levels[HandLevel::SMALL_SERIES], 70);
  EXPECT_EQ(levels[HandLevel::BIG_SERIES], 33);
  EXPECT_EQ(levels[HandLevel::TWIN], 35);
  EXPECT_EQ(levels[HandLevel::SIX_DEVIL], 1);
}

TEST(HandValueTest, HandsOfNoneToThreeTilesNeverFailAndKeepTheirValueInEveryOrder) {
  std::vector<std::vector<Tile>> hands = {{}};
  for (int32_t a = 0; a < 28; ++a) {
    hands.push_back({Domino::TileOf(a)});
    for (int32_t b = a + 1; b < 28; ++b) {
      hands.push_back({Domino::TileOf(a), Domino::TileOf(b)});
      for (int32_t c = b + 1; c < 28; ++c) hands.push_back({Domino::TileOf(a), Domino::TileOf(b), Domino::TileOf(c)});
    }
  }
  ASSERT_EQ(hands.size(), 1u + 28 + 378 + 3276);
  for (std::vector<Tile>& hand : hands) {
    const HandValue value = ValueOfHand(hand);
    ASSERT_GE(value[0], HandLevel::LOW);
    ASSERT_LE(value[0], HandLevel::SIX_DEVIL);
    std::vector<size_t> perm(hand.size());
    std::iota(perm.begin(), perm.end(), size_t{0});
    // The body runs before the first next_permutation, so the empty hand is checked once too.
    do {
      std::vector<Tile> ordered;
      for (size_t p : perm) ordered.push_back(hand[p]);
      ASSERT_EQ(ValueOfHand(ordered), value) << Describe(ordered);
      // One entry per tile is required even for hands too short to form a pair.
      ASSERT_EQ(BestPairOrder(ordered).size(), ordered.size());
    } while (std::next_permutation(perm.begin(), perm.end()));
  }
}

}  // namespace
}  // namespace qiuqiu

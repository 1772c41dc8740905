/*
 * Checks how a money amount becomes chips on the table, from the choice of denominations to the
 * place of each chip. The big blind picks a chip table, an amount is split over that table, and
 * separate functions give the picture, the stacking place, the bet label's place and the points of
 * a chip's flight. Apart from the scaling test, the tests on amounts use the x10 table, whose
 * chips run from 10 to 10,000,000.
 */
#include "poker/ChipStacks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace poker {
namespace {

using platform::Decimal;
using platform::ui::Vec2;

std::vector<std::string> Texts(const std::vector<Decimal>& values) {
  std::vector<std::string> out;
  for (const Decimal& v : values) out.push_back(v.ToString());
  return out;
}

// Spells out runs of equal chips, so {4, "1000"} becomes four entries of "1000".
std::vector<std::string> Repeat(std::initializer_list<std::pair<int, const char*>> runs) {
  std::vector<std::string> out;
  for (const auto& [n, value] : runs) out.insert(out.end(), static_cast<size_t>(n), value);
  return out;
}

ChipTable TimesTen() { return ScaleChips(100)->chipValue; }

TEST(ChipStacksTest, DenominationsFollowTheBigBlindOnly) {
  struct Case {
    const char* bigBlind;
    const char* multiplier;
    const char* largest;
    const char* smallest;
  };
  // Each limit is inclusive: 100000 still uses the x10 table, and one more moves every chip up to
  // x10000. The base table ends at 1, so the smallest chip equals the multiplier.
  const Case cases[] = {
      {"0", "10", "10000000", "10"},
      {"100", "10", "10000000", "10"},
      {"100000", "10", "10000000", "10"},
      {"100001", "10000", "10000000000", "10000"},
      {"100000000", "10000", "10000000000", "10000"},
      {"100000001", "10000000", "10000000000000", "10000000"},
      {"100000000000", "10000000", "10000000000000", "10000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bigBlind);
    const auto scale = ScaleChips(Decimal::FromText(c.bigBlind));
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->multiplier.ToString(), c.multiplier);
    EXPECT_EQ(scale->chipValue.front().ToString(), c.largest);
    EXPECT_EQ(scale->chipValue.back().ToString(), c.smallest);
  }
  EXPECT_EQ(BaseChipTable().back(), 1);
  // A largest chip past the money type's range is refused, not overflowed.
  EXPECT_FALSE(ScaleChips(Decimal::Max()));
}

TEST(ChipStacksTest, AmountsSplitGreedilyWithTheRestAsOneMoreSmallestChip) {
  struct Case {
    const char* amount;
    std::vector<std::string> chips;
  };
  // 125 gives 100 + 10 + 10 and leaves 5, which adds one more 10, so the chips may total more than
  // the amount. A rest below 5 adds nothing. An amount of 5 gives two chips: the one that even 0
  // gets, and one for the rest.
  const std::vector<Case> cases = {
      {"2750", {"1000", "1000", "500", "100", "100", "50"}},
      {"4990", Repeat({{4, "1000"}, {1, "500"}, {4, "100"}, {1, "50"}, {4, "10"}})},
      {"125", {"100", "10", "10", "10"}},
      {"12345", Repeat({{1, "10000"}, {2, "1000"}, {3, "100"}, {5, "10"}})},
      {"5", {"10", "10"}},
      {"0", {"10"}},
      // Below the smallest chip or negative: still one chip.
      {"3", {"10"}},
      {"-7", {"10"}},
      // Fractions drop with the rest below 5.
      {"2750.50", {"1000", "1000", "500", "100", "100", "50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const ChipSplit split = SplitChips(Decimal::FromText(c.amount), TimesTen(), 200);
    EXPECT_EQ(Texts(split.chips), c.chips);
    EXPECT_FALSE(split.cut);
  }
}

TEST(ChipStacksTest, SplitStopsAtItsLimit) {
  // 10^12 at the x10 table would be 100,000 chips of 10,000,000.
  const ChipSplit split = SplitChips(Decimal::FromText("1000000000000"), TimesTen(), 200);
  EXPECT_EQ(split.chips.size(), 200u);
  EXPECT_TRUE(split.cut);
  EXPECT_EQ(split.chips.back(), 10000000);
  // Reaching the limit is not a cut: 2750 needs exactly 6 chips, and nothing is left over.
  const ChipSplit exact = SplitChips(2750, TimesTen(), 6);
  EXPECT_EQ(exact.chips.size(), 6u);
  EXPECT_FALSE(exact.cut);
}

TEST(ChipStacksTest, LargestChipNotAboveTheBetAndItsPicture) {
  const ChipTable table = TimesTen();
  EXPECT_EQ(BetToChip(2750, table), 1000);
  EXPECT_EQ(BetToChip(10000000, table), 10000000);
  EXPECT_EQ(BetToChip(Decimal::FromText("999999999"), table), 10000000);
  // A bet below the smallest chip still gets that chip, so there is a picture for any small bet.
  EXPECT_EQ(BetToChip(9, table), 10);
  EXPECT_EQ(BetToChip(0, table), 10);
  EXPECT_EQ(ChipSpriteIndex(10000000, table), 0u);
  EXPECT_EQ(ChipSpriteIndex(1000, table), 8u);
  EXPECT_EQ(ChipSpriteIndex(50, table), 11u);
  EXPECT_EQ(ChipSpriteIndex(10, table), 12u);
  EXPECT_EQ(ChipSpriteIndex(1, table), 12u);
}

TEST(ChipStacksTest, StackPlacesOfChipK) {
  // A pot of 45: the 41st chip (k 40) starts a second column 54 across and 39 up.
  EXPECT_EQ(PotChipPosition(0), (Vec2{0, 0}));
  // Chips lie 3 apart, so k 39 is at 39 * 3 = 117. Later pot columns start at 39 instead of 0,
  // which puts k 44, the fifth chip of its column, at 39 + 4 * 3 = 51.
  EXPECT_EQ(PotChipPosition(39), (Vec2{0, 117}));
  EXPECT_EQ(PotChipPosition(40), (Vec2{54, 39}));
  EXPECT_EQ(PotChipPosition(44), (Vec2{54, 51}));
  EXPECT_EQ(PotChipPosition(80), (Vec2{108, 39}));
  // A win of 25: one column that starts again at the bottom at chips 11 and 21.
  EXPECT_EQ(WinChipPosition(9), (Vec2{0, 27}));
  EXPECT_EQ(WinChipPosition(10), (Vec2{0, 0}));
  EXPECT_EQ(WinChipPosition(24), (Vec2{0, 12}));
  // A seat: columns of 10, `poschip` apart either way.
  EXPECT_EQ(SeatChipPosition(9, 54), (Vec2{0, 27}));
  EXPECT_EQ(SeatChipPosition(13, 54), (Vec2{54, 9}));
  EXPECT_EQ(SeatChipPosition(13, -54), (Vec2{-54, 9}));
}

TEST(ChipStacksTest, BetLabelMovesOffMoreThanOneColumn) {
  struct Case {
    int place;
    size_t chips;
    Vec2 offset;  // the place's label offset
    Vec2 label;
  };
  // Places 2 and 6 move the label outwards by 54 for each extra column plus 4: 12 chips make two
  // columns and move it 58, 21 make three and move it 112. Place 4 moves up by 30 instead, and
  // place 0 stays put.
  const Case cases[] = {
      {2, 12, {-50, -20}, {-108, -20}}, {4, 12, {50, 30}, {50, 60}}, {6, 12, {50, -20}, {108, -20}},
      {6, 21, {50, -20}, {162, -20}},   {2, 9, {-50, -20}, {-50, -20}}, {4, 9, {50, 30}, {50, 30}},
      {0, 12, {0, -54}, {0, -54}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.place) + " with " + std::to_string(c.chips));
    EXPECT_EQ(BetLabelPosition(c.place, c.chips, c.offset.x, c.offset.y), c.label);
  }
}

TEST(ChipStacksTest, RouteLeavesAndLandsSideways) {
  // Both distances are 400, so a straight route would pass the three point checks but fail the
  // last two: at 0.1 it would have moved 40 across and 40 up, and 40 is not more than 80.
  const Vec2 s{100, 200}, e{500, 600};
  EXPECT_EQ(ChipRoute(s, e, 0), s);
  EXPECT_EQ(ChipRoute(s, e, 1), e);
  EXPECT_EQ(ChipRoute(s, e, 0.5f), (Vec2{300, 400}));
  // Early on the chip has moved across more than up; late, the other way round.
  const Vec2 early = ChipRoute(s, e, 0.1f), late = ChipRoute(s, e, 0.9f);
  EXPECT_GT(early.x - s.x, 2 * (early.y - s.y));
  EXPECT_GT(e.x - late.x, 2 * (e.y - late.y));
}

}  // namespace
}  // namespace poker

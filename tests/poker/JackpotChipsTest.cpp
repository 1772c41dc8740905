/*
 * Checks how jackpot amounts become what players see: a total as comma-grouped text, and a prize
 * as a list of chips, each with a value and a picture index. The split runs over two
 * thirteen-entry tables, one ten times the other, so the denominations move while the picture
 * indexes stay. The cases also pin the edges: input the split refuses, and amounts smaller than
 * the smallest chip.
 */
#include "poker/JackpotChips.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace poker {
namespace {

constexpr ChipValues kBase = {1'000'000, 500'000, 100'000, 50'000, 10'000, 5'000, 1'000, 500, 100, 50, 10, 5, 1};
// Index for index with kBase, largest first. The expected sprites are positions in the table, so
// reordering either one breaks them.
constexpr ChipValues kTimesTen = {10'000'000, 5'000'000, 1'000'000, 500'000, 100'000, 50'000, 10'000,
                                  5'000,      1'000,     500,       100,     50,      10};

std::vector<double> Values(const std::vector<PrizeChip>& chips) {
  std::vector<double> values;
  for (const PrizeChip& chip : chips) values.push_back(chip.value);
  return values;
}

TEST(JackpotChipsTest, TotalTextGroupsTheWholePartInThrees) {
  const std::pair<const char*, const char*> cases[] = {
      {"1234", "1,234"},       {"12345", "12,345"}, {"999", "999"}, {"1500000.50", "1,500,000"},
      {"1234567", "1,234,567"}, {"0", "0"},          {"100", "100"}, {"123456", "123,456"},
  };
  for (const auto& [total, shown] : cases) {
    SCOPED_TRACE(total);
    EXPECT_EQ(JackpotTotalText(*platform::Decimal::Parse(total)), shown);
  }
}

TEST(JackpotChipsTest, PrizeIsTheLargestChipsWithOneSmallestForTheRest) {
  struct Case {
    const char* name;
    double prize;
    // Held by reference, so it must name a table that outlives the case; both used here are
    // namespace constants.
    const ChipValues& table;
    std::vector<double> chips;
  };
  const std::vector<Case> cases = {
      {"1,503,000 unscaled", 1'503'000, kBase, {1'000'000, 500'000, 1'000, 1'000, 1'000}},
      {"3: below 5, one smallest chip", 3, kBase, {1}},
      {"2,750 at x10", 2'750, kTimesTen, {1'000, 1'000, 500, 100, 100, 50}},
      {"125 at x10: the rest of 5 is one more 10", 125, kTimesTen, {100, 10, 10, 10}},
      {"5 at x10", 5, kTimesTen, {10, 10}},
      {"0 at x10", 0, kTimesTen, {10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto chips = PrizeChips(c.prize, c.table);
    ASSERT_TRUE(chips);
    EXPECT_EQ(Values(*chips), c.chips);
  }
  // 4 x 1,000, 500, 4 x 100, 50 and 4 x 10 make 4,990 exactly: 4 + 1 + 4 + 1 + 4 = 14 chips.
  const auto split = PrizeChips(4'990, kTimesTen);
  ASSERT_TRUE(split);
  EXPECT_EQ(split->size(), 14u);
}

TEST(JackpotChipsTest, ChipsTakeThePictureOfTheirDenomination) {
  const auto chips = PrizeChips(1'503'000, kBase);
  ASSERT_TRUE(chips);
  std::vector<size_t> sprites;
  for (const PrizeChip& chip : *chips) sprites.push_back(chip.sprite);
  EXPECT_EQ(sprites, (std::vector<size_t>{0, 1, 6, 6, 6}));
  const auto small = PrizeChips(5, kTimesTen);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->front().sprite, 12u) << "the smallest's picture";
}

TEST(JackpotChipsTest, StacksThatCannotBeDrawnAreRefused) {
  EXPECT_FALSE(PrizeChips(1e12, kBase)) << "a million chips";
  EXPECT_FALSE(PrizeChips(100, ChipValues{})) << "no denominations yet";
  EXPECT_FALSE(PrizeChips(std::numeric_limits<double>::infinity(), kBase));
  // The cap is inclusive: this prize takes exactly kMaxPrizeChips chips of 1,000,000.
  EXPECT_TRUE(PrizeChips(static_cast<double>(kMaxPrizeChips) * 1'000'000, kBase));
}

TEST(JackpotChipsTest, BetToChipIsTheLargestNotAbove) {
  EXPECT_EQ(BetToChip(1'503'000, kBase), 1'000'000);
  EXPECT_EQ(BetToChip(999, kBase), 500);
  EXPECT_EQ(BetToChip(1, kBase), 1);
  EXPECT_EQ(BetToChip(0, kBase), 1) << "none qualifies: the smallest";
  EXPECT_EQ(BetToChip(5, kTimesTen), 10);
}

}  // namespace
}  // namespace poker

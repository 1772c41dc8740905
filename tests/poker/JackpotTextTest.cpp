/*
 * Checks the comma grouping of the jackpot total, whose fraction is dropped, and the split of a
 * prize into chips of the unscaled table.
 */
#include "poker/JackpotText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "poker/ChipStacks.h"

namespace poker {
namespace {

TEST(JackpotTextTest, TotalTextGroupsTheWholePartInThrees) {
  const std::pair<const char*, const char*> cases[] = {
      {"1234", "1,234"},       {"12345", "12,345"}, {"999", "999"}, {"1500000.50", "1,500,000"},
      {"1234567", "1,234,567"}, {"0", "0"},          {"100", "100"}, {"123456", "123,456"},
  };
  for (const auto& [total, shown] : cases) {
    SCOPED_TRACE(total);
    EXPECT_EQ(JackpotTotalText(*platform::Decimal::Parse(total)), shown);
  }
}

TEST(JackpotTextTest, PrizesSplitAtTheUnscaledTable) {
  struct Case {
    int64_t prize;
    std::vector<platform::Decimal> chips;
  };
  // 1,503,000 less 1,000,000 and 500,000 leaves 3,000, paid as three chips of 1,000.
  const std::vector<Case> cases = {
      {1'503'000, {1'000'000, 500'000, 1'000, 1'000, 1'000}},
      {3, {1}},  // below 5: still one chip of the smallest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prize);
    // Compares values and order, so the largest chip must come first.
    EXPECT_EQ(SplitChips(c.prize, BaseChipTable(), 200).chips, c.chips);
  }
}

}  // namespace
}  // namespace poker

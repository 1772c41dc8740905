/*
 * Checks the arithmetic of a buy-in without any panel: the upper limit, the step, and the amount a
 * slider position stands for. Amounts are Decimal while the slider is a float, so several cases
 * use numbers a float cannot hold. Choose returns the exact amount and, when the slider has to be
 * moved, the position to move it to.
 */
#include "table_common/BuyinLimits.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace table_common {
namespace {

using platform::Decimal;

Decimal D(const char* text) { return Decimal::FromText(text); }

TEST(BuyinLimitsTest, TheLimitIsTheTableMaximumOrTheChipsWhenFewer) {
  EXPECT_EQ(BuyinLimits::MaxLimit(200'000, 5'000'000), Decimal(200'000));
  EXPECT_EQ(BuyinLimits::MaxLimit(200'000, 150'000), Decimal(150'000));
  EXPECT_EQ(BuyinLimits::MaxLimit(200'000, 200'000), Decimal(200'000));
  EXPECT_EQ(BuyinLimits::MaxLimit(D("200000"), D("150000.50")).ToString(), "150000.50");

  // The step is the range split evenly: (200,000 - 20,000) / 10 = 18,000. Zero steps give no value
  // instead of a division by zero.
  EXPECT_EQ(BuyinLimits::Increment(20'000, 200'000, 10), 18'000.0f);
  EXPECT_EQ(BuyinLimits::Increment(20'000, 200'000, 0), std::nullopt);
}

// The amount is exact money within both limits. The two cases marked
// "exact" came out one way in a conversion to seven significant digits
// (12,345,680 against chips of 12,345,678; 10,000,000 against a minimum of
// 10,000,001); the amount is now what the slider shows, within the limits.
TEST(BuyinLimitsTest, ASliderValueChoosesAnExactAmountWithinBothLimits) {
  struct Case {
    const char* name;
    float slider;
    const char* min;
    const char* limit;
    const char* value;
    // Set when the slider stands past the limit: 164,000 against 150,000 gives 150,000, while a
    // slider at or below it gives nullopt. The limit is compared as a float: 87,654,321 becomes
    // 87,654,320, so a slider there counts as at the limit and still yields the exact amount.
    // Where the limit is under the minimum, the limit wins.
    std::optional<float> sliderBack;
  };
  const Case cases[] = {
      {"a step inside the range", 146'000, "20000", "150000", "146000", std::nullopt},
      {"a step past the chips comes back to them", 164'000, "20000", "150000", "150000", 150'000.0f},
      {"at the chips exactly", 150'000, "20000", "150000", "150000", std::nullopt},
      {"at the minimum", 20'000, "20000", "150000", "20000", std::nullopt},
      {"exact: eight digits stay", 12'345'678, "10000001", "20000000", "12345678", std::nullopt},
      {"exact: the minimum itself", 10'000'001, "10000001", "20000000", "10000001", std::nullopt},
      {"exact: past chips of 12,345,678", 12'999'999, "10000001", "12345678", "12345678", 12'345'678.0f},
      {"a minimum a float cannot hold", 100'000'000, "100000001", "500000000", "100000001", std::nullopt},
      {"a limit a float cannot hold, slider at its float", 87'654'320, "20000", "87654321", "87654321",
       std::nullopt},
      {"a limit a float cannot hold, slider past it", 90'000'000, "20000", "87654321", "87654321",
       87'654'320.0f},
      {"a fraction keeps its own digits", 0.1f, "0", "1", "0.1", std::nullopt},
      {"chips below the minimum: the chips", 20'000, "20000", "5000", "5000", 5'000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BuyinLimits::Pick p = BuyinLimits::Choose(c.slider, D(c.min), D(c.limit));
    EXPECT_EQ(p.value.ToString(), c.value);
    EXPECT_EQ(p.slider, c.sliderBack);
  }
}

}  // namespace
}  // namespace table_common

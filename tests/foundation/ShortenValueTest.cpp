/*
 * Runs tables of amounts through the two overloads of chipValue, which turn a number into a short
 * label. The float overload rounds to two decimals and the int overload cuts, so 1999 reads "2K"
 * as a float and "1.99K" as an int.
 */
#include "foundation/ShortenValue.h"

#include <climits>

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(ShortenValueTest, FloatAmountsRoundOnFloatsWithoutSpace) {
  struct Case {
    // The field's type picks the overload; a double or int here would test something else.
    float amount;
    const char* label;
  };
  const Case cases[] = {
      {999, "999"},
      {1000, "1K"},
      {1001, "1K"},
      {1015, "1.02K"},  // 101.5 is exact in a float and rounds to the even 102
      {1050, "1.05K"},
      {1500, "1.5K"},
      {1999, "2K"},
      {999999, "1000K"},  // rounding never moves up to the next suffix
      {1000000, "1M"},
      {1234567, "1.23M"},
      {1999999, "2M"},
      {1234567890.0f, "1.23B"},
      {1e12f, "1T"},
      {1234567890123.0f, "1.23T"},
      {999.5f, "1000"},
      {0.4f, "0.4"},
      {0.0004f, "0"},
      {2.5f, "2"},
      {0, "0"},
      {-1500, "-1500"},  // negatives never get a suffix
      {-999999, "-999999"},
      {-0.4f, "-0.4"},
      {-0.0004f, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortenValue::chipValue(c.amount), c.label) << c.amount;
}

TEST(ShortenValueTest, IntAmountsCutTheFraction) {
  struct Case {
    int amount;
    const char* label;
  };
  // INT_MIN has no positive counterpart in an int, so code that flipped the sign first would
  // overflow on the last row.
  const Case cases[] = {
      {999, "999"},
      {1000, "1K"},
      {1001, "1K"},
      {1015, "1.01K"},
      {1050, "1.05K"},
      {1500, "1.5K"},
      {1999, "1.99K"},
      {999999, "999.99K"},
      {1000000, "1M"},
      {1234567, "1.23M"},
      {1999999, "1.99M"},
      {1234567890, "1.23B"},
      {INT_MAX, "2.14B"},
      {0, "0"},
      {-1500, "-1500"},
      {INT_MIN, "-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortenValue::chipValue(c.amount), c.label) << c.amount;
}

}  // namespace
}  // namespace foundation

/*
 * Checks the money helpers, which turn decimals into short labels and grouped text and parse such
 * text back, and the level bar's fraction. Nearly all of it is tables of input and expected text,
 * compared character by character because trailing zeros and the direction of rounding matter.
 * Failed parsing is expected as an empty optional, not as zero.
 */
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/ZarnHelperFunction.h"

namespace foundation {
namespace {

using platform::Decimal;

// Equal to 2 to the power 96, minus 1, the top of the decimal range. The parsing table below shows
// that one more no longer fits.
const char* kLargest = "79228162514264337593543950335";

// Digits are cut, never rounded: 1999 / 1000 = 1.999 becomes 1.99 K, and 999999 stays 999.99 K
// instead of turning into 1 M. A label thus never shows more than the amount.
TEST(ZarnHelperFunctionMoneyTest, ConvertChipCutsAfterTwoDigits) {
  struct Case {
    const char* amount;
    const char* label;
  };
  const Case cases[] = {
      {"999", "999"},
      {"1000", "1 K"},
      {"1001", "1 K"},  // the cut "00" is dropped
      {"1015", "1.01 K"},
      {"1050", "1.05 K"},
      {"1500", "1.5 K"},
      {"1999", "1.99 K"},
      {"999999", "999.99 K"},
      {"1000000", "1 M"},
      {"1234567", "1.23 M"},
      {"1999999", "1.99 M"},
      {"1234567890", "1.23 B"},
      {"1000000000000", "1 T"},
      {"1234567890123", "1.23 T"},
      {"12.345", "12.34"},
      {"1500.00", "1.50 K"},  // the quotient keeps the amount's fraction digits
      {"0", "0"},
      {"-1500", "-1500"},  // no suffix below 1,000, negatives included
      {"-12.345", "-12.34"},
      {kLargest, "79228162514264337.59 T"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZarnHelperFunction::convertChip(Decimal::FromText(c.amount)), c.label) << c.amount;
}

TEST(ZarnHelperFunctionMoneyTest, ConvertMinusChipMirrorsTheBounds) {
  struct Case {
    const char* amount;
    const char* label;
  };
  const Case cases[] = {
      {"-1500", "-1.5 K"},
      {"-500", "-500"},
      {"-999", "-999"},
      {"-1000", "-1 K"},
      {"-1001", "-1 K"},
      {"-1015", "-1.01 K"},
      {"-999999", "-999.99 K"},
      {"-1234567", "-1.23 M"},
      {"-1234567890", "-1.23 B"},
      {"-1000000000000", "-1 T"},
      {"-12.345", "-12.34"},
      {"-79228162514264337593543950335", "-79228162514264337.59 T"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZarnHelperFunction::convertMinusChip(Decimal::FromText(c.amount)), c.label) << c.amount;
}

// K, M and B multiply the number in front. Text without one of them comes back as it is, even 3T,
// while a suffix behind something that is no number gives nothing, as does empty text. The scale
// survives: 1.25 times a billion is 1250000000.00.
TEST(ZarnHelperFunctionMoneyTest, ConvertStringToChipReversesTheLabel) {
  struct Case {
    const char* label;
    std::optional<std::string> plain;
  };
  const Case cases[] = {
      {"2K", "2000"},
      {"1.5K", "1500.0"},  // the product keeps the parsed fraction digits
      {"1.5 K", "1500.0"},  // convertChip's own output
      {"2M", "2000000"},
      {"1.25B", "1250000000.00"},
      {"-1.5K", "-1500.0"},
      {"3T", "3T"},  // no T: returned unchanged
      {"999", "999"},
      {"1.5k", "1.5k"},
      {"", std::nullopt},
      {"K", std::nullopt},
      {"abcK", std::nullopt},
      {"1,5K", std::nullopt},
      {"1e3K", std::nullopt},  // plain money text only
      {"79228162514264337593543950335K", std::nullopt},  // does not fit
  };
  for (const Case& c : cases) EXPECT_EQ(ZarnHelperFunction::convertStringToChip(c.label), c.plain) << c.label;
}

// The value is turned back into text for the comparison, which shows that 1234.50 keeps its last
// zero; comparing numbers would not.
TEST(ZarnHelperFunctionMoneyTest, ConvertStringToDecimalParsesPlainText) {
  struct Case {
    const char* text;
    std::optional<std::string> value;  // its plain text again
  };
  const Case cases[] = {
      {"1234.50", "1234.50"},
      {"-3", "-3"},
      {"0", "0"},
      {kLargest, kLargest},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"1,5", std::nullopt},
      {"1e5", std::nullopt},  // plain money text: no exponent
      {"2.5E-1", std::nullopt},
      {"79228162514264337593543950336", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto d = ZarnHelperFunction::ConvertStringToDecimal(c.text);
    EXPECT_EQ(d ? std::optional(d->ToString()) : std::nullopt, c.value) << c.text;
  }
}

// Rounds to a whole number before grouping. 2.5 gives 3 where rounding halves to even would give
// 2, and -1234.5 moves away from zero to -1,235.
TEST(ZarnHelperFunctionMoneyTest, CurrencyFormatGroupsWholeNumbers) {
  struct Case {
    const char* amount;
    const char* text;
  };
  const Case cases[] = {
      {"0", "0"},
      {"999", "999"},
      {"1000", "1,000"},
      {"999999", "999,999"},
      {"1234567", "1,234,567"},
      {"1234.5", "1,235"},  // halves away from zero
      {"2.5", "3"},
      {"0.4", "0"},
      {"-1234.5", "-1,235"},
      {"-999", "-999"},
      {kLargest, "79,228,162,514,264,337,593,543,950,335"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZarnHelperFunction::CurrencyFormat(Decimal::FromText(c.amount)), c.text) << c.amount;
}

TEST(ZarnHelperFunctionMoneyTest, LevelBarPercentage) {
  // The arguments are the experience, the level's start and its end: (150 - 100) / (200 - 100) =
  // 0.5. Values outside the level pass through, so 90 gives -10 / 100 = -0.1 and a caller has to
  // expect fractions below 0 or above 1.
  EXPECT_FLOAT_EQ(ZarnHelperFunction::levelBarPercentage(50, 0, 100), 0.5f);
  EXPECT_FLOAT_EQ(ZarnHelperFunction::levelBarPercentage(150, 100, 200), 0.5f);
  EXPECT_FLOAT_EQ(ZarnHelperFunction::levelBarPercentage(250, 100, 200), 1.5f);  // unclamped
  EXPECT_FLOAT_EQ(ZarnHelperFunction::levelBarPercentage(90, 100, 200), -0.1f);
  // A level without span fills nothing rather than yielding inf or NaN.
  for (float exp : {0.0f, 10.0f, 20.0f}) {
    // Plain division would give -10 / 0, 0 / 0 and 10 / 0 for the three values, that is minus
    // infinity, NaN and infinity.
    const float fill = ZarnHelperFunction::levelBarPercentage(exp, 10, 10);
    EXPECT_TRUE(std::isfinite(fill));
    EXPECT_EQ(fill, 0.0f);
  }
}

}  // namespace
}  // namespace foundation

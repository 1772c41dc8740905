/*
 * Checks a decimal type that keeps its number of fraction digits, mostly through tables of text in
 * and text out. Results are compared as printed text because equality ignores the scale: 1.50
 * equals 1.5 but prints differently. Two limits shape the tables: the digits without the point may
 * not exceed 79228162514264337593543950335, which is 2^96 - 1, and there are at most 28 fraction
 * digits. A result beyond them gives up fraction digits, and fails only when its integer part
 * cannot fit. Parse reports failure with an empty result, while FromText and the operators throw.
 */
#include "platform/data/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace platform {
namespace {

// FromText throws on bad text, so a mistyped constant in a table fails its test instead of turning
// into some other number.
Decimal D(const char* text) { return Decimal::FromText(text); }

// Text in, plain text out (nullptr: rejected).
struct ParseCase {
  const char* text;
  const char* printed;
};

TEST(DecimalParse, KeepsScaleRoundsLongFractionsAndRejectsBadText) {
  // In 7.9228162514264337593543950336 the digits come to 2^96, one too many, so the last is
  // rounded away and ...0336 becomes ...034. Ties go to the even neighbour: ...56785 and ...56775
  // both end in 5678. Digits after the tie still count, so ...567850001 is above the half and ends
  // in 5679.
  const ParseCase cases[] = {
      {"1500.50", "1500.50"},
      {"0", "0"},
      {"-0.00", "0.00"},  // negative zero parses and prints without "-"
      {"0.0050", "0.0050"},
      {"-12.345", "-12.345"},
      {"00012", "12"},
      {"+5", "5"},
      {".5", "0.5"},
      {"5.", "5"},
      {"79228162514264337593543950335", "79228162514264337593543950335"},
      {"-79228162514264337593543950335", "-79228162514264337593543950335"},
      {"7.9228162514264337593543950335", "7.9228162514264337593543950335"},
      {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
      // Beyond 96 bits or 28 fraction digits: rounded half to even to fit.
      {"7.9228162514264337593543950336", "7.922816251426433759354395034"},
      {"0.12345678901234567890123456785", "0.1234567890123456789012345678"},
      {"0.12345678901234567890123456775", "0.1234567890123456789012345678"},
      {"0.123456789012345678901234567850001", "0.1234567890123456789012345679"},
      {"1.00000000000000000000000000005", "1.0000000000000000000000000000"},
      {"1.00000000000000000000000000015", "1.0000000000000000000000000002"},
      {"0.00000000000000000000000000004999", "0.0000000000000000000000000000"},
      {"0.00000000000000000000000000006", "0.0000000000000000000000000001"},
      // Exponents, as JSON numbers may carry them.
      {"1e5", "100000"},
      {"1.50e1", "15.0"},
      {"1.5E-3", "0.0015"},
      {"2e+3", "2000"},
      {"1e28", "10000000000000000000000000000"},
      // Integer part beyond 96 bits: an error, never a wrong value.
      {"79228162514264337593543950336", nullptr},
      {"-79228162514264337593543950336", nullptr},
      {"792281625142643375935439503350", nullptr},
      {"79228162514264337593543950335.5", nullptr},  // rounds up past the largest value
      {"1e29", nullptr},
      // Bad text.
      {"", nullptr},
      {"1.2.3", nullptr},
      {"abc", nullptr},
      {"1,5", nullptr},
      {" 1", nullptr},
      {"1 ", nullptr},
      {"+", nullptr},
      {"-", nullptr},
      {".", nullptr},
      {"-.", nullptr},
      {"--1", nullptr},
      {"1-", nullptr},
      {"1e", nullptr},
      {"1e+", nullptr},
      {"0x10", nullptr},
      {"1_000", nullptr},
      {"NaN", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto d = Decimal::Parse(c.text);
    // A null expectation means the text must be refused. The message after the check is evaluated
    // only when the check fails, that is, when d does hold a value.
    if (!c.printed) {
      EXPECT_FALSE(d.has_value()) << d->ToString();
      continue;
    }
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->ToString(), c.printed);
  }
}

TEST(DecimalParse, PlainFormRefusesExponentsAndConstantsThrow) {
  EXPECT_EQ(Decimal::ParsePlain("-1500.50")->ToString(), "-1500.50");
  EXPECT_FALSE(Decimal::ParsePlain("1e5"));
  // Zero carries no sign, yet the scale of 2 from the text survives.
  EXPECT_TRUE(D("-0.00").IsZero());
  EXPECT_FALSE(D("-0.00").IsNegative());
  EXPECT_EQ(D("-0.00").Scale(), 2);
  EXPECT_THROW(Decimal::FromText("1,5"), std::overflow_error);
  EXPECT_EQ(Decimal::Max().ToString(), "79228162514264337593543950335");
  EXPECT_EQ(Decimal::Min().ToString(), "-79228162514264337593543950335");
  // The lowest int64 has no positive counterpart in int64, so negating it in that type would
  // overflow; this guards the constructor's handling of the sign.
  EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
  EXPECT_EQ(Decimal(-42).ToString(), "-42");
}

enum class Op { Add, Sub, Mul, Div, Mod };

struct ArithCase {
  const char* a;
  Op op;
  const char* b;
  const char* result;  // "overflow" / "div0" for the exceptions
};

Decimal Apply(const Decimal& a, Op op, const Decimal& b) {
  switch (op) {
    case Op::Add: return a + b;
    case Op::Sub: return a - b;
    case Op::Mul: return a * b;
    case Op::Div: return a / b;
    case Op::Mod: return a % b;
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return {};
}

TEST(DecimalArithmetic, MatchesTheStandardTypesScaleAndRounding) {
  const char* max = "79228162514264337593543950335";
  // Near the maximum a tie depends on the last digit: ...333 + 0.5 rounds up to the even ...334,
  // ...334 + 0.5 stays, and the odd maximum + 0.5 would round to 2^96 and so overflows. For
  // quotients, 1500.00 / 1000 keeps the dividend's two fraction digits as 1.50, while 1500 / 1000
  // grows just enough to be exact. 80 / 3 stops at 27 fraction digits because a 28th would pass 96
  // bits. A dividend smaller than the divisor comes back as it is: 1 mod 2.5 gives 1, not 1.0.
  const ArithCase cases[] = {
      // Addition keeps the larger scale.
      {"1.5", Op::Add, "1.50", "3.00"},
      {"0.1", Op::Add, "0.2", "0.3"},
      {"-5", Op::Add, "3.25", "-1.75"},
      {"5", Op::Add, "-5", "0"},
      {"1.00", Op::Sub, "0.5", "0.50"},
      {"0", Op::Sub, "1.5", "-1.5"},
      // A sum that needs more than 96 bits loses fraction digits, half to even.
      {max, Op::Add, "0.4", max},
      {"79228162514264337593543950334", Op::Add, "0.5", "79228162514264337593543950334"},
      {"79228162514264337593543950333", Op::Add, "0.5", "79228162514264337593543950334"},
      {"10", Op::Add, "0.0000000000000000000000000005", "10.000000000000000000000000000"},
      {"10", Op::Add, "0.0000000000000000000000000015", "10.000000000000000000000000002"},
      {"1", Op::Add, "0.0000000000000000000000000001", "1.0000000000000000000000000001"},
      {max, Op::Add, "0.5", "overflow"},
      {max, Op::Add, "1", "overflow"},
      {"-79228162514264337593543950335", Op::Sub, "1", "overflow"},
      // Multiplication adds the scales, then rounds to fit.
      {"1.5", Op::Mul, "2", "3.0"},
      {"0.1", Op::Mul, "0.1", "0.01"},
      {"-2.50", Op::Mul, "4", "-10.00"},
      {"1000000000000", Op::Mul, "1000000000000", "1000000000000000000000000"},
      {max, Op::Mul, "1.0", max},
      {max, Op::Mul, "0.5", "39614081257132168796771975168"},
      {"3.3333333333333333333333333333", Op::Mul, "3", "10.000000000000000000000000000"},
      {"0.00000000000015", Op::Mul, "0.000000000000001", "0.0000000000000000000000000002"},
      {"0.00000000000005", Op::Mul, "0.000000000000001", "0.0000000000000000000000000000"},
      {"0.0000000000000000000000000001", Op::Mul, "0.0000000000000000000000000001", "0"},
      {max, Op::Mul, "2", "overflow"},
      {max, Op::Mul, "-1.1", "overflow"},
      // Division: exact quotients keep the natural scale, others get up to 28-29 digits.
      {"1", Op::Div, "3", "0.3333333333333333333333333333"},
      {"2", Op::Div, "3", "0.6666666666666666666666666667"},
      {"10", Op::Div, "3", "3.3333333333333333333333333333"},
      {"80", Op::Div, "3", "26.666666666666666666666666667"},
      {"1500.00", Op::Div, "1000", "1.50"},
      {"1500", Op::Div, "1000", "1.5"},
      {"1999", Op::Div, "1000", "1.999"},
      {"1", Op::Div, "4", "0.25"},
      {"1", Op::Div, "8", "0.125"},
      {"-7", Op::Div, "2", "-3.5"},
      {"0.00", Op::Div, "5", "0.00"},
      {"100", Op::Div, "0.01", "10000"},
      {max, Op::Div, "2", "39614081257132168796771975168"},
      {max, Op::Div, max, "1"},
      {"1", Op::Div, max, "0"},
      {max, Op::Div, "0.1", "overflow"},
      {"1", Op::Div, "0", "div0"},
      {"0", Op::Div, "0.00", "div0"},
      // Remainder: the dividend's sign, the larger scale.
      {"5.5", Op::Mod, "2", "1.5"},
      {"-5.5", Op::Mod, "2", "-1.5"},
      {"5", Op::Mod, "2.5", "0.0"},
      {"1", Op::Mod, "2.5", "1"},
      {"10", Op::Mod, "0.3", "0.1"},
      {max, Op::Mod, "0.0000000000000000000000000011", "0.0000000000000000000000000008"},
      {"1", Op::Mod, "0", "div0"},
  };
  for (const auto& c : cases) {
    // The operation appears as its position in Op, so "op3" in a failure message is a division.
    SCOPED_TRACE(std::string(c.a) + " op" + std::to_string(static_cast<int>(c.op)) + " " + c.b);
    const Decimal a = D(c.a), b = D(c.b);
    // Turned into a string first because comparing two char pointers would compare addresses. The
    // two exception types are unrelated, so one cannot pass for the other.
    if (std::string(c.result) == "overflow") {
      EXPECT_THROW(Apply(a, c.op, b), std::overflow_error);
    } else if (std::string(c.result) == "div0") {
      EXPECT_THROW(Apply(a, c.op, b), std::domain_error);
    } else {
      EXPECT_EQ(Apply(a, c.op, b).ToString(), c.result);
    }
  }
}

TEST(DecimalCompare, IsNumericWhateverTheScale) {
  EXPECT_EQ(D("1.50"), D("1.5"));
  EXPECT_EQ(D("-0.00"), D("0"));
  EXPECT_NE(D("1.5"), D("-1.5"));
  EXPECT_LT(D("-2"), D("-1.5"));
  EXPECT_LT(D("-1"), D("0"));
  EXPECT_LT(D("-0.0001"), D("-0"));
  EXPECT_GT(D("0.0000000000000000000000000001"), D("0"));
  // Neighbours in the 29th digit: a comparison that went through double would find them equal.
  EXPECT_LT(D("79228162514264337593543950334"), Decimal::Max());
  EXPECT_GT(D("10.000000000000000000000000001"), D("10"));
  // Checked in both directions, so equal values with different scales must not be ordered either
  // way.
  EXPECT_LE(D("2.0"), D("2"));
  EXPECT_GE(D("2.0"), D("2"));
  EXPECT_LT(Decimal::Min(), Decimal::Max());
}

TEST(DecimalRound, HalfEvenAwayTruncateFloorCeiling) {
  struct Case {
    const char* in;
    int decimals;
    const char* even;
    const char* away;
  };
  // 1.005 at two decimals is a tie: half to even keeps 1.00, away from zero gives 1.01. For 1.015
  // both give 1.02, because the digit before the tie is odd. Asking for more decimals than there
  // are adds no zeros, so 1.5 at five stays 1.5.
  const Case cases[] = {
      {"2.5", 0, "2", "3"},       {"3.5", 0, "4", "4"},          {"-2.5", 0, "-2", "-3"},
      {"1.005", 2, "1.00", "1.01"}, {"1.015", 2, "1.02", "1.02"}, {"1.5", 5, "1.5", "1.5"},
      {"0.49", 0, "0", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(D(c.in).Round(c.decimals).ToString(), c.even);
    EXPECT_EQ(D(c.in).RoundAwayFromZero(c.decimals).ToString(), c.away);
  }
  // Negative input tells the three apart: truncating and ceiling move -1.7 up to -1, while floor
  // moves -1.2 down to -2.
  EXPECT_EQ(D("-1.7").Truncate().ToString(), "-1");
  EXPECT_EQ(D("-1.2").Floor().ToString(), "-2");
  EXPECT_EQ(D("1.7").Floor().ToString(), "1");
  EXPECT_EQ(D("1.2").Ceiling().ToString(), "2");
  EXPECT_EQ(D("-1.7").Ceiling().ToString(), "-1");
  EXPECT_EQ(D("-3.25").Abs().ToString(), "3.25");
  EXPECT_EQ((-D("3.25")).ToString(), "-3.25");
}

TEST(DecimalConvert, DoublesAndIntegers) {
  struct Case {
    double in;
    const char* out;
  };
  // One third comes out with 15 significant digits, which also hides the binary error in 0.1.
  // 16777217 does not fit a 32-bit float, so it shows that no float is used on the way. The
  // smallest positive double is far below 28 fraction digits and becomes 0.
  const Case cases[] = {
      {0.1, "0.1"},          {-2.5, "-2.5"},   {123.456, "123.456"}, {1.0 / 3, "0.333333333333333"},
      {1e20, "100000000000000000000"},         {0.0, "0"},           {5e-324, "0"},
      {1500.5, "1500.5"},   {16777217.0, "16777217"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    auto d = Decimal::FromDouble(c.in);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ToString(), c.out);
  }
  // NaN, infinity and 1e30, which is above the maximum of about 7.9e28, give an empty result and
  // do not throw.
  EXPECT_FALSE(Decimal::FromDouble(std::nan("")));
  EXPECT_FALSE(Decimal::FromDouble(INFINITY));
  EXPECT_FALSE(Decimal::FromDouble(1e30));

  EXPECT_DOUBLE_EQ(D("0.1").ToDouble(), 0.1);
  EXPECT_DOUBLE_EQ(D("-1500.50").ToDouble(), -1500.5);
  EXPECT_FLOAT_EQ(D("2.5").ToFloat(), 2.5f);
  EXPECT_EQ(D("-1.9").ToInt64(), -1);
  // The fraction is cut off, not rounded, so this still fits. Values outside the int64 range are
  // clamped to its nearer end, as the next two checks show.
  EXPECT_EQ(D("9223372036854775807.9").ToInt64(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Decimal::Max().ToInt64(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Decimal::Min().ToInt64(), std::numeric_limits<int64_t>::min());
}

}  // namespace
}  // namespace platform

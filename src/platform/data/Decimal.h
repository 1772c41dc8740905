#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The money value: a 96-bit unsigned integer, a sign and a decimal scale of
// 0 to 28 (value = +/- mantissa / 10^scale), with the rounding of a standard
// 128-bit decimal type (round half to even when a result needs more than 96
// bits or 28 digits of scale). Parsed from and written as plain decimal text
// with "."; the scale is kept ("1500.50" stays "1500.50").
class Decimal {
 public:
  Decimal() = default;
  Decimal(int64_t v);  // NOLINT: money literals read naturally as integers

  // Plain decimal text: optional sign, digits, optional "." and digits (at
  // least one digit; no blanks, no group separators). Exponent forms ("1e5")
  // are accepted as a JSON number may use them. More than 28 fraction digits
  // round half to even; nullopt on bad text or an integer part that does not
  // fit in 96 bits.
  static std::optional<Decimal> Parse(std::string_view text);
  // The same without exponents: money text as the servers send it.
  static std::optional<Decimal> ParsePlain(std::string_view text);
  // Nearest decimal to a double (at most 15 significant digits, as the
  // standard type converts), nullopt for NaN, infinity or overflow.
  static std::optional<Decimal> FromDouble(double v);
  // Throws std::overflow_error when the text does not parse; for constants.
  static Decimal FromText(std::string_view text);

  // Plain text with every digit of the scale; a negative zero prints no "-".
  std::string ToString() const;
  double ToDouble() const;
  float ToFloat() const;
  // Truncates toward zero; saturates outside the int64 range.
  int64_t ToInt64() const;

  int Scale() const { return scale_; }
  bool IsNegative() const { return negative_ && !IsZero(); }
  bool IsZero() const;

  // Arithmetic throws std::overflow_error on overflow and std::domain_error on
  // division by zero, like the standard type. Sums keep the larger scale and
  // products the sum of the scales, until the result needs fewer fraction
  // digits to fit. A quotient that comes out even keeps the natural scale
  // (1500.00 / 1000 is 1.50); any other carries as many digits as fit (28 or
  // 29 significant), rounded half to even, without trailing zeros (1 / 4 is
  // 0.25). The remainder takes the dividend's sign.
  Decimal operator+(const Decimal& o) const;
  Decimal operator-(const Decimal& o) const;
  Decimal operator*(const Decimal& o) const;
  Decimal operator/(const Decimal& o) const;
  Decimal operator%(const Decimal& o) const;
  Decimal operator-() const;
  Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
  Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
  Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
  Decimal& operator/=(const Decimal& o) { return *this = *this / o; }

  // Numeric comparison: 1.50 == 1.5.
  friend bool operator==(const Decimal& a, const Decimal& b);
  friend bool operator<(const Decimal& a, const Decimal& b);
  friend bool operator!=(const Decimal& a, const Decimal& b) { return !(a == b); }
  friend bool operator>(const Decimal& a, const Decimal& b) { return b < a; }
  friend bool operator<=(const Decimal& a, const Decimal& b) { return !(b < a); }
  friend bool operator>=(const Decimal& a, const Decimal& b) { return !(a < b); }

  // Round to `decimals` places (0 to 28), half to even (the standard type's
  // Round) or half away from zero; a value with fewer places is unchanged.
  // Truncate, Floor and Ceiling to an integer.
  Decimal Round(int decimals = 0) const;
  Decimal RoundAwayFromZero(int decimals = 0) const;
  Decimal Truncate() const;
  Decimal Floor() const;
  Decimal Ceiling() const;
  Decimal Abs() const;

  static Decimal Max();  // 79228162514264337593543950335
  static Decimal Min();

 private:
  uint32_t lo_ = 0, mid_ = 0, hi_ = 0;
  int scale_ = 0;
  bool negative_ = false;
  friend struct DecimalAccess;
};

}  // namespace platform

#include "platform/data/Decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace platform {

__extension__ typedef unsigned __int128 u128;

namespace {

constexpr int kMaxScale = 28;
constexpr u128 kMax96 = (u128(1) << 96) - 1;
constexpr uint32_t kPow10[10] = {1,      10,      100,      1000,      10000,
                                 100000, 1000000, 10000000, 100000000, 1000000000};

u128 Pow10(int n) {  // n <= 38
  u128 p = 1;
  while (n >= 9) {
    p *= kPow10[9];
    n -= 9;
  }
  return p * kPow10[n];
}

[[noreturn]] void ThrowOverflow() { throw std::overflow_error("Decimal overflow"); }

// Unsigned 192-bit integer in 32-bit words, least significant first: room for
// a 96x96-bit product or a 96-bit value scaled up by 10^28.
struct U192 {
  uint32_t w[6] = {};

  static U192 From(u128 v) {
    U192 r;
    for (int i = 0; i < 4; ++i) r.w[i] = static_cast<uint32_t>(v >> (32 * i));
    return r;
  }
  bool Fits96() const { return (w[3] | w[4] | w[5]) == 0; }
  u128 Low96() const { return u128(w[0]) | (u128(w[1]) << 32) | (u128(w[2]) << 64); }
  bool IsZero() const { return (w[0] | w[1] | w[2] | w[3] | w[4] | w[5]) == 0; }
  int TopBit() const {  // index of the highest set bit, -1 for zero
    for (int i = 5; i >= 0; --i)
      if (w[i]) return 32 * i + 31 - std::countl_zero(w[i]);
    return -1;
  }
  // Returns the carry out of the top word (non-zero means it did not fit).
  uint32_t MulSmall(uint32_t m) {
    uint64_t carry = 0;
    for (auto& x : w) {
      uint64_t t = uint64_t(x) * m + carry;
      x = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    return static_cast<uint32_t>(carry);
  }
  void MulPow10(int n) {  // caller guarantees it fits
    while (n > 0) {
      int step = std::min(n, 9);
      MulSmall(kPow10[step]);
      n -= step;
    }
  }
  uint32_t DivSmall(uint32_t d) {  // returns the remainder
    uint64_t rem = 0;
    for (int i = 5; i >= 0; --i) {
      uint64_t cur = (rem << 32) | w[i];
      w[i] = static_cast<uint32_t>(cur / d);
      rem = cur % d;
    }
    return static_cast<uint32_t>(rem);
  }
  void AddSmall(uint32_t a) {
    uint64_t carry = a;
    for (auto& x : w) {
      if (!carry) break;
      uint64_t t = uint64_t(x) + carry;
      x = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
  }
  void Add(const U192& o) {
    uint64_t carry = 0;
    for (int i = 0; i < 6; ++i) {
      uint64_t t = uint64_t(w[i]) + o.w[i] + carry;
      w[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
  }
  void Sub(const U192& o) {  // requires *this >= o
    int64_t borrow = 0;
    for (int i = 0; i < 6; ++i) {
      int64_t t = int64_t(w[i]) - o.w[i] - borrow;
      borrow = t < 0;
      w[i] = static_cast<uint32_t>(t + (borrow << 32));
    }
  }
  friend int Compare(const U192& a, const U192& b) {
    for (int i = 5; i >= 0; --i)
      if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    return 0;
  }
};

U192 Mul96(u128 a, u128 b) {
  uint32_t x[3], y[3];
  for (int i = 0; i < 3; ++i) {
    x[i] = static_cast<uint32_t>(a >> (32 * i));
    y[i] = static_cast<uint32_t>(b >> (32 * i));
  }
  U192 r;
  for (int i = 0; i < 3; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < 3; ++j) {
      uint64_t t = uint64_t(x[i]) * y[j] + r.w[i + j] + carry;
      r.w[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    r.w[i + 3] = static_cast<uint32_t>(carry);
  }
  return r;
}

// Brings an exact result with `scale` into 96 bits and a scale of at most 28
// by dropping as few trailing digits as needed, rounding half to even over
// everything dropped. Returns the new scale; throws when the integer part
// does not fit.
int ScaleResult(U192& v, int scale) {
  int drop = std::max(0, scale - kMaxScale);
  if (!v.Fits96()) {
    // Lower bound from the bit length (77/256 just under log10(2)); at most
    // one more digit is needed after it.
    int est = (((v.TopBit() - 96) * 77) >> 8) + 1;
    drop = std::max(drop, est);
  }
  if (drop == 0) return scale;
  if (drop > scale) ThrowOverflow();

  uint32_t rem = 0, divisor = 1;
  bool sticky = false;
  auto divide = [&](int n) {
    sticky |= rem != 0;
    divisor = kPow10[n];
    rem = v.DivSmall(divisor);
  };
  for (int left = drop; left > 0; left -= 9) divide(std::min(left, 9));
  while (!v.Fits96()) {
    if (drop >= scale) ThrowOverflow();
    divide(1);
    ++drop;
  }
  const uint32_t half = divisor / 2;
  if (rem > half || (rem == half && (sticky || (v.w[0] & 1)))) {
    v.AddSmall(1);
    if (!v.Fits96()) {  // rounded up to exactly 2^96
      if (drop >= scale) ThrowOverflow();
      ++drop;
      v = U192::From(kMax96 / 10 + 1);
    }
  }
  return scale - drop;
}

// q is just above 96 bits after a division step: drop one digit, rounding
// half to even (sticky: a non-zero remainder lies below the dropped digit).
int OverflowUnscale(u128& q, int scale, bool sticky) {
  if (--scale < 0) ThrowOverflow();
  const unsigned digit = static_cast<unsigned>(q % 10);
  q /= 10;
  if (digit > 5 || (digit == 5 && (sticky || (q & 1)))) ++q;
  return scale;
}

// Largest power of ten (at most 9, keeping the scale within 28) that q can be
// multiplied by within 96 bits; -1 when that can never bring a negative scale
// up to 0.
int SearchScale(u128 q, int scale) {
  const int maxPower = std::min(9, kMaxScale - scale);
  int p = 0;
  while (p < maxPower && q <= kMax96 / kPow10[p + 1]) ++p;
  if (p < 9 && p + scale < 0) return -1;
  return p;
}

}  // namespace

struct DecimalAccess {
  enum class RoundMode { HalfEven, HalfAway, TowardZero, Floor, Ceiling };

  static u128 Mant(const Decimal& d) {
    return u128(d.lo_) | (u128(d.mid_) << 32) | (u128(d.hi_) << 64);
  }
  static Decimal Make(u128 mant, int scale, bool negative) {
    Decimal d;
    d.lo_ = static_cast<uint32_t>(mant);
    d.mid_ = static_cast<uint32_t>(mant >> 32);
    d.hi_ = static_cast<uint32_t>(mant >> 64);
    d.scale_ = scale;
    d.negative_ = negative;
    return d;
  }
  static bool Sign(const Decimal& d) { return d.negative_; }

  static std::optional<Decimal> Parse(std::string_view text, bool allowExponent);
  static Decimal Add(const Decimal& a, const Decimal& b, bool subtract);
  static Decimal Rounded(const Decimal& d, int decimals, RoundMode mode);
  static int CompareMagnitude(const Decimal& a, const Decimal& b);
};

namespace {
using A = DecimalAccess;
using RoundMode = DecimalAccess::RoundMode;
}  // namespace

Decimal::Decimal(int64_t v) {
  const uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  *this = A::Make(mag, 0, v < 0);
}

bool Decimal::IsZero() const { return (lo_ | mid_ | hi_) == 0; }

Decimal Decimal::Max() { return A::Make(kMax96, 0, false); }
Decimal Decimal::Min() { return A::Make(kMax96, 0, true); }

// ---- text -----------------------------------------------------------------

std::optional<Decimal> DecimalAccess::Parse(std::string_view text, bool allowExponent) {
  size_t i = 0;
  const size_t n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';

  // Significant digits (leading zeros skipped, trailing zeros kept: they are
  // the scale) and the position of the point relative to the first of them.
  std::string digits;
  int64_t point = 0;
  bool anyDigit = false;
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (; i < n && isDigit(text[i]); ++i) {
    anyDigit = true;
    if (digits.empty() && text[i] == '0') continue;
    digits += text[i];
    ++point;
  }
  if (i < n && text[i] == '.') {
    for (++i; i < n && isDigit(text[i]); ++i) {
      anyDigit = true;
      if (digits.empty() && text[i] == '0') {
        --point;
        continue;
      }
      digits += text[i];
    }
  }
  if (!anyDigit) return std::nullopt;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    if (!allowExponent) return std::nullopt;
    ++i;
    bool expNegative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) expNegative = text[i++] == '-';
    if (i >= n || !isDigit(text[i])) return std::nullopt;
    int64_t exp = 0;
    for (; i < n && isDigit(text[i]); ++i) exp = std::min<int64_t>(exp * 10 + (text[i] - '0'), 100000);
    point += expNegative ? -exp : exp;
  }
  if (i != n) return std::nullopt;

  if (digits.empty()) return Make(0, static_cast<int>(std::clamp<int64_t>(-point, 0, kMaxScale)), negative);
  if (point > 29) return std::nullopt;

  // Take digits while the value fits in 96 bits, at most 28 of them after the
  // point, and every digit before it.
  int64_t e = point;
  size_t k = 0;
  u128 v = 0;
  while (e > 0 || (k < digits.size() && e > -kMaxScale)) {
    const unsigned d = k < digits.size() ? digits[k] - '0' : 0;
    if (v > (kMax96 - d) / 10) break;
    v = v * 10 + d;
    if (k < digits.size()) ++k;
    --e;
  }
  // Round half to even on what is left.
  if (k < digits.size() && digits[k] >= '5') {
    bool up = true;
    if (digits[k] == '5' && (v & 1) == 0)
      up = std::any_of(digits.begin() + static_cast<std::ptrdiff_t>(k) + 1, digits.end(),
                       [](char c) { return c != '0'; });
    if (up && ++v > kMax96) {
      v = kMax96 / 10 + 1;
      ++e;
    }
  }
  if (e > 0) return std::nullopt;  // the integer part does not fit
  if (e <= -(kMaxScale + 1)) return Make(0, kMaxScale, negative);
  return Make(v, static_cast<int>(-e), negative);
}

std::optional<Decimal> Decimal::Parse(std::string_view text) { return A::Parse(text, true); }
std::optional<Decimal> Decimal::ParsePlain(std::string_view text) { return A::Parse(text, false); }

Decimal Decimal::FromText(std::string_view text) {
  auto d = Parse(text);
  if (!d) throw std::overflow_error("Decimal::FromText: not a decimal number");
  return *d;
}

std::string Decimal::ToString() const {
  u128 m = A::Mant(*this);
  std::string digits;
  do {
    digits += static_cast<char>('0' + static_cast<int>(m % 10));
    m /= 10;
  } while (m);
  while (static_cast<int>(digits.size()) <= scale_) digits += '0';
  std::reverse(digits.begin(), digits.end());
  if (scale_ > 0) digits.insert(digits.size() - static_cast<size_t>(scale_), 1, '.');
  if (IsNegative()) digits.insert(digits.begin(), '-');
  return digits;
}

// ---- conversions ------------------------------------------------------------

namespace {
const double kDoublePow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                               1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                               1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};
}

std::optional<Decimal> Decimal::FromDouble(double v) {
  // The standard type's conversion: round to 15 significant digits first so
  // binary noise never becomes decimal digits (0.1 gives 0.1).
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int exp = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
  if (exp > 96) return std::nullopt;  // also NaN and infinity
  if (exp < -94) return Decimal();
  const bool negative = v < 0;
  double dbl = std::fabs(v);
  int power = 14 - ((exp * 19728) >> 16);
  if (power >= 0) {
    power = std::min(power, kMaxScale);
    dbl *= kDoublePow10[power];
  } else if (power != -1 || dbl >= 1e15) {
    dbl /= kDoublePow10[-power];
  } else {
    power = 0;
  }
  if (dbl < 1e14 && power < kMaxScale) {
    dbl *= 10;
    ++power;
  }
  uint64_t mant = static_cast<uint64_t>(dbl);
  const double frac = dbl - static_cast<double>(mant);
  if (frac > 0.5 || (frac == 0.5 && (mant & 1))) ++mant;
  if (mant == 0) return Decimal();
  if (power < 0) return A::Make(u128(mant) * Pow10(-power), 0, negative);
  // Drop trailing zeros the scaling made, never more than 14.
  int lmax = std::min(power, 14);
  for (int step : {8, 4, 2, 1}) {
    if (lmax >= step && mant % kPow10[step] == 0) {
      mant /= kPow10[step];
      power -= step;
      lmax -= step;
    }
  }
  return A::Make(mant, power, negative);
}

double Decimal::ToDouble() const {
  const uint64_t low = (uint64_t(mid_) << 32) | lo_;
  double d = (static_cast<double>(low) + static_cast<double>(hi_) * 18446744073709551616.0) /
             kDoublePow10[scale_];
  return negative_ ? -d : d;
}

float Decimal::ToFloat() const { return static_cast<float>(ToDouble()); }

int64_t Decimal::ToInt64() const {
  const u128 whole = A::Mant(*this) / Pow10(scale_);
  if (negative_) {
    if (whole >= (u128(1) << 63)) return INT64_MIN;
    return -static_cast<int64_t>(whole);
  }
  if (whole > static_cast<u128>(INT64_MAX)) return INT64_MAX;
  return static_cast<int64_t>(whole);
}

// ---- arithmetic -------------------------------------------------------------

Decimal DecimalAccess::Add(const Decimal& a, const Decimal& b, bool subtract) {
  const bool signA = a.negative_;
  const bool signB = b.negative_ != subtract;
  const int scale = std::max(a.scale_, b.scale_);
  U192 x = U192::From(Mant(a));
  U192 y = U192::From(Mant(b));
  x.MulPow10(scale - a.scale_);
  y.MulPow10(scale - b.scale_);
  // An exact zero takes the sign of the operand that was brought to the other's scale.
  bool sign = a.scale_ > b.scale_ ? signB : signA;
  if (signA == signB) {
    x.Add(y);
  } else {
    const int c = Compare(x, y);
    if (c > 0) {
      x.Sub(y);
      sign = signA;
    } else if (c < 0) {
      y.Sub(x);
      x = y;
      sign = signB;
    } else {
      x = U192();
    }
  }
  const int s = ScaleResult(x, scale);
  return Make(x.Low96(), s, sign);
}

Decimal Decimal::operator+(const Decimal& o) const { return A::Add(*this, o, false); }
Decimal Decimal::operator-(const Decimal& o) const { return A::Add(*this, o, true); }

Decimal Decimal::operator*(const Decimal& o) const {
  const bool sign = negative_ != o.negative_;
  int scale = scale_ + o.scale_;
  const u128 a = A::Mant(*this), b = A::Mant(o);
  // Both within 32 bits and a scale beyond 28 + 19: less than half the
  // smallest step, a plain zero (as the standard type gives).
  if ((a >> 32) == 0 && (b >> 32) == 0 && scale > kMaxScale + 19) return Decimal();
  U192 p = Mul96(a, b);
  scale = ScaleResult(p, scale);
  return A::Make(p.Low96(), scale, sign);
}

Decimal Decimal::operator/(const Decimal& o) const {
  const u128 den = A::Mant(o);
  if (den == 0) throw std::domain_error("Decimal division by zero");
  const bool sign = negative_ != o.negative_;
  int scale = scale_ - o.scale_;
  const u128 num = A::Mant(*this);
  u128 q = num / den, r = num % den;
  bool inexact = false;
  for (;;) {
    int power;
    if (r == 0) {
      if (scale >= 0) break;
      power = std::min(9, -scale);
    } else {
      // More quotient digits while they fit; then round on the remainder.
      inexact = true;
      if (scale == kMaxScale || (power = SearchScale(q, scale)) == 0) {
        const u128 twice = r * 2;
        if (twice > den || (twice == den && (q & 1))) {
          if (++q > kMax96) scale = OverflowUnscale(q, scale, true);
        }
        break;
      }
      if (power < 0) ThrowOverflow();
    }
    const uint32_t pw = kPow10[power];
    if (q > kMax96 / pw) ThrowOverflow();
    q *= pw;
    scale += power;
    const u128 next = r * pw;
    q += next / den;
    r = next % den;
    if (q > kMax96) {
      scale = OverflowUnscale(q, scale, r != 0);
      break;
    }
  }
  // A quotient that needed extra digits carries no trailing zeros (1 / 4 is
  // 0.25); an even division keeps the dividend's scale (1500.00 / 1000 is 1.50).
  if (inexact) {
    while (scale > 0 && q % 10 == 0) {
      q /= 10;
      --scale;
    }
  }
  return A::Make(q, scale, sign);
}

Decimal Decimal::operator%(const Decimal& o) const {
  const u128 b = A::Mant(o);
  if (b == 0) throw std::domain_error("Decimal division by zero");
  if (IsZero()) return *this;
  const int c = A::CompareMagnitude(*this, o);
  const int scale = std::max(scale_, o.scale_);
  if (c == 0) return A::Make(0, scale, negative_);
  if (c < 0) return *this;
  // The result takes the larger scale and the dividend's sign; it is smaller
  // than both operands, so it fits.
  u128 a = A::Mant(*this);
  if (scale_ >= o.scale_) {
    U192 divisor = U192::From(b);
    divisor.MulPow10(scale_ - o.scale_);
    // |this| > |o| implies the scaled divisor fits below a.
    return A::Make(a % divisor.Low96(), scale, negative_);
  }
  // Scale the dividend up step by step, reducing modulo the divisor on the way.
  u128 rem = a % b;
  for (int left = o.scale_ - scale_; left > 0; left -= 9) {
    const int step = std::min(left, 9);
    rem = (rem * kPow10[step]) % b;
  }
  return A::Make(rem, scale, negative_);
}

Decimal Decimal::operator-() const {
  Decimal d = *this;
  d.negative_ = !negative_;
  return d;
}

// ---- comparison -------------------------------------------------------------

int DecimalAccess::CompareMagnitude(const Decimal& a, const Decimal& b) {
  const int scale = std::max(a.scale_, b.scale_);
  U192 x = U192::From(Mant(a));
  U192 y = U192::From(Mant(b));
  x.MulPow10(scale - a.scale_);
  y.MulPow10(scale - b.scale_);
  return Compare(x, y);
}

bool operator==(const Decimal& a, const Decimal& b) {
  if (a.IsZero() || b.IsZero()) return a.IsZero() && b.IsZero();
  return a.negative_ == b.negative_ && DecimalAccess::CompareMagnitude(a, b) == 0;
}

bool operator<(const Decimal& a, const Decimal& b) {
  const bool na = a.IsNegative(), nb = b.IsNegative();
  if (na != nb) return na;
  if (a.IsZero() || b.IsZero()) {
    if (a.IsZero() && b.IsZero()) return false;
    return a.IsZero() ? !nb : na;  // 0 < positive b; negative a < 0
  }
  const int c = DecimalAccess::CompareMagnitude(a, b);
  return na ? c > 0 : c < 0;
}

// ---- rounding ---------------------------------------------------------------

Decimal DecimalAccess::Rounded(const Decimal& d, int decimals, RoundMode mode) {
  decimals = std::clamp(decimals, 0, kMaxScale);
  if (d.scale_ <= decimals) return d;
  const u128 div = Pow10(d.scale_ - decimals);
  const u128 m = Mant(d);
  u128 q = m / div;
  const u128 r = m % div;
  const u128 half = div / 2;
  bool up = false;
  switch (mode) {
    case RoundMode::HalfEven: up = r > half || (r == half && (q & 1)); break;
    case RoundMode::HalfAway: up = r >= half; break;
    case RoundMode::TowardZero: break;
    case RoundMode::Floor: up = d.negative_ && r != 0; break;
    case RoundMode::Ceiling: up = !d.negative_ && r != 0; break;
  }
  return Make(q + (up ? 1 : 0), decimals, d.negative_);
}

Decimal Decimal::Round(int decimals) const { return A::Rounded(*this, decimals, RoundMode::HalfEven); }
Decimal Decimal::RoundAwayFromZero(int decimals) const {
  return A::Rounded(*this, decimals, RoundMode::HalfAway);
}
Decimal Decimal::Truncate() const { return A::Rounded(*this, 0, RoundMode::TowardZero); }
Decimal Decimal::Floor() const { return A::Rounded(*this, 0, RoundMode::Floor); }
Decimal Decimal::Ceiling() const { return A::Rounded(*this, 0, RoundMode::Ceiling); }

Decimal Decimal::Abs() const {
  Decimal d = *this;
  d.negative_ = false;
  return d;
}

}  // namespace platform

/*
 * Turns the slider's imprecise float position into an exact amount, comparing it with the limits
 * as floats first and as decimals afterwards.
 */
#include "table_common/BuyinLimits.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace table_common {
using platform::Decimal;

Decimal BuyinLimits::MaxLimit(const Decimal& tableMax, const Decimal& playerChip) {
  return playerChip > tableMax ? tableMax : playerChip;
}

std::optional<float> BuyinLimits::Increment(const Decimal& min, const Decimal& max, int steps) {
  if (steps <= 0) return std::nullopt;
  return (max - min).ToFloat() / static_cast<float>(steps);
}

Decimal BuyinLimits::FromFloat(float value) {
  if (std::isnan(value)) return Decimal();
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  if (auto d = Decimal::Parse(std::string_view(buf, static_cast<size_t>(res.ptr - buf)))) return *d;
  // Beyond the decimal's range (a float reaches 3.4e38): its largest value.
  return value < 0 ? Decimal::Min() : Decimal::Max();
}

BuyinLimits::Pick BuyinLimits::Choose(float sliderValue, const Decimal& tableMin, const Decimal& maxLimit) {
  const float cap = maxLimit.ToFloat();
  // Both sides are compared as floats, since the exact limit may have none: 16,777,217 falls
  // between two floats, and a slider at the float standing for it still chooses all of it.
  if (sliderValue >= cap) {
    Pick p{maxLimit, std::nullopt};
    if (sliderValue > cap) p.slider = cap;
    return p;
  }
  if (sliderValue <= tableMin.ToFloat()) return {tableMin, std::nullopt};
  Decimal v = FromFloat(sliderValue);
  // The shortest text can differ slightly from the float's true value, so the decimal is held to
  // both limits again.
  if (v > maxLimit) v = maxLimit;
  if (v < tableMin) v = tableMin;
  return {v, std::nullopt};
}

}  // namespace table_common

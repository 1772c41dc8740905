/*
 * Shortens chip amounts by testing bounds from the largest unit down, scaling to hundredths and
 * printing without trailing zeros.
 */
#include "foundation/ShortenValue.h"

#include <cmath>
#include <cstdio>

namespace foundation {
namespace {

// Shortest form with at most seven significant digits, as a float prints.
std::string FloatText(float v) {
  if (v == 0) v = 0;  // no "-0"
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  std::string text = buf;
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

}  // namespace

std::string ShortenValue::chipValue(float value) {
  struct Unit {
    float bound, divisor;
    const char* suffix;
  };
  static const Unit kUnits[] = {{1e12f, 1e10f, "T"}, {1e9f, 1e7f, "B"}, {1e6f, 1e4f, "M"}, {1e3f, 10.0f, "K"}};
  for (const Unit& u : kUnits) {
    if (value < u.bound) continue;
    // 1,234,567 / 1e4 rounds to 123, giving "1.23M". The unit is picked before rounding, so
    // 999,999 becomes "1000K".
    const float r = std::nearbyint(value / u.divisor) / 100.0f;
    return FloatText(r) + u.suffix;
  }
  float r = std::nearbyint(value);
  // 0.5 rounds to the even 0 and is redone in thousandths as "0.5", while 0.75 has already become
  // "1".
  if (r == 0) r = std::nearbyint(value * 1000.0f) / 1000.0f;
  return FloatText(r);
}

std::string ShortenValue::chipValue(int value) {
  // Integer division drops the remainder: 1,999 / 10 is 199, giving "1.99K".
  if (value >= 1'000'000'000) return FloatText(static_cast<float>(value / 10'000'000) / 100.0f) + "B";
  if (value >= 1'000'000) return FloatText(static_cast<float>(value / 10'000) / 100.0f) + "M";
  if (value >= 1'000) return FloatText(static_cast<float>(value / 10) / 100.0f) + "K";
  return std::to_string(value);
}

}  // namespace foundation

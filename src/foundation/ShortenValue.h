#pragma once
#include <string>

namespace foundation {

// The table-side money label: K/M/B/T straight after the number.
class ShortenValue {
 public:
  // Rounded to two decimals in 32-bit floats (halves to even); below 1,000
  // (negatives included) no suffix, with three decimals for amounts that
  // round to 0.
  static std::string chipValue(float value);
  // Cut, not rounded; no "T".
  static std::string chipValue(int value);
};

}  // namespace foundation

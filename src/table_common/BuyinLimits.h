#pragma once
#include <optional>

#include "platform/data/Decimal.h"

namespace table_common {

// The buy-in arithmetic as values. The slider works in 32-bit floats; the
// amount chosen is exact money, kept within the table minimum and what the
// player may bring.
struct BuyinLimits {
  // The most the player may bring: the table maximum, or the player's chips
  // when they are fewer.
  static platform::Decimal MaxLimit(const platform::Decimal& tableMax, const platform::Decimal& playerChip);
  // The minus and plus step: the range as a float, divided by `steps` in
  // float arithmetic. nullopt when `steps` is not above 0.
  static std::optional<float> Increment(const platform::Decimal& min, const platform::Decimal& max, int steps);
  // The decimal a float stands for: its shortest text that reads back as the
  // same float (12,345,678 stays 12,345,678; 0.1f is 0.1).
  static platform::Decimal FromFloat(float value);

  struct Pick {
    platform::Decimal value;      // the buy-in chosen
    std::optional<float> slider;  // where the slider goes back to, when it passed the limit
  };
  // The amount a slider value chooses. A slider at or past the player's limit
  // (as a float) chooses the limit exactly, and one at or below the minimum
  // the minimum exactly; in between, the slider's value, within both limits.
  // The player's limit comes first when it is below the minimum.
  static Pick Choose(float sliderValue, const platform::Decimal& tableMin, const platform::Decimal& maxLimit);
};

}  // namespace table_common

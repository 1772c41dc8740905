#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Decimal.h"

namespace poker {

// The jackpot counter's text: the whole part of `total` with a "," before
// every group of three digits from the right (1234567 is "1,234,567").
std::string JackpotTotalText(const platform::Decimal& total);

using ChipValues = std::array<float, 13>;

// The first denomination (largest first) that `bet` is not below, tested as
// bet mod denomination < bet; the smallest when none is.
double BetToChip(double bet, const ChipValues& chipValue);

// One chip of a prize stack: its denomination and the index of its picture.
struct PrizeChip {
  double value = 0;
  size_t sprite = 0;
};

// The chips that draw `prize`: the prize rounded down to a multiple of 5 in
// the largest denominations, one chip of the smallest for a rest below it
// (so a prize below 5 is still one chip), largest first. Nothing when the
// table has no denominations or the stack would pass kMaxPrizeChips.
constexpr size_t kMaxPrizeChips = 1000;
std::optional<std::vector<PrizeChip>> PrizeChips(double prize, const ChipValues& chipValue);

}  // namespace poker

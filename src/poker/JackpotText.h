#pragma once
#include <string>

#include "platform/data/Decimal.h"

namespace poker {

// The jackpot counter's text: the whole part of `total` with a "," before
// every group of three digits from the right (1234567 is "1,234,567").
std::string JackpotTotalText(const platform::Decimal& total);

}  // namespace poker

#pragma once
#include <cstddef>
#include <string>

#include "platform/data/Decimal.h"

namespace poker {

// What each winner of one pot gets and pays: the pot and its fee split
// evenly between its winners.
struct PotShare {
  platform::Decimal share;
  platform::Decimal fee;
};
// Zero winners give nothing rather than a division by zero.
PotShare SharePot(const platform::Decimal& totalBet, const platform::Decimal& totalFee, std::size_t winners);

// The label of pot `index` (0 the main pot) in the payout lines: a split
// with several winners, a side pot, or the main pot's winner.
std::string PotLabel(std::size_t index, std::size_t winners);

}  // namespace poker

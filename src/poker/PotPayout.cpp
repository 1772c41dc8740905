/*
 * Works out one pot's even split and picks its localized payout label from the winner count and
 * pot index.
 */
#include "poker/PotPayout.h"

#include "foundation/StringShortcut.h"

namespace poker {

using foundation::StringShortcut;

PotShare SharePot(const platform::Decimal& totalBet, const platform::Decimal& totalFee, std::size_t winners) {
  if (winners == 0) return {};
  const platform::Decimal n(static_cast<int64_t>(winners));
  return {totalBet / n, totalFee / n};
}

std::string PotLabel(std::size_t index, std::size_t winners) {
  // The split is tested first, so a side pot with two winners reads as split, not side.
  if (winners > 1) return StringShortcut::GetText("L_WIN", "menang", 2) + " split";
  if (index >= 1) return StringShortcut::GetText("L_WIN", "menang", 2) + " side";
  return StringShortcut::GetText("L_WINNER", "pemenang", 2);
}

}  // namespace poker

/*
 * Compares the held plays' indexes with the one due next to choose between flying the newest play
 * in, laying another or waiting; it keeps no state between calls.
 */
#include "domino_susun/PlayQueue.h"

#include <algorithm>

namespace susun {

Arrival OnArrival(const std::vector<DMSCardPile>& piles, int32_t currentIndex, bool busy) {
  if (busy || piles.empty()) return {Arrival::Step::Wait, 0};
  // With currentIndex 4 and held indexes 6 and 4, the 6 is later, so entry 1 is laid first.
  const bool laterHeld =
      std::any_of(piles.begin(), piles.end(), [currentIndex](const DMSCardPile& p) { return p.index > currentIndex; });
  if (!laterHeld) return {Arrival::Step::Fly, piles.size() - 1};
  if (const auto next = NextInOrder(piles, currentIndex)) return {Arrival::Step::LayInOrder, *next};
  return {Arrival::Step::Hold, 0};
}

std::optional<size_t> NextInOrder(const std::vector<DMSCardPile>& piles, int32_t currentIndex) {
  for (size_t i = 0; i < piles.size(); ++i)
    if (piles[i].index == currentIndex) return i;
  return std::nullopt;
}

}  // namespace susun

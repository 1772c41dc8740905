/*
 * Finds the previous seat with cards in at most one lap, whose last step lands on the starting
 * seat.
 */
#include "big_two/BGTRoundRules.h"

#include "platform/Log.h"

namespace big_two {

int LastTurn(int seat, std::span<const int> cardLeft) {
  const int seats = static_cast<int>(cardLeft.size());
  if (seat < 0 || seat >= seats) return -1;
  for (int step = 0; step < seats; ++step) {
    // Adding seats first keeps the remainder from going negative: of 4 seats, 0 leads to 3.
    seat = (seat + seats - 1) % seats;
    if (cardLeft[static_cast<size_t>(seat)] != 0) return seat;
  }
  platform::Log::Error("BGTSystemSettings", "LastTurn : Prevent Infinite Looping");
  return -1;
}

}  // namespace big_two

#pragma once
#include <cstdint>

#include "big_two/BGTComponent.h"
#include "platform/data/Decimal.h"

namespace big_two {

// The buy-in adapter: keeps the player's chip balance in the shared buy-in
// panel up to date (the sit and shop roads come with the seating).
class BGTBuyin : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTBuyin";
  BGTBuyin() : BGTComponent(kObjectName) {}

  // The seat the buy-in panel's confirm sits at.
  int32_t SeatId = -1;

  // The balance outside the table, as the login answer or the server reports it.
  void UpdatePlayerChip(const platform::Decimal& chip);
};

}  // namespace big_two

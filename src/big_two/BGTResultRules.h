#pragma once
#include <span>
#include <vector>

#include "platform/data/Decimal.h"

namespace big_two {

// The seat shown in each result row: falling credit, equal credits in seat
// order, a row only for the seats the round dealt in (whatever their credit,
// a loss of 1 included); -1 fills the rest.
std::vector<int> SortingIndex(std::span<const platform::Decimal> chip, std::span<const bool> inRound);

// What an amount label shows while it counts from `start` to `finish` (both
// cut to whole units), one value a frame: steps of a thirtieth of the way,
// cut, so the last step may pass `finish` for a frame before `finish` shows.
// Less than 30 apart it shows `finish` at once.
std::vector<platform::Decimal> CountUpValues(platform::Decimal start, platform::Decimal finish);

}  // namespace big_two

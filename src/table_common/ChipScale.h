#pragma once
#include <array>
#include <cstddef>
#include <optional>

#include "platform/data/Decimal.h"

namespace table_common {

// The chip denominations the tables draw with: thirteen, largest first,
// scaled to a table's stake.

inline constexpr size_t kChipKinds = 13;
using ChipTable = std::array<platform::Decimal, kChipKinds>;

// 1,000,000 down to 1, largest first: the table before any scaling.
const ChipTable& BaseChipTable();

struct ChipScale {
  platform::Decimal multiplier;
  ChipTable chipValue;
};
// The denominations for a table whose stake is `stake`: the base table
// times 10, and times 1,000 more for every 1,000 the stake has to be divided
// by to come down to 100,000. Always from the base table, so the same stake
// gives the same table however often it is asked. nullopt when the largest
// chip would not fit in the money type.
std::optional<ChipScale> ScaleChips(const platform::Decimal& stake);

// The index of the first denomination D, largest first, with (x mod D) < x:
// the largest not above x; the smallest when none qualifies (x below it, 0).
size_t BetToChipIndex(const platform::Decimal& x, const ChipTable& table);

}  // namespace table_common

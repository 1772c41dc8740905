#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"
#include "table_common/ChipScale.h"

namespace poker {

// The chip arithmetic of the table: denominations scaled to the big blind,
// the greedy split of an amount into chips, the places of chip k in the
// three stack kinds, and the curve the chips fly along. Plain values only.

using table_common::BaseChipTable;
using table_common::ChipScale;
using table_common::ChipTable;
using table_common::kChipKinds;
using table_common::ScaleChips;

// The first denomination D, largest first, with (bet mod D) < bet; the
// smallest when none qualifies.
inline platform::Decimal BetToChip(const platform::Decimal& bet, const ChipTable& table) {
  return table[table_common::BetToChipIndex(bet, table)];
}

struct ChipSplit {
  std::vector<platform::Decimal> chips;  // largest first, in the order made
  bool cut = false;                      // more were due than the limit allowed
};
// The chips of `amount`: a list of at most 13 denominations, each the
// largest not above the rest, a rest below the smallest chip counted as one
// more smallest chip; then as many of each as the amount holds, at least
// one. The list is not merged, so the chips may add up to more than the
// amount. At most `maxChips` chips.
ChipSplit SplitChips(const platform::Decimal& amount, const ChipTable& table, size_t maxChips);

// The picture of denomination `chip`: its index in `table`, the last when it
// is not above the smallest (or not in the table).
size_t ChipSpriteIndex(const platform::Decimal& chip, const ChipTable& table);

// Where chip k of a stack goes. A seat's bet: columns of 10, `poschip`
// apart. A win: one column starting again at the bottom every 10. A pot:
// columns of 40, 54 apart, the later columns 39 higher.
platform::ui::Vec2 SeatChipPosition(size_t k, float poschip);
platform::ui::Vec2 WinChipPosition(size_t k);
platform::ui::Vec2 PotChipPosition(size_t k);

// A seat bet label at (lblactx, lblacty), moved off the chips once they take
// more than one column: above them at the bottom places 3 to 5, beside them
// at the side places 2 and 6.
platform::ui::Vec2 BetLabelPosition(int32_t tarPos, size_t chipCount, float lblactx, float lblacty);

// A chip's place at time t (0 to 1) from s to e: leaving s and landing on e
// sideways, along a cubic curve through a quarter and three quarters of the
// way across at the start's and the end's height.
platform::ui::Vec2 ChipRoute(platform::ui::Vec2 s, platform::ui::Vec2 e, float t);

}  // namespace poker

/*
 * Splits an amount into chips and places them on the table. SplitChips first lists the
 * denominations, then counts each one; the position functions need only a chip's index, so they
 * work for a stack of any height.
 */
#include "poker/ChipStacks.h"

#include <algorithm>

namespace poker {

using platform::Decimal;
using platform::ui::Vec2;

ChipSplit SplitChips(const Decimal& amount, const ChipTable& table, size_t maxChips) {
  const Decimal& smallest = table.back();
  // What exceeds a multiple of 5 is dropped: 137 is split as 135.
  const Decimal whole = amount - amount % 5;

  std::vector<Decimal> kinds;
  Decimal rest = whole;
  while (kinds.size() < table.size()) {
    const Decimal chip = BetToChip(rest, table);
    kinds.push_back(chip);
    rest = rest % chip;
    if (rest < smallest) {
      if (rest <= 0) break;
      // One more smallest chip covers the rest and ends the list in the next round. With a
      // smallest chip of 10, 15 lists 10 twice and comes out as 20.
      rest = smallest;
    }
  }

  ChipSplit split;
  Decimal left = whole;
  for (const Decimal& chip : kinds) {
    // Raising the rest to the chip's value gives every listed kind at least one chip, unless the
    // limit stops the split.
    const Decimal counted = left > chip ? left : chip;
    const Decimal over = counted % chip;
    // The quotient of two exact multiples is exact; it is capped before it
    // sizes anything.
    const Decimal count = (counted - over) / chip;
    const size_t room = maxChips - split.chips.size();
    if (count > Decimal(static_cast<int64_t>(room))) {
      split.chips.insert(split.chips.end(), room, chip);
      split.cut = true;
      break;
    }
    split.chips.insert(split.chips.end(), static_cast<size_t>(count.ToInt64()), chip);
    left = over;
  }
  return split;
}

size_t ChipSpriteIndex(const Decimal& chip, const ChipTable& table) {
  if (chip <= table.back()) return table.size() - 1;
  for (size_t k = 0; k < table.size(); ++k)
    if (table[k] == chip) return k;
  return table.size() - 1;
}

Vec2 SeatChipPosition(size_t k, float poschip) {
  return {static_cast<float>(k / 10) * poschip, static_cast<float>(k % 10) * 3};
}

Vec2 WinChipPosition(size_t k) { return {0, static_cast<float>(k % 10) * 3}; }

Vec2 PotChipPosition(size_t k) {
  const size_t column = k / 40;
  // Chip 45 is the sixth of column 1: x is 54 and y is 5 * 3 + 39 = 54.
  return {54.0f * static_cast<float>(column), static_cast<float>(k % 40) * 3 + (column >= 1 ? 39.0f : 0.0f)};
}

Vec2 BetLabelPosition(int32_t tarPos, size_t chipCount, float lblactx, float lblacty) {
  Vec2 p{lblactx, lblacty};
  if (chipCount < 10) return p;
  // Rounds up to whole columns: 25 chips count as 3, which puts the label of place 2 at x = -162.
  const float columns = static_cast<float>((chipCount + 9) / 10);
  if (tarPos >= 3 && tarPos <= 5) p.y = 2 * lblacty;
  if (tarPos == 2) p.x = -54 * columns;
  if (tarPos == 6) p.x = 54 * columns;
  return p;
}

Vec2 ChipRoute(Vec2 s, Vec2 e, float t) {
  const Vec2 p1{s.x + (e.x - s.x) / 4, s.y};
  const Vec2 p2{s.x + 3 * (e.x - s.x) / 4, e.y};
  const float u = 1 - t;
  // Cubic Bezier weights, which add up to 1, so t = 0 gives exactly s and t = 1 exactly e.
  return s * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + e * (t * t * t);
}

}  // namespace poker

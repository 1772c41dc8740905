#include "table_common/ChipScale.h"

namespace table_common {

using platform::Decimal;

namespace {

const Decimal kChipStakeStep = 100000;
const Decimal kChipStakeDivisor = 1000;
// The largest chip is 1,000,000 times the multiplier and has to stay inside
// the money type (about 7.9e28).
const Decimal kChipMaxMultiplier = Decimal::FromText("10000000000000000000000");

}  // namespace

const ChipTable& BaseChipTable() {
  static const ChipTable kBase = {1000000, 500000, 100000, 50000, 10000, 5000, 1000, 500, 100, 50, 10, 5, 1};
  return kBase;
}

std::optional<ChipScale> ScaleChips(const Decimal& stake) {
  ChipScale scale{10, BaseChipTable()};
  Decimal rest = stake;
  while (rest > kChipStakeStep) {
    rest = rest / kChipStakeDivisor;
    scale.multiplier = scale.multiplier * kChipStakeDivisor;
    if (scale.multiplier > kChipMaxMultiplier) return std::nullopt;
  }
  for (Decimal& chip : scale.chipValue) chip = chip * scale.multiplier;
  return scale;
}

size_t BetToChipIndex(const Decimal& x, const ChipTable& table) {
  for (size_t k = 0; k < table.size(); ++k)
    if (x % table[k] < x) return k;
  return table.size() - 1;
}

}  // namespace table_common

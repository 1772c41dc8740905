/*
 * Ranks the seats of a finished round into rows and lists the values an amount label counts
 * through, as pure functions of their arguments.
 */
#include "big_two/BGTResultRules.h"

#include <stdexcept>

namespace big_two {

std::vector<int> SortingIndex(std::span<const platform::Decimal> chip, std::span<const bool> inRound) {
  std::vector<int> rows(chip.size(), -1);
  // A seat past the end of inRound counts as not dealt in.
  const auto in = [&inRound](size_t seat) { return seat < inRound.size() && inRound[seat]; };
  for (size_t j = 0; j < chip.size(); ++j) {
    if (!in(j)) continue;
    // The row is the number of larger credits, moved down past taken rows on a tie: credits 5, 9,
    // 5 give rows 1, 0, 2.
    size_t row = 0;
    for (size_t k = 0; k < chip.size(); ++k)
      if (in(k) && chip[k] > chip[j]) ++row;
    while (row < rows.size() && rows[row] != -1) ++row;
    if (row < rows.size()) rows[row] = static_cast<int>(j);
  }
  return rows;
}

std::vector<platform::Decimal> CountUpValues(platform::Decimal start, platform::Decimal finish) {
  start = start.Truncate();
  finish = finish.Truncate();
  std::vector<platform::Decimal> shown;
  try {
    const platform::Decimal step = ((finish - start) / 30).Truncate();
    // A zero step would keep the loop below at start without end.
    if (step.IsZero()) return {finish};
    const bool up = finish > start;
    platform::Decimal value = start;
    // From 0 to 100 the step is 3, so this gives 0, 3, up to 99, then 102; the 100 is added after
    // the loop.
    for (platform::Decimal k = 0; up ? value < finish : value > finish; k += 1) {
      value = start + k * step;
      shown.push_back(value);
    }
  } catch (const std::overflow_error&) {
    // Amounts at the ends of the range: no count, the amount itself.
    shown.clear();
  }
  if (shown.empty() || shown.back() != finish) shown.push_back(finish);
  return shown;
}

}  // namespace big_two

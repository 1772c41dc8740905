/*
 * Formats the jackpot total and breaks a prize into chips. PrizeChips works in two passes: the
 * first asks BetToChip for one denomination after another until nothing is left, the second turns
 * that list into counted chips with their pictures. The denomination table must run from largest
 * to smallest, since its last entry serves as the smallest chip and as the fallback.
 */
#include "poker/JackpotChips.h"

#include <cmath>

namespace poker {

std::string JackpotTotalText(const platform::Decimal& total) {
  std::string plain = total.ToString();
  if (const size_t dot = plain.find('.'); dot != std::string::npos && dot > 0) plain.resize(dot);
  std::string shown;
  shown.reserve(plain.size() + plain.size() / 3);
  for (size_t k = 0; k < plain.size(); ++k) {
    if (k > 0 && (plain.size() - k) % 3 == 0) shown += ',';
    shown += plain[k];
  }
  return shown;
}

double BetToChip(double bet, const ChipValues& chipValue) {
  for (float d : chipValue)
    if (d > 0 && std::fmod(bet, static_cast<double>(d)) < bet) return d;
  return chipValue.back();
}

std::optional<std::vector<PrizeChip>> PrizeChips(double prize, const ChipValues& chipValue) {
  std::vector<PrizeChip> chips;
  const double smallest = chipValue.back();
  if (!(smallest > 0) || !std::isfinite(prize)) return std::nullopt;
  const double a = prize - std::fmod(prize, 5.0);

  std::vector<double> list;
  double b = a;
  for (size_t n = 0; n < chipValue.size(); ++n) {
    const double d = BetToChip(b, chipValue);
    list.push_back(d);
    b = std::fmod(b, d);
    // A remainder below the smallest chip is raised to it, so one more pass adds that chip and
    // then leaves 0.
    if (b < smallest) {
      if (b <= 0) break;
      b = smallest;
    }
  }

  double rest = a;
  for (double v : list) {
    const double m = rest <= v ? v : rest;
    size_t sprite = chipValue.size() - 1;
    if (v > smallest)
      for (size_t k = 0; k < chipValue.size(); ++k)
        if (static_cast<double>(chipValue[k]) == v) {
          sprite = k;
          break;
        }
    const double count = std::floor(m / v);
    // Checked before inserting, so the unsigned subtraction cannot wrap and a huge count never
    // reaches the cast.
    if (count > static_cast<double>(kMaxPrizeChips - chips.size())) return std::nullopt;
    chips.insert(chips.end(), static_cast<size_t>(count), PrizeChip{v, sprite});
    rest = std::fmod(m, v);
  }
  return chips;
}

}  // namespace poker

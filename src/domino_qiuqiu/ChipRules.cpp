/*
 * Turns amounts into chips and chips into positions as pure calculation: no state is kept here,
 * and the random numbers come from the caller. BreakDown picks the denominations and counts, and
 * SeatPileChips lays them out in that same order. The pot, wave, label and route functions each
 * stand alone.
 */
#include "domino_qiuqiu/ChipRules.h"

#include <algorithm>
#include <cmath>

namespace qiuqiu {

using platform::Decimal;
using platform::ui::Vec2;

namespace {

constexpr size_t kPileColumn = 10;
constexpr size_t kStackColumn = 20;
constexpr float kChipRise = 3;

}  // namespace

size_t ChipBreakdown::Total() const {
  size_t total = 0;
  for (const ChipKind& k : kinds) total += k.count;
  return total;
}

ChipBreakdown BreakDown(const Decimal& amount, const ChipTable& table, size_t maxChips) {
  // The table must run from the largest chip to the smallest, and its last entry must not be zero.
  const Decimal& smallest = table.back();
  const Decimal whole = amount - amount % smallest;

  std::vector<size_t> kinds;
  Decimal rest = whole;
  // The body runs once even for a zero amount, so there is at least one kind. With chips of 100,
  // 10 and 1, an amount of 230 picks 100, leaves 30, picks 10 and leaves 0.
  do {
    const size_t k = BetToChipIndex(rest, table);
    kinds.push_back(k);
    rest = rest % table[k];
  } while (rest >= smallest && kinds.size() < table.size());

  ChipBreakdown out;
  size_t room = maxChips;
  Decimal left = whole;
  for (size_t k : kinds) {
    const Decimal& chip = table[k];
    // Lifts an amount below the chip to one whole chip, which is how zero still shows something.
    const Decimal counted = left > chip ? left : chip;
    const Decimal over = counted % chip;
    // The quotient of two multiples of the chip is exact; it is capped
    // before it sizes anything.
    const Decimal count = (counted - over) / chip;
    // With `maxChips` 4, the 230 above takes two 100s, leaving room for 2; three 10s are due, so
    // two are kept and `cut` is set.
    if (count > Decimal(static_cast<int64_t>(room))) {
      if (room > 0) out.kinds.push_back({k, room});
      out.cut = true;
      break;
    }
    const auto n = static_cast<size_t>(count.ToInt64());
    out.kinds.push_back({k, n});
    room -= n;
    left = over;
  }
  return out;
}

std::vector<PlacedChip> SeatPileChips(const ChipBreakdown& chips, const ChipRandom& random) {
  std::vector<PlacedChip> placed;
  float x = -10;
  float y = 5;
  for (const ChipKind& kind : chips.kinds) {
    for (size_t k = 0; k < kind.count; ++k) {
      if (k > 0 && k % kPileColumn == 0) {
        const int32_t h = random.Int(-1, 1);
        const int32_t l = random.Int(10, 25);
        const int32_t g = random.Int(-1, 1);
        // `y` is replaced, not lowered, so the next denomination starts 5 below the latest
        // sub-pile's base, not the first one's.
        y = static_cast<float>(l * g);
        x += 25.f * static_cast<float>(h);
      }
      placed.push_back({kind.index, {x, kChipRise * static_cast<float>(k % kPileColumn) + y}});
    }
    x = random.Float(-10, 10);
    y -= 5;
  }
  return placed;
}

Vec2 PotStackOffset(size_t p) {
  const float side = p % 2 == 0 ? 1.f : -1.f;
  // The root only turns remainders 0, 1, 2 into 0, 1, 1. The side follows the parity of `p`
  // itself, so it swaps from row to row: stack 1 lies left, stack 4 right at (110, 148).
  const float across = std::floor(std::sqrt(static_cast<float>(p % 3)));
  return {side * kPotStackPitch.x * across, kPotStackPitch.y * static_cast<float>(p / 3)};
}

StackLayout PotStackChips(size_t chipCount) {
  StackLayout layout;
  float b = 0;
  float c = 0;
  for (size_t j = 0; j < chipCount && j < kMaxStackChips; ++j) {
    if (j > 0 && j % kStackColumn == 0) {
      ++layout.columns;
      const auto column = static_cast<float>(j / kStackColumn);
      // Chip 20 starts at (-30, -30) and chip 40 at (-60, -60). A fourth column would jump back up
      // to -30, which kMaxStackChips keeps from happening.
      b = 30.f * static_cast<float>((j / kStackColumn) % 2) - 60;
      c = -30.f * column;
    }
    layout.chips.push_back({{c, kChipRise * static_cast<float>(j % kStackColumn) + b}, layout.columns % 2 == 1});
  }
  return layout;
}

// Five chips in two slots are shared 3 and 2 and leave as waves of 4 and 1; five in twenty slots
// leave as 2, 2 and 1. With no slots each chip is its own wave.
std::vector<size_t> Waves(size_t count, size_t slots) {
  std::vector<size_t> slot(slots, 0);
  for (size_t i = 0; i < slots; ++i) {
    if (count >= slots) slot[i] = count / slots + (i < count % slots ? 1 : 0);
    else slot[i] = i < count ? 1 : 0;
  }
  std::vector<size_t> waves;
  size_t s = 0;
  size_t inWave = 0;
  // The slot's count goes down by one a chip; below zero the wave ends.
  long long left = slots > 0 ? static_cast<long long>(slot[0]) : 0;
  for (size_t released = 0; released < count; ++released) {
    ++inWave;
    if (--left < 0) {
      waves.push_back(inWave);
      inWave = 0;
      ++s;
      left = s < slots ? static_cast<long long>(slot[s]) : 0;
    }
  }
  if (inWave > 0) waves.push_back(inWave);
  return waves;
}

bool LabelOnRight(int32_t seat, int32_t localSeat, int32_t maxPlayer) {
  // A negative local seat counts as seat 0. At seven seats, seat 1 seen from seat 5 is -4 + 7 = 3,
  // so its label goes right.
  int32_t p = seat - std::max(localSeat, 0);
  if (p < 0) p += maxPlayer;
  return p < (maxPlayer == 4 ? 2 : 4);
}

std::optional<Vec2> BetContainerOffset(int32_t adjustedSeat, bool local) {
  // The side seats' piles lie in front of them toward the pot, with their
  // labels off the neighbouring seats' chairs, avatars and tiles.
  static constexpr std::array<Vec2, 7> kOffsets = {
      {{85, 95}, {130, -191}, {141, -107}, {93, -155}, {-90, -155}, {-141, -107}, {-130, -191}}};
  if (adjustedSeat < 0 || adjustedSeat >= static_cast<int32_t>(kOffsets.size())) return std::nullopt;
  if (adjustedSeat == 0 && local) return Vec2{70, 125};
  return kOffsets[static_cast<size_t>(adjustedSeat)];
}

int32_t SpreadLevel(size_t chips, int32_t level) {
  if (chips > 10) level = static_cast<int32_t>(chips / 10);
  // 35 chips would give level 3; the cap keeps SpreadShare at 0.75 or less.
  return level > 2 ? 2 : level;
}

Vec2 ChipRoute(Vec2 s, Vec2 e, float t) {
  const Vec2 p1{s.x + 0.25f * (e.x - s.x), s.y};
  const Vec2 p2{s.x + 0.75f * (e.x - s.x), e.y};
  // The four weights add up to 1, so `t` 0 gives exactly `s` and 1 exactly `e`.
  const float u = 1 - t;
  return s * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + e * (t * t * t);
}

}  // namespace qiuqiu

#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"
#include "table_common/ChipScale.h"

namespace qiuqiu {

// The chip arithmetic of the QiuQiu table as plain values (the denominations
// and their scaling are the tables' shared ones): the greedy breakdown of an
// amount, where each chip of
// a seat pile or a pot stack lies, the pots' places, the waves a flight of
// chips leaves in, and which side of its pile a bet label takes.

using table_common::BaseChipTable;
using table_common::BetToChipIndex;
using table_common::ChipScale;
using table_common::ChipTable;
using table_common::kChipKinds;
using table_common::ScaleChips;

struct ChipKind {
  size_t index = 0;   // into the table, and so the picture
  size_t count = 0;
  friend bool operator==(const ChipKind&, const ChipKind&) = default;
};
struct ChipBreakdown {
  std::vector<ChipKind> kinds;  // largest first
  bool cut = false;             // more chips were due than `maxChips`
  size_t Total() const;
};
// The chips of `amount`: what is below the smallest chip is not drawn, and
// an amount below it (0 too) is one smallest chip. At most `maxChips` chips.
ChipBreakdown BreakDown(const platform::Decimal& amount, const ChipTable& table, size_t maxChips);

// The random numbers the piles take: an integer from [lo, hi) and a float
// from [lo, hi].
struct ChipRandom {
  std::function<int32_t(int32_t lo, int32_t hi)> Int;
  std::function<float(float lo, float hi)> Float;
};

struct PlacedChip {
  size_t index = 0;  // the denomination's index
  platform::ui::Vec2 offset;
};
// A seat pile's chips in the order drawn: each denomination a pile from
// (-10, 5) up 3 a chip, more than 10 of one kind in sub-piles of 10 (each a
// further 0 or 25 to the left, its lowest chip at 0 or -10 to -24); each
// later denomination a little aside and 5 lower.
std::vector<PlacedChip> SeatPileChips(const ChipBreakdown& chips, const ChipRandom& random);

// Where pot stack `p` (0 the main pot) lies in the stacks' holder: rows of
// three, the middle, the left and the right, a stack's width apart, each
// row a stack's height above the one before. (Rows going down the table
// reached the own hand and the result panel from the fourth pot on; the
// shown hands leave the table free only over the dealer.)
inline constexpr platform::ui::Vec2 kPotStackPitch{110, 148};
platform::ui::Vec2 PotStackOffset(size_t p);

inline constexpr size_t kMaxStackChips = 51;
struct StackChip {
  platform::ui::Vec2 offset;
  bool front = false;  // drawn behind the chips before it
};
struct StackLayout {
  std::vector<StackChip> chips;
  int32_t columns = 0;  // the column count less one
  platform::ui::Vec2 Size() const { return {35.f * static_cast<float>(columns) + 60, 60}; }
};
// A pot stack of `chipCount` chips (at most 51 are laid): columns of 20
// chips 3 apart, each later column 30 to the left and 30 lower, the second
// drawn behind the others.
StackLayout PotStackChips(size_t chipCount);

// How a flight of `count` chips leaves: the sizes of the waves, one frame
// apart. The chips are shared among `slots` slots, and a slot holding n
// lets n + 1 chips go.
std::vector<size_t> Waves(size_t count, size_t slots = 20);

// Whether a seat's bet label lies right of its pile: perspective seats 0 to
// 3 at seven seats, 0 and 1 at four.
bool LabelOnRight(int32_t seat, int32_t localSeat, int32_t maxPlayer);

// A seat's bet container offset by adjusted seat (the local player's widget
// at 0 has its own); nullopt outside 0 to 6.
std::optional<platform::ui::Vec2> BetContainerOffset(int32_t adjustedSeat, bool local);

// The collection's spread: the level a pile of `chips` chips (those in the
// pot so far included) raises `level` to, and the share of the spread area
// that level covers.
int32_t SpreadLevel(size_t chips, int32_t level);
inline float SpreadShare(int32_t level) { return 0.5f + 0.25f * static_cast<float>(level - 1); }

// A point of a cubic curve from s to e that leaves s and lands on e
// sideways, through a quarter and three quarters of the way across at the
// start's and the end's height; t from 0 to 1.
platform::ui::Vec2 ChipRoute(platform::ui::Vec2 s, platform::ui::Vec2 e, float t);

}  // namespace qiuqiu

#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/data/Decimal.h"

namespace qiuqiu {

// The raise slider's and the quick raises' arithmetic as plain values.
// Amounts are exact money; the slider runs from `kSliderMin` to `kSliderMax`.
inline constexpr float kSliderMin = 0;
inline constexpr float kSliderMax = 100;

// The total bet at slider value `v`: the minimum at the slider's minimum;
// elsewhere the minimum plus its share of the range, rounded to a whole
// number (halves to the even neighbour), snapped down to a multiple of 5,
// and never below the minimum.
platform::Decimal SliderAmount(float v, const platform::Decimal& minBet, const platform::Decimal& maxBet);

// A quick raise of `x` times `base`, held to the limits, and where the
// slider stands for it (its minimum when the limits are one amount).
struct QuickRaisePick {
  platform::Decimal amount;
  float sliderValue = kSliderMin;
};
QuickRaisePick QuickRaise(int32_t x, const platform::Decimal& base, const platform::Decimal& minBet,
                          const platform::Decimal& maxBet);

// The multiple quick-raise button `button` (0 to 2) offers: 1, 2, 4 times the
// stake before a raise, 5, 10, 20 times the current bet after one.
int32_t QuickRaiseMultiple(int32_t button, bool raised);

// The captions and pressability of the three quick-raise buttons: before a
// raise by the player's chips against 1, 2 and 4 stakes; after one by the
// turn's maximum raise against 5, 10 and 20 times the current bet.
struct QuickRaiseLook {
  std::array<std::string, 3> captions;
  std::array<bool, 3> pressable{};
  friend bool operator==(const QuickRaiseLook&, const QuickRaiseLook&) = default;
};
QuickRaiseLook QuickRaiseButtons(bool raised, const platform::Decimal& stake, const platform::Decimal& chips,
                                 const platform::Decimal& maxRaise, const platform::Decimal& currentBet);

// What the command panel offers at the local player's turn. `own` is all
// the player can have in the pot this betting round (chips + current bet);
// `others` holds chips + current bet of every other unfolded seated player.
struct TurnLimits {
  platform::Decimal minRaise;
  platform::Decimal maxRaise;
  bool allInShown = false;
  bool callAllowed = true;
  // A raise above the bet to match that is a full raise and not the
  // all-in the panel offers on its own.
  bool raiseOffered = false;
  friend bool operator==(const TurnLimits&, const TurnLimits&) = default;
};
TurnLimits CommandPanelLimits(const platform::Decimal& chip, const platform::Decimal& currentBet,
                              const platform::Decimal& roomCurrentBet, const platform::Decimal& stake,
                              std::span<const platform::Decimal> others);

// Where a quick raise of `x` puts the slider: `multiple` times `base`. After
// a raise x times the room's bet; before one 5, 10, 20, 50 give 1, 2, 4, 8
// stakes and any other x nothing.
struct QuickRaiseTarget {
  int32_t multiple = 0;
  platform::Decimal base;
  friend bool operator==(const QuickRaiseTarget&, const QuickRaiseTarget&) = default;
};
std::optional<QuickRaiseTarget> QuickRaiseFor(int32_t x, bool raised, const platform::Decimal& roomCurrentBet,
                                              const platform::Decimal& stake);

// The action the pre-selected toggles send at the turn, call any first,
// then check / call, then check or fold; nullopt when none is set.
std::optional<int32_t> PreselectedAction(bool autoCallAny, bool autoCheck, bool autoCheckFold, bool raised);

}  // namespace qiuqiu

#include "domino_qiuqiu/RaiseRules.h"

#include <optional>

namespace qiuqiu {

using platform::Decimal;

namespace {

const Decimal kSnap = 5;

// A float slider value as money; nullopt for one that is not a number.
std::optional<Decimal> SliderShare(float v) { return Decimal::FromDouble(static_cast<double>(v)); }

// Three buttons pressable when `have` reaches `firstNeed`, twice it and four
// times it.
std::array<bool, 3> ThreeSteps(const Decimal& have, const Decimal& firstNeed) {
  return {have >= firstNeed, have >= firstNeed * 2, have >= firstNeed * 4};
}

}  // namespace

Decimal SliderAmount(float v, const Decimal& minBet, const Decimal& maxBet) {
  if (v == kSliderMin) return minBet;
  const std::optional<Decimal> share = SliderShare(v);
  if (!share) return minBet;
  const Decimal step = (maxBet - minBet) / 100 * *share;
  const Decimal a = minBet + step.Round(0);
  const Decimal snapped = a - a % kSnap;
  return snapped < minBet ? minBet : snapped;
}

QuickRaisePick QuickRaise(int32_t x, const Decimal& base, const Decimal& minBet, const Decimal& maxBet) {
  Decimal amount = base * x;
  if (amount > maxBet) amount = maxBet;
  if (amount < minBet) amount = minBet;
  QuickRaisePick pick{amount, kSliderMin};
  if (maxBet > minBet) pick.sliderValue = ((amount - minBet) * 100 / (maxBet - minBet)).ToFloat();
  return pick;
}

int32_t QuickRaiseMultiple(int32_t button, bool raised) {
  static constexpr std::array<int32_t, 3> kBefore = {1, 2, 4};
  static constexpr std::array<int32_t, 3> kAfter = {5, 10, 20};
  if (button < 0 || button >= 3) return 0;
  return (raised ? kAfter : kBefore)[static_cast<size_t>(button)];
}

QuickRaiseLook QuickRaiseButtons(bool raised, const Decimal& stake, const Decimal& chips, const Decimal& maxRaise,
                                 const Decimal& currentBet) {
  QuickRaiseLook look;
  if (!raised) {
    look.captions = {"1x", "2x", "4x"};
    look.pressable = ThreeSteps(chips, stake);
  } else {
    look.captions = {"5x", "10x", "20x"};
    look.pressable = ThreeSteps(maxRaise, currentBet * 5);
  }
  return look;
}

}  // namespace qiuqiu

/*
 * Computes raise amounts, button states and turn limits from plain values, with no view or stored
 * state. CommandPanelLimits sets the range a turn allows, SliderAmount and QuickRaise turn a
 * slider position or a multiple into a bet within given limits, and QuickRaiseFor yields a
 * multiple and base in the form QuickRaise takes.
 */
#include "domino_qiuqiu/RaiseRules.h"

#include <optional>

#include "domino_qiuqiu/GameState.h"

namespace qiuqiu {

using platform::Decimal;

namespace {

const Decimal kSnap = 5;

// A float slider value as money; nullopt for one that is not a number.
std::optional<Decimal> SliderShare(float v) { return Decimal::FromDouble(static_cast<double>(v)); }

// Three buttons pressable when `have` reaches `firstNeed`, twice it and four
// times it.
std::array<bool, 3> ThreeSteps(const Decimal& have, const Decimal& firstNeed) {
  // With firstNeed 100 and have 250 the first two are pressable, as 250 covers 100 and 200 but not
  // 400.
  return {have >= firstNeed, have >= firstNeed * 2, have >= firstNeed * 4};
}

}  // namespace

// With limits 12 and 112, v = 50 gives 12 + 50 = 62, snapped to 60. v = 1 gives 13, which snaps to
// 10 and is lifted back to 12.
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
  // For x = 4, base 50 and limits 100 to 300, the amount 200 puts the slider at 50. Equal limits
  // would divide by zero, hence the guard.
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
    // The steps of 1, 2 and 4 on five times the bet give the 5, 10 and 20 of the captions.
    look.pressable = ThreeSteps(maxRaise, currentBet * 5);
  }
  return look;
}

TurnLimits CommandPanelLimits(const Decimal& chip, const Decimal& currentBet, const Decimal& roomCurrentBet,
                              const Decimal& stake, std::span<const Decimal> others) {
  const Decimal own = chip + currentBet;
  // Short of a full raise only the all-in goes above the bet to match.
  if (roomCurrentBet >= own) return {own, own, true, roomCurrentBet <= 0, false};
  if (own < roomCurrentBet + stake) return {chip, own, true, true, false};
  // No other player can match more than the largest of their totals, so that caps the raise. With
  // own 500, room bet 100, stake 50 and others at 300 and 200, the range is 150 to 300. If the
  // largest other total is 120, least exceeds most and no raise is offered.
  Decimal top = 0;
  for (const Decimal& o : others)
    if (o > top) top = o;
  // Here own covers a full raise.
  const Decimal least = roomCurrentBet + stake;
  const Decimal most = top < own ? top : own;
  return {least, most, false, true, most > roomCurrentBet && least <= most};
}

std::optional<QuickRaiseTarget> QuickRaiseFor(int32_t x, bool raised, const Decimal& roomCurrentBet,
                                              const Decimal& stake) {
  if (raised) return QuickRaiseTarget{x, roomCurrentBet};
  switch (x) {
    case 5: return QuickRaiseTarget{1, stake};
    case 10: return QuickRaiseTarget{2, stake};
    case 20: return QuickRaiseTarget{4, stake};
    case 50: return QuickRaiseTarget{8, stake};
    default: return std::nullopt;
  }
}

std::optional<int32_t> PreselectedAction(bool autoCallAny, bool autoCheck, bool autoCheckFold, bool raised) {
  if (autoCallAny || autoCheck) return raised ? action::kCall : action::kCheck;
  if (autoCheckFold) return raised ? action::kFold : action::kCheck;
  return std::nullopt;
}

}  // namespace qiuqiu

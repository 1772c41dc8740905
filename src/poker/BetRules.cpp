/*
 * Turns a betting situation into what the panel offers and the amounts it proposes. The kind from
 * TurnKindOf is the input of both LayoutOf and FlagsOf; ButtonsOf completes the first path and
 * PreselectedAction the second. The slider and quick raise functions share their range top through
 * SliderTop. Nothing here keeps state, so each result depends on the arguments alone.
 */
#include "poker/BetRules.h"

#include <algorithm>
#include <cmath>

namespace poker {

using platform::Decimal;

BetRules::TurnKind BetRules::TurnKindOf(const Situation& s) {
  if (s.myPot <= 0) return TurnKind::None;
  // All-in is tested before bet and raise. With a stack of 300, 100 already put in and a raise of
  // 400, 400 >= 300 + 100 makes the turn all-in.
  if (Call(s) >= s.myPot || s.raise >= s.myPot + s.playerBet) return TurnKind::Allin;
  if (s.mraise == 0) return TurnKind::Bet;
  return TurnKind::Raise;
}

std::optional<BetRules::Layout> BetRules::LayoutOf(TurnKind kind, const Situation& s, int32_t active) {
  if (kind == TurnKind::None) return std::nullopt;
  // When no other seat has chips, nobody could answer a raise, so a stack larger than the call
  // gets the call-only layout.
  const bool alone = active <= 1;
  if (kind == TurnKind::Allin ||
      (s.myPot <= s.mraise && s.myPot + s.playerBet <= s.maxraise && s.maxraise <= s.tableBet))
    return alone && s.myPot > Call(s) ? Layout::A2 : Layout::A1;
  // A stack below the big blind, or above neither raise limit, is offered all-in instead of an
  // amount to choose.
  if (s.myPot > 0 && (s.myPot < s.bigBlind || (s.myPot <= s.mraise && s.myPot <= s.maxraise))) {
    if (kind == TurnKind::Raise) return alone ? Layout::A2 : Layout::R1;
    return Layout::R2;
  }
  if (kind == TurnKind::Raise)
    return alone || (s.myPot > s.maxraise && s.tableBet == s.maxraise) ? Layout::A2 : Layout::R3;
  return Layout::R4;
}

BetRules::Buttons BetRules::ButtonsOf(Layout layout, const Situation& s) {
  Buttons b;
  switch (layout) {
    case Layout::A1:
      b = {.allinPanel = true, .allin = true, .betAction = BetType::Allin, .setsAllin = true};
      break;
    case Layout::A2: b = {.allinPanel = true, .call = true}; break;
    // Calling the maximum puts in as much as all-in would.
    case Layout::R1: b = {.call = true, .allin = Call(s) != s.maxraise, .betAction = BetType::Raise}; break;
    case Layout::R2: b = {.check = true, .allin = true, .betAction = BetType::Bet}; break;
    case Layout::R3: b = {.call = true, .raise = true}; break;
    case Layout::R4: b = {.check = true, .bet = true}; break;
  }
  // Nothing to call (the big blind's own option): the turn checks, on the
  // action panel, which carries the check; never a call of nothing.
  if (Call(s) == 0 && (b.call || layout == Layout::A1)) {
    // A1 comes here too: it leaves the all-in panel but keeps its allin, betAction and setsAllin
    // values.
    b.call = false;
    b.check = true;
    b.allinPanel = false;
  }
  return b;
}

BetRules::TurnFlags BetRules::FlagsOf(TurnKind kind, const Situation& s) {
  switch (kind) {
    case TurnKind::Allin:
    case TurnKind::Raise:
      if (Call(s) == 0) return {.fold = true, .check = true, .raise = true};
      return {.fold = true, .call = true, .raise = true};
    // Fold stays off, so a CheckFold selection can only check on this turn.
    case TurnKind::Bet: return {.check = true};
    case TurnKind::None: break;
  }
  return {};
}

BetRules::AutoAction BetRules::PreselectedAction(Preselection selected, TurnFlags flags) {
  using P = Preselection;
  // The order settles the selections with two meanings: CallAny calls if there is a call and
  // otherwise checks, and CheckFold folds only when it cannot check.
  if ((selected == P::Call || selected == P::CallAny) && flags.call) return AutoAction::Call;
  if ((selected == P::Check || selected == P::CheckFold || selected == P::CallAny) && flags.check)
    return AutoAction::Check;
  if (selected == P::CheckFold && flags.fold) return AutoAction::Fold;
  return AutoAction::None;
}

BetRules::WaitingRow BetRules::WaitingRowOf(const Situation& s) {
  WaitingRow row;
  if (!(s.raise > 0 && s.playerBet < s.tableBet)) return row;
  row.showCall = true;
  row.call = Call(s);
  // The shown amount stops at the stack: with 300 left and 500 to call, callAmount is 300 while
  // call stays 500.
  row.callAmount = row.call >= s.myPot || s.raise >= s.myPot + s.playerBet ? s.myPot : row.call;
  return row;
}

BetRules::SliderPick BetRules::SliderAmount(float v, const Situation& s, int32_t roundTo) {
  if (s.mraise >= s.maxraise || (s.mraise == 0 && s.maxraise < s.bigBlind) || v >= 1)
    return {std::min(s.myPot, s.maxraise), true, 1};
  const Decimal base = s.mraise > 0 ? s.mraise : s.maxraise < s.bigBlind ? s.maxraise : s.bigBlind;
  const Decimal top = SliderTop(s);
  // A bank at or below the minimum has nothing to choose: all of it.
  if (top <= base) return {std::min(s.myPot, s.maxraise), true, 1};
  // The square of the position gives finer steps near the minimum.
  const double square = static_cast<double>(v) * static_cast<double>(v);
  // With a minimum of 100, a top of 900 and v at 0.5, a quarter of 800 is added, giving 300. A
  // roundTo of 70 then makes it 280.
  const Decimal a = ((top - base) * Decimal::FromDouble(square).value_or(0)).Round();
  Decimal amount = base + a;
  if (roundTo > 0) amount = (amount / roundTo).Round() * roundTo;
  // The step must not take the amount outside what the slider offers.
  amount = std::clamp(amount, base, top);
  // Rounding or the range's end can reach the whole stack before v is 1; that is all-in too, but
  // the slider stays where it is.
  if (amount >= s.myPot) return {s.myPot, true, v};
  return {amount, false, v};
}

Decimal BetRules::SliderTop(const Situation& s) { return std::min(s.maxraise, s.myPot); }

Decimal BetRules::QuickUnit(const Situation& s) { return s.mraise > 0 ? s.raise : s.bigBlind; }

// The comparison is strict: with a unit of 100 and a maximum of 300, k = 2 passes and k = 3 does
// not.
bool BetRules::QuickPressable(int32_t k, const Situation& s) { return s.maxraise > QuickUnit(s) * k; }

BetRules::QuickPick BetRules::QuickRaise(int32_t k, const Situation& s) {
  const Decimal unit = QuickUnit(s);
  Decimal amount = std::min(std::max(unit * k, unit), s.maxraise);
  const bool allin = amount >= s.myPot;
  if (allin) amount = s.myPot;
  const Decimal span = SliderTop(s) - unit;
  // Nothing between the unit and the maximum: the slider stands at its end.
  if (span <= 0) return {amount, 1, allin};
  // The square root undoes the squaring in SliderAmount: a unit of 100, k = 3 and a top of 900
  // give 200 / 800 = 0.25, so position 0.5.
  const double ratio = std::clamp((amount - unit).ToDouble() / span.ToDouble(), 0.0, 1.0);
  return {amount, static_cast<float>(std::sqrt(ratio)), allin};
}

}  // namespace poker

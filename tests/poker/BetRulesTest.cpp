#include "poker/BetRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace poker {
namespace {

using platform::Decimal;
using Kind = BetRules::TurnKind;
using L = BetRules::Layout;
using S = BetRules::Situation;

// myPot, tableBet, playerBet, raise, mraise, maxraise, bigBlind.
S Sit(Decimal myPot, Decimal tableBet, Decimal playerBet, Decimal raise, Decimal mraise, Decimal maxraise,
      Decimal bigBlind = 100) {
  return {myPot, tableBet, playerBet, raise, mraise, maxraise, bigBlind};
}

TEST(BetRulesTest, TheTurnKindAndItsLayout) {
  struct Case {
    const char* name;
    S s;
    int active;
    Kind kind;
    std::optional<L> layout;
  };
  const Case cases[] = {
      {"no stack: no panel", Sit(0, 200, 0, 200, 400, 5000), 3, Kind::None, std::nullopt},
      {"a negative stack: no panel", Sit(-5, 0, 0, 0, 0, 0), 3, Kind::None, std::nullopt},
      {"nobody bet, a stack of a big blind or more: check or bet", Sit(5000, 0, 0, 0, 0, 5000), 3, Kind::Bet, L::R4},
      {"nobody bet, a stack below the big blind: check or all-in", Sit(60, 0, 0, 0, 0, 60), 3, Kind::Bet, L::R2},
      // A minimum raise with nothing to call (the big blind's own option):
      // the raise layout, whose call becomes a check (below).
      {"nothing to call but a minimum raise: the raise layout", Sit(5000, 100, 100, 100, 200, 5000), 3, Kind::Raise,
       L::R3},
      {"a call as large as the stack: all-in only", Sit(500, 800, 0, 800, 800, 500), 3, Kind::Allin, L::A1},
      {"a call above the stack, everyone else all-in: still all-in only", Sit(500, 800, 0, 800, 800, 500), 1,
       Kind::Allin, L::A1},
      {"the raise reaches stack and bet: all-in only", Sit(1000, 400, 100, 1100, 800, 1100), 3, Kind::Allin, L::A1},
      {"the raise reaches stack and bet, everyone else all-in: call only", Sit(1000, 400, 100, 1100, 800, 1100), 1,
       Kind::Allin, L::A2},
      {"facing a bet with chips to spare: call or raise", Sit(5000, 200, 0, 200, 400, 5000), 3, Kind::Raise, L::R3},
      {"facing a bet, everyone else all-in: call only", Sit(5000, 200, 0, 200, 400, 5000), 1, Kind::Raise, L::A2},
      {"the table bet is the maximum and the stack above it: call only", Sit(5000, 2000, 0, 200, 400, 2000), 3,
       Kind::Raise, L::A2},
      {"a stack below the minimum raise: call or all-in", Sit(300, 200, 0, 100, 400, 300), 3, Kind::Raise, L::R1},
      {"a stack below the big blind facing a bet: call or all-in", Sit(90, 50, 0, 10, 40, 50), 3, Kind::Raise, L::R1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BetRules::TurnKindOf(c.s), c.kind);
    EXPECT_EQ(BetRules::LayoutOf(c.kind, c.s, c.active), c.layout);
  }
}

TEST(BetRulesTest, EachLayoutShowsItsButtons) {
  using B = BetRules::Buttons;
  using T = BetRules::BetType;
  const S s = Sit(300, 200, 0, 100, 400, 300);
  const S bigBlindsOption = Sit(5000, 100, 100, 100, 200, 5000);
  struct Case {
    L layout;
    S s;
    B buttons;
  };
  const Case cases[] = {
      {L::A1, s, {.allinPanel = true, .allin = true, .betAction = T::Allin, .setsAllin = true}},
      {L::A2, s, {.allinPanel = true, .call = true}},
      {L::R1, s, {.call = true, .allin = true, .betAction = T::Raise}},
      // Calling the maximum is all-in already: no all-in button.
      {L::R1, Sit(90, 50, 0, 10, 40, 50), {.call = true, .betAction = T::Raise}},
      {L::R2, s, {.check = true, .allin = true, .betAction = T::Bet}},
      {L::R3, s, {.call = true, .raise = true}},
      {L::R4, s, {.check = true, .bet = true}},
      // Nothing to call: a check where the call would be, never a call of 0;
      // the all-in panel has no check, so the action panel carries it.
      {L::R3, bigBlindsOption, {.check = true, .raise = true}},
      {L::R1, bigBlindsOption, {.check = true, .allin = true, .betAction = T::Raise}},
      {L::A2, bigBlindsOption, {.check = true}},
      {L::A1, bigBlindsOption, {.check = true, .allin = true, .betAction = T::Allin, .setsAllin = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    EXPECT_EQ(BetRules::ButtonsOf(c.layout, c.s), c.buttons);
  }
}

TEST(BetRulesTest, APreselectionActsOnlyWhenTheTurnAllowsIt) {
  using P = BetRules::Preselection;
  using A = BetRules::AutoAction;
  const BetRules::TurnFlags facingBet = BetRules::FlagsOf(Kind::Raise, Sit(5000, 200, 0, 200, 400, 5000));
  const BetRules::TurnFlags allin = BetRules::FlagsOf(Kind::Allin, Sit(500, 800, 0, 800, 800, 500));
  const BetRules::TurnFlags nobodyBet = BetRules::FlagsOf(Kind::Bet, Sit(5000, 0, 0, 0, 0, 5000));
  // The big blind's option: nothing to call, a raise allowed.
  const BetRules::TurnFlags option = BetRules::FlagsOf(Kind::Raise, Sit(5000, 100, 100, 100, 200, 5000));
  const BetRules::TurnFlags shortOption = BetRules::FlagsOf(Kind::Allin, Sit(50, 100, 100, 100, 200, 50));
  struct Case {
    const char* name;
    P selected;
    BetRules::TurnFlags flags;
    A action;
  };
  const Case cases[] = {
      {"call facing a bet", P::Call, facingBet, A::Call},
      {"call any facing a bet", P::CallAny, facingBet, A::Call},
      {"call on an all-in turn", P::Call, allin, A::Call},
      {"call with nothing to call: stays selected", P::Call, nobodyBet, A::None},
      {"check when nobody bet", P::Check, nobodyBet, A::Check},
      {"check facing a bet: stays selected", P::Check, facingBet, A::None},
      {"check/fold when nobody bet", P::CheckFold, nobodyBet, A::Check},
      {"call any when nobody bet", P::CallAny, nobodyBet, A::Check},
      {"check/fold facing a bet", P::CheckFold, facingBet, A::Fold},
      {"nothing selected", P::None, facingBet, A::None},
      {"check/fold on the big blind's option: checks", P::CheckFold, option, A::Check},
      {"check on the big blind's option", P::Check, option, A::Check},
      {"call any on the big blind's option: checks", P::CallAny, option, A::Check},
      {"call with nothing to call but a raise allowed: stays selected", P::Call, option, A::None},
      {"check/fold on a short stack's option: checks", P::CheckFold, shortOption, A::Check},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BetRules::PreselectedAction(c.selected, c.flags), c.action);
  }
}

TEST(BetRulesTest, ThePreselectionRowOffersCallOnlyFacingABet) {
  const BetRules::WaitingRow facing = BetRules::WaitingRowOf(Sit(5000, 300, 100, 200, 400, 5000));
  EXPECT_TRUE(facing.showCall);
  EXPECT_EQ(facing.call, 200);
  EXPECT_EQ(facing.callAmount, 200);

  // More to call than the stack: the row shows the stack.
  const BetRules::WaitingRow short_ = BetRules::WaitingRowOf(Sit(150, 300, 100, 200, 400, 150));
  EXPECT_EQ(short_.call, 200);
  EXPECT_EQ(short_.callAmount, 150);

  EXPECT_FALSE(BetRules::WaitingRowOf(Sit(5000, 300, 300, 200, 400, 5000)).showCall);
  EXPECT_FALSE(BetRules::WaitingRowOf(Sit(5000, 300, 100, 0, 400, 5000)).showCall);
}

TEST(BetRulesTest, TheSliderGivesFinerStepsNearTheMinimumAndStaysInItsRange) {
  struct Case {
    const char* name;
    float v;
    S s;
    int roundTo;
    const char* amount;
    bool allin;
  };
  const Case cases[] = {
      {"0: the minimum raise", 0, Sit(5000, 200, 0, 200, 200, 1000), 10, "200", false},
      {"0.5", 0.5f, Sit(5000, 200, 0, 200, 200, 1000), 10, "400", false},
      {"0.7", 0.7f, Sit(5000, 200, 0, 200, 200, 1000), 10, "590", false},
      {"1: the maximum", 1, Sit(5000, 200, 0, 200, 200, 1000), 10, "1000", true},
      {"1 with a smaller stack: the stack", 1, Sit(800, 200, 0, 200, 200, 1000), 10, "800", true},
      {"a minimum off the step is not rounded below itself", 0, Sit(5000, 105, 0, 105, 105, 1000), 10, "105", false},
      {"a maximum off the step is not rounded above itself", 0.9999f, Sit(5000, 100, 0, 100, 100, 1006), 10, "1006",
       false},
      {"nobody bet: from the big blind", 0, Sit(5000, 0, 0, 0, 0, 5000), 10, "100", false},
      {"nobody bet, a maximum below the big blind: all-in", 0.3f, Sit(60, 0, 0, 0, 0, 60), 10, "60", true},
      {"a minimum at the maximum: all-in", 0, Sit(5000, 900, 0, 900, 1000, 1000), 10, "1000", true},
      {"amounts a float cannot hold stay exact", 0, Sit(50'000'000, 0, 0, 16'777'217, 16'777'217, 33'554'434), 1,
       "16777217", false},
      {"no step", 0.5f, Sit(5000, 200, 0, 200, 203, 1003), 0, "403", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BetRules::SliderPick p = BetRules::SliderAmount(c.v, c.s, c.roundTo);
    EXPECT_EQ(p.amount.ToString(), c.amount);
    EXPECT_EQ(p.allin, c.allin);
    EXPECT_EQ(p.position, c.allin ? 1.0f : c.v);
  }
}

TEST(BetRulesTest, QuickRaisesAreMultiplesOfTheRaiseBelowTheMaximum) {
  const S s = Sit(9000, 300, 0, 300, 400, 5000);
  EXPECT_EQ(BetRules::QuickUnit(s), 300);
  EXPECT_TRUE(BetRules::QuickPressable(5, s));
  EXPECT_TRUE(BetRules::QuickPressable(10, s));
  EXPECT_FALSE(BetRules::QuickPressable(20, s));  // 6000 is above 5000

  const BetRules::QuickPick ten = BetRules::QuickRaise(10, s);
  EXPECT_EQ(ten.amount, 3000);
  EXPECT_NEAR(ten.position, std::sqrt(2700.0 / 4700.0), 1e-6);
  EXPECT_NEAR(ten.position, 0.758, 5e-4);
  EXPECT_EQ(BetRules::QuickRaise(20, s).amount, 5000);
  EXPECT_EQ(BetRules::QuickRaise(20, s).position, 1.0f);

  // Nobody bet: multiples of the big blind.
  const S open = Sit(9000, 0, 0, 0, 0, 5000);
  EXPECT_EQ(BetRules::QuickUnit(open), 100);
  EXPECT_EQ(BetRules::QuickRaise(5, open).amount, 500);
  EXPECT_TRUE(BetRules::QuickPressable(20, open));

  // Nothing between the unit and the maximum: the end of the slider, no
  // division by zero.
  const BetRules::QuickPick none = BetRules::QuickRaise(5, Sit(9000, 300, 0, 300, 400, 300));
  EXPECT_EQ(none.amount, 300);
  EXPECT_EQ(none.position, 1.0f);
}

// The bank is the most a raise can put in, and the slider's track leads up
// to it: a bank of 4,900 against a maximum of 100,000 once went all in at a
// quarter of the track. Whichever quick multiple is pressed, what would pass
// the bank goes all in.
TEST(BetRulesTest, TheSlidersWholeTrackLeadsUpToTheOwnBank) {
  const S bank4900 = Sit(4900, 200, 0, 200, 300, 100000);
  struct Case {
    const char* name;
    float v;
    const char* amount;
    bool allin;
  };
  const Case cases[] = {
      {"the minimum is within the bank", 0, "300", false},
      {"a quarter: 300 + 4600 / 16", 0.25f, "590", false},
      {"0.3: 300 + 4600 x 0.09", 0.3f, "710", false},
      {"half: 300 + 4600 / 4", 0.5f, "1450", false},
      {"near the end, still below the bank", 0.99f, "4810", false},
      {"the end", 1, "4900", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BetRules::SliderPick p = BetRules::SliderAmount(c.v, bank4900, 10);
    EXPECT_EQ(p.amount.ToString(), c.amount);
    EXPECT_EQ(p.allin, c.allin);
  }
  // A bank at the minimum raise: nothing to choose, all of it.
  EXPECT_TRUE(BetRules::SliderAmount(0.5f, Sit(300, 200, 0, 200, 300, 100000), 10).allin);
  // ×20 of a 300 raise is 6,000: the bank of 4,900 goes all in; ×10 fits,
  // the slider where 3,000 stands on the track up to the bank.
  const S quick = Sit(4900, 300, 0, 300, 400, 100000);
  EXPECT_EQ(BetRules::QuickRaise(20, quick).amount, 4900);
  EXPECT_EQ(BetRules::QuickRaise(10, quick).amount, 3000);
  EXPECT_NEAR(BetRules::QuickRaise(10, quick).position, std::sqrt(2700.0 / 4600.0), 1e-6);
}

// A bet of the round before, not yet set back, is no negative call.
TEST(BetRulesTest, TheCallIsNeverBelowNothing) {
  EXPECT_EQ(BetRules::Call(Sit(5000, 0, 100, 0, 0, 5000)), 0);
  EXPECT_EQ(BetRules::Call(Sit(5000, 200, 100, 200, 400, 5000)), 100);
}

}  // namespace
}  // namespace poker

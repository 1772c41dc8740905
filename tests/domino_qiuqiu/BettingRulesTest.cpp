// The QiuQiu table's betting and dealing rules as plain values: the command
// panel's limits, where a quick raise puts the slider, which pre-selection
// the turn applies, and the order the tiles are dealt in.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "domino_qiuqiu/RaiseRules.h"
#include "domino_qiuqiu/SeatRules.h"

namespace qiuqiu {
namespace {

using platform::Decimal;

TEST(CommandPanelLimitsTest, EachOfTheFourCasesGivesItsLimitsAllInAndCall) {
  const struct {
    const char* name;
    int chip, bet, roomBet, stake;
    std::vector<Decimal> others;
    TurnLimits want;
  } cases[] = {
      // Not even the room's bet: all of it, all-in only, no call.
      // No raise at or below the bet to match: call or all-in.
      {"below the bet", 300, 0, 500, 100, {2000}, {300, 300, true, false, false}},
      {"below the bet with no bet standing", 0, 0, 0, 100, {2000}, {0, 0, true, true, false}},
      {"below a full raise", 300, 100, 300, 200, {2000}, {300, 400, true, true, false}},
      {"below a full raise with less than the own bet", 150, 200, 300, 200, {2000}, {150, 350, true, true, false}},
      {"a full raise, held to the richest other", 1000, 0, 100, 100, {700, 1500}, {200, 1000, false, true, true}},
      {"the richest other folded", 1000, 0, 100, 100, {700}, {200, 700, false, true, true}},
      // The others are all in below a full raise: nothing to raise to.
      {"the others short of a full raise", 1000, 0, 100, 100, {150}, {200, 150, false, true, false}},
      {"nobody else left", 1000, 0, 100, 100, {}, {200, 0, false, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TurnLimits got = CommandPanelLimits(c.chip, c.bet, c.roomBet, c.stake, c.others);
    EXPECT_EQ(got.minRaise, c.want.minRaise);
    EXPECT_EQ(got.maxRaise, c.want.maxRaise);
    EXPECT_EQ(got.allInShown, c.want.allInShown);
    EXPECT_EQ(got.callAllowed, c.want.callAllowed);
    EXPECT_EQ(got.raiseOffered, c.want.raiseOffered);
  }
}

TEST(QuickRaiseForTest, BeforeARaiseStakesAfterOneTheRoomsBet) {
  EXPECT_EQ(QuickRaiseFor(10, false, 0, 500), (QuickRaiseTarget{2, 500}));
  EXPECT_EQ(QuickRaiseFor(5, false, 0, 500), (QuickRaiseTarget{1, 500}));
  EXPECT_EQ(QuickRaiseFor(20, false, 0, 500), (QuickRaiseTarget{4, 500}));
  EXPECT_EQ(QuickRaiseFor(50, false, 0, 500), (QuickRaiseTarget{8, 500}));
  EXPECT_EQ(QuickRaiseFor(7, false, 0, 500), std::nullopt);
  EXPECT_EQ(QuickRaiseFor(10, true, 2000, 500), (QuickRaiseTarget{10, 2000}));
}

TEST(PreselectedActionTest, CallAnyThenCheckCallThenCheckFold) {
  const struct {
    bool callAny, check, checkFold, raised;
    std::optional<int32_t> want;
  } cases[] = {
      {false, false, false, true, std::nullopt}, {true, false, false, false, 0}, {true, false, false, true, 1},
      {false, true, false, false, 0},            {false, true, false, true, 1},  {false, false, true, false, 0},
      {false, false, true, true, 3},             {true, false, true, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.callAny << c.check << c.checkFold << c.raised);
    EXPECT_EQ(PreselectedAction(c.callAny, c.check, c.checkFold, c.raised), c.want);
  }
}

TEST(DealingOrderTest, TheFirstTurnSeatFirstThenRoundTheTable) {
  // Indices into the seats given.
  EXPECT_EQ(DealingOrder({1, 3, 5}, 5, 7), (std::vector<size_t>{2, 0, 1}));
  EXPECT_EQ(DealingOrder({1, 3, 5}, 3, 7), (std::vector<size_t>{1, 2, 0}));
  EXPECT_EQ(DealingOrder({0, 2, 3}, 2, 4), (std::vector<size_t>{1, 2, 0}));
  // No first turn yet: seat order; a seat off the table is not dealt.
  EXPECT_EQ(DealingOrder({4, 1, 9}, -1, 7), (std::vector<size_t>{1, 0}));
}

}  // namespace
}  // namespace qiuqiu

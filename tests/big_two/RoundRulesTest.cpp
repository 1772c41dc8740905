// The round's and the result screen's plain rules: the seat before a seat
// that still holds cards, the order of the result rows, and what an amount
// label shows while it counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "big_two/BGTResultRules.h"
#include "big_two/BGTRoundRules.h"
#include "support/TestWorld.h"

namespace big_two::round_rules_test {
namespace {

using platform::Decimal;

struct LastTurnCase {
  int seat;
  std::vector<int> cardLeft;
  int expected;
};

class RoundRulesTest : public ::test::TestWorld {};

TEST_F(RoundRulesTest, LastTurnFindsTheNearestEarlierSeatWithCards) {
  const std::vector<LastTurnCase> cases = {
      {2, {0, 0, 5, 0}, 2},    // alone with cards: the seat itself
      {2, {3, 4, 5, 6}, 1},    // the seat just before
      {0, {3, 4, 5, 6}, 3},    // round the table
      {1, {0, 7, 0, 2}, 3},    // seats without cards are skipped
      {3, {0, 0, 1, 0}, 2},
      {-1, {3, 4, 5, 6}, -1},  // no seat
      {4, {3, 4, 5, 6}, -1},   // a seat outside the table
  };
  for (const LastTurnCase& c : cases) {
    SCOPED_TRACE("seat " + std::to_string(c.seat));
    EXPECT_EQ(LastTurn(c.seat, c.cardLeft), c.expected);
  }
  EXPECT_FALSE(Logged("LastTurn : Prevent Infinite Looping"));
  EXPECT_EQ(LastTurn(1, std::vector<int>{0, 0, 0, 0}), -1);
  EXPECT_TRUE(Logged("LastTurn : Prevent Infinite Looping"));
}

TEST_F(RoundRulesTest, ResultRowsFallByCreditWithTiesInSeatOrderForTheSeatsDealtIn) {
  struct Case {
    std::vector<Decimal> credits;
    std::vector<bool> inRound;
    std::vector<int> rows;
  };
  const std::vector<Case> cases = {
      {{-1, 500, -200, -300}, {false, true, true, true}, {1, 2, 3, -1}},
      {{300, -100, 300, -500}, {true, true, true, true}, {0, 2, 1, 3}},
      {{Decimal::FromText("0.5"), Decimal::FromText("0.25"), -1, -1}, {true, true, false, false}, {0, 1, -1, -1}},
      {{-1, -1, -1}, {false, false, false}, {-1, -1, -1}},
      // A real loss of exactly one chip is a row like any other.
      {{-1, 300, -299, -1}, {true, true, true, false}, {1, 0, 2, -1}},
  };
  for (const Case& c : cases) {
    bool mask[4] = {};
    for (size_t i = 0; i < c.inRound.size(); ++i) mask[i] = c.inRound[i];
    EXPECT_EQ(SortingIndex(c.credits, std::span<const bool>(mask, c.inRound.size())), c.rows);
  }
}

std::vector<Decimal> Counting(int from, int to, int step) {
  std::vector<Decimal> values;
  for (int v = from; step > 0 ? v <= to : v >= to; v += step) values.push_back(v);
  return values;
}

TEST_F(RoundRulesTest, AnAmountCountsInAThirtiethOfTheWayAFrame) {
  std::vector<Decimal> toHundred = Counting(0, 102, 3);
  toHundred.push_back(100);  // one frame past, then the amount itself
  EXPECT_EQ(CountUpValues(0, 100), toHundred);
  EXPECT_EQ(CountUpValues(0, -300), Counting(0, -300, -10));
  EXPECT_EQ(CountUpValues(0, 20), std::vector<Decimal>{20});  // less than 30 apart: at once
  EXPECT_EQ(CountUpValues(500, 500), std::vector<Decimal>{500});
  // The fee: a winner's 500 ends at 485 at once.
  EXPECT_EQ(CountUpValues(500, 485), std::vector<Decimal>{485});
  // Amounts are cut to whole units before they count.
  EXPECT_EQ(CountUpValues(0, Decimal::FromText("29.9")), std::vector<Decimal>{29});
  EXPECT_EQ(CountUpValues(Decimal::Min(), Decimal::Max()), std::vector<Decimal>{Decimal::Max()});
}

}  // namespace
}  // namespace big_two::round_rules_test

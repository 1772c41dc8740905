/*
 * Checks the replay's pure rules without a viewer or a log: how much a call puts in, how a hand is
 * worded, and how a win line reads. The cases call the functions directly with plain numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "domino_qiuqiu/replay/ReplayRules.h"
#include "platform/Reset.h"

namespace qiuqiu::test {
namespace {

using platform::Decimal;

TEST(ReplayRules, ACallMatchesTheBetOrPutsInAllTheSeatHolds) {
  struct Case {
    const char* what;
    int toMatch, inFront, held, bet;
  };
  // The bet is what lies in front plus the smaller of what is owed and what is held: 200 +
  // min(300, 100) = 300. When nothing is owed it stays at 200 and never drops to 100.
  for (const Case& c : {Case{"300 to go, 100 held", 500, 200, 100, 300}, Case{"300 to go, 300 held", 500, 200, 300, 500},
                        Case{"300 to go, plenty held", 500, 200, 9000, 500}, Case{"nothing held", 500, 200, 0, 200},
                        Case{"a bet to match below what is in", 100, 200, 900, 200}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReplayCallBet(c.toMatch, c.inFront, c.held), Decimal(c.bet));
  }
}

TEST(ReplayRules, HandsAreDescribedByTheirLevel) {
  struct Case {
    HandValue value;
    int left, right;
    const char* text;
  };
  for (const Case& c : {Case{{HandLevel::Q, 9}, 9, 9, "QQ"}, Case{{HandLevel::Q, 7}, 9, 7, "9 : 7"},
                        Case{{HandLevel::BIG_SERIES, 0}, 1, 2, "big card"},
                        Case{{HandLevel::SMALL_SERIES, 0}, 1, 2, "small card"},
                        Case{{HandLevel::TWIN, 0}, 1, 2, "twin card"}, Case{{HandLevel::SIX_DEVIL, 0}, 1, 2, "six devil"},
                        Case{{HandLevel::LOW, 6}, 4, 2, "4 : 2"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReplayHandDescription(c.value, c.left, c.right), c.text);
  }
}

// The amount passed in is already net; the fee is only named, not taken off again.
TEST(ReplayRules, AWinLineNamesThePotTheNetWinAndTheFee) {
  platform::ResetAll();
  EXPECT_EQ(ReplayWinLine("Citra", false, 15200, 800, "QQ"), "Citra win 15.2K - fee 800 with QQ");
  EXPECT_EQ(ReplayWinLine("Dewi", true, 3800, 200, "9 : 7"), "Dewi win side pot 3.8K - fee 200 with 9 : 7");
}

}  // namespace
}  // namespace qiuqiu::test

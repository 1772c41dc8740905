// The QiuQiu table view's plain rules: the seat numberings, the seat anchors,
// name fitting, the chips' scaling, breakdown, piles,
// stacks, pots, waves and label sides, the slider's amount and the quick
// raises with their buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_qiuqiu/ChipRules.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "domino_qiuqiu/RaiseRules.h"
#include "domino_qiuqiu/SeatRules.h"
#include "domino_qiuqiu/Vec2Printer.h"
#include "table_common/SeatName.h"

namespace qiuqiu {
namespace {

using platform::Decimal;
using platform::ui::Vec2;

// The perspective column follows (seat - local + seats) mod seats: with local 3 of 7, seat 0 gives
// (0 - 3 + 7) mod 7 = 4, and the local seat gives 0. A watcher keeps the server numbers. The
// adjusted column then spreads four places over the seven drawn ones, 0, 1, 2, 3 becoming 1, 3, 4,
// 6, while seven-seat tables pass through unchanged.
TEST(SeatNumberingTest, SeatsTurnRoundTheLocalPlayerAndFourSeatTablesDrawOnSevenSeatPlaces) {
  const struct {
    int32_t seats;
    int32_t local;  // -1 watching
    std::vector<int32_t> perspective;  // by server seat
    std::vector<int32_t> adjusted;
  } cases[] = {
      {7, 3, {4, 5, 6, 0, 1, 2, 3}, {4, 5, 6, 0, 1, 2, 3}},
      {4, 2, {2, 3, 0, 1}, {4, 6, 0, 3}},
      {4, -1, {0, 1, 2, 3}, {1, 3, 4, 6}},
      {7, -1, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.seats) + " seats, local " + std::to_string(c.local));
    for (int32_t seat = 0; seat < c.seats; ++seat) {
      const int32_t p = GetGameSeat(seat, c.local, c.seats);
      EXPECT_EQ(p, c.perspective[static_cast<size_t>(seat)]) << seat;
      // The third argument matters at place 0 of a four-seat table: the local player stays at 0,
      // the bottom, while a watcher's seat 0 moves to 1.
      EXPECT_EQ(AdjustSeatID(p, c.seats, seat == c.local), c.adjusted[static_cast<size_t>(seat)]) << seat;
    }
  }
  EXPECT_EQ(AdjustSeatID(9, 4, false), 9) << "a place outside the table stays";
}

// The gift anchor lies left of the seat at places 0, 2 and 3 and right of it at 4 and 6; places 3
// and 4 also lift the emoticon by 50.
TEST(SeatNumberingTest, TheEmoticonAndGiftAnchorsFollowTheAdjustedSeat) {
  const struct {
    int32_t seat;
    Vec2 emoticon, gift;
  } cases[] = {{0, {0, 0}, {-75, 20}}, {2, {0, 0}, {-75, 20}}, {3, {0, 50}, {-75, 20}},
               {4, {0, 50}, {75, 20}}, {6, {0, 0}, {75, 20}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seat);
    const auto places = SeatAnchorsOf(c.seat);
    ASSERT_TRUE(places);
    EXPECT_EQ(places->emoticon, c.emoticon);
    EXPECT_EQ(places->gift, c.gift);
  }
  // Numbers outside the table give an empty result instead of a default anchor, so a caller has to
  // test it before use.
  EXPECT_FALSE(SeatAnchorsOf(9));
  EXPECT_FALSE(SeatAnchorsOf(-1));
}

TEST(SeatNameTest, ANameIsCutWhereItPassesItsLabelsWidth) {
  // 11.5 a letter, but 13 letters measure 151.
  const auto width = [](std::string_view t) {
    const auto n = static_cast<float>(t.size());
    return t.size() == 13 ? 151.f : 11.5f * n;
  };
  const std::string name = "abcdefghijklmnopqrstuvwxyz";
  // Twelve letters measure 138 and still fit; the thirteenth brings 151 and passes the width, so
  // the name is cut before it.
  EXPECT_EQ(table_common::FitName(name, DMQPlayerTemplate::kOtherNameWidth, width), "abcdefghijkl..");
  EXPECT_EQ(table_common::FitName(name, DMQPlayerTemplate::kLocalNameWidth, width), "abcdefghijklmno..");
  EXPECT_EQ(table_common::FitName("Rina", DMQPlayerTemplate::kOtherNameWidth, width), "Rina");
  // Each of the two letters takes two bytes and measures 11.5, so one exactly fills the width and
  // is kept. The dots are added without being counted against the width, as the result measures
  // 23. A cut by bytes could split the second letter and leave broken UTF-8.
  EXPECT_EQ(table_common::FitName("\xC3\xA9\xC3\xA9", 11.5f, [](std::string_view t) { return 11.5f * t.size() / 2; }),
            "\xC3\xA9..")
      << "cut at a whole character";
}

// The scaled table of stake 1,000: 10,000,000 down to 10.
ChipTable TimesTen() { return ScaleChips(1000)->chipValue; }

// The tables run from the largest chip at the front to the smallest at the back. A stake of
// exactly 100,000 still uses the lower scale, and 100,001 raises both ends a thousandfold. The
// last row shows a further thousandfold step for a far larger stake. Amounts are given as text
// because 10,000,000,000 is beyond a 32-bit integer.
TEST(ChipRulesTest, TheChipsScaleByTenUpToAStakeOf100000AndByTenThousandAboveIt) {
  const struct {
    const char* stake;
    const char* largest;
    const char* smallest;
  } cases[] = {{"5000", "10000000", "10"},
               {"100000", "10000000", "10"},
               {"100001", "10000000000", "10000"},
               {"200000", "10000000000", "10000"},
               {"100000001", "10000000000000", "10000000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stake);
    const auto scale = ScaleChips(Decimal::FromText(c.stake));
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->chipValue.front(), Decimal::FromText(c.largest));
    EXPECT_EQ(scale->chipValue.back(), Decimal::FromText(c.smallest));
  }
}

// The remainder under the smallest chip is dropped once a larger chip was placed: 1,255 gives
// 1,000, twice 100 and 50, the same as 1,250. An amount of 0 or 5 still gives one chip of 10, so a
// pile is never empty.
TEST(ChipRulesTest, AnAmountBreaksIntoTheLargestChipsAndBelowTheSmallestIntoOneSmallestChip) {
  const ChipTable table = TimesTen();
  const struct {
    const char* amount;
    std::vector<std::pair<const char*, size_t>> chips;  // denomination, count
  } cases[] = {
      {"1250", {{"1000", 1}, {"100", 2}, {"50", 1}}},
      {"1255", {{"1000", 1}, {"100", 2}, {"50", 1}}},
      {"0", {{"10", 1}}},
      {"5", {{"10", 1}}},
      {"30000000", {{"10000000", 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    // The limit of 200 chips is far above what these amounts need, so cut must stay false.
    const ChipBreakdown got = BreakDown(Decimal::FromText(c.amount), table, 200);
    ASSERT_EQ(got.kinds.size(), c.chips.size());
    for (size_t i = 0; i < c.chips.size(); ++i) {
      EXPECT_EQ(table[got.kinds[i].index], Decimal::FromText(c.chips[i].first)) << i;
      EXPECT_EQ(got.kinds[i].count, c.chips[i].second) << i;
    }
    EXPECT_FALSE(got.cut);
  }
  // 600,000,000 needs 60 chips of 10,000,000; the limit of 51 stops it there and sets cut.
  const ChipBreakdown many = BreakDown(Decimal::FromText("600000000"), table, 51);
  EXPECT_EQ(many.Total(), 51u);
  EXPECT_TRUE(many.cut);
}

TEST(ChipRulesTest, MoreThanTenChipsOfAKindStandInSubPilesOfTen) {
  // The random picks in the order the pile asks for them.
  std::vector<int32_t> ints = {-1, 17, -1, 0, 12, 0};
  size_t next = 0;
  std::vector<std::pair<int32_t, int32_t>> asked;
  // Hands out the prepared picks and records each range asked for, so the test fixes both the
  // result and the order of the draws. The list needs one entry for each integer pick, here six.
  const ChipRandom random{[&](int32_t lo, int32_t hi) {
                            asked.emplace_back(lo, hi);
                            return ints[next++];
                          },
                          [](float, float) { return 3.5f; }};
  ChipBreakdown chips;
  // Twenty-five chips make sub-piles of 10, 10 and 5. For each new sub-pile one pick of -1 to 1
  // times 25 moves it sideways, and another times a pick of 10 to 25 sets its height: -1 x 17 =
  // -17, then 0 x 12 = 0.
  chips.kinds = {{12, 25}, {11, 2}};
  const std::vector<PlacedChip> placed = SeatPileChips(chips, random);
  ASSERT_EQ(placed.size(), 27u);
  for (size_t k = 0; k < 10; ++k) EXPECT_EQ(placed[k].offset, (Vec2{-10, 5 + 3.f * k})) << k;
  // The second sub-pile 25 to the left with its lowest chip at -17, the
  // third no further left with its lowest at 0.
  for (size_t k = 10; k < 20; ++k) EXPECT_EQ(placed[k].offset, (Vec2{-35, -17 + 3.f * (k - 10)})) << k;
  for (size_t k = 20; k < 25; ++k) EXPECT_EQ(placed[k].offset, (Vec2{-35, 3.f * (k - 20)})) << k;
  // The next kind a little aside and 5 lower than the last sub-pile began.
  EXPECT_EQ(placed[25].offset, (Vec2{3.5f, -5}));
  EXPECT_EQ(placed[26].offset, (Vec2{3.5f, -2}));
  EXPECT_EQ(placed[25].index, 11u);
  // Three integer picks for each of the two added sub-piles; the first sub-pile and the next kind
  // draw none.
  EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{-1, 1}, {10, 25}, {-1, 1}, {-1, 1}, {10, 25}, {-1, 1}}));
}

TEST(ChipRulesTest, APotStackHoldsFiftyOneChipsInColumnsOfTwentyTheSecondDrawnBehind) {
  // Nine of the sixty chips are left out, and the columns hold 20, 20 and 11.
  const StackLayout stack = PotStackChips(60);
  ASSERT_EQ(stack.chips.size(), 51u);
  for (size_t j = 0; j < 51; ++j) {
    const size_t column = j / 20;
    SCOPED_TRACE(j);
    // Each column starts 30 further left and 30 lower, and each chip lies 3 above the last: chip
    // 45 is in column 2 at (-60, -60 + 3 x 5) = (-60, -45).
    EXPECT_EQ(stack.chips[j].offset, (Vec2{-30.f * column, -30.f * column + 3.f * (j % 20)}));
    EXPECT_EQ(stack.chips[j].front, column == 1);
  }
  EXPECT_EQ(stack.Size(), (Vec2{130, 60}));
  EXPECT_EQ(PotStackChips(20).Size(), (Vec2{60, 60}));
}

TEST(ChipRulesTest, PotsLieInRowsOfThreeTheSeventhAboveTheMiddle) {
  // The first row fills middle, left, right, the second middle, right, left; rows are 148 apart.
  const std::vector<Vec2> expected = {{0, 0}, {-110, 0}, {110, 0}, {0, 148}, {110, 148}, {-110, 148}, {0, 296}};
  for (size_t p = 0; p < expected.size(); ++p) EXPECT_EQ(PotStackOffset(p), expected[p]) << p;
}

// The waves add up to the chips sent, with the larger ones first: 25 is five waves of 3 and five
// of 2. Few chips make fewer waves, and no chips make none.
TEST(ChipRulesTest, AFlightLeavesInWavesOneMoreThanEachSlotHolds) {
  const struct {
    size_t chips;
    std::vector<size_t> waves;
  } cases[] = {{25, {3, 3, 3, 3, 3, 2, 2, 2, 2, 2}}, {5, {2, 2, 1}}, {20, std::vector<size_t>(10, 2)},
               {1, {1}}, {0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chips);
    EXPECT_EQ(Waves(c.chips), c.waves);
  }
}

// The label lies right at drawing places 0 to 3 and left at 4 to 6. At four seats with local 2 the
// places are 4, 6, 0, 3, hence left, left, right, right.
TEST(ChipRulesTest, BetLabelsLieTowardTheTablesMiddle) {
  const struct {
    int32_t seats;
    int32_t local;
    std::vector<bool> right;  // by server seat
  } cases[] = {
      {7, -1, {true, true, true, true, false, false, false}},
      {7, 3, {false, false, false, true, true, true, true}},
      {4, -1, {true, true, false, false}},
      {4, 2, {false, false, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.seats) + " seats, local " + std::to_string(c.local));
    for (int32_t seat = 0; seat < c.seats; ++seat)
      EXPECT_EQ(LabelOnRight(seat, c.local, c.seats), c.right[static_cast<size_t>(seat)]) << seat;
  }
}

// The slider runs from 0 to 100: 33 percent of the 500 between the limits is 165, giving 1,165. At
// 0 the minimum of 1,003 is kept although it is no multiple of five, and at 100 a maximum of 1,503
// still snaps to 1,500.
TEST(RaiseRulesTest, TheSliderGivesTheMinimumPlusItsShareSnappedToFive) {
  const struct {
    float v;
    const char* min;
    const char* max;
    const char* amount;
  } cases[] = {
      {33, "1000", "1500", "1165"}, {37, "1000", "1500", "1185"}, {0, "1003", "1053", "1003"},
      {100, "1000", "1503", "1500"}, {50, "1000", "1005", "1000"},  // 2.5 rounds to 2: 1002, snapped to 1000
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(SliderAmount(c.v, Decimal::FromText(c.min), Decimal::FromText(c.max)), Decimal::FromText(c.amount));
  }
}

TEST(RaiseRulesTest, TheSlidersSnapBelowTheMinimumStaysAtTheMinimum) {
  // 0.5 rounds to 0; 1003 snaps to 1000, below the minimum.
  EXPECT_EQ(SliderAmount(1, 1003, 1053), 1003);
  // Halves round to the even number, as with 2.5 and 0.5 above; rounding up would give 1,008.
  EXPECT_EQ(SliderAmount(9, 1003, 1053), 1005) << "4.5 rounds to 4: 1007, snapped to 1005";
}

// The product is clamped first and the slider set from the result: 4 x 500 = 2,000 is held to
// 1,500 at slider 100, and 5 x 250 = 1,250 sits half-way at 50. With equal limits the slider is 0,
// where a plain share would divide by zero.
TEST(RaiseRulesTest, AQuickRaiseIsHeldToTheLimits) {
  const struct {
    int32_t x;
    int32_t base;
    int32_t min, max;
    int32_t amount;
    float slider;
  } cases[] = {{4, 500, 1000, 1500, 1500, 100}, {1, 500, 1000, 1500, 1000, 0}, {5, 250, 1000, 1500, 1250, 50},
               {2, 500, 1200, 1200, 1200, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " x " + std::to_string(c.base));
    const QuickRaisePick pick = QuickRaise(c.x, c.base, c.min, c.max);
    EXPECT_EQ(pick.amount, c.amount);
    EXPECT_FLOAT_EQ(pick.sliderValue, c.slider);
  }
  EXPECT_EQ(QuickRaiseMultiple(0, false), 1);
  EXPECT_EQ(QuickRaiseMultiple(2, false), 4);
  EXPECT_EQ(QuickRaiseMultiple(1, true), 10);
  EXPECT_EQ(QuickRaiseMultiple(2, true), 20);
  // There are three buttons, so index 3 has no multiple and gives 0.
  EXPECT_EQ(QuickRaiseMultiple(3, true), 0);
}

TEST(RaiseRulesTest, TheQuickRaiseButtonsGoByTheChipsBeforeARaiseAndByTheMaximumAfterOne) {
  const std::array<std::string, 3> before = {"1x", "2x", "4x"};
  const std::array<std::string, 3> after = {"5x", "10x", "20x"};
  const struct {
    bool raised;
    int32_t chips;     // before a raise, against a stake of 500
    int32_t maxRaise;  // after one, against a current bet of 200
    std::array<bool, 3> pressable;
  } cases[] = {
      {false, 499, 0, {false, false, false}}, {false, 500, 0, {true, false, false}},
      {false, 999, 0, {true, false, false}},  {false, 1000, 0, {true, true, false}},
      {false, 1999, 0, {true, true, false}},  {false, 2000, 0, {true, true, true}},
      {true, 0, 999, {false, false, false}},  {true, 0, 1000, {true, false, false}},
      {true, 0, 1999, {true, false, false}},  {true, 0, 2000, {true, true, false}},
      {true, 0, 3999, {true, true, false}},   {true, 0, 4000, {true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.raised) + " " + std::to_string(c.chips) + " " + std::to_string(c.maxRaise));
    // Before a raise a button needs its multiple of the stake in chips: 2x needs 1,000. After one
    // it needs its multiple of the current bet within the maximum: 10x needs 2,000. Reaching the
    // amount exactly is enough. The figure that does not count is 0 in each row.
    const QuickRaiseLook look = QuickRaiseButtons(c.raised, 500, c.chips, c.maxRaise, 200);
    EXPECT_EQ(look.captions, c.raised ? after : before);
    EXPECT_EQ(look.pressable, c.pressable);
  }
}

}  // namespace
}  // namespace qiuqiu

// The rules of values behind the Susun table's motion: the ring's fill and
// colour, the countdown's schedule, the score board's texts and languages,
// the deal's stack positions, the pip counts, a chip flight's shape and
// control points, and what each flight shows and books.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_susun/ChipFlight.h"
#include "domino_susun/DMSCardController.h"
#include "domino_susun/DMSDominoCounted.h"
#include "domino_susun/DMSNotificationController.h"
#include "domino_susun/DMSOnTurnTimer.h"
#include "domino_susun/DMSScoreBoardController.h"
#include "domino_susun/DMSTranslateText.h"
#include "platform/data/Decimal.h"

namespace susun::test {
namespace {

namespace ui = platform::ui;
namespace cf = chip_flight;
using platform::Decimal;

void ExpectNear(ui::Vec2 got, ui::Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
}

TEST(SusunRingRules, FillAndColourFollowTheTimeLeft) {
  struct Case {
    float timerVal;
    float fill;
    ui::Color colour;
  };
  for (const Case& c : std::vector<Case>{{100, 1, {0, 1, 0, 1}},
                                         {75, 0.75f, {0.5f, 1, 0, 1}},
                                         {50, 0.5f, {1, 1, 0, 1}},
                                         {30, 0.3f, {1, 0.2f, 0, 1}},
                                         {25, 0.25f, {1, 0, 0, 1}},
                                         {0, 0, {1, 0, 0, 1}}}) {
    SCOPED_TRACE(c.timerVal);
    EXPECT_FLOAT_EQ(DMSOnTurnTimer::RingFill(c.timerVal), c.fill);
    const ui::Color got = DMSOnTurnTimer::RingColour(c.timerVal);
    EXPECT_NEAR(got.r, c.colour.r, 1e-5);
    EXPECT_NEAR(got.g, c.colour.g, 1e-5);
    EXPECT_NEAR(got.b, c.colour.b, 1e-5);
  }
  // One whole turn of the pivot, the same angle at both ends.
  EXPECT_FLOAT_EQ(DMSOnTurnTimer::KnobAngle(100), 720);
  EXPECT_FLOAT_EQ(DMSOnTurnTimer::KnobAngle(0), 360);
}

TEST(SusunCountdownRules, FiveToGoWithTicksAndTheTwoCallbacks) {
  const auto& schedule = DMSNotificationController::Schedule();
  ASSERT_EQ(schedule.size(), 6u);
  std::vector<std::string> labels;
  int ticks = 0;
  double shownFor = 0;
  for (const auto& step : schedule) {
    labels.push_back(step.label);
    ticks += step.tick ? 1 : 0;
    shownFor += step.wait;
    SCOPED_TRACE(step.label);
    EXPECT_EQ(step.closeResult, step.count <= 3);
    EXPECT_EQ(step.preventStand, step.count <= 1);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1", "GO"}));
  EXPECT_EQ(ticks, 5);
  EXPECT_DOUBLE_EQ(shownFor, 5.5);
}

TEST(SusunScoreBoardRules, RowTexts) {
  using B = DMSScoreBoardController;
  EXPECT_EQ(B::ProfitText(-2500), "-2.5K");
  EXPECT_EQ(B::ProfitText(-1500), "-1.5K");
  EXPECT_EQ(B::ProfitText(0), "0");
  EXPECT_EQ(B::ProfitText(12000), "12K");
  EXPECT_EQ(B::HandTotalText(-1), "-");
  EXPECT_EQ(B::HandTotalText(0), "0");
  EXPECT_EQ(B::HandTotalText(17), "17");
  const std::vector<std::string> types = {"", "Single x1", "Double x2", "Triple x3", "Quartet x4", "Quintet x5", ""};
  for (int winType = 0; winType <= 6; ++winType) {
    SCOPED_TRACE(winType);
    EXPECT_EQ(B::WinTypeText(winType), types[static_cast<size_t>(winType)]);
  }
  EXPECT_EQ(B::WinTypeText(-1), "");
}

TEST(SusunScoreBoardRules, BannerAndPassButtonLanguage) {
  // The stored code as read: a missing one reads as "ID_id".
  struct Case {
    std::string lang;
    bool indonesianBanner;
    bool englishPassButton;
  };
  for (const Case& c : std::vector<Case>{{"US_en", false, true}, {"ID_id", true, false}, {"fr_FR", false, false}}) {
    SCOPED_TRACE(c.lang);
    EXPECT_EQ(DMSScoreBoardController::IndonesianBanner(c.lang), c.indonesianBanner);
    EXPECT_EQ(DMSTranslateText::EnglishPassButton(c.lang), c.englishPassButton);
  }
}

TEST(SusunDealRules, EachSeatsSevenBacksFormAColumn) {
  // Two seats: 14 backs in columns 0 and 85, each seven backs 5 apart.
  for (int x = 0; x < 14; ++x) {
    SCOPED_TRACE(x);
    const auto drop = DMSCardController::StackDrop(x);
    const float column = x < 7 ? 0.f : 85.f;
    EXPECT_EQ(drop.start, (ui::Vec2{column, 500}));
    EXPECT_EQ(drop.end, (ui::Vec2{column, static_cast<float>(x % 7) * 5}));
  }
  // Four seats: the last back lands on top of the fourth column.
  EXPECT_EQ(DMSCardController::StackDrop(27).column, 3);
  EXPECT_EQ(DMSCardController::StackDrop(27).end, (ui::Vec2{255, 30}));
  EXPECT_EQ(DMSCardController::StackDrop(21).end, (ui::Vec2{255, 0}));
  // The drop goes sideways a quarter and three quarters of the way.
  const auto curve = DMSCardController::DropCurve({0, 500}, {100, 20});
  ExpectNear(curve[1], {25, 500});
  ExpectNear(curve[2], {75, 20});
  ExpectNear(cf::BezierPoint(curve, 0), {0, 500});
  ExpectNear(cf::BezierPoint(curve, 1), {100, 20});
}

TEST(SusunPipRules, ADoubleCountsOnceAndOtherTilesTwice) {
  DMSDominoCounted::Counts counts{};
  DMSDominoCounted::Count(counts, 3, 3);
  EXPECT_EQ(counts, (DMSDominoCounted::Counts{0, 0, 0, 1, 0, 0, 0}));
  DMSDominoCounted::Count(counts, 2, 5);
  EXPECT_EQ(counts, (DMSDominoCounted::Counts{0, 0, 1, 1, 0, 1, 0}));
  // A tile off the set counts nothing.
  DMSDominoCounted::Count(counts, -1, -1);
  DMSDominoCounted::Count(counts, 2, 7);
  EXPECT_EQ(counts, (DMSDominoCounted::Counts{0, 0, 1, 1, 0, 1, 0}));
}

TEST(SusunFlightRules, ControlPointsOfBothShapes) {
  const ui::Vec2 s{0, 0};
  const ui::Vec2 e{300, 90};
  const cf::Curve vertical = cf::ControlPoints(s, e, cf::Shape::VerticalFirst);
  ExpectNear(vertical[1], {0, 30});
  ExpectNear(vertical[2], {200, 90});
  const cf::Curve horizontal = cf::ControlPoints(s, e, cf::Shape::HorizontalFirst);
  ExpectNear(horizontal[1], {100, 0});
  ExpectNear(horizontal[2], {300, 60});
  // Down and to the left.
  const cf::Curve back = cf::ControlPoints(e, s, cf::Shape::VerticalFirst);
  ExpectNear(back[1], {300, 60});
  ExpectNear(back[2], {100, 0});
  // Equal x: every point on the vertical through both ends.
  for (cf::Shape shape : {cf::Shape::VerticalFirst, cf::Shape::HorizontalFirst}) {
    const cf::Curve straight = cf::ControlPoints({40, -100}, {40, 200}, shape);
    for (float t : {0.f, 0.3f, 0.7f, 1.f}) EXPECT_NEAR(cf::BezierPoint(straight, t).x, 40, 1e-4);
  }
  ExpectNear(cf::BezierPoint(vertical, 0.5f), {112.5f, 56.25f});
}

TEST(SusunFlightRules, APassFliesSidewaysFirstWhenExactlyOneHolds) {
  const ui::Vec2 s{0, 0};
  const ui::Vec2 upRight{200, 100};
  const ui::Vec2 downRight{200, -100};
  const ui::Vec2 sameX{0, 100};
  struct Case {
    int payer, payee;
    bool follows;
  };
  const std::vector<Case> pairs = {{0, 1, true},  {0, 2, true},  {1, 2, true},  {1, 3, true},
                                   {2, 3, true},  {3, 0, true},  {0, 3, false}, {1, 0, false},
                                   {2, 0, false}, {2, 1, false}, {3, 1, false}, {3, 2, false}};
  for (const Case& c : pairs) {
    SCOPED_TRACE(std::to_string(c.payer) + " pays " + std::to_string(c.payee));
    EXPECT_EQ(cf::PayeeFollows(c.payer, c.payee), c.follows);
    // Up and right: sideways unless the payee follows.
    EXPECT_EQ(cf::PassShape(s, upRight, c.payer, c.payee),
              c.follows ? cf::Shape::VerticalFirst : cf::Shape::HorizontalFirst);
    // Down and right: sideways exactly when the payee follows.
    EXPECT_EQ(cf::PassShape(s, downRight, c.payer, c.payee),
              c.follows ? cf::Shape::HorizontalFirst : cf::Shape::VerticalFirst);
    // Equal x counts as going left: up and left is like down and right.
    EXPECT_EQ(cf::PassShape(s, sameX, c.payer, c.payee), cf::PassShape(s, downRight, c.payer, c.payee));
  }
  // A seat off the table follows nobody.
  EXPECT_FALSE(cf::PayeeFollows(4, 0));
  EXPECT_FALSE(cf::PayeeFollows(0, -1));
}

TEST(SusunFlightRules, WhatEachFlightShowsAndBooks) {
  struct Case {
    Decimal stake;
    std::string payerLabel;
    Decimal payerLoses;
    std::string payeeLabel;
    Decimal payeeGains;
  };
  for (const Case& c : std::vector<Case>{{1000, "-1K", 1000, "+900", 900},
                                         {333, "-333", 333, "+300", 299},
                                         {2005, "-2K", 2005, "+1.8K", 1804}}) {
    SCOPED_TRACE(c.stake.ToString());
    const cf::PassAmounts got = cf::ForPass(c.stake);
    EXPECT_EQ(got.payerLabel, c.payerLabel);
    EXPECT_EQ(got.payerLoses, c.payerLoses);
    EXPECT_EQ(got.payeeLabel, c.payeeLabel);
    EXPECT_EQ(got.payeeGains, c.payeeGains);
  }
  const cf::WinAmounts win = cf::ForWin(Decimal(10000) - Decimal(500));
  EXPECT_EQ(win.label, "+9.5K");
  EXPECT_EQ(win.gains, 9500);
  // A win is booked whole, fraction and all.
  EXPECT_EQ(cf::ForWin(Decimal::FromText("1234.5")).gains, Decimal::FromText("1234.5"));
}

}  // namespace
}  // namespace susun::test

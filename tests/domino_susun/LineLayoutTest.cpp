// Where the line of play lays its tiles, as plain functions of values: the
// first tile, each row of the straight-placement table on both arms and both
// runs, the corners at the side bounds, the recentring of the worked example,
// and which held play the order queue lays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "domino_susun/LineLayout.h"
#include "domino_susun/PlayQueue.h"
#include "domino_susun/TileRules.h"

namespace susun::test {
namespace {

using platform::ui::Vec2;

constexpr float kEps = 1e-3f;

void ExpectAt(const CardPositionData& place, Vec2 position, float angle) {
  EXPECT_NEAR(place.endPosition.x, position.x, kEps);
  EXPECT_NEAR(place.endPosition.y, position.y, kEps);
  EXPECT_FLOAT_EQ(place.zRotation, angle);
}

TEST(LineLayoutTest, TheScreenShapeScalesTheLineAndItsBounds) {
  const struct {
    Vec2 screen;
    float scaler;
    float k;
  } cases[] = {{{2000, 1000}, 2, 1},
               {{1280, 720}, 1.7774f, 1.00023f},
               {{1024, 768}, 1.7774f, 0.75017f},
               {{1800, 1000}, 1.7774f, 1.01271f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    const ScreenFactor f = ScreenFactorFor(c.screen);
    EXPECT_NEAR(f.screenScaler, c.scaler, 1e-4);
    EXPECT_NEAR(f.k, c.k, 1e-4);
  }
  const LineBounds start = BoundsFor(0.75f, false), rebuild = BoundsFor(0.75f, true);
  EXPECT_FLOAT_EQ(start.left, -375);
  EXPECT_FLOAT_EQ(start.right, 375);
  EXPECT_FLOAT_EQ(start.top, 150);
  EXPECT_FLOAT_EQ(start.bottom, -150);
  EXPECT_FLOAT_EQ(rebuild.left, -337.5f);
  EXPECT_FLOAT_EQ(rebuild.right, 337.5f);
}

TEST(LineLayoutTest, TheWorkedExampleWithItsRecentring) {
  const LineBounds bounds = BoundsFor(1, false);
  // [3, 5] first: across above the middle, then centred at y 50.
  const CardPositionData first = PlaceFirst({3, 5});
  ExpectAt(first, {0, 35}, 90);
  Vec2 shift = RecentreShift({first.endPosition}, bounds);
  std::vector<Vec2> line = {first.endPosition - shift};
  EXPECT_EQ(line[0], (Vec2{0, 50}));

  // [3, 3] on the left: a double against an across tile stands crosswise.
  ArmPlacement d = PlaceOnArm(1, {line[0], 90, {65, 130}, {0, 0}}, {3, 3}, 3, 0, bounds, 1, false);
  ExpectAt(d.place, {-97.5f, 50}, 0);
  EXPECT_EQ(OpenValueAfter({3, 3}, 3), 3);
  EXPECT_EQ(d.direction, (Vec2{-1, 0}));
  line.push_back(d.place.endPosition);
  shift = RecentreShift(line, bounds);
  EXPECT_NEAR(shift.x, -48.75f, kEps);
  EXPECT_NEAR(shift.y, 0, kEps);
  for (Vec2& p : line) p = p - shift;
  EXPECT_NEAR(line[0].x, 48.75f, kEps);
  EXPECT_NEAR(line[1].x, -48.75f, kEps);

  // [1, 3] on the left: its second half touches the 3, so it lies at 90.
  d = PlaceOnArm(1, {line[1], 0, {65, 130}, d.direction}, {1, 3}, 3, d.turnFlag, bounds, 1, false);
  ExpectAt(d.place, {-146.25f, 50}, 90);
  EXPECT_EQ(OpenValueAfter({1, 3}, 3), 1);
  line.push_back(d.place.endPosition);
  shift = RecentreShift(line, bounds);
  for (Vec2& p : line) p = p - shift;
  EXPECT_NEAR(line[0].x, 97.5f, kEps);
  EXPECT_NEAR(line[1].x, 0, kEps);
  EXPECT_NEAR(line[2].x, -97.5f, kEps);
  for (const Vec2& p : line) EXPECT_NEAR(p.y, 50, kEps);
}

TEST(LineLayoutTest, TheFirstTileStandsForADoubleAndLiesAcrossOtherwise) {
  ExpectAt(PlaceFirst({4, 4}), {0, 35}, 0);
  ExpectAt(PlaceFirst({2, 5}), {0, 35}, 90);
  EXPECT_TRUE(LiesAcross(90));
  EXPECT_TRUE(LiesAcross(-90));
  EXPECT_TRUE(LiesAcross(270));
  EXPECT_FALSE(LiesAcross(0));
  EXPECT_FALSE(LiesAcross(180));
  EXPECT_FALSE(LiesAcross(0.9f));
}

// The straight placement table: the step in units of H (half the end tile's
// height plus half its width), L (its height) and S (its width), and the angle.
TEST(LineLayoutTest, EveryRowOfTheStraightTableOnBothArmsAndBothRuns) {
  enum Unit { H, L, S, Zero, HalfS };
  constexpr int kRunning = -1;
  const struct {
    bool across;
    bool isDouble;
    bool justTurned;
    Unit dx;
    Unit dy;
    int outwardAngle;
    int returnAngle;
  } rows[] = {
      {true, true, true, H, HalfS, 90, 90},
      {true, true, false, H, Zero, 0, 0},
      {true, false, true, H, HalfS, kRunning, kRunning},
      {true, false, false, L, Zero, kRunning, kRunning},
      {false, true, true, H, HalfS, kRunning, 90},
      {false, true, false, S, Zero, kRunning, 0},
      {false, false, true, H, HalfS, kRunning, kRunning},
      {false, false, false, H, Zero, kRunning, kRunning},
  };
  const float k = 0.75f;
  const auto length = [k](Unit u) {
    switch (u) {
      case H:
        return 97.5f * k;
      case L:
        return 130 * k;
      case S:
        return 65 * k;
      case HalfS:
        return 32.5f * k;
      default:
        return 0.f;
    }
  };
  const LineBounds wide{-1e6f, 1e6f, 200, -200};
  const Vec2 p{10, 20};
  for (size_t r = 0; r < std::size(rows); ++r) {
    const auto& row = rows[r];
    for (int side : {1, 2}) {
      for (bool outward : {true, false}) {
        for (bool firstHalfTouches : {true, false}) {
          SCOPED_TRACE("row " + std::to_string(r) + (side == 1 ? " left" : " right") +
                       (outward ? " outward" : " return") + (firstHalfTouches ? " m" : " not m"));
          const bool leftward = (side == 1) == outward;
          const Vec2 direction = leftward ? Vec2{-1, 0} : Vec2{1, 0};
          const int flag = row.justTurned ? (outward ? 2 : 1) : 0;
          const TilePair tile = row.isDouble ? TilePair{4, 4} : TilePair{2, 5};
          const int32_t open = firstHalfTouches ? tile[0] : tile[1];
          const ArmPlacement placed =
              PlaceOnArm(side, {p, row.across ? 90.f : 0.f, {65, 130}, direction}, tile, open, flag, wide, k, false);
          const bool m = open == tile[0];
          const int running = leftward ? (m ? 270 : 90) : (m ? 90 : 270);
          const int rowAngle = outward ? row.outwardAngle : row.returnAngle;
          const float x = p.x + (leftward ? -1 : 1) * length(row.dx);
          const float y = p.y + (side == 1 ? 1 : -1) * length(row.dy);
          ExpectAt(placed.place, {x, y}, static_cast<float>(rowAngle == kRunning ? running : rowAngle));
          EXPECT_EQ(placed.turnFlag, 0);
          EXPECT_FALSE(placed.turned);
          EXPECT_EQ(placed.direction, direction);
        }
      }
    }
  }
}

// A long line laid on one arm without recentring: tile n's place in units of
// k above or below the first tile's row (y = 35), its angle and turn flag.
struct ChainStep {
  int n;
  float x;
  float y;
  float angle;
  int flag;
};

void LayChain(int side, float k, const std::vector<ChainStep>& expected) {
  const LineBounds bounds = BoundsFor(k, false);
  const CardPositionData first = PlaceFirst({0, 1});
  ArmEnd end{first.endPosition, first.zRotation, {65, 130}, {0, 0}};
  int32_t open = side == 1 ? 0 : 1;
  int32_t flag = 0;
  size_t next = 0;
  for (int n = 1; n <= expected.back().n; ++n) {
    // Each tile touches the end with its second half.
    const TilePair tile{(open + 1) % 7, open};
    const ArmPlacement placed = PlaceOnArm(side, end, tile, open, flag, bounds, k, false);
    if (next < expected.size() && expected[next].n == n) {
      const ChainStep& e = expected[next++];
      SCOPED_TRACE("tile " + std::to_string(n));
      ExpectAt(placed.place, {e.x * k, 35 + e.y * k}, e.angle);
      EXPECT_EQ(placed.turnFlag, e.flag);
    }
    end = {placed.place.endPosition, placed.place.zRotation, {65, 130}, placed.direction};
    flag = placed.turnFlag;
    open = OpenValueAfter(tile, open);
  }
}

TEST(LineLayoutTest, ALongLineTurnsAtTheBoundUpOnTheLeftDownOnTheRightAndRunsBack) {
  for (const float k : {1.f, ScreenFactorFor({1024, 768}).k}) {
    SCOPED_TRACE("k " + std::to_string(k));
    // Left: outward to -390, the fourth tile would pass -500: a corner above
    // the third's outer end, then the return run half a tile higher, the next
    // corner past +500, and outward again a row further up.
    LayChain(1, k,
             {{1, -130, 0, 90, 0},
              {3, -390, 0, 90, 0},
              {4, -422.5f, 97.5f, 0, 1},
              {5, -325, 130, 270, 0},
              {6, -195, 130, 270, 0},
              {11, 455, 130, 270, 0},
              {12, 487.5f, 227.5f, 0, 2},
              {13, 390, 260, 90, 0}});
    // Right: the mirror image, descending.
    LayChain(2, k,
             {{1, 130, 0, 270, 0},
              {3, 390, 0, 270, 0},
              {4, 422.5f, -97.5f, 180, 1},
              {5, 325, -130, 90, 0},
              {11, -455, -130, 90, 0},
              {12, -487.5f, -227.5f, 180, 2},
              {13, -390, -260, 270, 0}});
  }
}

TEST(LineLayoutTest, ACornerAgainstAnUprightEndAndAClueThatNeverMovesTheTurnFlag) {
  const LineBounds bounds = BoundsFor(1, false);
  // An upright end near the left bound: the corner stands a tile height above.
  ArmPlacement c = PlaceOnArm(1, {{-450, 50}, 0, {65, 130}, {-1, 0}}, {2, 5}, 2, 0, bounds, 1, false);
  EXPECT_TRUE(c.turned);
  ExpectAt(c.place, {-450, 180}, 180);
  EXPECT_EQ(c.turnFlag, 1);
  EXPECT_EQ(c.direction, (Vec2{1, 0}));
  // A double against an upright end turns upright.
  c = PlaceOnArm(2, {{480, 50}, 0, {65, 130}, {1, 0}}, {5, 5}, 5, 0, bounds, 1, false);
  ExpectAt(c.place, {480, -80}, 0);
  // The same corner as a clue: placed alike, the flag as it was.
  c = PlaceOnArm(1, {{-450, 50}, 0, {65, 130}, {-1, 0}}, {2, 5}, 2, 0, bounds, 1, true);
  EXPECT_TRUE(c.turned);
  EXPECT_EQ(c.turnFlag, 0);
  c = PlaceOnArm(1, {{-100, 50}, 90, {65, 130}, {-1, 0}}, {2, 5}, 2, 2, bounds, 1, true);
  EXPECT_EQ(c.turnFlag, 2);
}

TEST(PlayQueueTest, TheQueueLaysPlaysInIndexOrder) {
  using Step = Arrival::Step;
  const struct {
    const char* what;
    std::vector<DMSCardPile> piles;  // the new play last
    int32_t current;
    bool busy;
    Step step;
    size_t entry;
  } cases[] = {
      {"busy: held", {{1, {2, 5}, 3}}, 3, true, Step::Wait, 0},
      {"idle, in order: flies", {{1, {2, 5}, 3}}, 3, false, Step::Fly, 0},
      {"idle, an old index: flies anyway", {{1, {2, 5}, 1}}, 3, false, Step::Fly, 0},
      {"n after a held n + 1: n first", {{2, {5, 6}, 4}, {1, {2, 5}, 3}}, 3, false, Step::LayInOrder, 1},
      {"n + 1 with n missing: waits", {{2, {5, 6}, 4}}, 3, false, Step::Hold, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Arrival a = OnArrival(c.piles, c.current, c.busy);
    EXPECT_EQ(a.step, c.step);
    EXPECT_EQ(a.entry, c.entry);
  }
  const std::vector<DMSCardPile> held = {{1, {2, 5}, 3}, {2, {5, 6}, 5}, {2, {6, 6}, 4}, {1, {1, 2}, 4}};
  EXPECT_EQ(NextInOrder(held, 4), 2u) << "the first to arrive with the index";
  EXPECT_EQ(NextInOrder(held, 6), std::nullopt);
}

}  // namespace
}  // namespace susun::test

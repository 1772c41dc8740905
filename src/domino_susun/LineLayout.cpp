/*
 * Computes tile positions, angles and the recentring shift from its arguments alone and keeps no
 * state. The caller must carry the returned direction and turn flag into the next PlaceOnArm call
 * for the same arm, since they tell an outward run from a return run.
 */
#include "domino_susun/LineLayout.h"

#include <algorithm>
#include <cmath>

namespace susun {

namespace ui = platform::ui;

namespace {

constexpr float kWideScreen = 1.8f;
constexpr float kDefaultScaler = 1.7774f;
constexpr ui::Vec2 kFirstPosition{0, 35};
constexpr float kCentreY = 50;

}  // namespace

ScreenFactor ScreenFactorFor(ui::Vec2 screenSize) {
  const float r = screenSize.y > 0 ? screenSize.x / screenSize.y : kDefaultScaler;
  ScreenFactor f;
  // Ratios up to 1.8 are measured against the default: 4:3 gives k of about 0.75. A wider screen
  // is its own scaler, so k is 1.
  f.screenScaler = r > kWideScreen ? r : kDefaultScaler;
  f.k = r / f.screenScaler;
  return f;
}

LineBounds BoundsFor(float k, bool rebuild) {
  const float side = rebuild ? 450.f : 500.f;
  return {-side * k, side * k, 200 * k, -200 * k};
}

bool LiesAcross(float angle) {
  const auto whole = static_cast<int64_t>(std::trunc(angle));
  return whole != 0 && whole != 180;
}

ArmPlacement PlaceOnArm(int32_t side, const ArmEnd& end, const TilePair& tile, int32_t openValue, int32_t turnFlag,
                        const LineBounds& bounds, float k, bool clue) {
  const bool leftArm = side == 1;
  const bool across = LiesAcross(end.angle);
  // With k = 1 and a 65 by 130 tile, L is 130, S is 65 and H is 97.5, the centre distance between
  // an upright and an across tile.
  const float L = end.size.y * k;
  const float S = end.size.x * k;
  const float H = L / 2 + S / 2;
  const bool isDouble = tile[0] == tile[1];
  const bool m = openValue == tile[0];

  const ui::Vec2 d = end.direction;
  const bool outward =
      leftArm ? (d == ui::Vec2{0, 0} || d == ui::Vec2{-1, 0}) : (d == ui::Vec2{0, 0} || d == ui::Vec2{1, 0});
  const bool leftward = leftArm == outward;
  const bool justTurned = outward ? turnFlag == 2 : turnFlag == 1;
  const float runAngle = leftward ? (m ? 270.f : 90.f) : (m ? 90.f : 270.f);

  float dx = H, dy = 0, angle = runAngle;
  if (justTurned) {
    dy = S / 2;
    if (isDouble && (across || !outward)) angle = 90;
  } else if (across) {
    if (isDouble) {
      angle = 0;
    } else {
      dx = L;
    }
  } else if (isDouble) {
    dx = S;
    if (!outward) angle = 0;
  }

  ArmPlacement out;
  float x = leftward ? end.position.x - dx : end.position.x + dx;
  float y = leftArm ? end.position.y + dy : end.position.y - dy;
  out.turnFlag = clue ? turnFlag : 0;
  out.direction = leftward ? ui::Vec2{-1, 0} : ui::Vec2{1, 0};

  // A corner discards the x and y above. With k = 1, a left end lying across at x = -450 puts a
  // plain tile at -580, beyond -500, so it goes to x = -482.5, 97.5 higher.
  out.turned = leftward ? x < bounds.left : x > bounds.right;
  if (out.turned) {
    if (!clue) out.turnFlag = outward ? 1 : 2;
    float step = L;
    x = end.position.x;
    if (across) {
      x = leftward ? end.position.x - S / 2 : end.position.x + S / 2;
      step = H;
    }
    y = leftArm ? end.position.y + step : end.position.y - step;
    angle = leftArm ? (m ? 180.f : 0.f) : (m ? 0.f : 180.f);
    if (isDouble && !across) angle = 0;
    out.direction = out.direction * -1;
  }
  out.place = {angle, {x, y}};
  return out;
}

CardPositionData PlaceFirst(const TilePair& tile) { return {tile[0] == tile[1] ? 0.f : 90.f, kFirstPosition}; }

ui::Vec2 RecentreShift(const std::vector<ui::Vec2>& positions, const LineBounds& bounds) {
  // Each extreme starts at the opposite bound so that tiles inside the bounds replace it. Tiles at
  // x = -100 and 300 give a shift of 100; an empty list gives (0, -50) with symmetric bounds.
  float xLo = bounds.right, xHi = bounds.left, yLo = bounds.top, yHi = bounds.bottom;
  for (const ui::Vec2& p : positions) {
    xLo = std::min(xLo, p.x);
    xHi = std::max(xHi, p.x);
    yLo = std::min(yLo, p.y);
    yHi = std::max(yHi, p.y);
  }
  return {(xLo + xHi) / 2, (yLo + yHi) / 2 - kCentreY};
}

}  // namespace susun

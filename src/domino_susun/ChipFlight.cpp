/*
 * Computes the path and the amounts of chips that fly across the table. PassShape picks a shape
 * from the two points and seats, ControlPoints turns it into a curve, and BezierPoint gives the
 * position along that curve. ForPass and ForWin pair each label with the amount to book.
 */
#include "domino_susun/ChipFlight.h"

#include <cmath>

#include "foundation/ShortenValue.h"

namespace susun::chip_flight {

namespace {
// Used for the label alone; the booked amount takes the decimal below, because 0.9 has no exact
// float form.
constexpr float kPassShare = 0.9f;
const platform::Decimal& PassShare() {
  static const platform::Decimal share = platform::Decimal::FromText("0.9");
  return share;
}
}  // namespace

Vec2 BezierPoint(const Curve& p, float t) {
  const float u = 1 - t;
  // The four weights add up to 1, so t = 0 gives p[0] and t = 1 gives p[3].
  return p[0] * (u * u * u) + p[1] * (3 * t * u * u) + p[2] * (3 * t * t * u) + p[3] * (t * t * t);
}

Curve ControlPoints(Vec2 s, Vec2 e, Shape shape) {
  const float a = std::fabs(e.x - s.x);
  const float b = std::fabs(e.y - s.y);
  const float up = s.y < e.y ? 1.f : -1.f;
  const float right = s.x < e.x ? 1.f : -1.f;
  // From (0, 0) to (90, 60) the inner points are (0, 20) and (60, 60); the other shape gives (30,
  // 0) and (90, 40).
  if (shape == Shape::VerticalFirst) return {s, Vec2{s.x, s.y + up * b / 3}, Vec2{s.x + right * 2 * a / 3, e.y}, e};
  return {s, Vec2{s.x + right * a / 3, s.y}, Vec2{e.x, s.y + up * 2 * b / 3}, e};
}

bool PayeeFollows(int32_t payerSeat, int32_t payeeSeat) {
  // Rows are payers, columns payees. Opposite seats count one way: 2 follows 0, but 0 does not
  // follow 2.
  static constexpr bool kFollows[4][4] = {
      {false, true, true, false},
      {false, false, true, true},
      {false, false, false, true},
      {true, false, false, false},
  };
  if (payerSeat < 0 || payerSeat > 3 || payeeSeat < 0 || payeeSeat > 3) return false;
  return kFollows[payerSeat][payeeSeat];
}

Shape PassShape(Vec2 s, Vec2 e, int32_t payerSeat, int32_t payeeSeat) {
  const bool up = s.y < e.y;
  const bool right = s.x < e.x;
  // Up and right from seat 0 to seat 1, both sides are true, so the flight is vertical first; to
  // seat 3 they differ, so it is horizontal first.
  return (up == right) != PayeeFollows(payerSeat, payeeSeat) ? Shape::HorizontalFirst : Shape::VerticalFirst;
}

PassAmounts ForPass(const platform::Decimal& stake) {
  using foundation::ShortenValue;
  // A stake of 55 makes the payee's label from 49.5 and books 49.
  return {"-" + ShortenValue::chipValue(stake.ToFloat()), stake,
          "+" + ShortenValue::chipValue(stake.ToFloat() * kPassShare), (stake * PassShare()).Truncate()};
}

WinAmounts ForWin(const platform::Decimal& won) {
  return {"+" + foundation::ShortenValue::chipValue(won.ToFloat()), won};
}

}  // namespace susun::chip_flight

#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"

namespace susun {

// The shapes and amounts of the table's chip flights (a pass payment, a
// round win) and the cubic curve every flying chip or tile back follows.
namespace chip_flight {

using platform::ui::Vec2;
using Curve = std::array<Vec2, 4>;

// The point at `t` (0 to 1) of the cubic Bézier curve through `p`.
Vec2 BezierPoint(const Curve& p, float t);

enum class Shape { VerticalFirst, HorizontalFirst };

// From `s` to `e`: the inner points go up or down first, or sideways first.
// Equal coordinates count as going down and to the left.
Curve ControlPoints(Vec2 s, Vec2 e, Shape shape);

// The payee follows the payer round the table (server seats).
bool PayeeFollows(int32_t payerSeat, int32_t payeeSeat);
// A pass flies sideways first when exactly one holds: it goes up and right
// (or down and left), or the payee follows the payer.
Shape PassShape(Vec2 s, Vec2 e, int32_t payerSeat, int32_t payeeSeat);

// What a pass of `stake` shows and books: the payer loses the stake at once
// under a "-" label; the payee's "+" label is made from the exact 90 % while
// the balance grows by its whole part (the tenth left is the fee).
struct PassAmounts {
  std::string payerLabel;
  platform::Decimal payerLoses;
  std::string payeeLabel;
  platform::Decimal payeeGains;
};
PassAmounts ForPass(const platform::Decimal& stake);

// A win shows and books the whole amount.
struct WinAmounts {
  std::string label;
  platform::Decimal gains;
};
WinAmounts ForWin(const platform::Decimal& won);

}  // namespace chip_flight
}  // namespace susun

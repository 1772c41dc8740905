#pragma once
// Where the tiles of the line of play go: the line starts with one tile in
// the middle; its left arm grows leftward and climbs a row at each side bound,
// its right arm grows rightward and descends; after each tile the whole line
// is shifted so that its box stays centred. World units throughout (canvas
// units, y up); angles in degrees, counter-clockwise, 0 upright.
#include <cstdint>
#include <vector>

#include "domino_susun/DMSDeck.h"
#include "platform/ui/Geometry.h"

namespace susun {

// A computed tile place: its turn and its target position (z is always 0).
struct CardPositionData {
  float zRotation = 0;
  platform::ui::Vec2 endPosition{};
};

// The screen-shape factor: tile sizes (layout units) times k are world
// lengths, and the side bounds scale with it.
struct ScreenFactor {
  float screenScaler = 1.7774f;
  float k = 1;
};
ScreenFactor ScreenFactorFor(platform::ui::Vec2 screenSize);

// The line's side bounds (x) and the starting box of the recentring (y).
struct LineBounds {
  float left = -500;
  float right = 500;
  float top = 200;
  float bottom = -200;
};
// +-500 k at scene start and reset, +-450 k for a rebuild.
LineBounds BoundsFor(float k, bool rebuild);

// The end tile an arm grows from: its world position and angle, its size
// (layout units) and the run direction at it ((0, 0) for the first tile).
struct ArmEnd {
  platform::ui::Vec2 position{};
  float angle = 0;
  platform::ui::Vec2 size{65, 130};
  platform::ui::Vec2 direction{};
};

// A tile laid against an arm's end: its place, the run direction at it and
// the arm's turn flag after it (0 none, 1 a corner at the end of an outward
// run, 2 at the end of a return run; a clue keeps the flag as it was).
struct ArmPlacement {
  CardPositionData place;
  platform::ui::Vec2 direction{};
  int32_t turnFlag = 0;
  bool turned = false;
};

// `side` 1 places on the left arm, 2 on the right; `openValue` is that end's
// value, `turnFlag` the arm's flag before the tile.
ArmPlacement PlaceOnArm(int32_t side, const ArmEnd& end, const TilePair& tile, int32_t openValue, int32_t turnFlag,
                        const LineBounds& bounds, float k, bool clue);
// The first tile of a round: above the middle, upright for a double, across
// for any other tile.
CardPositionData PlaceFirst(const TilePair& tile);
// The shift that brings the middle of the line's box (grown by the bounds'
// box) to x = 0, y = 50; every tile moves by minus this.
platform::ui::Vec2 RecentreShift(const std::vector<platform::ui::Vec2>& positions, const LineBounds& bounds);
// A tile lies across when its angle, cut to a whole number, is neither 0
// nor 180.
bool LiesAcross(float angle);

}  // namespace susun

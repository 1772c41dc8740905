/*
 * Matches a tile's halves against the line's end values and keeps no state; on a laid line a tile
 * gets a clue side exactly when it matches an end.
 */
#include "domino_susun/TileRules.h"

namespace susun {

namespace {

bool Shows(const TilePair& tile, int32_t value) { return tile[0] == value || tile[1] == value; }

}  // namespace

bool Playable(const TilePair& tile, const LineEnds& ends, bool canPlayAny) {
  if (canPlayAny) return true;
  if (ends.Empty()) return tile[0] == tile[1];
  return (ends.left >= 0 && Shows(tile, ends.left)) || (ends.right >= 0 && Shows(tile, ends.right));
}

std::vector<int32_t> ClueSides(const TilePair& tile, const LineEnds& ends) {
  if (ends.Empty()) return {PileSide::FIRST_DOMINO};
  std::vector<int32_t> sides;
  if (ends.left >= 0 && Shows(tile, ends.left)) sides.push_back(PileSide::LEFT_SIDE);
  if (ends.right >= 0 && Shows(tile, ends.right)) sides.push_back(PileSide::RIGHT_SIDE);
  return sides;
}

// {3, 5} laid against 5 leaves 3 open; a tile without `openValue` yields its first half, as no
// match is checked.
int32_t OpenValueAfter(const TilePair& tile, int32_t openValue) { return tile[0] == openValue ? tile[1] : tile[0]; }

}  // namespace susun

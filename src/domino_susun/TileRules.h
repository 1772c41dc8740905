#pragma once
#include <cstdint>
#include <vector>

#include "domino_susun/DMSDeck.h"

namespace susun {

// The open ends of the line of play as the hand's tiles are tested against
// them: an end value of -1 (no end tile) means the line is empty.
struct LineEnds {
  int32_t left = -1;
  int32_t right = -1;
  bool Empty() const { return left < 0 && right < 0; }
};

// The side codes of a play, as the server numbers them.
struct PileSide {
  static constexpr int32_t FIRST_DOMINO = 0;
  static constexpr int32_t LEFT_SIDE = 1;
  static constexpr int32_t RIGHT_SIDE = 2;
  // In a turn message only: the turn starts (no tile), the seat passed.
  static constexpr int32_t TURN_START = -1;
  static constexpr int32_t PASS = -2;
};

// Whether a hand tile may be laid: on an empty line only a double, otherwise
// a tile showing either end's value on either half; every tile when the
// server lets the turn play any (`canPlayAny`, its "randomDomino").
bool Playable(const TilePair& tile, const LineEnds& ends, bool canPlayAny);
// Where the clues of a tile go: the first place on an empty line, otherwise
// the left end and then the right end wherever that end's value shows on
// the tile (both ends for a tile that fits both, or when both show its value).
std::vector<int32_t> ClueSides(const TilePair& tile, const LineEnds& ends);
// An end's open value once `tile` is laid against it: the tile's other half
// when its first half matches, else its first half.
int32_t OpenValueAfter(const TilePair& tile, int32_t openValue);

}  // namespace susun

#pragma once
#include <optional>
#include <vector>

#include "domino_susun/DMSDeck.h"
#include "domino_susun/TileRules.h"

namespace susun {

// What the table shows when the local player's turn starts: the pass button
// (with the tap blocker on a laid line) when no tile can go down, the
// automatic pass that follows unless the server plays for the player, and
// which tiles are dimmed.
struct TurnStart {
  static constexpr float kAutoPassSeconds = 3;
  static constexpr float kAfterAutoplayOffSeconds = 2;
  enum class Dim { None, ByEnds, NonDoubles };
  bool passButton = false;
  bool blocker = false;
  std::optional<float> autoPassAfter;
  Dim dim = Dim::None;
};

// A `canPlayAny` turn lets any tile go down, so it dims nothing and never
// passes by itself; an empty hand asks for nothing either.
TurnStart CheckTurnStart(const std::vector<TilePair>& hand, const LineEnds& ends, bool canPlayAny, bool autoPlay);

// Auto-play switched off during the own turn: the delay of the automatic
// pass when nothing can be laid, none at a `canPlayAny` turn.
// The hand holds no tile it may lay on the line.
bool NothingToLay(const std::vector<TilePair>& hand, const LineEnds& ends, bool canPlayAny);
std::optional<float> AutoPassAfterAutoplayOff(const std::vector<TilePair>& hand, const LineEnds& ends,
                                              bool canPlayAny);

}  // namespace susun

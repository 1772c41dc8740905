#pragma once
#include <cstdint>

namespace susun {

// The Susun round state as the server numbers it. ActionDone is never set by
// the client: "gamestate_actiondone" means the hands are shown (ShowCard).
enum class DMSGameState : int32_t {
  None = 0,
  Newround = 1,
  DrawCard = 2,
  PlayerTurn = 3,
  ActionDone = 4,
  ShowCard = 5,
  GameResult = 6,
  Discard = 7,
};

constexpr bool ValidGameState(int64_t state) { return state >= 0 && state <= 7; }

}  // namespace susun

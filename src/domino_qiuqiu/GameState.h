#pragma once
#include <cstdint>

namespace qiuqiu {

// The round state as the QiuQiu server numbers it.
enum class GameState : int32_t {
  None = 0,
  Newround = 1,
  Draw = 2,
  PlayerTurn = 3,
  Phase2 = 4,
  ActionDone = 5,
  ShowCard = 6,
  EvaluateCard = 7,
  Discard = 8,
};

constexpr bool ValidGameState(int64_t state) { return state >= 0 && state <= 8; }

}  // namespace qiuqiu

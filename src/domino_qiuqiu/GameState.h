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

// The action codes of "player_action", both directions.
namespace action {
inline constexpr int32_t kCheck = 0;
inline constexpr int32_t kCall = 1;
inline constexpr int32_t kRaise = 2;
inline constexpr int32_t kFold = 3;
inline constexpr int32_t kAllIn = 4;
}  // namespace action

constexpr bool ValidGameState(int64_t state) { return state >= 0 && state <= 8; }

}  // namespace qiuqiu

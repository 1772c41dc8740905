#pragma once
#include <cstdint>
#include <optional>

#include "domino_qiuqiu/GameState.h"

namespace qiuqiu {

// The drawing position of seat `seat`, turned so that the local player sits
// at position 0: (seat - max(localSeat, 0) + seats) mod seats. While the
// player only watches (localSeat -1) it is the seat itself.
int32_t GetGameSeat(int32_t seat, int32_t localSeat, int32_t seats);

// The dealer icon's place in the 7-seat drawing numbering for the first-turn
// seat: the seat itself on a 7-seat table; on a 4-seat table the turned seat
// 0, 1, 2, 3 is drawn at 1, 3, 4, 6.
int32_t AdjustDIconPos(int32_t firstTurn, int32_t localSeat, int32_t seats);

// The turn a room state resumes, in milliseconds: only in PlayerTurn with
// time left at a seat that holds a player. A negative remaining time means
// the whole turn (`turnMillis`).
std::optional<float> ResumedTurnMillis(GameState state, float remainingSeconds, int32_t turnSeat, bool seatTaken,
                                       float turnMillis);

}  // namespace qiuqiu

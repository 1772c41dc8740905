#pragma once
#include <cstdint>
#include <string>

#include "domino_qiuqiu/GameState.h"

namespace qiuqiu {

// The QiuQiu table's texts of server answers, from the text dictionary with
// the first letter upper and the rest lower.

// The dictionary's "E_" + code; when it lacks one, "Error code: " followed
// by the code as it came (a number as its number text).
std::string ErrorText(const std::string& code);
// "exit_room_pending" and "player_stand_pending": the exit or stand waits for
// the end of a round from the first turn on, else for the round's start.
std::string PendingExitText(GameState state);
std::string PendingStandText(GameState state);
// The speed caption: a turn time of exactly 7 s is a fast table.
std::string SpeedText(int32_t timerSeconds);

}  // namespace qiuqiu

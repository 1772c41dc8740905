#pragma once
#include <string>

namespace foundation {

// The win rate the profile screens show inside "(" and "%)": wins per game
// played in tenths of a percent, worked out in 32-bit floats, halves to the
// even digit, no trailing zeros ("6.2", "33.3", "50"); "0" without games.
std::string WinRate(int winGame, int totalGame);

}  // namespace foundation

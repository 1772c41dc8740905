/*
 * Finds a game code's place by exact, case-sensitive comparison; both functions share this one
 * lookup.
 */
#include "foundation/GameCodes.h"

namespace foundation {

int GameIndex(std::string_view code) {
  for (size_t i = 0; i < kGameCodes.size(); ++i)
    if (code == kGameCodes[i]) return static_cast<int>(i);
  return -1;
}

bool IsGameCode(std::string_view code) { return GameIndex(code) >= 0; }

}  // namespace foundation

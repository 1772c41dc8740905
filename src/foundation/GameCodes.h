#pragma once
#include <array>
#include <string_view>

namespace foundation {

// The four games: each code names the game's scene, its lobby panels, its
// downloaded content and its stored statistics. Lists kept per game follow
// this order.
inline constexpr std::array<const char*, 4> kGameCodes = {"TPK", "DMQ", "DMS", "BGT"};

// The index of `code` in kGameCodes; -1 for any other text.
int GameIndex(std::string_view code);
// One of the four: the only codes a hand-over or a server may name a game by.
bool IsGameCode(std::string_view code);

}  // namespace foundation

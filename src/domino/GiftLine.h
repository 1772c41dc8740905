#pragma once
#include <string>

// The table-log line both domino tables write for a gift.
namespace domino {

// "<sender> send gift to all player" when the gift went to more than one
// player, else "<sender> send gift to <receiver>", in the player's language.
std::string GiftLine(const std::string& sender, bool toAll, const std::string& receiver);

}  // namespace domino

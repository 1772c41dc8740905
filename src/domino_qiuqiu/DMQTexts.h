#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "domino/Domino.h"
#include "domino_qiuqiu/GameState.h"
#include "platform/data/Decimal.h"

namespace qiuqiu {

using domino::Tile;

// The QiuQiu table's texts of server answers, from the text dictionary with
// the first letter upper and the rest lower.

// The dictionary's "E_" + code; when it lacks one, "Error code: " followed
// by the code as it came (a number as its number text).
std::string ErrorText(const std::string& code);
// "exit_room_pending" and "player_stand_pending": the exit or stand waits for
// the end of a round from the first turn on, else for the round's start.
std::string PendingExitText(GameState state);
std::string PendingStandText(GameState state);

// The winning hand as a result line names it: "QQ", "9 : 4", "big card",
// "small card", "twin card", "six devil", or the two pair values "8 : 5".
std::string WinnerHandLabel(std::span<const Tile> tiles);
// A lone winner's hand: with three tiles (whatever they form) or a low hand
// "normal card with" and the pair values, else as WinnerHandLabel.
std::string LoneWinnerHandLabel(std::span<const Tile> tiles);
// One pot's result as the table shows it at the show, in the player's
// language: "Rina wins side pot 24K with Twin Card", a lone winner's normal
// card "Rina wins 48K normal card with 9 : 0"; no tiles: "Rina wins 2.7K".
std::string ResultLine(const std::string& username, bool sidePot, bool lone, const platform::Decimal& net,
                       std::span<const Tile> tiles);
// One pot's line in the chat and table logs: "Rina win side pot 24K - fee
// 3K with 9 : 4"; an empty label ends the line after the fee.
std::string WinLine(const std::string& username, bool sidePot, const platform::Decimal& net,
                    const platform::Decimal& fee, const std::string& label);
// "Rina win jackpot 1.5M".
std::string JackpotLine(const std::string& username, const platform::Decimal& won);
// A money amount as the table's lines shorten it.
std::string ShortChips(const platform::Decimal& amount);

}  // namespace qiuqiu

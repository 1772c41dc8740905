#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Decimal.h"
#include "platform/data/Json.h"

namespace table_browser {

// The four games the browser shows, in the order of foundation::kGameCodes.
enum class Game { TPK, DMQ, DMS, BGT };
std::optional<Game> GameFromCode(std::string_view code);
const char* GameCode(Game game);

// Someone seated at a table, as a carousel card shows them.
struct TablePlayer {
  // Poker: the element's "seatid"; the other games: its index in "players".
  int seat = 0;
  std::string username;
  int avatar = 0;
  std::string oauthId;
};

// One entry of the lobby's "table_ok" list, read and checked once when it
// arrives, so nothing later reads a key that is missing or mistyped.
struct TableRecord {
  int64_t id = 0;  // exact
  std::string name;
  int playerCount = 0;  // counts and speed: the integer part of the number
  int maxPlayer = 0;
  int timer = 0;  // 0 normal, 1 fast
  platform::Decimal minBuy;
  platform::Decimal maxBuy;
  std::string category;  // "Novice", "Intermediate", "Pro" (compared exactly)
  // Poker only.
  platform::Decimal smallBlind;
  platform::Decimal bigBlind;
  // QiuQiu, Susun and Big Two.
  platform::Decimal stake;
  // The readable elements of "players", in the server's order; an element
  // without all of its keys is left out, so its seat shows free.
  std::vector<TablePlayer> players;
  // How many elements "players" held, readable or not.
  size_t playersLength = 0;

  // Not full: the counts differ.
  bool Available() const { return playerCount != maxPlayer; }
  // The player on `seat` (poker: by "seatid"; the others: by index), or null.
  const TablePlayer* PlayerAt(int seat) const;
};

// Reads one record of `game`; nullopt and the reason in `error` when a key
// the game's views read is missing, of the wrong type, or an amount is not
// plain decimal text.
std::optional<TableRecord> ReadTableRecord(const platform::Json& record, Game game, std::string* error = nullptr);

// Reads a whole list in its order; each record that cannot be read is logged
// under `logTitle` and dropped.
std::vector<TableRecord> ReadTableRecords(const std::vector<platform::Json>& records, Game game,
                                          std::string_view logTitle);

}  // namespace table_browser

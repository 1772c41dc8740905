#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Decimal.h"
#include "platform/data/Json.h"

namespace lobby {

// The integer part of a JSON number (9.7 gives 9); an integer exactly.
// nullopt when it is not a number, or beyond 2^53.
std::optional<int64_t> IntegerPart(const platform::Json& value);
// The same for the member `key` of `obj`; nullopt when it is missing too.
std::optional<int64_t> IntegerPart(const platform::Json& obj, const char* key);

// The table records of a "table_ok" reply, most players first; records with
// the same count keep the server's order; a record whose "playerCount"
// cannot be read is logged and left out. nullopt (and why in `error`) when
// there is no "tables" array.
std::optional<std::vector<platform::Json>> SortTablesByPlayerCount(const platform::Json& reply, std::string* error);

// A "quick_play" reply read whole before anything is stored. A seat in a
// game other than the four is unreadable: no scene could take it.
struct QuickPlayReply {
  enum class Kind { Seated, NotEnoughChip, Unreadable };
  Kind kind = Kind::Unreadable;
  // Seated: the server's tables, the first of them, the buy-in and the game.
  std::vector<platform::Json> tables;
  int32_t tableId = 0;
  platform::Decimal buyIn;
  std::string gameCode;
  // Unreadable: why.
  std::string error;
};
QuickPlayReply ReadQuickPlay(const platform::Json& reply);

}  // namespace lobby

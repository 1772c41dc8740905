#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table_browser/TableRecord.h"

namespace table_browser {

// What a table list shows: the four filters of its screen.
struct ListFilter {
  std::string category;   // "" every class, else compared exactly
  int speed = -1;         // -1 every speed, else the "timer" a table must have
  int player = -1;        // -1 every size, else the "maxPlayer" a table must have
  int roomAvailable = 0;  // 0 all, 1 with a free seat, anything else none
};

// Susun's list has no size filter.
bool HasSizeFilter(Game game);
bool Passes(const TableRecord& t, const ListFilter& f, Game game);
// The records of `records` that pass, in their order.
std::vector<const TableRecord*> FilterRecords(const std::vector<TableRecord>& records, const ListFilter& f, Game game);

// The filter value each slider position gives; nullopt leaves the filter as
// it is (a position between the marks).
std::optional<int> SpeedAt(float position);
std::optional<int> PlayerAt(float position, Game game);
int RoomAvailableAt(float position);

// The six sort columns and their names as the header presses record them.
enum class SortKey { Name, Player, Speed, Stake, Min, Max };
// "name", "player", "speed", "bet" (Big Two "stake"), "min", "max".
std::string SortName(SortKey key, Game game);
std::optional<SortKey> SortKeyNamed(std::string_view name, Game game);
// A direction flip: 1 gives 0, 0 gives 1, anything else -1.
int ValueSort(int value);
// Stable: equal keys keep their order, in both directions. Poker's stake is
// its small blind.
void SortRecords(std::vector<const TableRecord*>& records, SortKey key, bool descending, Game game);
// Names in the order of the lists' default text comparison: letters without
// regard to case first, then the exact characters.
bool NameBefore(const std::string& a, const std::string& b);

// The texts of one row.
struct RowTexts {
  std::string tableName, playerCount, maxPlayer;
  const char* speedKey;  // "L_FAST" or "L_NORMAL"
  std::string bet, min, max, category, smallBlind, bigBlind;
};
RowTexts RowTextsOf(const TableRecord& t, Game game);
// The list rows' speed key: "L_FAST" for the fast speed, "L_NORMAL" for any other.
const char* ListSpeedKey(int timer);

}  // namespace table_browser

#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table_browser/TableRecord.h"

namespace platform {
class TextCollator;
}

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
// Stable: equal keys keep their order, in both directions. Names go in the
// order of `names` (the device's language), equal only when the same text;
// poker's stake is its small blind.
void SortRecords(std::vector<const TableRecord*>& records, SortKey key, bool descending, Game game,
                 const platform::TextCollator& names);
// The collator of the device's current language ("lang_code").
const platform::TextCollator& CurrentLanguageOrder();

// The texts of one row.
struct RowTexts {
  std::string id;  // the row's name
  std::string tableName, playerCount, maxPlayer;
  const char* speedKey = "L_NORMAL";  // or "L_FAST"
  std::string bet, min, max, category, smallBlind, bigBlind;
};
// Amount labels (convertChip) by amount: tables share their amounts, and a
// label is slow to make. A label shows the scale ("250.50"), so amounts are
// the same only with the same value and scale.
struct SameAmountLess {
  bool operator()(const platform::Decimal& a, const platform::Decimal& b) const {
    // By scale first: amounts of one scale compare without rescaling.
    return a.Scale() != b.Scale() ? a.Scale() < b.Scale() : a < b;
  }
};
using AmountLabels = std::map<platform::Decimal, std::string, SameAmountLess>;
RowTexts RowTextsOf(const TableRecord& t, Game game, AmountLabels* labels = nullptr);
// The list rows' speed key: "L_FAST" for the fast speed, "L_NORMAL" for any other.
const char* ListSpeedKey(int timer);

}  // namespace table_browser

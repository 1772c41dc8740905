/*
 * Decides which tables a list shows, in what order and with what texts. FilterRecords runs Passes
 * over the records and gives back pointers into them; SortRecords orders such pointers, so no
 * record is copied or moved. SpeedAt, PlayerAt and RoomAvailableAt turn slider positions into the
 * values ListFilter compares, and SortName and SortKeyNamed map a column to its recorded name and
 * back. The functions keep no state of their own: the game, the filter and the label cache come
 * from the caller, while speed numbers and the language code are read from foundation.
 */
#include "table_browser/TableListLogic.h"

#include <algorithm>

#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "platform/text/TextCollator.h"

namespace table_browser {
using foundation::ZarnHelperFunction;
using platform::Decimal;

namespace {

// The speed table is filled when the app starts; its fixed values stand in
// before that.
int TableSpeed(const char* name, int fallback) {
  // Looked up with find, since operator[] would add a missing name with the value 0 and hide the
  // fallback from then on.
  const auto it = ZarnHelperFunction::TableSpeed.find(name);
  return it == ZarnHelperFunction::TableSpeed.end() ? fallback : it->second;
}

const Decimal& StakeOf(const TableRecord& t, Game game) { return game == Game::TPK ? t.smallBlind : t.stake; }

template <class K>
void StableBy(std::vector<const TableRecord*>& records, bool descending, K key) {
  // Descending swaps the two arguments instead of reversing the result, which is what keeps ties
  // in order: player counts A 5, B 3, C 5 come out as A, C, B. `key` has to be a strict less-than.
  std::stable_sort(records.begin(), records.end(), [&](const TableRecord* a, const TableRecord* b) {
    return descending ? key(*b, *a) : key(*a, *b);
  });
}

}  // namespace

bool HasSizeFilter(Game game) { return game != Game::DMS; }

bool Passes(const TableRecord& t, const ListFilter& f, Game game) {
  if (!f.category.empty() && t.category != f.category) return false;
  // 0 skips the test, 1 asks Available(); with 2, say, the inner condition is already true and
  // every table fails.
  if (f.roomAvailable != 0 && (f.roomAvailable != 1 || !t.Available())) return false;
  if (HasSizeFilter(game) && f.player != -1 && t.maxPlayer != f.player) return false;
  if (f.speed != -1 && t.timer != f.speed) return false;
  return true;
}

// The pointers lead into `records`, so that vector has to stay alive and unchanged while the
// result is used.
std::vector<const TableRecord*> FilterRecords(const std::vector<TableRecord>& records, const ListFilter& f, Game game) {
  std::vector<const TableRecord*> out;
  for (const TableRecord& t : records)
    if (Passes(t, f, game)) out.push_back(&t);
  return out;
}

std::optional<int> SpeedAt(float position) {
  // Exact float comparison works for a slider that stops on whole numbers; 0.5 matches no mark and
  // gives nullopt.
  if (position == 0) return -1;
  if (position == 1) return TableSpeed("Normal", 0);
  if (position == 2) return TableSpeed("Fast", 1);
  return std::nullopt;
}

std::optional<int> PlayerAt(float position, Game game) {
  if (!HasSizeFilter(game)) return std::nullopt;
  // Indexed by Game, so the rows follow the enum's order: poker at position 2 gives 9, Big Two
  // gives 4. The zero row belongs to DMS, which has already returned above.
  static constexpr int kSizes[][2] = {{5, 9}, {4, 7}, {0, 0}, {3, 4}};
  const auto& sizes = kSizes[static_cast<int>(game)];
  if (position == 0) return -1;
  if (position == 1) return sizes[0];
  if (position == 2) return sizes[1];
  return std::nullopt;
}

int RoomAvailableAt(float position) { return static_cast<int>(position); }

std::string SortName(SortKey key, Game game) {
  switch (key) {
    case SortKey::Name: return "name";
    case SortKey::Player: return "player";
    case SortKey::Speed: return "speed";
    case SortKey::Stake: return game == Game::BGT ? "stake" : "bet";
    case SortKey::Min: return "min";
    case SortKey::Max: return "max";
  }
  return {};
}

std::optional<SortKey> SortKeyNamed(std::string_view name, Game game) {
  // Searching through SortName keeps the two directions in step, the stake column included: "bet"
  // finds nothing for Big Two, "stake" nothing for the others.
  for (SortKey k : {SortKey::Name, SortKey::Player, SortKey::Speed, SortKey::Stake, SortKey::Min, SortKey::Max})
    if (SortName(k, game) == name) return k;
  return std::nullopt;
}

int ValueSort(int value) { return value == 1 ? 0 : value == 0 ? 1 : -1; }

const platform::TextCollator& CurrentLanguageOrder() {
  return platform::TextCollator::ForLanguageCode(foundation::SettingKeys::LanguageCode());
}

void SortRecords(std::vector<const TableRecord*>& records, SortKey key, bool descending, Game game,
                 const platform::TextCollator& names) {
  switch (key) {
    case SortKey::Name:
      return StableBy(records, descending,
                      [&names](const TableRecord& a, const TableRecord& b) { return names.Less(a.name, b.name); });
    case SortKey::Player:
      return StableBy(records, descending,
                      [](const TableRecord& a, const TableRecord& b) { return a.playerCount < b.playerCount; });
    case SortKey::Speed:
      return StableBy(records, descending, [](const TableRecord& a, const TableRecord& b) { return a.timer < b.timer; });
    case SortKey::Stake:
      return StableBy(records, descending,
                      [game](const TableRecord& a, const TableRecord& b) { return StakeOf(a, game) < StakeOf(b, game); });
    case SortKey::Min:
      return StableBy(records, descending, [](const TableRecord& a, const TableRecord& b) { return a.minBuy < b.minBuy; });
    case SortKey::Max:
      return StableBy(records, descending, [](const TableRecord& a, const TableRecord& b) { return a.maxBuy < b.maxBuy; });
  }
}

const char* ListSpeedKey(int timer) { return timer == TableSpeed("Fast", 1) ? "L_FAST" : "L_NORMAL"; }

RowTexts RowTextsOf(const TableRecord& t, Game game, AmountLabels* labels) {
  const auto label = [labels](const Decimal& amount) {
    if (!labels) return ZarnHelperFunction::convertChip(amount);
    auto it = labels->find(amount);
    // convertChip runs just for an amount the cache has not met; equal amounts in later rows reuse
    // the stored text.
    if (it == labels->end()) it = labels->emplace(amount, ZarnHelperFunction::convertChip(amount)).first;
    return it->second;
  };
  RowTexts r;
  r.id = std::to_string(t.id);
  r.tableName = t.name;
  r.playerCount = std::to_string(t.playerCount);
  r.maxPlayer = std::to_string(t.maxPlayer);
  r.speedKey = ListSpeedKey(t.timer);
  if (game == Game::TPK) {
    r.smallBlind = label(t.smallBlind);
    r.bigBlind = label(t.bigBlind);
  } else {
    r.bet = label(t.stake);
  }
  r.min = label(t.minBuy);
  r.max = label(t.maxBuy);
  r.category = t.category;
  return r;
}

}  // namespace table_browser

/*
 * Checks the table list's filtering, sorting and row texts as plain functions, with no scene or
 * server. JSON records from the fixtures are read into TableRecords, which the tests hold in
 * vectors while filters and sorts work on pointers to them. Expected results are therefore written
 * as lists of ids, which show both what was kept and in what order. Slider positions are first
 * turned into filter values and then applied, so the two steps are tested apart and together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixtures.h"
#include "platform/text/TextCollator.h"
#include "table_browser/TableListLogic.h"

namespace table_browser::test {
namespace {

using platform::Json;

const platform::TextCollator& Indonesian() { return platform::TextCollator::ForLanguageCode("ID_id"); }

// A record that cannot be read marks the test as failed with the reader's message, and the test
// goes on with a default record. A fatal assertion is not possible here, since the function
// returns a value.
TableRecord Record(const Json& j, Game game) {
  std::string error;
  auto t = ReadTableRecord(j, game, &error);
  EXPECT_TRUE(t) << error;
  return t.value_or(TableRecord{});
}

std::vector<int64_t> Ids(const std::vector<const TableRecord*>& records) {
  std::vector<int64_t> ids;
  for (const TableRecord* t : records) ids.push_back(t->id);
  return ids;
}

// Records 1..6 of one game: sizes, speeds, classes and fullness mixed.
std::vector<TableRecord> Mixed(Game game) {
  // Name and buy-ins are the same for all six records, so only the fields a filter looks at can
  // tell them apart.
  auto make = [game](int64_t id, int count, int max, const char* category, int timer) {
    return game == Game::TPK ? Record(PokerRecord(id, "T", count, max, category, "100", "200", timer), game)
                             : Record(StakeRecord(id, "T", count, max, category, "100", "200", timer), game);
  };
  // These are the sizes that slider positions 1 and 2 stand for in each game. Susun has no such
  // positions and simply takes 4 and 7.
  const int small = game == Game::TPK ? 5 : game == Game::BGT ? 3 : 4;
  const int large = game == Game::TPK ? 9 : game == Game::BGT ? 4 : 7;
  // Records 2 and 4 are full, so "free seats only" leaves 1, 3, 5 and 6. Record 5 spells its class
  // in lower case, which is why choosing "Novice" gives 1 and 2 but not 5.
  return {make(1, 2, small, "Novice", 0), make(2, small, small, "Novice", 1), make(3, 0, large, "Pro", 1),
          make(4, large, large, "Intermediate", 0), make(5, 1, large, "novice", 1), make(6, 1, small, "Pro", 1)};
}

TEST(ListFilters, EachGameNarrowsByClassSpeedSizeAndFreeSeats) {
  struct Case {
    const char* what;
    std::string category;
    float speedPosition, playerPosition, roomPosition;
    std::vector<int64_t> tpk, dms;  // QiuQiu and Big Two agree with poker; Susun has no size test
  };
  // In "small tables, fast", speed position 2 becomes timer 1, which keeps 2, 3, 5 and 6; the
  // small size then leaves 2 and 6. Susun skips the size step and keeps all four.
  const Case cases[] = {
      {"nothing chosen", "", 0, 0, 0, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
      {"class exactly", "Novice", 0, 0, 0, {1, 2}, {1, 2}},
      {"free seats only", "", 0, 0, 1, {1, 3, 5, 6}, {1, 3, 5, 6}},
      {"small tables, fast", "", 2, 1, 0, {2, 6}, {2, 3, 5, 6}},
      {"large tables, normal", "", 1, 2, 0, {4}, {1, 4}},
      {"Pro with free seats, fast", "Pro", 2, 0, 1, {3, 6}, {3, 6}},
      {"availability past 1 lets none pass", "", 0, 0, 2, {}, {}},
  };
  for (Game game : {Game::TPK, Game::DMQ, Game::DMS, Game::BGT}) {
    const auto records = Mixed(game);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(GameCode(game)) + ": " + c.what);
      ListFilter f;
      f.category = c.category;
      // value() throws when a position has no speed, so the cases above may use only 0, 1 and 2
      // here.
      f.speed = SpeedAt(c.speedPosition).value();
      // For Susun PlayerAt gives nothing, and the filter keeps its default player value.
      if (auto p = PlayerAt(c.playerPosition, game)) f.player = *p;
      f.roomAvailable = RoomAvailableAt(c.roomPosition);
      EXPECT_EQ(Ids(FilterRecords(records, f, game)), game == Game::DMS ? c.dms : c.tpk);
    }
  }
}

TEST(ListFilters, SliderPositions) {
  struct Case {
    Game game;
    float position;
    std::optional<int> player;
  };
  // -1 means that no size is chosen, while nullopt means that the position has no meaning: any for
  // Susun, or one between two steps.
  const Case cases[] = {{Game::TPK, 0, -1},         {Game::TPK, 1, 5}, {Game::TPK, 2, 9}, {Game::DMQ, 1, 4},
                        {Game::DMQ, 2, 7},          {Game::BGT, 1, 3}, {Game::BGT, 2, 4}, {Game::DMS, 1, std::nullopt},
                        {Game::TPK, 1.5f, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(GameCode(c.game)) + " at " + std::to_string(c.position));
    EXPECT_EQ(PlayerAt(c.position, c.game), c.player);
  }
  EXPECT_EQ(SpeedAt(0), -1);
  EXPECT_EQ(SpeedAt(1), 0);
  EXPECT_EQ(SpeedAt(2), 1);
  EXPECT_EQ(SpeedAt(0.5f), std::nullopt);
  // Unlike the speed slider, this one accepts a position between steps, and 0.9 counts as 0 and is
  // not rounded up.
  EXPECT_EQ(RoomAvailableAt(0.9f), 0);
  EXPECT_EQ(RoomAvailableAt(1), 1);
}

TEST(ListSorts, SixKeysBothWaysKeepTiesInTheirOrder) {
  // Ties on every key, so each sort shows that equal keys keep their order.
  const std::vector<TableRecord> poker = {
      Record(PokerRecord(1, "beta", 3, 5, "Novice", "500", "1000", 0, "5", "10"), Game::TPK),
      Record(PokerRecord(2, "Alpha", 1, 5, "Novice", "500.00", "2000", 1, "5.0", "50"), Game::TPK),
      Record(PokerRecord(3, "beta", 3, 9, "Novice", "200", "1000", 0, "2", "100"), Game::TPK),
      Record(PokerRecord(4, "alpha", 5, 9, "Novice", "1000", "5000", 1, "10", "1"), Game::TPK),
  };
  struct Case {
    SortKey key;
    bool descending;
    std::vector<int64_t> ids;
  };
  // A descending order is not the ascending one reversed. By name, {4, 2, 1, 3} turned round would
  // be {3, 1, 2, 4}, but the two "beta" tables must stay 1 before 3, which gives {1, 3, 2, 4}.
  const Case cases[] = {
      {SortKey::Name, false, {4, 2, 1, 3}},   {SortKey::Name, true, {1, 3, 2, 4}},  // "alpha" before "Alpha"
      {SortKey::Player, true, {4, 1, 3, 2}},  {SortKey::Player, false, {2, 1, 3, 4}},
      {SortKey::Speed, true, {2, 4, 1, 3}},   {SortKey::Speed, false, {1, 3, 2, 4}},
      {SortKey::Stake, true, {4, 1, 2, 3}},   {SortKey::Stake, false, {3, 1, 2, 4}},  // small blind, not big
      {SortKey::Min, true, {4, 1, 2, 3}},     {SortKey::Min, false, {3, 1, 2, 4}},    // "500" equals "500.00"
      {SortKey::Max, true, {4, 2, 1, 3}},     {SortKey::Max, false, {1, 3, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SortName(c.key, Game::TPK) + (c.descending ? " down" : " up"));
    std::vector<const TableRecord*> rows;
    // The rows are filled afresh for each case, because the sort reorders them in place and ties
    // would otherwise keep the order of the case before.
    for (const TableRecord& t : poker) rows.push_back(&t);
    SortRecords(rows, c.key, c.descending, Game::TPK, Indonesian());
    EXPECT_EQ(Ids(rows), c.ids);
  }
  // The other games' stake is "stake".
  const std::vector<TableRecord> domino = {Record(StakeRecord(1, "a", 0, 4, "Pro", "1", "2", 0, "300"), Game::DMQ),
                                           Record(StakeRecord(2, "b", 0, 4, "Pro", "9", "9", 0, "100"), Game::DMQ)};
  // Stake and minimum buy-in disagree on purpose: by stake, 100 comes before 300 and gives 2, 1,
  // while by minimum the result would be 1, 2.
  std::vector<const TableRecord*> rows = {&domino[0], &domino[1]};
  SortRecords(rows, SortKey::Stake, false, Game::DMQ, Indonesian());
  EXPECT_EQ(Ids(rows), (std::vector<int64_t>{2, 1}));
}

TEST(ListSorts, NamesAndDirections) {
  EXPECT_EQ(SortName(SortKey::Stake, Game::TPK), "bet");
  EXPECT_EQ(SortName(SortKey::Stake, Game::BGT), "stake");
  // Poker calls this column "bet", so "stake" is an unknown name there and gives no key.
  EXPECT_EQ(SortKeyNamed("stake", Game::TPK), std::nullopt);
  EXPECT_EQ(SortKeyNamed("stake", Game::BGT), SortKey::Stake);
  // 0 and 1 turn into each other, and a value that is neither gives -1.
  EXPECT_EQ(ValueSort(0), 1);
  EXPECT_EQ(ValueSort(1), 0);
  EXPECT_EQ(ValueSort(7), -1);
}

// The order written from the rule (Unicode's common collation, which both
// of the client's languages use): letters, then accents, then case, lower
// first; only names of the same characters are equal.
TEST(ListSorts, TheNameSortOrdersAccentedNamesByTheirLetters) {
  // A hex escape swallows every hex digit after it. The letters that follow here, m and g, are
  // none; a name going on with a to f would need its literal split.
  const char* names[] = {"Fred", "\xC3\x89mile", "zara", "\xC3\xA1gata", "Zoe", "Zof", "Zo\xC3\xAB", "Fred"};
  std::vector<TableRecord> records;
  for (int i = 0; i < 8; ++i) records.push_back(Record(StakeRecord(i + 1, names[i], 0, 4, "Pro", "1", "2"), Game::DMQ));
  // ágata 4, Émile 2, Fred 1 and 8 (in their order both ways), zara 3, Zoe 5, Zoë 7, Zof 6.
  for (const char* code : {"ID_id", "US_en"}) {
    SCOPED_TRACE(code);
    std::vector<const TableRecord*> rows;
    for (const TableRecord& t : records) rows.push_back(&t);
    SortRecords(rows, SortKey::Name, false, Game::DMQ, platform::TextCollator::ForLanguageCode(code));
    // Comparing bytes would give 1, 8, 5, 6, 7, 3, 2, 4, with capitals first and accented initials
    // last, so this order shows that the collator is used.
    EXPECT_EQ(Ids(rows), (std::vector<int64_t>{4, 2, 1, 8, 3, 5, 7, 6}));
    SortRecords(rows, SortKey::Name, true, Game::DMQ, platform::TextCollator::ForLanguageCode(code));
    EXPECT_EQ(Ids(rows), (std::vector<int64_t>{6, 7, 5, 3, 1, 8, 2, 4}));
  }
}

TEST(ListRows, TextsOfEachGame) {
  const TableRecord poker =
      Record(PokerRecord(7, "Meja <b>", 2, 9, "Pro", "1500", "2500000", 2, "1000", "2000"), Game::TPK);
  RowTexts r = RowTextsOf(poker, Game::TPK);
  // The name's angle brackets pass through unchanged.
  EXPECT_EQ(r.tableName, "Meja <b>");
  EXPECT_EQ(r.playerCount, "2");
  EXPECT_EQ(r.maxPlayer, "9");
  EXPECT_STREQ(r.speedKey, "L_NORMAL");  // a timer of 2 is not fast
  EXPECT_EQ(r.smallBlind, "1 K");
  EXPECT_EQ(r.bigBlind, "2 K");
  EXPECT_EQ(r.bet, "");
  EXPECT_EQ(r.min, "1.5 K");
  EXPECT_EQ(r.max, "2.5 M");
  EXPECT_EQ(r.category, "Pro");

  const TableRecord bigTwo = Record(StakeRecord(8, "BT", 3, 4, "novice", "500.00", "999", 1, "250.50"), Game::BGT);
  r = RowTextsOf(bigTwo, Game::BGT);
  EXPECT_STREQ(r.speedKey, "L_FAST");
  // The cents stay in 250.50, while the whole amount 500.00 below loses its zeros.
  EXPECT_EQ(r.bet, "250.50");
  EXPECT_EQ(r.min, "500");
  EXPECT_EQ(r.max, "999");
  EXPECT_EQ(r.category, "novice");
  EXPECT_EQ(r.smallBlind, "");
}

}  // namespace
}  // namespace table_browser::test

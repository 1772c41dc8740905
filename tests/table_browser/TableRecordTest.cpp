/*
 * Checks how a table record from the server's JSON becomes a typed record, or is refused.
 * ReadTableRecord turns one JSON value into an optional record for a given game and writes the
 * reason for a refusal into an optional error string. ReadTableRecords runs over a whole list,
 * keeps the good records in their order and logs the dropped ones, which is why its tests use a
 * fixture that can read the log. The JSON comes from PokerRecord, StakeRecord and Player, which
 * give valid values that a test then spoils one key at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixtures.h"
#include "support/TestWorld.h"
#include "table_browser/TableRecord.h"

namespace table_browser::test {
namespace {

using platform::Decimal;
using platform::Json;

// 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold; read through a float it
// would come back as 16777216.
TEST(TableRecord, ReadsEveryKeyOfEachGame) {
  const Json poker = PokerRecord(16777217, "Meja", 4, 9, "Novice", "500", "1000");
  std::string error;
  const auto t = ReadTableRecord(poker, Game::TPK, &error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->id, 16777217);  // exact, not through a float
  EXPECT_EQ(t->name, "Meja");
  EXPECT_EQ(t->playerCount, 4);
  EXPECT_EQ(t->maxPlayer, 9);
  EXPECT_EQ(t->minBuy, Decimal(500));
  EXPECT_EQ(t->maxBuy, Decimal(1000));
  EXPECT_EQ(t->smallBlind, Decimal(5));
  EXPECT_EQ(t->bigBlind, Decimal(10));
  EXPECT_TRUE(t->Available());

  // Text amounts compare by value, so "500.00" equals Decimal(500). Four players on four seats
  // make the table full, hence not available.
  const Json qiuqiu = StakeRecord(7, "Q", 4, 4, "Pro", "500.00", "2000");
  const auto q = ReadTableRecord(qiuqiu, Game::DMQ, &error);
  ASSERT_TRUE(q) << error;
  EXPECT_EQ(q->stake, Decimal(500));
  EXPECT_FALSE(q->Available());
}

// Fractions in counts and in the timer are dropped, not rounded: 3.9 players become 3 and a timer
// of 1.5 becomes 1. An id gets no such leniency, since a cut id would name another table.
TEST(TableRecord, CountsAndSpeedAreCutIdsAreExact) {
  Json r = StakeRecord(1, "A", 0, 4, "Novice", "1", "2");
  r["playerCount"] = 3.9;
  r["maxPlayer"] = 9.0;
  r["timer"] = 1.5;
  const auto t = ReadTableRecord(r, Game::BGT);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->playerCount, 3);
  EXPECT_EQ(t->maxPlayer, 9);
  EXPECT_EQ(t->timer, 1);
  r["id"] = 12.5;
  EXPECT_FALSE(ReadTableRecord(r, Game::BGT)) << "an id with a fraction is no id";
}

// Each case starts from a record that reads well and changes a single key, so the refusal can come
// from that key alone.
TEST(TableRecord, ARecordMissingOrMistypingAKeyOfItsGameIsRefused) {
  struct Case {
    const char* what;
    Game game;
    const char* key;
    Json value;  // null: the key is taken out
  };
  const Case cases[] = {
      {"no id", Game::DMQ, "id", nullptr},
      {"id as text", Game::DMQ, "id", "7"},
      {"no name", Game::DMS, "name", nullptr},
      {"count as text", Game::BGT, "playerCount", "2"},
      {"no maxPlayer", Game::DMQ, "maxPlayer", nullptr},
      {"no timer", Game::DMQ, "timer", nullptr},
      {"minBuy as a number", Game::DMQ, "minBuy", 500},
      {"minBuy not decimal text", Game::DMQ, "minBuy", "1e5"},
      {"maxBuy with a comma", Game::DMS, "maxBuy", "1,000"},
      {"no category", Game::BGT, "category", nullptr},
      {"no stake", Game::DMQ, "stake", nullptr},
      {"players not an array", Game::DMQ, "players", "none"},
      {"negative count", Game::DMQ, "playerCount", -1},
      {"no big blind", Game::TPK, "bigBlind", nullptr},
      {"small blind as a number", Game::TPK, "smallBlind", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json r = c.game == Game::TPK ? PokerRecord(1, "A", 1, 5, "Novice", "100", "200")
                                 : StakeRecord(1, "A", 1, 4, "Novice", "100", "200");
    // A null value stands for a missing key here, so a key that is present but holds null is not
    // covered by these cases.
    if (c.value.is_null())
      r.erase(c.key);
    else
      r[c.key] = c.value;
    std::string error;
    EXPECT_FALSE(ReadTableRecord(r, c.game, &error));
    // The message must name the key at fault, or the log line would not tell which part of the
    // record was bad.
    EXPECT_NE(error.find(c.key), std::string::npos) << error;
  }
  // The other games' stake keys are not asked for.
  Json poker = PokerRecord(1, "A", 1, 5, "Novice", "100", "200");
  poker.erase("stake");
  EXPECT_TRUE(ReadTableRecord(poker, Game::TPK));
  EXPECT_FALSE(ReadTableRecord(Json::array(), Game::TPK));
}

// In a DMQ record the place in the array is the seat. The second player has no avatar, so seat 1
// reads as null while playersLength still counts all 3 elements and "c" stays on seat 2 instead of
// moving up.
TEST(TableRecord, APlayerWithoutItsKeysLeavesTheSeatFree) {
  Json r = StakeRecord(1, "A", 3, 4, "Novice", "100", "200");
  r["players"] = Json::array({Player("a", 3), {{"username", "b"}}, Player("c", 1)});
  auto t = ReadTableRecord(r, Game::DMQ);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->playersLength, 3u);
  ASSERT_NE(t->PlayerAt(0), nullptr);
  EXPECT_EQ(t->PlayerAt(0)->avatar, 3);
  EXPECT_EQ(t->PlayerAt(1), nullptr);
  EXPECT_EQ(t->PlayerAt(2)->username, "c");
  EXPECT_EQ(t->PlayerAt(3), nullptr);

  // Poker seats come from "seatid", in any order.
  Json p = PokerRecord(2, "P", 2, 5, "Novice", "100", "200");
  Json six = Player("six", 2);
  six["seatid"] = 6;
  Json bad = Player("bad", 2);  // no seat
  Json alsoSix = Player("also six", 2);
  // A seat written as 6.0 is taken as seat 6, the same as the integer above.
  alsoSix["seatid"] = 6.0;
  p["players"] = Json::array({six, bad, alsoSix});
  t = ReadTableRecord(p, Game::TPK);
  ASSERT_TRUE(t);
  ASSERT_NE(t->PlayerAt(6), nullptr);
  EXPECT_EQ(t->PlayerAt(6)->username, "also six") << "of two players on one seat the later one shows";
  // Both players of seat 6 are kept and only the one without a seat is left out, so the size is 2
  // although a single seat shows somebody.
  EXPECT_EQ(t->players.size(), 2u);
}

class TableRecordListTest : public ::test::TestWorld {};

// The number after "table record" is the position in the incoming list, counted from 0. The id is
// added to the line when it can be read, even though the record is refused.
TEST_F(TableRecordListTest, AListDropsOnlyItsUnreadableRecordsAndLogsThem) {
  std::vector<Json> list = {StakeRecord(1, "A", 1, 4, "Novice", "1", "2"), Json{{"id", 2}},
                            StakeRecord(3, "C", 1, 4, "Novice", "1", "2")};
  const auto records = ReadTableRecords(list, Game::DMS, "SelectTableDMSScript");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].id, 1);
  EXPECT_EQ(records[1].id, 3);
  EXPECT_TRUE(Logged("table record 1 (id 2) dropped: \"name\" is not a string"));
}

// The range is compared as exact decimals: 4999.99 is below 5000 and goes, while "5000.00" equals
// "5000" and stays. The same rule holds for poker records.
TEST_F(TableRecordListTest, ATableWhoseMaxBuyIsBelowItsMinBuyIsDroppedWithALogLine) {
  std::vector<Json> list = {StakeRecord(1, "A", 1, 4, "Novice", "5000", "4999.99"),
                            StakeRecord(2, "B", 1, 4, "Novice", "5000", "5000.00"),
                            PokerRecord(3, "C", 1, 9, "Novice", "100", "99")};
  const auto stakes = ReadTableRecords({list[0], list[1]}, Game::DMQ, "SelectTableDMQScript");
  ASSERT_EQ(stakes.size(), 1u) << "a range of one amount is a range";
  EXPECT_EQ(stakes[0].id, 2);
  EXPECT_TRUE(Logged("table record 0 (id 1) dropped: \"maxBuy\" 4999.99 is below \"minBuy\" 5000"));
  EXPECT_TRUE(ReadTableRecords({list[2]}, Game::TPK, "FindroomTPK").empty());
  EXPECT_TRUE(Logged("table record 0 (id 3) dropped: \"maxBuy\" 99 is below \"minBuy\" 100"));
}

// Every game must survive the way to its code and back. Codes are case sensitive, and an unknown
// or empty one gives no game.
TEST(TableRecord, GameCodes) {
  for (Game g : {Game::TPK, Game::DMQ, Game::DMS, Game::BGT}) EXPECT_EQ(GameFromCode(GameCode(g)), g);
  EXPECT_FALSE(GameFromCode("tpk"));
  EXPECT_FALSE(GameFromCode(""));
}

}  // namespace
}  // namespace table_browser::test

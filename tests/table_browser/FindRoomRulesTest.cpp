/*
 * Exercises the find-room rules as plain functions, with no scene or socket: the filter, the stake
 * steps, the card track and the seat places. Most tests walk an array of cases and put the row's
 * text into SCOPED_TRACE, so a failure names its row. Table records are built from a TableSpec
 * that sets the fields a row cares about and leaves the others at their defaults, so a change to
 * those defaults can change what a row proves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FindRoomTables.h"
#include "table_browser/FindRoomRules.h"

namespace table_browser::test {
namespace {

using platform::Decimal;

// Each row starts from a default filter, which hides nothing here, not even a full table. An exact
// stake takes over from the category: stake 500.00 with range "Pro" still passes a Novice table at
// "500", because stakes compare by value and the range is not consulted.
TEST(FindRoomFilter, EachChoiceNarrowsAsItSays) {
  struct Case {
    const char* what;
    Game game;
    FindRoomFilter filter;
    TableSpec table;
    bool passes;
  };
  // Applies one change to a fresh filter, so a row states just the fields that differ from the
  // defaults.
  auto F = [](auto change) {
    FindRoomFilter f;
    change(f);
    return f;
  };
  const TableSpec full{.playerCount = 9, .maxPlayer = 9};
  // Speed 0 and 1 must equal the table's timer, while 2 accepts whatever timer is sent, even 7.
  // The category match is case-sensitive, and Susun passes a table of 4 although 7 players were
  // chosen.
  const Case cases[] = {
      {"no choice passes a full table", Game::TPK, {}, full, true},
      {"available only hides a full table", Game::TPK, F([](auto& f) { f.availableOnly = true; }), full, false},
      {"available only keeps an open one", Game::TPK, F([](auto& f) { f.availableOnly = true; }),
       {.playerCount = 8}, true},
      {"an exact stake ignores the category", Game::TPK,
       F([](auto& f) { f.fixStake = true, f.stake = Decimal::FromText("500.00"), f.range = "Pro"; }),
       {.category = "Novice", .stake = "500"}, true},
      {"another stake fails", Game::TPK, F([](auto& f) { f.fixStake = true, f.stake = 1000; }), {.stake = "500"},
       false},
      {"QiuQiu compares its \"stake\"", Game::DMQ, F([](auto& f) { f.fixStake = true, f.stake = 500; }),
       {.maxPlayer = 4, .stake = "500"}, true},
      {"the category is exact", Game::TPK, F([](auto& f) { f.range = "Novice"; }), {.category = "novice"}, false},
      {"the chosen category passes", Game::TPK, F([](auto& f) { f.range = "Pro"; }), {.category = "Pro"}, true},
      {"table size", Game::TPK, F([](auto& f) { f.player = 5; }), {.maxPlayer = 9}, false},
      {"table size equal", Game::TPK, F([](auto& f) { f.player = 9; }), {.maxPlayer = 9}, true},
      {"Susun has no table size", Game::DMS, F([](auto& f) { f.player = 7; }), {.maxPlayer = 4}, true},
      {"speed", Game::BGT, F([](auto& f) { f.speed = 0; }), {.maxPlayer = 4, .timer = 2}, false},
      {"fast", Game::BGT, F([](auto& f) { f.speed = 1; }), {.maxPlayer = 4, .timer = 1}, true},
      {"every speed", Game::BGT, F([](auto& f) { f.speed = 2; }), {.maxPlayer = 4, .timer = 7}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PassesFindRoomFilter(Table(c.game, c.table), c.filter, c.game), c.passes);
  }
  // Counts and speeds sent as 9.0 compare as 9.
  Json nine = TableJson(Game::TPK, {});
  nine["maxPlayer"] = 9.0;
  nine["timer"] = 1.0;
  FindRoomFilter f;
  f.player = 9;
  f.speed = 1;
  // The altered JSON goes through ReadTableRecord, so this covers the reading and the filter
  // together.
  EXPECT_TRUE(PassesFindRoomFilter(*ReadTableRecord(nine, Game::TPK), f, Game::TPK));
}

TEST(FindRoomFilter, KeepsTheListOrder) {
  // The ids 3, 1, 2 are out of order on purpose: the result 3, 2 shows that the filter drops id 1
  // without sorting the rest.
  const auto tables = Tables(Game::TPK, {{.id = 3, .category = "Pro"}, {.id = 1}, {.id = 2, .category = "Pro"}});
  FindRoomFilter f;
  f.range = "Pro";
  const auto passed = FilterFindRoom(tables, f, Game::TPK);
  ASSERT_EQ(passed.size(), 2u);
  EXPECT_EQ(passed[0].id, 3);
  EXPECT_EQ(passed[1].id, 2);
}

TEST(StakeSteps, ZeroThenEachStakeOnceAscending) {
  struct Case {
    const char* what;
    std::vector<TableSpec> tables;
    const char* category;  // null: every table
    std::vector<std::string> steps;
  };
  // Step 0 is there even without tables. "500.00" and "500" are one value, so they share a step
  // that keeps the text met first.
  const Case cases[] = {
      {"no tables", {}, nullptr, {"0"}},
      {"equal texts make one step, labelled by the first", {{.stake = "500.00"}, {.stake = "1000"}, {.stake = "500"}},
       nullptr, {"0", "500.00", "1000"}},
      {"a stake of 0 adds none", {{.stake = "0"}, {.stake = "200"}}, nullptr, {"0", "200"}},
      {"one category", {{.category = "Pro", .stake = "5000"}, {.stake = "100"}}, "Pro", {"0", "5000"}},
      {"a category without tables", {{.stake = "100"}}, "Intermediate", {"0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A std::string must not be built from a null pointer. The null row gets a placeholder here,
    // and the call below passes nullptr in its stead.
    const std::string category = c.category ? c.category : "";
    const auto steps = StakeSteps(Tables(Game::TPK, c.tables), c.category ? &category : nullptr, Game::TPK);
    std::vector<std::string> texts;
    // Texts are compared, not Decimals, because "500.00" and "500" are equal as values and a wrong
    // label would go unnoticed.
    for (const Decimal& d : steps) texts.push_back(d.ToString());
    EXPECT_EQ(texts, c.steps);
  }
}

// Were -500 or -0.01 kept, the ascending order would put them before 0 and the first step would no
// longer be zero. The specs name no category, so the Novice round finds 200 only while Novice is
// their default.
TEST(StakeSteps, ANegativeStakeMakesNoStepAndStepZeroStaysZero) {
  const std::string novice = "Novice";
  // The cast gives both list elements the same type; with a bare nullptr the loop could not deduce
  // one.
  for (const std::string* category : {static_cast<const std::string*>(nullptr), &novice}) {
    SCOPED_TRACE(category ? *category : "every table");
    const auto steps = StakeSteps(Tables(Game::DMQ, {{.stake = "-500"}, {.stake = "200"}, {.stake = "-0.01"}}),
                                  category, Game::DMQ);
    EXPECT_EQ(steps, (std::vector<Decimal>{0, 200}));
  }
}

// Left wraps from card 0 to card 9 of 10, but right does not wrap: on the last card it stays at 9
// and returns true if records are left to load. An empty track neither moves nor loads, even with
// records left.
TEST(CardTrack, ArrowsStepTheTarget) {
  struct Case {
    const char* what;
    bool right;
    int cards;
    bool recordsLeft;
    TrackTarget from;
    int index;  // minButtonNum and currentIndex after
    bool loads;
  };
  const Case cases[] = {
      {"left on an empty track", false, 0, false, {}, 0, false},
      {"right on an empty track", true, 0, true, {}, 0, false},
      {"left on the first card goes to the last", false, 10, false, {}, 9, false},
      {"left", false, 10, false, {3, 3, true}, 2, false},
      {"right", true, 10, false, {3, 3, true}, 4, false},
      {"right on the last card loads", true, 10, true, {9, 9, false}, 9, true},
      {"right on the last card with nothing left", true, 10, false, {9, 9, false}, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrackTarget t = c.from;
    // A left step never asks for a load, so the comma expression supplies false for it.
    const bool loads = c.right ? StepRight(t, c.cards, c.recordsLeft) : (StepLeft(t, c.cards), false);
    EXPECT_EQ(loads, c.loads);
    EXPECT_EQ(t.minButtonNum, c.index);
    EXPECT_EQ(t.currentIndex, c.index);
    // The flag is checked just for steps that moved the index; a step that stays put may leave it
    // as it was.
    if (c.index != c.from.currentIndex) {
      EXPECT_FALSE(t.targetNearestButton);
    }
  }
}

// The expected scales fit gap / (gap + distance), held at or above the smallest scale: 900 / (900
// + 900) is 0.5 and becomes 0.8, while 900 / (900 + 100) stays 0.9. The optional last argument is
// the scale in the middle, also used when the gap is 0.
TEST(CardTrack, CardsStandOneGapApartAndShrinkAwayFromTheMiddle) {
  EXPECT_EQ(CardPosition(1, 900).x, 900);
  EXPECT_EQ(CardPosition(10, 750).x, 7500);
  EXPECT_FLOAT_EQ(CardScale(0, 900, 0.8f), 1);
  EXPECT_FLOAT_EQ(CardScale(900, 900, 0.8f), 0.8f) << "0.5 raised to the smallest scale";
  EXPECT_FLOAT_EQ(CardScale(100, 900, 0.8f), 0.9f);
  EXPECT_FLOAT_EQ(CardScale(0, 900, 0.8f, 1.05f), 1.05f) << "a lone poker card";
  EXPECT_FLOAT_EQ(CardScale(400, 0, 0.8f, 1.05f), 1.05f) << "no spacing measured yet";
}

// Anchors count from 1 and seats from 0, and a poker table of five uses every other seat, so
// "p5_4" is seat 6.
TEST(SeatLayout, SeatsAnchorsAndPlaces) {
  std::vector<int> seats;
  std::vector<std::string> anchors, raised;
  for (const SeatPlace& p : SeatLayout(Game::TPK, 5, 2, false)) {
    seats.push_back(p.seat);
    anchors.emplace_back(p.anchor);
    if (p.labelRaised) raised.emplace_back(p.anchor);
    EXPECT_EQ(p.position.y, -60);
  }
  EXPECT_EQ(seats, (std::vector<int>{0, 2, 4, 6, 8}));
  EXPECT_EQ(anchors, (std::vector<std::string>{"p5_1", "p5_2", "p5_3", "p5_4", "p5_5"}));
  EXPECT_EQ(raised, (std::vector<std::string>{"p5_1", "p5_5"}));

  struct Case {
    const char* what;
    Game game;
    int maxPlayer, playerCount;
    bool full;
    size_t seats;
  };
  // An open table is laid out by its size and a full one may go by its players: Big Two with 3
  // seated of 4 gives 3 places. A size without a layout gives an empty list, not an error.
  const Case cases[] = {
      {"poker 9", Game::TPK, 9, 3, false, 9},
      {"poker 7 open has no layout", Game::TPK, 7, 3, false, 0},
      {"poker 3 full: the first three of five", Game::TPK, 3, 3, true, 3},
      {"QiuQiu 7", Game::DMQ, 7, 1, false, 7},
      {"QiuQiu 6 full", Game::DMQ, 6, 6, true, 4},
      {"Susun open always four", Game::DMS, 2, 1, false, 4},
      {"Susun full two", Game::DMS, 2, 2, true, 2},
      {"Big Two full by its player count", Game::BGT, 4, 3, true, 3},
      {"Big Two 5 has no layout", Game::BGT, 5, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SeatLayout(c.game, c.maxPlayer, c.playerCount, c.full).size(), c.seats);
  }
  // The fourth Big Two place moves with the full flag, from -80 when open to -50 when full.
  EXPECT_EQ(SeatLayout(Game::BGT, 4, 4, true)[3].position.y, -50);
  EXPECT_EQ(SeatLayout(Game::BGT, 4, 1, false)[3].position.y, -80);
  EXPECT_EQ(SeatLayout(Game::BGT, 3, 1, false)[2].position.x, 330);
}

}  // namespace
}  // namespace table_browser::test

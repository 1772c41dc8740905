// The round log read whole into records before anything is set up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "domino_qiuqiu/replay/DMQReplayLog.h"
#include "domino_qiuqiu/replay/ReplayLogs.h"

namespace qiuqiu::test {
namespace {

// Checks each record's fields against values picked to show rounding, cutting or a detour through
// a float. Fractions are cut from the start chips and the stake, but kept in the acts and in the
// jackpot total.
TEST(DMQReplayLog, ReadsTheStartTheActsAndTheEndWithIdsExactAndStartChipsCut) {
  // Bea's chips and the jackpot below are written as strings, which the reader takes as well as
  // numbers. Ana's hand has three tiles, one short of a full hand, and is accepted too.
  json players = json::array({StartPlayer(16777217, "Ana", 1500.75, 5, {27, 0, 13}), StartPlayer(12, "Bea", "2000", 0)});
  json acts = json::array({Act(kDeal), Act(kCall, 5, 1400.5), Act(kRaise, 0, 1000, 900), Act(kAllIn, 5, 0, 1500.75),
                           Act(kFold, 0, 1000), Act(kCheck, 5, 0)});
  json start = Start(players, 10.5, 7, "2500000.25");
  // 100.9 tells cutting from rounding: it must give 100, not 101.
  start["stake"] = 100.9;
  start["turn"] = 5;
  std::string error;
  const auto reply =
      ReadReplayReply(Reply(start, acts, json::array({EndPlayer(5, 1, 3000, 150, 0, 250), EndPlayer(0, 0)})), error);
  ASSERT_TRUE(reply) << error;
  // A reply that holds a log has no code; only a failure reply sets one.
  EXPECT_FALSE(reply->code);
  const DMQReplayLog& log = reply->log;
  EXPECT_EQ(log.start.jp.ToString(), "2500000.25");
  EXPECT_EQ(log.start.stake.ToString(), "100");
  EXPECT_FLOAT_EQ(log.start.timer, 10.5f);
  EXPECT_EQ(log.start.turn, 5);
  ASSERT_EQ(log.start.players.size(), 2u);
  // Ana is still first although she sits at seat 5 and Bea at seat 0: the reader keeps the log's
  // order, and sorting by seat is left to the viewer.
  const ReplayStartPlayer& ana = log.start.players[0];
  EXPECT_EQ(ana.uid, 16777217) << "not through a 32-bit float";
  EXPECT_EQ(ana.chip.ToString(), "1500");
  EXPECT_EQ(ana.seat, 5);
  EXPECT_EQ(ana.hand, (std::vector<int32_t>{27, 0, 13}));
  EXPECT_EQ(log.start.players[1].chip.ToString(), "2000");

  ASSERT_EQ(log.acts.size(), 6u);
  EXPECT_EQ(log.acts[0].code, ReplayActCode::Deal);
  EXPECT_EQ(log.acts[1].code, ReplayActCode::Call);
  // The same player's start chips lost their fraction, but an act's chips keep theirs.
  EXPECT_EQ(log.acts[1].chip.ToString(), "1400.5");
  EXPECT_EQ(log.acts[2].code, ReplayActCode::Raise);
  EXPECT_EQ(log.acts[2].bet.ToString(), "900");
  EXPECT_EQ(log.acts[3].code, ReplayActCode::AllIn);
  EXPECT_EQ(log.acts[3].bet.ToString(), "1500.75");
  EXPECT_EQ(log.acts[4].code, ReplayActCode::Fold);
  EXPECT_EQ(log.acts[5].code, ReplayActCode::Check);

  ASSERT_EQ(log.end.size(), 2u);
  // Winning is read from stat: 1 wins and 0 does not.
  EXPECT_TRUE(log.end[0].wins);
  EXPECT_EQ(log.end[0].val.ToString(), "3000");
  EXPECT_EQ(log.end[0].jp.ToString(), "250");
  EXPECT_FALSE(log.end[1].wins);
}

TEST(DMQReplayLog, OtherActCodesAreKeptAsOtherAndNeedNoSeat) {
  // 9.5 must not be cut to 9, which would turn it into a deal and change the timing of the round.
  // The records hold nothing but the code, so a seat or chips must not be asked for before the
  // code is known.
  for (const json& code : {json(0), json(5), json(6), json(7), json(8), json(9.5), json(-2)}) {
    SCOPED_TRACE(code.dump());
    std::string error;
    const auto reply = ReadReplayReply(Reply(Start(FourPlayers()), json::array({{{"act", code}}}), json::array()), error);
    ASSERT_TRUE(reply) << error;
    EXPECT_EQ(reply->log.acts.at(0).code, ReplayActCode::Other);
  }
}

// A failure reply still reads successfully and leaves the error empty. A caller therefore has to
// look at the code before using the log, and gets it as text even when it was sent as a number.
TEST(DMQReplayLog, AFailureReplyGivesItsCode) {
  std::string error;
  const auto reply = ReadReplayReply({{"code", 404}}, error);
  ASSERT_TRUE(reply) << error;
  EXPECT_EQ(reply->code, "404");
}

TEST(DMQReplayLog, RefusesAReplyThePlaybackCouldNotFinishNamingWhere) {
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    const char* where;
  };
  // The entries sit just past a limit where there is one: turn 7 and seat 7 on a seven-seat table,
  // tile 28 when the tiles run from 0 to 27, a hand of five, 1,001 acts. Acts 0 to 3 are deals, so
  // act 4 is the first one that needs a seat and chips.
  const Case cases[] = {
      {"no log", [](json& r) { r.erase("log"); }, "reply.log"},
      {"no acts", [](json& r) { r["log"].erase("acts"); }, "log.acts"},
      {"no end", [](json& r) { r["log"].erase("end"); }, "log.end"},
      {"no jackpot", [](json& r) { r["log"]["start"].erase("jp"); }, "log.start.jp"},
      {"five seats", [](json& r) { r["log"]["start"]["maxPlayer"] = 5; }, "log.start.maxPlayer"},
      {"a timer of 0", [](json& r) { r["log"]["start"]["timer"] = 0; }, "log.start.timer"},
      {"a name as a number", [](json& r) { r["log"]["start"]["name"] = 3; }, "log.start.name"},
      {"a first turn off the table", [](json& r) { r["log"]["start"]["turn"] = 7; }, "log.start.turn"},
      {"a player without a hand", [](json& r) { r["log"]["start"]["players"][1].erase("hand"); },
       "log.start.players[1].hand"},
      {"a hand of five tiles", [](json& r) { r["log"]["start"]["players"][2]["hand"] = {1, 2, 3, 4, 5}; },
       "log.start.players[2].hand"},
      {"tile 28", [](json& r) { r["log"]["start"]["players"][0]["hand"][3] = 28; },
       "log.start.players[0].hand[3]"},
      {"a user id with a fraction", [](json& r) { r["log"]["start"]["players"][0]["uid"] = 11.5; },
       "log.start.players[0].uid"},
      {"a seat off a four-seat table",
       [](json& r) {
         // Seat 4 is fine on seven seats, but a four-seat table ends at seat 3, so the limit has
         // to come from maxPlayer.
         r["log"]["start"]["maxPlayer"] = 4;
         r["log"]["start"]["players"][3]["seat"] = 4;
       },
       "log.start.players[3].seat"},
      {"a seat taken twice", [](json& r) { r["log"]["start"]["players"][1]["seat"] = 0; }, "log.start.players[1].seat"},
      {"eight players", [](json& r) {
         // Adds seats 4 to 7 to the four already there, which makes eight players for seven seats.
         for (int seat = 4; seat < 8; ++seat) r["log"]["start"]["players"].push_back(StartPlayer(20 + seat, "X", 1, seat));
       },
       "log.start.players"},
      {"negative chips", [](json& r) { r["log"]["start"]["players"][0]["chip"] = -1; }, "log.start.players[0].chip"},
      {"an act without a code", [](json& r) { r["log"]["acts"][0].erase("act"); }, "log.acts[0].act"},
      {"a check without a seat", [](json& r) { r["log"]["acts"][4].erase("seat"); }, "log.acts[4].seat"},
      {"a raise without its bet", [](json& r) { r["log"]["acts"][4] = Act(kRaise, 0, 100); }, "log.acts[4].bet"},
      {"an act off the table", [](json& r) { r["log"]["acts"][5]["seat"] = 7; }, "log.acts[5].seat"},
      {"too many acts", [](json& r) { r["log"]["acts"] = json::array(); for (int i = 0; i < 1001; ++i) r["log"]["acts"].push_back(Act(0)); },
       "log.acts"},
      {"an end player without a jackpot", [](json& r) { r["log"]["end"]["players"][0].erase("jp"); },
       "log.end.players[0].jp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so that the one thing spoiled is the only thing wrong.
    json reply = ChecksReply();
    c.spoil(reply);
    std::string error;
    EXPECT_FALSE(ReadReplayReply(reply, error));
    // rfind from position 0 matches only at the very start, so the message has to open with the
    // path of the bad field.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace qiuqiu::test

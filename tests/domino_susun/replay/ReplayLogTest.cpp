// Reading the replay log server's reply into records: what a good log
// gives, what refuses the whole reply, and which faults stay with one act
// or the end record so that the playback stops there.
#include <gtest/gtest.h>

#include <string>

#include "domino_susun/replay/DMSReplayLog.h"
#include "domino_susun/replay/SusunReplayLogs.h"

namespace susun::test {
namespace {

// The caller may leave the error out. When it is asked for, it is copied whether or not the reply
// was read.
std::optional<ReplayReply> Read(const json& reply, std::string* error = nullptr) {
  std::string e;
  auto r = ReadReplayReply(reply, e);
  if (error) *error = e;
  return r;
}

// The logged round with a few fields changed: amounts may come as numbers or as text and lose
// their fraction, and a key the reader does not know is passed over.
TEST(SusunReplayLog, ALoggedRoundIsReadWithExactIdsAndAmounts) {
  json reply = LoggedRound();
  reply["log"]["start"]["stake"] = 1000.75;
  reply["log"]["start"]["players"][0]["chip"] = "15000.9";
  // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold; read through one it
  // would come back as 16777216.
  reply["log"]["acts"][1]["bet"] = 16777217;
  reply["log"]["start"]["extra"] = "ignored";
  const auto r = Read(reply);
  ASSERT_TRUE(r);
  ASSERT_FALSE(r->code);
  const DMSReplayLog& log = r->log;
  EXPECT_EQ(log.start.name, "Bronze");
  EXPECT_EQ(log.start.stake.ToString(), "1000") << "cut to a whole number";
  EXPECT_FLOAT_EQ(log.start.timer, 15);
  ASSERT_EQ(log.start.players.size(), 3u);
  EXPECT_EQ(log.start.players[1].uid, 16777301) << "past a float's exact integers";
  EXPECT_EQ(log.start.players[0].chip.ToString(), "15000");
  ASSERT_EQ(log.acts.size(), 7u);
  EXPECT_EQ(log.acts[0].code, ReplayActCode::Deal);
  EXPECT_EQ(log.acts[1].code, ReplayActCode::Pass);
  EXPECT_EQ(log.acts[1].bet.ToString(), "16777217");
  EXPECT_EQ(log.acts[1].passTo, 3);
  EXPECT_EQ(log.acts[3].code, ReplayActCode::Tile);
  EXPECT_EQ(log.acts[3].tile, 14);
  EXPECT_EQ(log.acts[3].pos, 1);
  for (const ReplayAct& act : log.acts) EXPECT_EQ(act.fault, "");
  ASSERT_EQ(log.end.players.size(), 3u);
  EXPECT_TRUE(log.end.players[0].wins);
  // The tiles keep the order the server sent them in; they are not sorted.
  EXPECT_EQ(log.end.players[0].hand, (std::vector<int32_t>{0, 1, 7, 8, 2}));
  EXPECT_EQ(log.end.players[0].chip.ToString(), "30900");
}

// Such a reply needs no log. A number is kept as its digits and a string without the quotes that
// dump() would add.
TEST(SusunReplayLog, AFailureCodeIsKeptAsItsText) {
  for (const json& code : {json(404), json("gone")}) {
    const auto r = Read({{"code", code}});
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->code);
    EXPECT_EQ(*r->code, code.is_string() ? code.get<std::string>() : code.dump());
  }
}

TEST(SusunReplayLog, AStartRecordThatCannotBeReadRefusesTheReply) {
  struct Case {
    const char* what;
    json patch;  // a JSON patch on the logged round
    const char* reason;
  };
  // Each patch spoils one thing in a log that is otherwise good. The five players case adds two to
  // the logged three, both at seat 2, yet the reason expected is the number of players and not the
  // seat taken twice.
  const Case cases[] = {
      {"no log", json::array({{{"op", "remove"}, {"path", "/log"}}}), "reply.log"},
      {"no start", json::array({{{"op", "remove"}, {"path", "/log/start"}}}), "log.start"},
      {"no stake", json::array({{{"op", "remove"}, {"path", "/log/start/stake"}}}), "log.start.stake"},
      {"a negative stake", json::array({{{"op", "replace"}, {"path", "/log/start/stake"}, {"value", -5}}}), "stake"},
      {"a timer of 0", json::array({{{"op", "replace"}, {"path", "/log/start/timer"}, {"value", 0}}}), "timer"},
      {"a seat 4", json::array({{{"op", "replace"}, {"path", "/log/start/players/0/seat"}, {"value", 4}}}), "seat"},
      {"a seat taken twice",
       json::array({{{"op", "replace"}, {"path", "/log/start/players/0/seat"}, {"value", 3}}}), "taken twice"},
      {"a uid with a fraction",
       json::array({{{"op", "replace"}, {"path", "/log/start/players/0/uid"}, {"value", 8102.5}}}), "uid"},
      {"a name that is a number",
       json::array({{{"op", "replace"}, {"path", "/log/start/players/0/username"}, {"value", 7}}}), "username"},
      {"five players",
       json::array({{{"op", "add"}, {"path", "/log/start/players/-"}, {"value", StartPlayer(1, "E", 1, 2)}},
                    {{"op", "add"}, {"path", "/log/start/players/-"}, {"value", StartPlayer(2, "F", 1, 2)}}}),
       "more than 4"},
      {"no acts", json::array({{{"op", "remove"}, {"path", "/log/acts"}}}), "log.acts"},
  };
  // patch() returns a changed copy, so no case builds on the one before. The reason is looked for
  // as a part of the message, which leaves its wording free to change around it.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Read(LoggedRound().patch(c.patch), &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  // A reply that is not an object at all is refused too, without throwing.
  EXPECT_FALSE(Read(json::array(), &error));
}

// A bad act keeps its place in the list instead of being dropped. The schedule relies on this to
// play the acts before it and to stop at the time the bad one would have come.
TEST(SusunReplayLog, ABadActKeepsItsFaultAndTheActsAround) {
  struct Case {
    const char* what;
    json act;
    const char* reason;
  };
  // seat and passTo are required whatever the code: the deal without passTo is a fault although a
  // deal pays nobody, and so is the unknown code 1 without a seat. A value of -1 is accepted for
  // passTo, while a missing key is not.
  const Case cases[] = {
      {"no passTo", json({{"act", kDeal}, {"seat", 0}}), "passTo"},
      {"no seat", json({{"act", 1}, {"passTo", 0}}), "seat"},
      {"tile 28", TileAct(1, 28, 1), "tile index"},
      {"tile -1", TileAct(1, -1, 1), "tile index"},
      {"pos 3", TileAct(1, 5, 3), "pos"},
      {"no card", json({{"act", kTile}, {"seat", 1}, {"passTo", -1}, {"pos", 1}}), "card"},
      {"an empty card", json({{"act", kTile}, {"seat", 1}, {"passTo", -1}, {"card", json::array()}, {"pos", 1}}),
       "card"},
      {"a pass without bet", json({{"act", kPass}, {"seat", 1}, {"passTo", 0}}), "bet"},
      {"not an object", json(5), "not an object"},
  };
  for (const Case& c : cases) {
    json reply = LoggedRound();
    // Index 2 lies between two good acts, so the checks below show that the fault does not spread
    // to either side.
    reply["log"]["acts"][2] = c.act;
    const auto r = Read(reply);
    ASSERT_TRUE(r) << c.what;
    EXPECT_NE(r->log.acts[2].fault.find(c.reason), std::string::npos) << c.what << ": " << r->log.acts[2].fault;
    EXPECT_EQ(r->log.acts[1].fault, "") << c.what;
    EXPECT_EQ(r->log.acts[3].fault, "") << c.what;
  }
  // An unknown code or a seat nobody holds is no fault: the steps skip it.
  json reply = LoggedRound();
  // Seat 2 is within range but empty in the logged round, and 7 is none of the codes the reader
  // knows; both keys are present, so the act reads without a fault.
  reply["log"]["acts"][2] = json({{"act", 7}, {"seat", 2}, {"passTo", -1}});
  const auto r = Read(reply);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->log.acts[2].code, ReplayActCode::Other);
  EXPECT_EQ(r->log.acts[2].fault, "");
}

// A missing end record refuses the reply, unlike one that is there but has a bad field, which is
// kept with its fault.
TEST(SusunReplayLog, ALogWithoutItsEndRecordIsRefusedWhole) {
  std::string error;
  EXPECT_FALSE(ReadReplayReply(LoggedRound().patch(json::array({{{"op", "remove"}, {"path", "/log/end"}}})), error));
  EXPECT_NE(error.find("end"), std::string::npos) << error;
}

TEST(SusunReplayLog, ABadEndRecordIsKeptAsItsFault) {
  // One bad player empties the whole list, though the other two are readable, so that no partial
  // result can be shown. The seven acts stay and can still be played up to the end.
  for (const char* path : {"/log/end/players/1/val", "/log/end/players/1/hand"}) {
    const auto r = Read(LoggedRound().patch(json::array({{{"op", "remove"}, {"path", path}}})));
    ASSERT_TRUE(r) << path;
    EXPECT_NE(r->log.end.fault, "") << path;
    EXPECT_TRUE(r->log.end.players.empty()) << path;
    EXPECT_EQ(r->log.acts.size(), 7u) << path;
  }
  json reply = LoggedRound();
  // 3 is a valid tile and 40 is past the last index, 27; a single bad tile is enough to fault the
  // record.
  reply["log"]["end"]["players"][0]["hand"] = {3, 40};
  const auto r = Read(reply);
  ASSERT_TRUE(r);
  EXPECT_NE(r->log.end.fault.find("tile index"), std::string::npos) << r->log.end.fault;
}

}  // namespace
}  // namespace susun::test

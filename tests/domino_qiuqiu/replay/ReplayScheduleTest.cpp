// The playback's fixed pauses as a plain schedule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_qiuqiu/replay/ReplayLogs.h"
#include "domino_qiuqiu/replay/DMQReplaySchedule.h"

namespace qiuqiu::test {
namespace {

using Kind = ReplayStep::Kind;

DMQReplayLog Read(const json& reply) {
  std::string error;
  auto read = ReadReplayReply(reply, error);
  EXPECT_TRUE(read) << error;
  return read ? read->log : DMQReplayLog{};
}

// "kind@seconds" for every step, with the act's index or the deal's tiles.
std::vector<std::string> Timeline(const DMQReplayLog& log) {
  std::vector<std::string> out;
  for (const ReplayStep& s : DMQReplaySchedule(log)) {
    char at[16];
    std::snprintf(at, sizeof at, "%g", s.at);
    std::string line;
    switch (s.kind) {
      case Kind::NewRound: line = "round"; break;
      case Kind::Deal: line = "deal" + std::to_string(s.tiles); break;
      case Kind::Phase2: line = "phase2"; break;
      case Kind::Turn: line = "turn" + std::to_string(s.index); break;
      case Kind::Act: line = "act" + std::to_string(s.index); break;
      case Kind::ActionDone: line = "done"; break;
      case Kind::Reveal: line = "reveal"; break;
      case Kind::Payout: line = "payout"; break;
      case Kind::Jackpot: line = "jackpot" + std::to_string(s.index) + "=" + s.jackpotTotal.ToString(); break;
      case Kind::Discard: line = "discard"; break;
    }
    out.push_back(line + "@" + at);
  }
  return out;
}

TEST(DMQReplaySchedule, FourPlayersCheckingThroughBothDealsPlayFor21Seconds) {
  const std::vector<std::string> expected = {
      "round@0",
      // The first deal: four acts of 2 s, the animation at the first.
      "deal3@1.5",
      // Four checks of 0.5 s, each ring 0.5 s before its act.
      "turn4@9.5", "act4@10", "turn5@10", "act5@10.5", "turn6@10.5", "act6@11", "turn7@11", "act7@11.5",
      // The fifth deal act: 0.5 s, the betting round closes, the fourth tile.
      "phase2@12", "deal1@12",
      // The rest of the second deal 0.5 s each (12.5 to 14), then four checks.
      "turn12@14", "act12@14.5", "turn13@14.5", "act13@15", "turn14@15", "act14@15.5", "turn15@15.5", "act15@16",
      "done@16.5", "reveal@17", "payout@18", "discard@21"};
  EXPECT_EQ(Timeline(Read(ChecksReply())), expected);
}

TEST(DMQReplaySchedule, TheDealBelongsToTheFirstDealUntilEveryStartPlayerHadOne) {
  json players = FourPlayers();
  players.push_back(StartPlayer(15, "Eko", 5000, 4));
  json acts = json::array();
  for (int i = 0; i < 6; ++i) acts.push_back(Act(kDeal));
  const auto timeline = Timeline(Read(Reply(Start(players), acts, json::array())));
  // Five deal acts of 2 s from 1.5; the sixth waits 0.5 s more.
  ASSERT_GE(timeline.size(), 4u);
  EXPECT_EQ(timeline[1], "deal3@1.5");
  EXPECT_EQ(timeline[2], "phase2@12");
  EXPECT_EQ(timeline[3], "deal1@12");
  EXPECT_EQ(timeline[4], "done@13");
}

TEST(DMQReplaySchedule, OtherCodesTakeNoTime) {
  json acts = json::array({Act(kDeal), Act(0), Act(5), Act(kCheck, 0, 10), Act(6), Act(7), Act(8), Act(kCheck, 1, 10)});
  const std::vector<std::string> expected = {"round@0",  "deal3@1.5", "turn3@3.5", "act3@4",   "turn7@4",
                                             "act7@4.5", "done@5",    "reveal@5.5", "payout@6.5", "discard@9.5"};
  EXPECT_EQ(Timeline(Read(Reply(Start(FourPlayers()), acts, json::array()))), expected);
}

TEST(DMQReplaySchedule, ARoundFoldedToOnePlayerHasNoFourthTileAndStillReveals) {
  json acts = json::array();
  for (int i = 0; i < 4; ++i) acts.push_back(Act(kDeal));
  for (int seat = 0; seat < 3; ++seat) acts.push_back(Act(kFold, seat, 4900));
  const auto timeline = Timeline(Read(Reply(Start(FourPlayers()), acts, json::array({EndPlayer(3, 1, 400)}))));
  for (const std::string& step : timeline) EXPECT_EQ(step.find("phase2"), std::string::npos) << step;
  for (const std::string& step : timeline) EXPECT_EQ(step.find("deal1"), std::string::npos) << step;
  EXPECT_EQ(timeline.back(), "discard@16");
  EXPECT_EQ(timeline[timeline.size() - 3], "reveal@12");
}

TEST(DMQReplaySchedule, EachJackpotTotalSubtractsEveryJackpotPaidSoFar) {
  // Start total 1,000; 100 and then 200 paid: 900, then 700 (not 800).
  json end = json::array({EndPlayer(0, 1, 400, 20, 0, 100), EndPlayer(1, 0, 0, 0, 0, 0), EndPlayer(2, 1, 300, 15, 0, 200)});
  const auto timeline = Timeline(Read(Reply(Start(FourPlayers()), json::array(), end)));
  const std::vector<std::string> expected = {"round@0", "done@2", "reveal@2.5", "payout@3.5", "jackpot0=900@4.5",
                                             "jackpot2=700@5.5", "discard@8.5"};
  EXPECT_EQ(timeline, expected);
}

}  // namespace
}  // namespace qiuqiu::test

// The replay viewer against the stand-in replay log server
// (qiuqiu_replay.js) over a real socket: the request, the recorded round
// played act by act on the manual clock, a failure reply, a malformed log,
// and a dropped connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domino_qiuqiu/replay/ReplayViewer.h"
#include "support/StandInServer.h"

namespace qiuqiu::test {
namespace {

using P = DMQPlayerTemplate;
using nlohmann::json;

// Swaps the shared fixture's fake socket for a real one. The round id picks how the server
// behaves: 178663 gets a full log, 1 a failure reply, 2 a log with a bad hand, and 3 no answer at
// all.
class DMQReplayIntegrationTest : public ReplayViewer {
 protected:
  DMQReplayIntegrationTest() : server("qiuqiu_replay.js") {}
  void SetUp() override {
    // Set ahead of the base SetUp, so that the choice of socket is already made when the base
    // runs.
    fakes.sockets = false;
    ReplayViewer::SetUp();
    ASSERT_NO_FATAL_FAILURE(::test::StartServer(server));
    // A skip inside a helper only returns from that helper, so SetUp has to leave by itself before
    // it asks the server for its URL.
    if (IsSkipped()) return;
    settings.server = server.SocketUrl("replay");
  }
  void OpenRound(int64_t round) {
    settings.replayRoundId = round;
    Open();
  }
  // Keeps only the get_log events. An entry with no event name reads as "" and is passed over
  // instead of throwing.
  std::vector<json> Requests() {
    std::vector<json> got;
    for (const json& r : server.Received("replay"))
      if (r.value("event", "") == "get_log") got.push_back(r);
    return got;
  }
  std::string BetOf(int seat) { return Seat(seat) ? Seat(seat)->CurrentBet().ToString() : "(no seat)"; }

  ::test::StandInServer server;
};

// The times follow from the log: four deal acts of 2 s from 1.5 s end at 9.5 s, and from there
// each betting act takes 0.5 s, with the ring moving to a seat 0.5 s before it acts.
TEST_F(DMQReplayIntegrationTest, TheRecordedRoundIsAskedForOnceAndPlayedActByAct) {
  OpenRound(178663);
  // The reply crosses a real socket, so this wait runs on real time. PlaybackStartedAt stays below
  // zero until a log begins to play.
  ASSERT_TRUE(RunUntilReal([&] { return Viewer().PlaybackStartedAt() >= 0; })) << LogText();
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Requests()[0]["keys"], json({"roundId"}));
  EXPECT_EQ(Requests()[0]["body"], json({{"roundId", 178663}}));

  // The start record: Ayu's id is past a float's exact integers.
  ASSERT_EQ(Viewer().players_.size(), 4u);
  EXPECT_EQ(Seat(0)->UID(), 16777301);
  EXPECT_EQ(JackpotText(), "5,000,000");
  EXPECT_EQ(View().roomTypeText_->text, "Ruby");
  EXPECT_EQ(View().roomSpeedText_->text, "Fast");
  // The ante is not yet off this label although the pot already shows it. Ayu's 48K at 11.5 s is
  // 50K less the ante of 1,000 and her call of 1,000.
  EXPECT_EQ(ChipText(0), "50K");
  EXPECT_EQ(ChipText(4), "6K");
  EXPECT_EQ(PotText(), "4K") << "four antes of 1,000";

  At(4.5);
  for (int seat : {0, 2, 4, 5}) EXPECT_EQ(FacedownTiles(seat), 3u) << seat;
  At(9.5);
  EXPECT_EQ(RingSeat(), 2) << "Budi acts first";
  At(10);
  EXPECT_TRUE(BadgeShown(2, &P::actionCheck));
  EXPECT_EQ(ChipText(2), "19K");
  EXPECT_EQ(RingSeat(), 4);
  At(11);
  EXPECT_TRUE(BadgeShown(5, &P::actionRaise));
  EXPECT_EQ(BetOf(5), "1000");
  EXPECT_EQ(Viewer().RoomCurrentBet.ToString(), "1000");
  EXPECT_FALSE(Seat(2)->IsDone()) << "the raise reopens the round";
  At(11.5);
  EXPECT_TRUE(BadgeShown(0, &P::actionCall));
  EXPECT_EQ(BetOf(0), "1000");
  EXPECT_EQ(ChipText(0), "48K");
  At(12.5);
  // Four antes and four bets of 1,000 each.
  EXPECT_EQ(Bets().BetOnDealer.ToString(), "8000");
  At(13);
  EXPECT_TRUE(Viewer().RoomIsPhase2);
  EXPECT_EQ(PotText(), "8K") << "the first round's bets gathered";
  EXPECT_EQ(Viewer().RoomCurrentBet.ToString(), "0");
  At(14.5);
  for (int seat : {0, 2, 4, 5}) EXPECT_EQ(FacedownTiles(seat), 4u) << seat;
  At(16);
  EXPECT_TRUE(BadgeShown(4, &P::actionAllIn));
  EXPECT_EQ(ChipText(4), "0");
  // Citra's 6K less the ante and the first round's 1,000 leaves 4,000. The bet to match restarted
  // from 0 at phase 2, so it is 4,000 and not 5,000.
  EXPECT_EQ(Viewer().RoomCurrentBet.ToString(), "4000");
  At(16.5);
  EXPECT_EQ(BetOf(5), "4000") << "Dewi calls Citra's all in";
  EXPECT_EQ(ChipText(5), "34K");
  At(17);
  EXPECT_TRUE(BadgeShown(0, &P::actionFold));
  At(17.5);
  EXPECT_EQ(BetOf(2), "4000");
  At(18);
  EXPECT_EQ(RingSeat(), -1);
  EXPECT_EQ(PotText(), "20K");
  At(18.5);
  for (int seat : {2, 4, 5}) EXPECT_EQ(OpenTiles(seat), 4u) << seat;
  EXPECT_EQ(OpenTiles(0), 0u) << "Ayu folded";
  At(19.5);
  std::vector<std::string> wins;
  for (const std::string& line : log)
    if (line.find(" win ") != std::string::npos) wins.push_back(line);
  ASSERT_EQ(wins.size(), 2u) << LogText();
  // Net win and fee add up to each pot: 3,800 + 200 = 4,000 and 15,200 + 800 = 16,000, together
  // the 20K shown at 18 s.
  EXPECT_NE(wins[0].find("Dewi win side pot 3.8K - fee 200 with 9 : 7"), std::string::npos) << wins[0];
  EXPECT_NE(wins[1].find("Citra win 15.2K - fee 800 with QQ"), std::string::npos) << wins[1];
  At(20.5);
  EXPECT_EQ(JackpotText(), "4,750,000");
  At(23.5);
  EXPECT_TRUE(Viewer().PlaybackFinished());
  EXPECT_EQ(ChipText(4), "15.2K");
  EXPECT_EQ(ChipText(5), "287.8K") << "34,000, the side pot's 3,800 and the jackpot";
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_TRUE(errors.empty()) << LogText();
}

TEST_F(DMQReplayIntegrationTest, AFailureReplyOrAMalformedLogLeavesTheTableEmptyWithOneLine) {
  struct Case {
    int64_t round;
    const char* line;
  };
  for (const Case& c : {Case{1, "Error Code: 404"}, Case{2, "log.start.players[2].hand"}}) {
    SCOPED_TRACE(c.round);
    errors.clear();
    OpenRound(c.round);
    ASSERT_TRUE(RunUntilReal([&] { return !errors.empty(); })) << LogText();
    // At 60 frames a second this is 25 s, longer than the 21 s a plain four-player round plays
    // for, so a late second line or a late start would still be caught.
    Frames(60 * 25);
    ASSERT_EQ(errors.size(), 1u) << LogText();
    EXPECT_NE(errors[0].find(c.line), std::string::npos) << errors[0];
    EXPECT_TRUE(Viewer().players_.empty());
    EXPECT_LT(Viewer().PlaybackStartedAt(), 0);
  }
}

TEST_F(DMQReplayIntegrationTest, AnUnansweredRequestThenADroppedConnectionIsLoggedAndNotRetried) {
  OpenRound(3);
  // The request must have reached the server before the drop; otherwise the test would cover a
  // failed connect and not a lost one.
  ASSERT_TRUE(RunUntilReal([&] { return Requests().size() == 1; })) << LogText();
  ASSERT_TRUE(server.Drop("replay")) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return !errors.empty(); })) << LogText();
  EXPECT_NE(errors[0].find("was lost"), std::string::npos) << errors[0];
  Frames(60 * 30);
  EXPECT_EQ(errors.size(), 1u) << LogText();
  // The default of -1 makes a missing count fail the check.
  EXPECT_EQ(server.Stats("replay").value("connections", -1), 1) << "nothing reconnects";
  EXPECT_TRUE(Viewer().players_.empty());
}

}  // namespace
}  // namespace qiuqiu::test

// The replay viewer on the fake socket and the manual clock: the request,
// the table set up from the start record, each act as the table shows it,
// the payout and the jackpots, and what a bad reply or connection does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domino_qiuqiu/replay/ReplayLogs.h"
#include "domino_qiuqiu/replay/ReplayViewer.h"

namespace qiuqiu::test {
namespace {

using platform::ConnectionEvent;
using P = DMQPlayerTemplate;

class DMQReplayViewerTest : public ReplayViewer {
 protected:
  // Takes the newest socket because a test may call this several times in a loop, opening the
  // viewer afresh for each case.
  void Play(const json& reply) {
    Open();
    sockets.back()->Deliver("get_log", reply);
    Frames();
  }
  // A count and not a yes or no, so that tests can demand exactly one line and catch a message
  // written twice.
  size_t ErrorsWith(const std::string& part) {
    return static_cast<size_t>(std::count_if(errors.begin(), errors.end(),
                                             [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  // The debug lines holding `part`, in order.
  std::vector<std::string> LinesWith(const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& l : log)
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }
};

// The emits are counted again after a further Connect event, so a request tied to every connect
// would show up as two.
TEST_F(DMQReplayViewerTest, AsksOnceForTheDefaultRoundAtTheDefaultServer) {
  settings.server = "";
  Open();
  ASSERT_EQ(sockets.size(), 1u);
  platform::FakeSocketIO& socket = *sockets[0];
  EXPECT_EQ(socket.Address(), "https://localhost:2053");
  ASSERT_EQ(socket.EmitsOf("get_log").size(), 1u);
  EXPECT_EQ(socket.EmitsOf("get_log")[0].text, R"({"roundId":178663})");
  EXPECT_TRUE(Logged("Emit Get Log"));

  socket.DeliverConnection(ConnectionEvent::Connect);
  Frames(2);
  EXPECT_EQ(socket.Emits().size(), 1u) << "a later connect sends nothing";
}

// Four players after the second reply shows that the start record was not applied again, which
// could have seated everyone twice.
TEST_F(DMQReplayViewerTest, ASecondReplyWhileTheLogPlaysIsDropped) {
  Play(ChecksReply());
  sockets.back()->Deliver("get_log", ChecksReply());
  Frames();
  EXPECT_EQ(Viewer().players_.size(), 4u);
  EXPECT_EQ(ErrorsWith("already playing"), 1u) << LogText();
}

TEST_F(DMQReplayViewerTest, TheStartRecordSetsTheCaptionsTheJackpotAndTheSeats) {
  // The players come in seat order 5, 0, 3 so that the sorting shows. Acts and end are empty,
  // which leaves the start record as the only source of what is checked.
  Play(Reply(Start(json::array({StartPlayer(11, "Ana", 1500.75, 5), StartPlayer(12, "Bea", 900, 0),
                                StartPlayer(16777217, "Cai", 900, 3)}),
                   10, 7, 2500000),
             json::array(), json::array()));
  EXPECT_EQ(View().roomTypeText_->text, "Ruby");
  EXPECT_EQ(View().roomSpeedText_->text, "Fast");
  EXPECT_EQ(View().roomBetText_->text, "100");
  EXPECT_EQ(JackpotText(), "2,500,000");
  std::vector<int> order;
  for (const P* p : Viewer().players_) order.push_back(p->SeatID());
  EXPECT_EQ(order, (std::vector<int>{0, 3, 5})) << "sorted by seat";
  EXPECT_EQ(Seat(5)->Chip().ToString(), "1500") << "start chips are whole";
  // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold; through a float it
  // would read 16777216.
  EXPECT_EQ(Seat(3)->UID(), 16777217);
  EXPECT_FALSE(Seat(0)->IsLocal());
  // No player in a replay is the local one, so the seat number for it stays at -1.
  EXPECT_EQ(Viewer().LocalPlayerSeatID, -1);
  for (int seat = 0; seat < 7; ++seat) EXPECT_FALSE(View().seatBtns_[seat]->GetNode().ActiveInHierarchy()) << seat;
  EXPECT_FALSE(View().commandPanel_->ActiveInHierarchy());
  EXPECT_FALSE(View().autoCommandPanel_->ActiveInHierarchy()) << "the viewer takes no input";
  EXPECT_TRUE(errors.empty()) << LogText();
}

TEST_F(DMQReplayViewerTest, TheSpeedCaptionIsNormalAboveTenSeconds) {
  // 10 itself still counts as fast. 10.5 shows that the timer is compared with its fraction, since
  // cut to 10 it would read "Fast".
  for (const json& timer : {json(10), json(10.5), json(7)}) {
    SCOPED_TRACE(timer.dump());
    Play(Reply(Start(FourPlayers(), timer), json::array(), json::array()));
    EXPECT_EQ(View().roomSpeedText_->text, timer.get<double>() > 10 ? "Normal" : "Fast");
  }
}

TEST_F(DMQReplayViewerTest, AFourSeatTableDrawsSeatsZeroToThreeAtTheFullTablesPlacesOneThreeFourAndSix) {
  Play(Reply(Start(FourPlayers(), 10, 4), json::array(), json::array()));
  EXPECT_EQ(View().MaxPlayer(), 4);
  EXPECT_EQ(Bets().MaxPlayer(), 4);
  // Only the drawn place is mapped; the seats keep the numbers the log gives them. Seat 2, for
  // example, is still found as Seat(2) but sits at place 4.
  const int adjusted[] = {1, 3, 4, 6};
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(Seat(seat)->LocalPlayerPerspectiveSeatID(), adjusted[seat]) << seat;
}

TEST_F(DMQReplayViewerTest, FourPlayersCheckingThroughBothDealsShowEachStepAtItsTime) {
  Play(ChecksReply());
  // Antes at once, in the pot within the second.
  EXPECT_FALSE(Seat(0)->waitNewRoundObj_->ActiveSelf());
  // Four antes of the 100 stake.
  EXPECT_EQ(Bets().BetOnDealer.ToString(), "400");
  At(1.4);
  EXPECT_EQ(FacedownTiles(0), 0u);
  // A tile every 0.22 s round the table from 1.5 s.
  At(1.6);
  EXPECT_EQ(FacedownTiles(0), 1u) << "the first deal at 1.5 s";
  EXPECT_EQ(FacedownTiles(1), 0u);
  // Three tiles for four seats make twelve, so the last one leaves at 1.5 + 11 * 0.22 = 3.92 s and
  // is down by now.
  At(4.5);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(FacedownTiles(seat), 3u) << seat;
  At(9.5);
  EXPECT_EQ(RingSeat(), 0) << "the first check's ring";
  EXPECT_FALSE(BadgeShown(0, &P::actionCheck));
  At(10);
  EXPECT_TRUE(BadgeShown(0, &P::actionCheck));
  EXPECT_EQ(RingSeat(), 1);
  // 5,000 less the ante of 100, the chips written in the check's own record.
  EXPECT_EQ(ChipText(0), "4.9K");
  At(11.9);
  EXPECT_FALSE(Viewer().RoomIsPhase2);
  At(12);
  EXPECT_TRUE(Viewer().RoomIsPhase2) << "phase 2 and the fourth tile at 12 s";
  At(13);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(FacedownTiles(seat), 4u) << seat;
  At(16.5);
  EXPECT_EQ(RingSeat(), -1) << "the action done";
  EXPECT_EQ(OpenTiles(0), 0u);
  At(17);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(OpenTiles(seat), 4u) << "the reveal, seat " << seat;
  At(18);
  // The payout starts at 18 s and holds the table for 3 s before the discard ends the playback.
  EXPECT_FALSE(Viewer().PlaybackFinished());
  At(21);
  EXPECT_TRUE(Viewer().PlaybackFinished()) << "the discard at 21 s";
  EXPECT_TRUE(errors.empty()) << LogText();
}

// Two players at seats 0 and 1, dealt, then the acts given.
json HeadsUp(json acts, json seat1Chips = 5000) {
  // One deal act for each player completes the first deal: 1.5 + 2 * 2 = 5.5 s. The acts passed in
  // then follow at 0.5 s each, so the nth has been played at 5.5 + 0.5 * n, the form the tests
  // below use.
  json all = json::array({Act(kDeal), Act(kDeal)});
  for (const json& a : acts) all.push_back(a);
  return Reply(Start(json::array({StartPlayer(11, "Ana", 5000, 0), StartPlayer(12, "Bea", seat1Chips, 1)})), all,
               json::array({EndPlayer(0, 1, 400, 20, 4000)}));
}

// A call record carries no bet, so the viewer has to work it out. Bea's 400 less the ante of 100
// and her 200 leaves 100; she owes 300, so all 100 goes in and her bet becomes 300, not 500.
TEST_F(DMQReplayViewerTest, ACallShortOfTheBetPutsInWhatTheSeatHoldsAndShowsAllIn) {
  // Bea has 200 in front and holds 100 when Ana raises to 500: 300 to go.
  Play(HeadsUp({Act(kRaise, 1, 100, 200), Act(kRaise, 0, 4400, 500), Act(kCall, 1, 0)}, 400));
  At(5.5 + 0.5 * 3);
  EXPECT_EQ(Seat(1)->CurrentBet().ToString(), "300");
  EXPECT_EQ(Bets().BetOnDealer.ToString(), "1000") << "antes 200, then 200, 500 and the 100 Bea held";
  // The badge follows the outcome and not the act code: the record says call, but the seat has
  // nothing left.
  EXPECT_TRUE(BadgeShown(1, &P::actionAllIn));
  EXPECT_FALSE(BadgeShown(1, &P::actionCall));
}

TEST_F(DMQReplayViewerTest, ARaiseSetsTheBetToMatchAndReopensTheOthers) {
  Play(HeadsUp({Act(kCheck, 0, 4900), Act(kRaise, 1, 4100, 800)}));
  At(5.5 + 0.5 * 2);
  EXPECT_EQ(Viewer().RoomCurrentBet.ToString(), "800");
  // Ana's check had made her done. Bea's 800 takes that back, because Ana now has a bet to answer.
  EXPECT_FALSE(Seat(0)->IsDone());
  EXPECT_TRUE(Seat(1)->IsDone());
  EXPECT_TRUE(Viewer().IsRaise());
  EXPECT_TRUE(BadgeShown(1, &P::actionRaise));
}

TEST_F(DMQReplayViewerTest, AnAllInAboveTheBetToMatchRaisesItAndOneBelowLeavesIt) {
  struct Case {
    int allIn;
    const char* toMatch;
  };
  // Ana has raised to 500. An all in of 800 becomes the new bet to match, while one of 300 must
  // not pull it down to 300.
  for (const Case& c : {Case{800, "800"}, Case{300, "500"}}) {
    SCOPED_TRACE(c.allIn);
    Play(HeadsUp({Act(kRaise, 0, 4400, 500), Act(kAllIn, 1, 0, c.allIn)}));
    At(5.5 + 0.5 * 2);
    EXPECT_EQ(Viewer().RoomCurrentBet.ToString(), c.toMatch);
    // Ana has to act again in both cases, even after the 300 that did not raise the bet.
    EXPECT_FALSE(Seat(0)->IsDone());
    EXPECT_TRUE(BadgeShown(1, &P::actionAllIn));
  }
}

TEST_F(DMQReplayViewerTest, TheSecondBettingRoundMatchesItsOwnBetsNotTheFirstRounds) {
  // A raise to 1,000 in the first round; in the second Bea goes all in for
  // 400 and Ana calls 400.
  Play(HeadsUp({Act(kRaise, 0, 3900, 1000), Act(kCall, 1, 3900), Act(kDeal), Act(kDeal), Act(kAllIn, 1, 0, 400),
                Act(kCall, 0, 3500)}));
  // The two bets end at 6.5 s, the fourth tile comes at 7 s, and the second deal's two acts end at
  // 8 s. Bea's all in follows at 8.5 s, so the bet to match must still be 0 here.
  At(5.5 + 1 + 0.5 + 0.5 + 0.5);  // the fourth tile
  EXPECT_EQ(Viewer().RoomCurrentBet.ToString(), "0");
  At(5.5 + 1 + 0.5 + 1 + 1);
  EXPECT_EQ(Seat(0)->CurrentBet().ToString(), "400");
  // Antes of 200, two bets of 1,000 and two of 400. The total runs on across the rounds even
  // though the bet to match starts over.
  EXPECT_EQ(Bets().BetOnDealer.ToString(), "3000");
  EXPECT_TRUE(BadgeShown(0, &P::actionCall));
}

TEST_F(DMQReplayViewerTest, AFoldGreysTheSeatAndARoundFoldedToOneHasNoFourthTileButRevealsEveryHand) {
  json acts = json::array();
  for (int i = 0; i < 4; ++i) acts.push_back(Act(kDeal));
  for (int seat = 0; seat < 3; ++seat) acts.push_back(Act(kFold, seat, 4900));
  Play(Reply(Start(FourPlayers()), acts, json::array({EndPlayer(3, 1, 400, 20, 4900)})));
  // The folds come at 10, 10.5 and 11 s, the action is done at 11.5 s and the reveal follows at 12
  // s.
  At(10);
  EXPECT_TRUE(BadgeShown(0, &P::actionFold));
  EXPECT_TRUE(Seat(0)->IsFold());
  At(12);
  for (int seat = 0; seat < 4; ++seat) {
    // Only three tiles were dealt in play; the fourth comes from the hand in the start record.
    EXPECT_EQ(Seat(seat)->CardCount(), 4) << "every hand revealed, seat " << seat;
    EXPECT_EQ(OpenTiles(seat), seat == 3 ? 4u : 0u) << "only the one still in shows its open hand, seat " << seat;
  }
  EXPECT_FALSE(Viewer().RoomIsPhase2);
}

TEST_F(DMQReplayViewerTest, AHandOfThreeTilesShowsOnlyItsThree) {
  json players = FourPlayers();
  players[2]["hand"] = {20, 21, 22};
  // With no acts the schedule is short: done at 2 s, reveal at 2.5 s, payout at 3.5 s. The tests
  // below that pass no acts rely on the same times.
  Play(Reply(Start(players), json::array(), json::array({EndPlayer(2, 1, 400)})));
  At(2.5);
  EXPECT_EQ(Seat(2)->CardCount(), 3);
  EXPECT_EQ(OpenTiles(2), 3u);
  EXPECT_EQ(OpenTiles(1), 4u);
}

TEST_F(DMQReplayViewerTest, TwoWinnersLogTheSidePotFirstAndNameTheirHands) {
  json players = FourPlayers();
  // Pips are added in pairs and only the last digit counts. Bea has 3+6+0+0 = 9 and 4+5+4+6 = 19,
  // so 9 again; Cai has 2+3+1+3 = 9 and 1+2+0+4 = 7.
  players[1]["hand"] = {21, 0, 23, 24};  // (3,6) (0,0) (4,5) (4,6): two pairs of 9
  players[2]["hand"] = {14, 9, 8, 4};    // (2,3) (1,3) (1,2) (0,4): 9 and 7
  Play(Reply(Start(players), json::array(),
             json::array({EndPlayer(1, 1, 16000, 800, 0), EndPlayer(2, 1, 4000, 200, 3000), EndPlayer(0, 0)})));
  At(3.5);
  const auto lines = LinesWith(" win ");
  ASSERT_EQ(lines.size(), 2u) << LogText();
  EXPECT_NE(lines[0].find("Cai win side pot 3.8K - fee 200 with 9 : 7"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("Bea win 15.2K - fee 800 with QQ"), std::string::npos) << lines[1];
}

TEST_F(DMQReplayViewerTest, JackpotTotalsSubtractEveryJackpotPaidSoFarAndAJackpotOfNothingIsNotShown) {
  // Seat 1's jackpot of 0 takes no time either: seat 2's is due at 5.5 s, one second after seat
  // 0's, and not at 6.5 s.
  json end = json::array({EndPlayer(0, 1, 400, 20, 4000, 100), EndPlayer(1, 0, 0, 0, 0, 0), EndPlayer(2, 0, 0, 0, 0, 200)});
  Play(Reply(Start(FourPlayers()), json::array(), end));
  EXPECT_EQ(JackpotText(), "1,000");
  At(4.5);
  EXPECT_EQ(JackpotText(), "900");
  At(5.5);
  EXPECT_EQ(JackpotText(), "700") << "1,000 less 100 and 200";
  At(8.5);
  // 5,000 start chips plus the 200 jackpot. The end record's chip of 0 for this seat is not what
  // the label shows.
  EXPECT_EQ(ChipText(2), "5.2K") << "the flown jackpot is credited";
  EXPECT_TRUE(Viewer().PlaybackFinished());
}

TEST_F(DMQReplayViewerTest, ALogWithNoWinnerPaysNoPotButStillPaysItsJackpotAndClears) {
  Play(Reply(Start(FourPlayers()), json::array(), json::array({EndPlayer(0, 0, 0, 0, 0, 300)})));
  At(3.5);
  // A missing winner is reported at the payout but does not stop the playback: the jackpot still
  // comes 1 s later and the discard 3 s after that.
  EXPECT_EQ(ErrorsWith("no winner"), 1u) << LogText();
  At(4.5);
  EXPECT_EQ(JackpotText(), "700");
  At(7.5);
  EXPECT_TRUE(Viewer().PlaybackFinished());
  At(9);
  EXPECT_EQ(OpenTiles(0), 0u) << "cleared";
}

TEST_F(DMQReplayViewerTest, ABadReplyIsCheckedWholeOnArrivalAndNothingIsSetUpOrPlayed) {
  struct Case {
    const char* what;
    json reply;
    const char* line;
  };
  json fiveTiles = ChecksReply();
  fiveTiles["log"]["start"]["players"][3]["hand"] = {1, 2, 3, 4, 5};
  json noChip = ChecksReply();
  // Act 14 is seat 2's check in the second betting round, due at about 15.5 s. A fault that late
  // must still keep the first ante from being played.
  noChip["log"]["acts"][14].erase("chip");
  json noStat = ChecksReply();
  noStat["log"]["end"]["players"][0].erase("stat");
  const Case cases[] = {{"a failure", {{"code", 404}}, "Error Code: 404"},
                        {"a hand of five tiles", fiveTiles, "log.start.players[3].hand"},
                        {"an act without its chips", noChip, "log.acts[14].chip"},
                        {"a winner without its stat", noStat, "log.end.players[0].stat"},
                        {"not JSON", "{\"log\":", "get_log"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors.clear();
    Play(c.reply);
    Frames(60 * 25);
    EXPECT_EQ(errors.size(), 1u) << LogText();
    EXPECT_EQ(ErrorsWith(c.line), 1u) << LogText();
    EXPECT_TRUE(Viewer().players_.empty());
    EXPECT_LT(Viewer().PlaybackStartedAt(), 0);
    EXPECT_EQ(View().roomTypeText_->text, "");
  }
}

TEST_F(DMQReplayViewerTest, EachConnectionFailureWritesOneLineAndNothingRetries) {
  struct Case {
    ConnectionEvent event;
    const char* line;
  };
  // The socket must not connect by itself here. The one event each case delivers is a failure, so
  // no request may go out either.
  autoConnect = false;
  for (const Case& c : {Case{ConnectionEvent::ConnectError, "cannot connect"},
                        Case{ConnectionEvent::ConnectTimeout, "timed out"}, Case{ConnectionEvent::Disconnect, "lost"}}) {
    SCOPED_TRACE(c.line);
    errors.clear();
    Open();
    // Counted after Open, so that the viewer's own socket is included and only a retry could raise
    // the number.
    const size_t made = sockets.size();
    sockets.back()->DeliverConnection(c.event, "refused");
    Frames(60 * 30);
    EXPECT_EQ(errors.size(), 1u) << LogText();
    EXPECT_EQ(ErrorsWith(c.line), 1u) << LogText();
    EXPECT_EQ(sockets.size(), made) << "no new connection";
    EXPECT_EQ(sockets.back()->ConnectCount(), 1);
    EXPECT_TRUE(sockets.back()->Emits().empty());
  }
}

}  // namespace
}  // namespace qiuqiu::test

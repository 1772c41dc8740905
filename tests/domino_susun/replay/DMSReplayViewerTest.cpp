// The Susun replay viewer on the fake socket and the manual clock: the one
// request, the table set up from the start record, each act as the table
// shows it, the payout and the board, and what a bad reply or act does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "domino_susun/replay/SusunReplayLogs.h"
#include "domino_susun/replay/SusunReplayViewer.h"
#include "foundation/ShortenValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace susun::test {
namespace {

using platform::ConnectionEvent;

// Drives the viewer without a server: a test hands a JSON reply to the fake socket, then moves the
// clock to a moment of the playback with At and reads the table. The logged round uses seats 0, 1
// and 3, leaving seat 2 empty.
class DMSReplayViewerTest : public SusunReplayViewer {
 protected:
  // Can be called more than once in a test: each call opens the viewer again and answers on the
  // newest socket.
  void Play(const json& reply) {
    Open();
    sockets.back()->Deliver("get_log", reply);
    Frames();
  }
  // Counts the matching lines rather than looking for one, so that a test can also catch an error
  // that is logged twice.
  size_t ErrorsWith(const std::string& part) {
    return static_cast<size_t>(std::count_if(errors.begin(), errors.end(),
                                             [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  // Flying chips are children of this node, so 0 means that none were sent or that all have
  // landed.
  size_t ChipsInFlight() { return rt->Find("DMSCanvas/DMSUIManager/DMSMotion/chipMoveParent")->ChildCount(); }
};

TEST_F(DMSReplayViewerTest, TwoConnectEventsSendOneRequestForTheDefaultRound) {
  settings.server = "";
  Open();
  ASSERT_EQ(sockets.size(), 1u);
  platform::FakeSocketIO& socket = *sockets[0];
  EXPECT_EQ(socket.Address(), "https://localhost:2083");
  // A further connect event, as a reconnect would give, must not ask for the log again.
  socket.DeliverConnection(ConnectionEvent::Connect);
  Frames(2);
  // Counts all emits, not just get_log, so a stray message of another name fails here too.
  ASSERT_EQ(socket.Emits().size(), 1u);
  EXPECT_EQ(socket.EmitsOf("get_log")[0].text, R"({"roundId":68419})");
  EXPECT_TRUE(Viewer().logRequested);
  EXPECT_TRUE(Logged("Emit Get Log"));
}

// A bare host gains both the https scheme and port 2083; an address that names its port is kept as
// it is, plain http included.
TEST_F(DMSReplayViewerTest, TheServerSettingTakesPort2083UnlessItNamesOne) {
  EXPECT_EQ(DMSReplayManager({.replayRoundId = 1, .server = "logs.example"}, {}).GetSettings().server,
            "https://logs.example:2083");
  EXPECT_EQ(DMSReplayManager({.replayRoundId = 1, .server = "http://127.0.0.1:5000"}, {}).GetSettings().server,
            "http://127.0.0.1:5000");
}

TEST_F(DMSReplayViewerTest, ChipPicturesGiveOneFrameForEveryWhole54Pixels) {
  struct Case {
    int width;
    size_t frames;
  };
  // The width is divided by 54 and the rest dropped: 107 gives 1 because a second frame needs 108,
  // and 50 gives none.
  for (const Case c : {Case{270, 5}, Case{50, 0}, Case{107, 1}, Case{216, 4}})
    EXPECT_EQ(DMSReplayManager::ChipFrames({.framePrefix = "f", .width = c.width}).size(), c.frames) << c.width;
  EXPECT_EQ(DMSReplayManager::ChipFrames({.framePrefix = "dms_chip_", .width = 108}),
            (std::vector<std::string>{"dms_chip_0", "dms_chip_1"}));
}

TEST_F(DMSReplayViewerTest, TheStartRecordSetsTheCaptionsAndTheSeatsAtTheirServerPlaces) {
  Play(LoggedRound());
  EXPECT_EQ(View().difficultyText_->text, "Bronze");
  EXPECT_EQ(View().roomStakeText_->text, foundation::ShortenValue::chipValue(1000));
  EXPECT_EQ(View().roomStakePassText_->text, foundation::ShortenValue::chipValue(1000));
  EXPECT_EQ(View().roomSpeedText_->text, "Normal");
  // The record's timer is in seconds and the room speed in milliseconds, so 15 becomes 15000.
  EXPECT_FLOAT_EQ(Viewer().roomSpeed, 15000);
  // The stake of 1000 from each of the three players.
  EXPECT_EQ(Viewer().RoomTotalBet.ToString(), "3000");
  ASSERT_EQ(Viewer().players.size(), 3u);
  // The record lists seats 1, 3, 0 in that order, so this fails if players are placed by their
  // position in the list instead of by their seat.
  for (int seat : {0, 1, 3}) {
    DMSPlayerTemplate* p = Seat(seat);
    ASSERT_TRUE(p) << seat;
    EXPECT_EQ(p->GetNode().Parent(), View().playerSeats_[static_cast<size_t>(seat)]) << seat;
    EXPECT_EQ(p->LocalPlayerPerspectiveSeatID(), seat);
    EXPECT_FALSE(p->IsLocal());
    EXPECT_EQ(View().playerAvatar[static_cast<size_t>(seat)]->rect.size, (platform::ui::Vec2{150, 150})) << seat;
    EXPECT_TRUE(View().playerAvatar[static_cast<size_t>(seat)]->ActiveInHierarchy()) << seat;
  }
  EXPECT_EQ(Seat(3)->UID(), 16777301);
  EXPECT_EQ(ChipOf(1), "15000");
  // -1 means that nobody at the table is the local player. With no local seat to turn the table
  // around, each perspective seat above equals the server's seat.
  EXPECT_EQ(Viewer().LocalPlayerSeatID, -1);
  EXPECT_FALSE(Board().ScoreboardPanel_->ActiveSelf());
}

TEST_F(DMSReplayViewerTest, TheViewerOffersNoControlAtTheSeatsBeforeOrDuringThePlayback) {
  Open();
  // Every button at the seats the pointer can reach: a seat to take, an
  // invite, a gift.
  const auto offered = [this] {
    std::vector<std::string> reached;
    // A std::function, because the walk has to call itself by name. An inactive node ends its
    // branch, so buttons below it do not count.
    const std::function<void(platform::ui::Node&)> walk = [&](platform::ui::Node& n) {
      if (!n.ActiveInHierarchy()) return;
      if (n.Get<platform::ui::Button>() && rt->PressPoint(n)) reached.push_back(n.Path());
      for (const auto& child : n.Children()) walk(*child);
    };
    walk(*rt->Find("DMSCanvas/DMSUIManager/playerSeats"));
    return reached;
  };
  EXPECT_EQ(offered(), std::vector<std::string>{}) << "before the log";
  sockets.back()->Deliver("get_log", LoggedRound());
  Frames();
  // Seat 2 stays empty all round.
  EXPECT_EQ(offered(), std::vector<std::string>{}) << "at the start";
  // 3.25 is when the first act after the deal begins, with Andi's turn ring showing.
  At(3.25);
  EXPECT_EQ(offered(), std::vector<std::string>{}) << "mid-round";
}

TEST_F(DMSReplayViewerTest, TheSpeedCaptionReadsNormalOnlyAboveTenSeconds) {
  struct Case {
    json timer;
    const char* caption;
  };
  // The limit itself is the case to watch: 10 is still "Fast" and 10.5 already "Normal".
  for (const Case& c : {Case{15, "Normal"}, Case{10, "Fast"}, Case{10.5, "Normal"}, Case{5, "Fast"}}) {
    Play(Reply(Start(json::array({StartPlayer(1, "A", 100, 0)}), c.timer), json::array(), json::array()));
    EXPECT_EQ(View().roomSpeedText_->text, c.caption) << c.timer;
  }
}

// Times are seconds from the start of the playback. The deal comes at 1.5 and takes 1.75, a pass
// takes 2 and a tile 1.5, so the turns begin at 3.25, 5.25, 6.75, 8.25, 10.25 and 11.75, and the
// reveal follows at 13.25.
TEST_F(DMSReplayViewerTest, TheLoggedRoundPlaysActByAct) {
  Play(LoggedRound());
  At(0);
  EXPECT_EQ(PrizeText(), foundation::ShortenValue::chipValue(3000));
  EXPECT_TRUE(View().prizePool_->ActiveInHierarchy());
  EXPECT_EQ(rt->Find("DMSCanvas/roundIdTxt")->Get<platform::ui::Text>()->text, "Round ID: 68419");
  EXPECT_TRUE(Seat(0)->IsPlay());
  At(1.5);
  for (int seat : {0, 1, 3}) EXPECT_EQ(Seat(seat)->CardCount(), 7) << seat;
  EXPECT_TRUE(rt->Find("DMSCanvas/preventClick")->ActiveSelf());

  // Andi passes on the empty line: the pass shows, no chips move.
  At(3.25);
  EXPECT_EQ(RingSeat(), 0);
  At(3.75);
  // The pass itself is carried out 0.5 s into the turn, and the ring goes out with it.
  EXPECT_EQ(RingSeat(), -1);
  EXPECT_EQ(Seat(0)->PassCount(), 1);
  EXPECT_EQ(Seat(0)->passCounterTMP_->text, "x 1");
  EXPECT_EQ(ChipsInFlight(), 0u);
  EXPECT_EQ(ChipOf(0), "20000");

  // Bima's 3:3: the ring at once, the tile 0.5 s later.
  At(5.25);
  EXPECT_EQ(RingSeat(), 1);
  EXPECT_FLOAT_EQ(Viewer().onTurnTimer_->Duration(), 15000);
  EXPECT_EQ(Line().cardPiles.size(), 0u);
  At(5.75);
  EXPECT_EQ(Line().cardPiles.size(), 1u);
  EXPECT_EQ(Seat(1)->CardCount(), 6);
  // Citra's turn began at 6.75, so her tile is laid at 7.25.
  At(7.25);
  EXPECT_EQ(Line().cardPiles.size(), 2u);

  // Andi pays Citra, who laid the last tile: 1,000 off at once, 900 on when the chips land.
  At(8.75);
  EXPECT_EQ(ChipOf(0), "19000");
  EXPECT_GT(ChipsInFlight(), 0u);
  EXPECT_EQ(ChipOf(3), "30000");
  At(10.75);
  EXPECT_EQ(ChipsInFlight(), 0u);
  EXPECT_EQ(ChipOf(3), "30900");
  At(12.75);
  EXPECT_EQ(Line().DominoCount(), 4);
  // 3:3 opens the line, 2:3 makes the left end 2, 3:6 makes the right end 6, and 2:2 leaves the
  // left end at 2.
  EXPECT_EQ(Line().LeftSideVal, 2);
  EXPECT_EQ(Line().RightSideVal, 6);

  // The reveal: the line cleared, the tiles left face up.
  At(13.25);
  EXPECT_EQ(Line().DominoCount(), 0);
  // Citra laid two of her seven tiles, Andi none.
  EXPECT_EQ(Seat(3)->CardCount(), 5);
  EXPECT_EQ(Seat(0)->CardCount(), 7);
  EXPECT_FALSE(Viewer().PlaybackFinished());

  // The payout: the winner's "chip", then "val" less "fee".
  At(14.75);
  EXPECT_EQ(ChipOf(3), "30900");
  EXPECT_EQ(PrizeText(), foundation::ShortenValue::chipValue(0));
  // The board is due one second after the payout, at 15.75; just before that its rows are still
  // empty.
  At(15.7);
  EXPECT_EQ(Board().usernameTexts_[0]->text, "");
  At(15.75);
  EXPECT_TRUE(Viewer().PlaybackFinished());
  EXPECT_EQ(Board().usernameTexts_[0]->text, "Citra");
  EXPECT_EQ(Board().usernameTexts_[2]->text, "Bima");
  EXPECT_EQ(Board().passTexts_[1]->text, "2");
  // Both of Andi's passes count, the one on the empty line too.
  EXPECT_EQ(Board().profitTexts_[0]->text, DMSScoreBoardController::ProfitText(3700));
  EXPECT_EQ(Board().profitTexts_[1]->text, DMSScoreBoardController::ProfitText(-3000));
  EXPECT_TRUE(Board().GetNode().ActiveSelf());
  EXPECT_FALSE(Board().ScoreboardPanel_->ActiveSelf()) << "nobody here plays";
  At(17);
  EXPECT_EQ(ChipOf(3), "32800");
  EXPECT_EQ(ErrorsWith("DMS"), 0u) << LogText();
}

// The payee is whoever laid the last tile, not the act's passTo. Here passTo names seat 1, but
// seat 0 laid the last tile and would be paying itself.
TEST_F(DMSReplayViewerTest, APassByTheSeatThatLaidTheLastTileMovesNoChips) {
  Play(Reply(Start(json::array({StartPlayer(1, "A", 5000, 0), StartPlayer(2, "B", 5000, 1)})),
             json::array({DealAct(), TileAct(0, 27, 0), PassAct(0, 1, 500)}), json::array()));
  // The pass begins at 4.75 and would pay at 5.25; the extra 0.1 looks just after that. The later
  // check, at 6.75, is the end of the pass's 2 s.
  At(1.5 + 1.75 + 1.5 + 0.5 + 0.1);
  EXPECT_EQ(Seat(0)->PassCount(), 1);
  EXPECT_EQ(ChipsInFlight(), 0u);
  At(1.5 + 1.75 + 1.5 + 2);
  EXPECT_EQ(ChipOf(0), "5000");
  EXPECT_EQ(ChipOf(1), "5000");
}

// The skipped act for seat 2 still uses up its 1.5 s, so seat 0's tile is laid at 5.25 and the bad
// act comes at 6.25. Its index 3 counts from 0 with the deal included.
TEST_F(DMSReplayViewerTest, AnActForAnEmptySeatDoesNothingAndABadActStopsThePlayback) {
  Play(Reply(Start(json::array({StartPlayer(1, "A", 5000, 0), StartPlayer(2, "B", 5000, 1)})),
             json::array({DealAct(), TileAct(2, 27, 0), TileAct(0, 27, 0), TileAct(1, 99, 1), TileAct(0, 26, 2)}),
             json::array({EndPlayer(0, 1, 100)})));
  At(1.5 + 1.75 + 0.1);
  EXPECT_EQ(RingSeat(), -1) << "seat 2 is empty";
  At(1.5 + 1.75 + 0.6);
  EXPECT_EQ(Line().cardPiles.size(), 0u);
  At(1.5 + 1.75 + 1.5 + 0.6);
  EXPECT_EQ(Line().cardPiles.size(), 1u);
  At(1.5 + 1.75 + 3 + 0.1);
  EXPECT_EQ(ErrorsWith("log.acts[3].card[0]: not a tile index 0 to 27; the playback stops"), 1u) << LogText();
  // Long after the round would have ended: neither the valid tile after the bad act nor the payout
  // and the board may have come.
  At(20);
  EXPECT_EQ(RingSeat(), -1);
  EXPECT_EQ(Line().cardPiles.size(), 1u);
  EXPECT_FALSE(Viewer().PlaybackFinished());
  EXPECT_EQ(Board().usernameTexts_[0]->text, "");
}

TEST_F(DMSReplayViewerTest, ALogWithoutItsEndRecordIsRefusedWithOneLine) {
  json reply = LoggedRound();
  reply["log"].erase("end");
  Play(reply);
  // Longer than the whole round, which reaches the board at 15.75, so a playback that started late
  // would show here.
  rt->RunFor(20);
  EXPECT_EQ(ErrorsWith("nothing is played"), 1u) << LogText();
  EXPECT_TRUE(Viewer().players.empty());
  EXPECT_LT(Viewer().PlaybackStartedAt(), 0);
}

// The second play arrives while the first tile is still moving. It has to wait its turn and then
// be laid, neither dropped nor held for ever; 5:6 joins the 6 on the left, which leaves 5 as the
// open end.
TEST_F(DMSReplayViewerTest, TwoPlaysATenthOfASecondApartAreBothLaid) {
  Play(Reply(Start(json::array({StartPlayer(1, "A", 5000, 0)})), json::array(), json::array()));
  At(1.5);
  Viewer().PlayerAction(0, 0, {6, 6}, 0);
  Frames(6);
  Viewer().PlayerAction(0, 1, {5, 6}, 1);
  Frames(120);
  EXPECT_EQ(Line().DominoCount(), 2);
  EXPECT_EQ(Line().LeftSideVal, 5);
}

TEST_F(DMSReplayViewerTest, AFailureCodeLeavesTheTableEmpty) {
  Play({{"code", 404}});
  EXPECT_EQ(ErrorsWith("Error Code: 404"), 1u) << LogText();
  EXPECT_TRUE(Viewer().players.empty());
  EXPECT_LT(Viewer().PlaybackStartedAt(), 0);
  EXPECT_EQ(sockets.back()->Emits().size(), 1u) << "nothing is retried";
}

// The stop comes at 3.25, where the reveal would have been. The check at 5.75 is past the payout's
// time of 4.75 as well, so unchanged chips show that both were left out.
TEST_F(DMSReplayViewerTest, MoreEndPlayersThanStartPlayersStopBeforeTheResults) {
  Play(Reply(Start(json::array({StartPlayer(1, "A", 5000, 0)})), json::array({DealAct()}),
             json::array({EndPlayer(0, 1, 100), EndPlayer(1, 0, 100)})));
  At(1.5 + 1.75 + 2.5);
  EXPECT_EQ(ErrorsWith("log.end.players: 2 players for 1 at the start; the playback stops"), 1u) << LogText();
  // The end record gives this seat two tiles, so a reveal would have changed the count from 7.
  EXPECT_EQ(Seat(0)->CardCount(), 7) << "no reveal";
  EXPECT_EQ(ChipOf(0), "5000");
}

TEST_F(DMSReplayViewerTest, WithoutAWinnerThePayoutDoesNothingAndTheBoardShowsNoWinType) {
  Play(Reply(Start(json::array({StartPlayer(1, "A", 5000, 0), StartPlayer(2, "B", 5000, 1)})),
             json::array({DealAct()}), json::array({EndPlayer(0, 0, 100, 0, 0, -1), EndPlayer(1, 0, 100)})));
  At(1.5 + 1.75 + 1.5 + 1 + 0.1);
  EXPECT_TRUE(Viewer().PlaybackFinished());
  EXPECT_EQ(ChipOf(0), "5000");
  EXPECT_EQ(ChipOf(1), "5000");
  EXPECT_EQ(PrizeText(), foundation::ShortenValue::chipValue(2000)) << "the pool stays";
  EXPECT_EQ(Board().cardTexts_[0]->text, DMSScoreBoardController::WinTypeText(0));
  // Seat 0's total of -1 is shown as 0.
  EXPECT_EQ(Board().totalValueTexts_[0]->text, DMSScoreBoardController::HandTotalText(0));
}

}  // namespace
}  // namespace susun::test

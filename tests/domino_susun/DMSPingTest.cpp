// The Susun table's ping monitor on the manual clock: pings every 20 s from
// the join reply, the signal icon by round trip, the connection given up 60 s
// after the oldest unanswered ping.
#include <gtest/gtest.h>

#include <string>

#include "domino_susun/DMSPing.h"
#include "domino_susun/SusunTable.h"
#include "foundation/GlobalVariable.h"
#include "platform/net/SocketIO.h"

namespace susun::test {
namespace {

using foundation::GlobalVariable;
using platform::Json;

class DMSPingTest : public SusunTable {
 protected:
  static constexpr double kFrame = 1.0 / 64;  // exact in binary, so times add up exactly
  // Runs frames until real time `t`.
  void RunUntilTime(double t) {
    while (rt->GetClock().RealTime() + kFrame <= t) rt->Tick(kFrame);
  }
};

TEST_F(DMSPingTest, UnansweredPingsGoOutEveryTwentySecondsAndSixtySecondsGiveTheConnectionUp) {
  Join();
  const double sent = rt->GetClock().RealTime();
  platform::FakeSocketIO& socket = Socket();
  const struct {
    double at;
    size_t pings;
  } checks[] = {{19.9, 1}, {20.1, 2}, {39.9, 2}, {40.1, 3}, {59.9, 3}};
  for (const auto& c : checks) {
    SCOPED_TRACE(c.at);
    RunUntilTime(sent + c.at);
    EXPECT_EQ(socket.EmitsOf("ping").size(), c.pings);
    EXPECT_FALSE(RetryShown());
    EXPECT_FALSE(socket.Closed());
  }
  EXPECT_EQ(SpriteAt(kSignal), "ping_bad") << "the wait shows once it passes the one measured at the send";
  GlobalVariable::goToLobbyGame = "";
  RunUntilTime(sent + 60.5);
  EXPECT_TRUE(RetryShown());
  EXPECT_TRUE(socket.Closed());
  EXPECT_EQ(socket.EmitsOf("client_disconnect").size(), 1u);
  EXPECT_EQ(GlobalVariable::goToLobbyGame, "DMS");
  EXPECT_TRUE(Logged("Ping Timeout"));
  const size_t pings = socket.EmitsOf("ping").size();
  RunUntilTime(sent + 100);
  EXPECT_EQ(socket.EmitsOf("ping").size(), pings) << "a closed socket sends nothing";
}

TEST_F(DMSPingTest, TheRoundTripPicksTheSignalIconAtFourHundredAndOneThousandMilliseconds) {
  const struct {
    double roundTrip;
    const char* icon;
  } cases[] = {{0.399, "ping_good"}, {0.4, "ping_slow"}, {0.999, "ping_slow"}, {1.0, "ping_bad"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roundTrip);
    Restart();
    rt->LoadScene(DMSScene::kSceneKey);
    rt->Tick(kFrame);
    rt->Tick(kFrame);
    // The join reply, and with it the first ping, at real time 2 s.
    RunUntilTime(2.0 - kFrame);
    Socket().Deliver("join_room", RoomState());
    rt->Tick(kFrame);
    ASSERT_EQ(rt->GetClock().RealTime(), 2.0);
    ASSERT_EQ(Count("ping"), 1u);
    Socket().Deliver("ping", Json::object());
    rt->Tick(c.roundTrip);
    EXPECT_EQ(SpriteAt(kSignal), c.icon);
  }
}

TEST_F(DMSPingTest, AnAnsweredPingKeepsTheConnectionAndTheNextWaitCountsFromTheNextPing) {
  Join();
  const double sent = rt->GetClock().RealTime();
  rt->RunFor(0.1);
  Deliver("ping", Json::object());
  EXPECT_EQ(SpriteAt(kSignal), "ping_good");
  // Answers 0.1 s after each ping keep the table up well past a minute.
  for (double at : {20.0, 40.0, 60.0, 80.0}) {
    RunUntilTime(sent + at + 0.1);
    Deliver("ping", Json::object());
  }
  RunUntilTime(sent + 90);
  EXPECT_FALSE(RetryShown());
  EXPECT_FALSE(Socket().Closed());
  EXPECT_EQ(Count("ping"), 5u);
  EXPECT_EQ(SpriteAt(kSignal), "ping_good");
}

TEST_F(DMSPingTest, AKickedPlayersTimeOutClosesTheSocketWithoutTheRetryPopup) {
  Join();
  Deliver("clear_room", Json::object());
  ASSERT_TRUE(Game().isKicked);
  platform::FakeSocketIO& socket = Socket();
  rt->RunFor(61);
  EXPECT_TRUE(socket.Closed());
  EXPECT_FALSE(RetryShown());
}

TEST_F(DMSPingTest, ASocketTheTableClosedShowsTheBadIconAtTheNextCheck) {
  Join();
  rt->RunFor(0.1);
  Deliver("ping", Json::object());
  ASSERT_EQ(SpriteAt(kSignal), "ping_good");
  Deliver("room_error", {{"code", 1013}});
  EXPECT_EQ(SpriteAt(kSignal), "ping_good");
  rt->RunFor(1.1);
  EXPECT_EQ(SpriteAt(kSignal), "ping_bad");
}

}  // namespace
}  // namespace susun::test

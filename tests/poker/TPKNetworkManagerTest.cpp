// The poker table's connection on the fake socket and the manual clock: the
// opening, the pinger, losses and retries, leaving, and bad server input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "platform/net/SocketIO.h"
#include "poker/PokerTable.h"
#include "poker/TPKPing.h"

namespace poker::test {
namespace {

using platform::ConnectionEvent;
using platform::Json;

// Adds counting, popup and retry helpers to PokerTable. The tests rely on sockets growing by one
// with each connection: index 0 is the table's own, index 1 the first retry attempt, and Socket()
// is the one in use at that moment.
class TPKNetworkManagerTest : public PokerTable {
 protected:
  // Counts from the opening of the current socket, not since the last check, so expected values in
  // a test add up.
  size_t Count(const std::string& event) { return Socket().EmitsOf(event).size(); }
  bool RetryShown() { return Shown("LoadingCanvas/popupRetry"); }

  // An open table loses its connection and the retry is pressed; the
  // attempts' sockets neither open nor fail unless the test says so.
  void RetryWithSilentAttempts() {
    Enter();
    Socket().DeliverConnection(ConnectionEvent::Disconnect);
    Frames();
    // Switched off after Enter, whose own connection has to open, and before the press, which
    // creates the attempt that must stay silent.
    autoConnect = false;
    // A failed ASSERT leaves this helper but not the test that called it, so callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
    Frames(2);
    ASSERT_EQ(sockets.size(), 2u);
  }
};

// The order is part of the check: room_sync must be the first emit and the ping the second. The
// handlers are then compared with ListenedEvents, so the table of events and the registration
// cannot drift apart unnoticed.
TEST_F(TPKNetworkManagerTest, TheConnectionOpensWithRoomSyncThenAPing) {
  Enter();
  ASSERT_EQ(sockets.size(), 1u);
  EXPECT_EQ(Socket().Address(), "http://poker.test:3100");
  EXPECT_EQ(Socket().Timeout(), 40);
  const auto& emits = Socket().Emits();
  ASSERT_GE(emits.size(), 2u);
  EXPECT_EQ(emits[0].event, "room_sync");
  EXPECT_EQ(emits[0].text, RoomSyncText());
  EXPECT_EQ(emits[1].event, "ping");
  EXPECT_EQ(emits[1].text, "null");

  // Every event of the listener table is registered, once per connection.
  const auto events = TPKNetworkManager::ListenedEvents();
  // A fixed count, so adding or removing a listened event means changing this number too.
  EXPECT_EQ(events.size(), 34u);
  for (const auto& event : events) EXPECT_TRUE(Socket().HasHandler(event)) << event;
  // With each listed event found above, an equal count means no handler is registered outside the
  // list.
  EXPECT_EQ(Socket().HandlerCount(), events.size());

  // The session keys and the login token never reach the log.
  for (const char* secret : {"sess-1", "key-1", "guid-1"}) EXPECT_FALSE(Logged(secret)) << secret;
}

// Walks the clock past each limit: the pings go out on opening, after 20 s and after 40 s, and at
// 60 s the manager sends get_disconnect and shows the retry popup in place of a fourth ping.
TEST_F(TPKNetworkManagerTest, ASilentServerIsPingedEvery20sAndGivenUpAt60s) {
  Enter();
  // The table state would lower the overlay; without it the loading
  // watchdog would open the retry popup at the same moment.
  rt->FindComponent<foundation::LoadingManager>()->StopLoadingScene();
  EXPECT_EQ(Count("ping"), 1u);
  // The steps stop just short of a limit and then cross it: 19.9 and 20.1 s around the second
  // ping, later 59.8 and 60.0 s around the giving up.
  rt->RunFor(19.9);
  EXPECT_EQ(Count("ping"), 1u);
  rt->RunFor(0.2);
  EXPECT_EQ(Count("ping"), 2u);
  rt->RunFor(20);
  EXPECT_EQ(Count("ping"), 3u);
  EXPECT_EQ(Sprite(), TPKPing::kSprites[0]) << "40 s without an answer";
  rt->RunFor(19.7);
  EXPECT_EQ(Count("get_disconnect"), 0u);
  EXPECT_FALSE(RetryShown());

  rt->RunFor(0.2);
  EXPECT_EQ(Count("get_disconnect"), 1u);
  EXPECT_EQ(Socket().EmitsOf("get_disconnect")[0].hasBody, false);
  EXPECT_TRUE(RetryShown());
  EXPECT_EQ(Count("ping"), 3u);
  // Another full minute would hold three more ping intervals, so unchanged counts show that the
  // pinger has stopped and the goodbye is not repeated.
  rt->RunFor(60);
  EXPECT_EQ(Count("ping"), 3u);
  EXPECT_EQ(Count("get_disconnect"), 1u);
}

TEST_F(TPKNetworkManagerTest, TheLatencyIconShowsTheRoundTrip) {
  // The rows sit on both sides of each limit: 399 ms gives sprite 2, 400 and 999 give sprite 1,
  // 1000 gives sprite 0. A limit itself belongs to the slower sprite.
  const struct {
    int ms;
    int sprite;
  } cases[] = {{399, 2}, {400, 1}, {999, 1}, {1000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ms);
    Restart();
    Enter();
    Socket().Deliver("ping", Json::object());
    // The answer is already delivered, so the length of this one tick becomes the measured round
    // trip. Dividing by 1000.0 keeps the fraction; an integer division would make 399 ms zero.
    rt->Tick(c.ms / 1000.0);
    EXPECT_EQ(Sprite(), TPKPing::kSprites[c.sprite]);
    // std::to_string writes a float with six decimals, so the line looked for is "pingtime :
    // 399.000000".
    EXPECT_TRUE(Logged("pingtime : " + std::to_string(static_cast<float>(c.ms))));
  }
}

TEST_F(TPKNetworkManagerTest, ALostConnectionOpensTheRetryPopupWhoseRetryReloadsTheTable) {
  const struct {
    const char* name;
    ConnectionEvent event;
  } losses[] = {{"disconnect", ConnectionEvent::Disconnect},
                {"connect error", ConnectionEvent::ConnectError},
                {"time-out", ConnectionEvent::ConnectTimeout}};
  for (const auto& loss : losses) {
    SCOPED_TRACE(loss.name);
    Restart();
    Enter();
    Socket().DeliverConnection(loss.event, "gone");
    Frames();
    ASSERT_TRUE(RetryShown());

    // Taken before the press, so the reload that follows is counted. Three sockets are expected
    // afterwards: the lost one, the attempt, and the one of the reloaded scene.
    const auto loads = rt->SceneLoadCount();
    ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
    // The attempt's socket opens: it is closed and the scene loads again,
    // whose own connection opens the conversation afresh.
    ASSERT_TRUE(RunUntil([&] { return sockets.size() == 3 && !Socket().Emits().empty(); }, 1));
    EXPECT_TRUE(sockets[1]->Closed());
    // The attempt just proves that the server can be reached; room_sync is left to the reloaded
    // scene's socket.
    EXPECT_EQ(sockets[1]->EmitsOf("room_sync").size(), 0u);
    EXPECT_EQ(rt->SceneLoadCount(), loads + 1);
    EXPECT_TRUE(InScene("TPK"));
    EXPECT_EQ(Socket().Emits()[0].text, RoomSyncText());
  }
}

TEST_F(TPKNetworkManagerTest, ARetryAttemptThatNeverAnswersIsReplacedEvery10s) {
  ASSERT_NO_FATAL_FAILURE(RetryWithSilentAttempts());
  // 9.9 s and then 0.2 s step over the 10 s limit, so the replacement is seen neither early nor
  // late.
  rt->RunFor(9.9);
  EXPECT_EQ(sockets.size(), 2u);
  rt->RunFor(0.2);
  ASSERT_EQ(sockets.size(), 3u);
  EXPECT_TRUE(sockets[1]->Closed());
  EXPECT_EQ(sockets[2]->HandlerCount(), TPKNetworkManager::ListenedEvents().size());

  const auto loads = rt->SceneLoadCount();
  // The replacement must serve as well as the first attempt: once it connects, the scene is loaded
  // again.
  sockets[2]->DeliverConnection(ConnectionEvent::Connect);
  EXPECT_TRUE(RunUntil([&] { return rt->SceneLoadCount() == loads + 1; }, 1));
}

// A failure is handled differently from silence: it brings the popup back and ends the attempts,
// where a silent one is replaced after 10 s.
TEST_F(TPKNetworkManagerTest, ARetryAttemptThatFailsShowsThePopupAgain) {
  ASSERT_NO_FATAL_FAILURE(RetryWithSilentAttempts());
  EXPECT_FALSE(RetryShown());
  Socket().DeliverConnection(ConnectionEvent::ConnectError, "refused");
  Frames();
  EXPECT_TRUE(RetryShown());
  // Longer than the 10 s after which a silent attempt is replaced, so a timer left running would
  // show up as a third socket.
  rt->RunFor(15);
  EXPECT_EQ(sockets.size(), 2u) << "no further attempt until the retry is pressed";
}

TEST_F(TPKNetworkManagerTest, LeavingSendsGetDisconnectAndLoadsTheTargetOnce) {
  const struct {
    bool logout;
    const char* scene;
  } cases[] = {{false, "LobbyScene"}, {true, "LoginScene"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    Restart();
    Enter();
    // Held by reference before quitting, so the checks below look at the connection being left.
    platform::FakeSocketIO& socket = Socket();
    const auto loads = rt->SceneLoadCount();
    Network()->OnClickQuit(c.logout);
    // The second call stands for a double click and must add neither a second scene load nor a
    // second get_disconnect.
    Network()->OnClickQuit(c.logout);
    Frames(3);
    EXPECT_TRUE(InScene(c.scene));
    EXPECT_EQ(rt->SceneLoadCount(), loads + 1);
    ASSERT_EQ(socket.EmitsOf("get_disconnect").size(), 1u);
    EXPECT_FALSE(socket.EmitsOf("get_disconnect")[0].hasBody);
    EXPECT_TRUE(socket.Closed());
    EXPECT_EQ(socket.HandlerCount(), 0u);
    if (!c.logout) {
      EXPECT_EQ(foundation::GlobalVariable::goToLobbyGame, "TPK");
    }
  }
}

TEST_F(TPKNetworkManagerTest, BadServerInputIsLoggedWithItsEventAndDropped) {
  Enter();
  // Hand messages are read once the table is synchronised.
  Network()->isReturnReconnect = false;
  const struct {
    const char* event;
    Json body;
    const char* line;
  } cases[] = {
      {"sync_sender",
       {{"dataTable", {{"maxplayer", 9}}}, {"player3", {{"userid", 7}, {"seatid", 9}}}},
       "[ OnSyncUser Error ] sync_sender: player3.seatid: seat 9 outside 0 to 8"},
      {"player_card",
       {{"player", {{"userid", 7}, {"card", {12, 53}}}}},
       "[ OnPlayerCard Error ] player_card: player.card[1]: card 53 outside 0 to 52"},
      {"playerjoin_sender", {{"playersit", 2}}, "[ OnJoinedGame Error ] playerjoin_sender: playerlist: missing"},
      {"sync_sender",
       {{"dataTable", {{"maxplayer", 9}, {"currentchip", "-5"}}}},
       "[ OnSyncUser Error ] sync_sender: dataTable.currentchip: -5 is negative"},
      {"OnCardTable", Json::array({1, 2}), "[ OnCardTable Error ] OnCardTable: body: expected an object"},
  };
  // The rows share one scene without a restart, so each bad message also shows that the one before
  // it left the connection working.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    // Emptied for each row, so exactly one error has to come from this message.
    errors.clear();
    Socket().Deliver(c.event, c.body);
    Frames();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.line), std::string::npos) << errors[0];
    EXPECT_TRUE(Socket().HasHandler(c.event));
  }
}

TEST_F(TPKNetworkManagerTest, SecretsInAServerMessageAreMaskedInTheLog) {
  Enter();
  // The body is a valid table state, so it takes the ordinary logging path and not the one for
  // refused input.
  Socket().Deliver("sync_sender", {{"session_id", "s-secret"},
                                   {"user_key", "k-secret"},
                                   {"guid", "g-secret"},
                                   {"dataTable", {{"maxplayer", 9}}}});
  Frames();
  // Makes sure the message was logged in the first place; without this, the missing secrets below
  // would prove nothing.
  EXPECT_TRUE(Logged("OnSyncUser"));
  for (const char* secret : {"s-secret", "k-secret", "g-secret"}) EXPECT_FALSE(Logged(secret)) << secret;
}

}  // namespace
}  // namespace poker::test

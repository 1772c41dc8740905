// The table's connection with the manual clock and fake sockets: the join
// request behind its gate, the login answer and the refusals, the ping and
// its loss rule, a lost connection, the retry and its cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BigTwoTable.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "platform/ui/Image.h"

namespace big_two::test {
namespace {

using foundation::GlobalVariable;
using platform::Json;

// Each test enters the scene, feeds events to the newest fake socket through Socket() or Deliver,
// and runs frames so that the table reacts. Real time passes only by those frames.
class ConnectionTest : public BigTwoTable {
 protected:
  void SetUp() override {
    // The base comes first, since the bundles go into the data folder of its world. Without the
    // bundles no join request would be sent.
    BigTwoTable::SetUp();
    WriteBundles();
  }
  // Starts a loop's next case afresh, so a sign-out or a closed socket of the case before does not
  // carry over. The bundles have to be written again before Enter.
  void Reenter() {
    Restart();
    WriteBundles();
  }
  std::string Signal() {
    const auto* image = rt->Find("BGTCanvas/ImageSignal")->Get<platform::ui::Image>();
    return image->SpriteName();
  }
  bool LoadingShown() { return Shown("LoadingCanvas/LoadingScene"); }
  // None of the table's own handlers is left on `socket`.
  static bool NoTableHandlers(const platform::FakeSocketIO& socket) {
    // Goes by the network's own list of events, so an event added there is covered here too.
    for (const std::string& event : BGTNetwork::ListenedEvents())
      if (socket.HasHandler(event)) return false;
    return !socket.HasConnectionHandler();
  }
};

// One frame after entering, the socket is not yet open and nothing may be sent; the next frame
// opens it and the join follows.
TEST_F(ConnectionTest, TheJoinRequestGoesOutOnceTheSocketIsOpenWithItsKeysInOrder) {
  Enter(1);
  EXPECT_TRUE(Emits("get_join_room").empty()) << "the socket is not open yet";
  Frames();
  const auto joins = Emits("get_join_room");
  ASSERT_EQ(joins.size(), 1u);
  // Compared as text rather than as parsed JSON, so the order of the keys counts as well as their
  // values.
  EXPECT_EQ(joins[0].text, R"({"type":1,"admin":false,"userid":16777217,"sessionid":"","userkey":"","deviceId":")" +
                               device->UniqueId() + R"(","guid":"guid-1","lang_code":"en","tableid":31})");
  EXPECT_EQ(TextAt("BGTCanvas/TextProcess"), "Login...");
  // The log masks the session the body carries.
  EXPECT_TRUE(Logged("[ Socket Emit ] get_join_room"));
  EXPECT_FALSE(Logged("guid-1"));
  // A second opening of the same connection sends no second join.
  Socket().DeliverConnection(platform::ConnectionEvent::Connect);
  Frames(3);
  EXPECT_EQ(Emits("get_join_room").size(), 1u);
}

// The table id is part of the join request, so without it there is nothing to join and the gate
// stays shut.
TEST_F(ConnectionTest, WithoutAStoredTableTheTableWaitsAndSendsNothing) {
  prefs->DeleteKey("table_id");
  Enter(4);
  EXPECT_TRUE(Emits("get_join_room").empty());
  EXPECT_TRUE(Logged("no stored setting \"table_id\""));
}

TEST_F(ConnectionTest, TheLoginAnswerStoresTheChipsExactlyAndEndsTheLoading) {
  Enter();
  ASSERT_TRUE(LoadingShown());
  // The chip comes as text because a 32-bit float would lose it: 16777217 is already one more than
  // such a number can hold exactly, and the .01 would go as well.
  Deliver("got_player", {{"player", {{"chip", "16777217.01"}}}});
  EXPECT_TRUE(Authentication().LoggedIn);
  EXPECT_EQ(GlobalVariable::playerChip.ToString(), "16777217.01");
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(TextAt("BGTCanvas/TextProcess"), "Login User Success");
  // A chip that is not decimal text is dropped with its reason.
  Reenter();
  Enter();
  // The same amount as a JSON number is refused, even though it is whole and positive; the type
  // decides.
  Deliver("got_player", {{"player", {{"chip", 16777217}}}});
  EXPECT_FALSE(Authentication().LoggedIn);
  EXPECT_TRUE(Logged("[ GotPlayer Error ] player.chip: expected decimal text; dropped"));
  // Nor is a balance below zero.
  Reenter();
  Enter();
  Deliver("got_player", {{"player", {{"chip", "-5"}}}});
  EXPECT_FALSE(Authentication().LoggedIn);
  EXPECT_TRUE(Logged("[ GotPlayer Error ] player.chip: -5 is negative; dropped"));
}

// The presence of a code makes the answer a refusal, whatever its value: 0 is refused like 1510,
// and the valid chip sent beside it does not log the player in.
TEST_F(ConnectionTest, ALoginAnswerWithAnyCodeIsARefusal) {
  for (const int code : {0, 1510}) {
    SCOPED_TRACE(code);
    Reenter();
    Enter();
    // Held before the answer arrives, so the checks below look at the very socket that was
    // refused.
    platform::FakeSocketIO& socket = Socket();
    Deliver("got_player", {{"code", code}, {"player", {{"chip", "5"}}}});
    EXPECT_FALSE(Authentication().LoggedIn);
    // A code's text, as the controller reads codes: 0 has none.
    EXPECT_EQ(ConflictText(), code == 0 ? "Error code: Error String" : "Error code: 1510");
    ASSERT_EQ(socket.EmitsOf("get_disconnect").size(), 1u);
    EXPECT_TRUE(socket.Closed());
    EXPECT_TRUE(NoTableHandlers(socket));
    // Its button leads to the Big Two sub-lobby, still signed in.
    ASSERT_TRUE(rt->Press("PopupConfirmation/Panel/buttonConfirm"));
    Frames();
    EXPECT_TRUE(InScene("LobbyScene"));
    EXPECT_EQ(GlobalVariable::goToLobbyGame, "BGT");
    EXPECT_EQ(prefs->GetString("guid"), "guid-1");
  }
}

// A null leadsTo marks the event that opens the retry popup; the others open the conflict popup,
// whose button leads to the named scene. Signing out empties the stored guid and goes with the
// login scene, while an authentication failure keeps the guid and returns to the lobby.
TEST_F(ConnectionTest, EachRefusalShowsItsPopupAndClosesOrLosesTheConnection) {
  struct Case {
    const char* event;
    bool retryPopup;
    bool signsOut;
    bool forceQuit;
    const char* leadsTo;
  };
  for (const Case& c : {Case{"got_disconnect", true, false, false, nullptr},
                        Case{"got_connection_failed", false, true, false, "LoginScene"},
                        Case{"got_auth_fail", false, false, true, "LobbyScene"},
                        Case{"got_user_conflict", false, true, true, "LoginScene"}}) {
    SCOPED_TRACE(c.event);
    Reenter();
    Enter();
    // Logs in first, so that LoggedIn being false afterwards shows that the event cleared it.
    Deliver("got_player", {{"player", {{"chip", "5"}}}});
    platform::FakeSocketIO& socket = Socket();
    Deliver(c.event, {{"code", 7}});
    EXPECT_EQ(RetryShown(), c.retryPopup);
    EXPECT_EQ(Network().isForceQuit(), c.forceQuit);
    EXPECT_EQ(prefs->GetString("guid").empty(), c.signsOut);
    if (!c.leadsTo) {
      EXPECT_FALSE(Authentication().LoggedIn);
      continue;
    }
    EXPECT_EQ(ConflictText(), "Error code: 7");
    EXPECT_TRUE(socket.Closed());
    EXPECT_EQ(socket.EmitsOf("get_disconnect").size(), 1u);
    ASSERT_TRUE(rt->Press("PopupConfirmation/Panel/buttonConfirm"));
    Frames();
    EXPECT_TRUE(InScene(c.leadsTo));
  }
}

// With no answer, pings go out at 0, 20 and 40 s, which gives counts of 1, 2 and 3. At 60 s the
// table gives up instead of sending a fourth: it says goodbye, closes the socket and offers the
// retry.
TEST_F(ConnectionTest, ASilentServerGetsPingsAt0And20And40SecondsAndAt60TheRetryPopup) {
  Enter();
  const double opened = rt->GetClock().RealTime();
  // Runs frames until that many seconds after entering and returns the total of pings so far, so
  // the times must rise from call to call. The checks stay 0.1 s off each mark, because a frame of
  // 1/60 s need not land on it exactly.
  const auto pingsAt = [&](double seconds) {
    while (rt->GetClock().RealTime() - opened < seconds) rt->Tick(1.0 / 60);
    return Emits("get_ping").size();
  };
  EXPECT_EQ(pingsAt(0), 1u);
  EXPECT_EQ(pingsAt(19.9), 1u);
  EXPECT_EQ(pingsAt(20.1), 2u);
  EXPECT_EQ(pingsAt(40.1), 3u);
  EXPECT_EQ(Signal(), "Connection0") << "a wait of 40 s shows the bad signal";
  EXPECT_EQ(pingsAt(59.9), 3u);
  EXPECT_FALSE(RetryShown());
  EXPECT_EQ(pingsAt(60.1), 3u);
  EXPECT_TRUE(RetryShown());
  EXPECT_EQ(Emits("get_disconnect").size(), 1u);
  EXPECT_TRUE(Socket().Closed());
  EXPECT_EQ(pingsAt(90), 3u);
}

TEST_F(ConnectionTest, TheRoundTripPicksTheSignalPicture) {
  struct Case {
    double seconds;
    const char* picture;
  };
  for (const Case& c : {Case{0.399, "Connection2"}, Case{0.45, "Connection1"}, Case{1.0, "Connection0"}}) {
    SCOPED_TRACE(c.seconds);
    Reenter();
    // Frames of an eighth of a second add up exactly.
    rt->LoadScene(BGTScene::kSceneKey);
    // Loading the scene directly instead of through Enter lets the test choose the frame length up
    // to the ping.
    Frames(2, 8);
    ASSERT_EQ(Emits("get_ping").size(), 1u);
    Socket().Deliver("got_ping", Json::object());
    // The answer is handled within this one long frame, so its length is the round trip: 0.399 s
    // still shows the best picture, 0.45 s the middle one and 1 s the worst.
    rt->Tick(c.seconds);
    EXPECT_EQ(Signal(), c.picture);
    EXPECT_TRUE(Ping().OnPingReceive);
  }
}

TEST_F(ConnectionTest, ARetryTakesTheOldSocketsHandlersOffBeforeClosingIt) {
  Enter();
  platform::FakeSocketIO& old = Socket();
  Deliver("got_player", {{"player", {{"chip", "5"}}}});
  old.DeliverConnection(platform::ConnectionEvent::Disconnect, "gone");
  Frames();
  ASSERT_TRUE(RetryShown());
  // Leaves the retry's new socket unopened, so the test can look at the table while the retry is
  // still under way.
  autoConnect = false;
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  Frames();
  // The old socket is closed with nothing of the table left on it, so a
  // late report of it cannot end the retry.
  EXPECT_TRUE(old.Closed());
  EXPECT_TRUE(NoTableHandlers(old));
  EXPECT_TRUE(Network().TestConnection);
}

TEST_F(ConnectionTest, ARetryOpensANewSocketEvery10SecondsAndTheFirstThatConnectsReloadsTheTable) {
  Enter();
  Deliver("got_player", {{"player", {{"chip", "5"}}}});
  Socket().DeliverConnection(platform::ConnectionEvent::Disconnect, "gone");
  Frames();
  ASSERT_TRUE(RetryShown());
  autoConnect = false;
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  Frames(2);
  EXPECT_EQ(sockets.size(), 2u);
  EXPECT_FALSE(RetryShown());
  // Ten seconds of 60 frames each, and two more to be past the mark. The second socket has not
  // connected by then, so it is closed, stripped of its handlers and replaced by a third.
  Frames(60 * 10 + 2);
  EXPECT_EQ(sockets.size(), 3u);
  EXPECT_TRUE(sockets[1]->Closed());
  EXPECT_TRUE(NoTableHandlers(*sockets[1]));
  // The third connects: the table reloads and joins afresh on its own socket.
  const auto loads = rt->SceneLoadCount();
  // Set before the third socket connects, so that the reloaded table's own socket, the fourth,
  // opens by itself.
  autoConnect = true;
  Socket().DeliverConnection(platform::ConnectionEvent::Connect);
  Frames(3);
  EXPECT_EQ(rt->SceneLoadCount(), loads + 1);
  EXPECT_TRUE(InScene("BGT"));
  EXPECT_EQ(sockets.size(), 4u);
  EXPECT_TRUE(sockets[2]->Closed());
  // A retry's socket serves as a probe: it sends no join, and the one join goes out on the
  // reloaded table's socket.
  EXPECT_EQ(sockets[2]->EmitsOf("get_join_room").size(), 0u);
  EXPECT_EQ(Emits("get_join_room").size(), 1u);
}

// A refused attempt ends the retry at once instead of waiting for the ten-second mark, and the
// player has to press the button again for another.
TEST_F(ConnectionTest, AFailedRetryShowsThePopupAgainAndStopsTryingUntilAsked) {
  Enter();
  Socket().DeliverConnection(platform::ConnectionEvent::ConnectTimeout);
  Frames();
  ASSERT_TRUE(RetryShown());
  EXPECT_EQ(TextAt("BGTCanvas/TextProcess"), "Socket Timeout");
  autoConnect = false;
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  Frames(2);
  Socket().DeliverConnection(platform::ConnectionEvent::ConnectError, "refused");
  Frames();
  EXPECT_TRUE(RetryShown());
  EXPECT_FALSE(Network().TestConnection);
  const size_t made = sockets.size();
  // Fifteen seconds is longer than the ten between attempts, so a retry still running would have
  // made another socket by now.
  Frames(60 * 15);
  EXPECT_EQ(sockets.size(), made);
}

// Leaving must clean up every socket made so far, not just the newest, or a late event could reach
// a table that is gone.
TEST_F(ConnectionTest, CancellingTheRetryGoesToTheLobbyAndLeavesNoHandlerOrStep) {
  Enter();
  Deliver("got_player", {{"player", {{"chip", "5"}}}});
  Socket().DeliverConnection(platform::ConnectionEvent::Disconnect, "gone");
  Frames();
  ASSERT_TRUE(RetryShown());
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnCancelRetry"));
  Frames();
  EXPECT_TRUE(InScene("LobbyScene"));
  EXPECT_EQ(GlobalVariable::goToLobbyGame, "BGT");
  for (const auto& socket : sockets) {
    EXPECT_TRUE(socket->Closed());
    // Stricter than NoTableHandlers: no handler of any event may remain, and the names are printed
    // if one does.
    EXPECT_EQ(socket->HandlerCount(), 0u) << ::testing::PrintToString(socket->HandlerNames());
    EXPECT_FALSE(socket->HasConnectionHandler());
  }
  // No step may still be running and the screen may sleep again, since both belong to the table
  // that was left.
  EXPECT_EQ(rt->Steps().Count(), 0u);
  EXPECT_FALSE(device->KeepAwake());
}

TEST_F(ConnectionTest, AWebModeTableOpensNoConnectionOfItsOwn) {
  // Registers the scene again under the same key, so that WebMode is already set on the controller
  // when the first frame runs.
  rt->RegisterScene(BGTScene::kSceneKey, [](platform::Scene& scene) {
    BGTScene::BuildScene(scene).controller->WebMode = true;
  });
  Enter(3);
  EXPECT_TRUE(sockets.empty());
  EXPECT_TRUE(Logged("WebMode On | Task : SocketConnect"));
  // The content check is skipped on entering a game.
  prefs->SetInt("bgt_asset", 0);
  Frames(70);
  platform::Runtime::DeferScope defer(*rt);
  // Entering a game succeeds although the content flag was just set to 0; PrepareGame sets it to 1
  // for the other tests.
  EXPECT_TRUE(Controller().GoScene(1, "BGT"));
}

}  // namespace
}  // namespace big_two::test

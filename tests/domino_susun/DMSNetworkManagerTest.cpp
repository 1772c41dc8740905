// The Susun table's connection on the fake socket and the manual clock: the
// opening and "join_room", the join reply, error notices, the fatal events,
// the own exit's routes, lost connections and retries, and bad server input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_susun/DMSMessageReader.h"
#include "domino_susun/DMSUIManager.h"
#include "domino_susun/SusunTable.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupRedirect.h"
#include "platform/net/SocketIO.h"
#include "table_common/Buyin.h"
#include "table_common/Menu.h"

namespace susun::test {
namespace {

using foundation::GlobalVariable;
using foundation::ZarnUserData;
using platform::ConnectionEvent;
using platform::Decimal;
using platform::Json;

class DMSNetworkManagerTest : public SusunTable {
 protected:
  // Reads the state in the hierarchy, so a panel under an inactive parent counts as hidden.
  bool BuyInPanelShown() { return rt->FindComponent<table_common::Buyin>()->layout.buyinCanvas->ActiveInHierarchy(); }
  // The expected body is built as text, not as JSON, so the comparison also fixes the order of the
  // keys and the spelling of the numbers: uid and roomid go unquoted. Only the device id and the
  // language vary.
  std::string JoinBody(const char* lang) const {
    return R"({"uid":16777217,"username":"me","roomid":42,"userKey":"key-1","sessionId":"sess-1","guid":"guid-1",)"
           R"("deviceId":")" +
           device->UniqueId() + R"(","lang_code":")" + lang + R"("})";
  }
};

// Each stored language goes out as its short form, and with none stored "id" is sent. The checks
// after the loop run on the last case's table.
TEST_F(DMSNetworkManagerTest, TheConnectionSendsJoinRoomOnceAndHearsEveryEvent) {
  const struct {
    const char* stored;
    const char* sent;
  } languages[] = {{"US_en", "en"}, {"ID_id", "id"}, {nullptr, "id"}};
  for (const auto& language : languages) {
    SCOPED_TRACE(language.sent);
    Restart();
    if (language.stored) prefs->SetString("lang_code", language.stored);
    Enter();
    // One socket per case: the list starts again with each Restart, so the counts below belong to
    // this table alone.
    ASSERT_EQ(sockets.size(), 1u);
    EXPECT_EQ(Socket().Address(), "http://susun.test:3300");
    EXPECT_EQ(Socket().Timeout(), 40);
    // Exactly one emit before any reply: the ping and the shared components' requests wait for the
    // join reply.
    ASSERT_EQ(Socket().Emits().size(), 1u);
    EXPECT_EQ(Socket().Emits()[0].event, "join_room");
    EXPECT_EQ(Socket().Emits()[0].text, JoinBody(language.sent));
  }
  // A second opening of the same scene's socket sends no second join.
  Socket().DeliverConnection(ConnectionEvent::Connect);
  Frames();
  EXPECT_EQ(Count("join_room"), 1u);

  const auto events = DMSNetworkManager::ListenedEvents();
  EXPECT_EQ(events.size(), 45u);
  for (const auto& event : events) EXPECT_TRUE(Socket().HasHandler(event)) << event;
  // Equal to the number of listened events, so no handler is registered beyond the list. A new
  // event in the manager changes both figures.
  EXPECT_EQ(Socket().HandlerCount(), 45u) << "the shared components listen only after the join reply";
  EXPECT_EQ(GlobalVariable::currentTableId, kTableId);
  EXPECT_TRUE(OverlayShown());
  // These values travel in join_room, so logging the body as sent would put them in the log.
  for (const char* secret : {"sess-1", "key-1", "guid-1"}) EXPECT_FALSE(Logged(secret)) << secret;
  EXPECT_FALSE(Logged("[ Layout ]")) << "every place of the table's layout has its node";
}

TEST_F(DMSNetworkManagerTest, TheJoinReplyReachesTheControllerWithExactIdsAndMoney) {
  Json room = RoomState();
  // The watchers are given with the higher id first, so finding 30 in front below shows that the
  // controller sorts them.
  room["clients"] = Json::array({{{"uid", 9001}, {"username", "Budi"}}, {{"uid", 30}, {"username", "amy"}}});
  Join(room);

  DMSGameManager& game = Game();
  EXPECT_TRUE(game.hasJoinRoom_);
  // 16777217 is 2^24 + 1, the first whole number a 32-bit float can't hold. Read through a float
  // it becomes 16777216, no player matches, and the user has no seat.
  EXPECT_EQ(game.localPlayerSeatID_, 1) << "user 16777217 read exactly";
  EXPECT_EQ(GlobalVariable::playerChip.ToString(), "12345678901.25");
  EXPECT_EQ(ZarnUserData::chip.ToString(), "12345678901.25");
  EXPECT_EQ(game.GameID, 3);
  EXPECT_EQ(game.RoomID, 42);
  EXPECT_EQ(game.RoomName, "Meja Susun");
  EXPECT_EQ(game.RoomCategory, "Pemula");
  EXPECT_EQ(game.RoomStake, 500);
  EXPECT_EQ(game.RoomMinBuy.ToString(), "5000");
  EXPECT_EQ(game.RoomMaxBuy.ToString(), "500000");
  // The room's timer is in seconds and is kept in milliseconds. The strip reads "Normal" for this
  // room and "Fast" for the one with a timer of 7 further down.
  EXPECT_EQ(game.RoomTimerMillis, 10000);
  EXPECT_EQ(game.FirstTurnSeatId, 1);
  EXPECT_EQ(game.CurrentState, DMSGameState::PlayerTurn);
  EXPECT_EQ(game.roomCurrentTurnSeatID_, 1);
  ASSERT_EQ(game.clients_.size(), 2u);
  EXPECT_EQ(game.clients_[0].uid, 30) << "watchers by user id";
  EXPECT_EQ(TextAt("DMSCanvas/DMSUIManager/roomStrip/roomSpeedText"), "Normal");
  EXPECT_EQ(rt->FindComponent<table_common::Menu>()->layout.versionValueText_->text, "C.Ver.0.20.5 - S.Ver.2.4.1");
  // The line as it lies: (5,5) first, (2,5) left, (5,6) right.
  EXPECT_EQ(Line().GetCountPile(), (std::vector<TilePair>{{5, 5}, {2, 5}, {5, 6}}));
  // The ends follow from the piles: (2,5) joins the 5 of (5,5) on the left and leaves 2 open, and
  // (5,6) leaves 6 on the right.
  EXPECT_EQ(Line().LeftSideVal, 2);
  EXPECT_EQ(Line().RightSideVal, 6);
  EXPECT_EQ(Line().currentDominoIndex, 3) << "the next play carries index 3";
  EXPECT_FALSE(OverlayShown());
  // The join uses up the buy-in and leaves -2, the value with which a refused seat neither opens
  // the panel nor asks for the chips.
  EXPECT_EQ(GlobalVariable::buyIn, -2);
  // The shared components and the ping have the socket now.
  EXPECT_EQ(Count("get_badwords"), 1u);
  EXPECT_EQ(Count("ping"), 1u);
  // The ping is sent with no body at all, not with an empty object.
  EXPECT_FALSE(Socket().LastEmit("ping")->hasBody);

  Restart();
  room = RoomState();
  room["timer"] = 7;
  Join(room);
  EXPECT_EQ(TextAt("DMSCanvas/DMSUIManager/roomStrip/roomSpeedText"), "Fast");
}

TEST_F(DMSNetworkManagerTest, ErrorRepliesShowTheirCodesTextForFiveSeconds) {
  struct Case {
    const char* event;
    Json code;
    const char* text;
  };
  // A code counts as an error whether number or text, and 0 counts too. "0042" loses its leading
  // zeros, the dictionary's "akun DIBLOKIR" is shown in sentence case, and a code without an entry
  // reads "Error Code Not Found".
  const Case cases[] = {
      {"player_chat", 1030, "Error code: 1030"},  {"player_chat", "1030", "Error code: 1030"},
      {"player_chat", "0042", "Error code: 42"},  {"cancel_player_stand", 0, "Error code: 0"},
      {"player_emoticon", 1017, "Akun diblokir"}, {"user_chip", 1031, "Error code: Error Code Not Found"},
      {"join_room", 1510, "Error code: 1510"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " " + c.code.dump());
    Restart();
    GlobalVariable::dictionaryLanguage = {{"E_1017", "akun DIBLOKIR"}};
    Join();
    // Six seconds outlast a notice, so none from the join can be taken for the one delivered next.
    rt->RunFor(6);
    Deliver(c.event, {{"code", c.code}});
    EXPECT_EQ(NoticeText(), c.text);
    EXPECT_TRUE(NoticeOpen());
    // Open at 4.5 s and gone at 6 s puts the notice's end between the two, around the five seconds
    // it is given.
    rt->RunFor(4.5);
    EXPECT_TRUE(NoticeOpen());
    rt->RunFor(1.5);
    EXPECT_FALSE(NoticeOpen());
    // An ordinary error stays a notice; the popup that makes the user leave is kept for the fatal
    // events.
    EXPECT_EQ(ConflictText(), "");
  }
  // A join reply with a code sets nothing up and leaves the overlay.
  Restart();
  Enter();
  // Since the coded reply is dropped as a join, the ping never starts and the overlay keeps
  // covering the table.
  Deliver("join_room", {{"code", 1510}});
  EXPECT_FALSE(Game().hasJoinRoom_);
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(Count("ping"), 0u);
}

// The flags are separate because the steps don't go together: room_error closes the connection yet
// keeps the session, while block_spam signs out and leaves the socket to the server.
TEST_F(DMSNetworkManagerTest, EachFatalEventTakesItsStepsAsTheFatalTableHasIt) {
  struct Case {
    const char* event;
    Json body;
    const char* text;
    bool signOut;
    bool overlayHidden;
    bool closes;
    bool kicked;
  };
  // A fatal event works without a code as well: auth_fail with an empty object still signs out and
  // closes. Null bodies stand beside empty objects because the notices that carry no data accept
  // either.
  const Case cases[] = {
      {"auth_fail", {{"code", 1010}}, "Error code: 1010", true, true, true, true},
      {"login_process_timeout", {{"code", 1011}}, "Error code: 1011", true, true, true, true},
      {"account_conflict", {{"code", 1015}}, "Error code: 1015", true, true, true, true},
      {"account_banned", {{"code", 1012}}, "Error code: 1012", true, true, true, true},
      {"not_valid", {{"code", "1014"}}, "Error code: 1014", true, true, true, true},
      {"room_error", {{"code", 1013}}, "Error code: 1013", false, true, true, true},
      {"auth_fail", Json::object(), "Error code: Error Code Not Found", true, true, true, true},
      {"kick_player", {{"uid", kUserId}}, "You have been kicked from the room", false, false, false, true},
      {"clear_room", Json::object(), "The room has been cleared by the admin. Please rejoin the game", false, false,
       false, true},
      {"block_spam", nullptr, "You have been kicked out because of spam", true, false, false, true},
      {"room_unavailable", nullptr, "Room under maintenance. You will be redirected to lobby", false, false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " " + c.body.dump());
    Restart();
    Join();
    // Held before the delivery, so that the checks look at this table's own socket.
    platform::FakeSocketIO& socket = Socket();
    // A finished join has hidden the overlay. It is raised again here, or "hidden by the event"
    // and "left alone" would look the same.
    rt->FindComponent<foundation::LoadingManager>()->StartLoadingScene(false);
    Deliver(c.event, c.body);
    EXPECT_EQ(ConflictText(), c.text);
    // Signing out clears both session_id and guid; otherwise both must survive.
    EXPECT_EQ(prefs->GetString("session_id").empty(), c.signOut);
    EXPECT_EQ(prefs->GetString("guid").empty(), c.signOut);
    EXPECT_EQ(OverlayShown(), !c.overlayHidden);
    EXPECT_EQ(socket.Closed(), c.closes);
    // The farewell goes out once, and only where the client itself closes the socket.
    EXPECT_EQ(socket.EmitsOf("client_disconnect").size(), c.closes ? 1u : 0u);
    EXPECT_EQ(Game().isKicked, c.kicked);
    // A kicked player's later loss opens no retry popup; a maintenance notice's does.
    if (!c.closes) {
      // The server drops the connection after the notice. isKicked keeps the retry popup away, so
      // it doesn't come on top of the popup that already sends the user out.
      socket.DeliverConnection(ConnectionEvent::Disconnect);
      Frames();
      EXPECT_EQ(RetryShown(), !c.kicked);
      // The maintenance case has opened the retry popup; it is put away before the leave popup's
      // button is pressed.
      rt->FindComponent<foundation::LoadingManager>()->popupRetry->SetActive(false);
    }
    ASSERT_TRUE(rt->Press("PopupConfirmation/Panel/buttonConfirm"));
    Frames();
    EXPECT_TRUE(InScene(c.signOut ? "LoginScene" : "LobbyScene"));
  }
}

TEST_F(DMSNetworkManagerTest, ClearRoomWithItsCodeStillLeavesTheTable) {
  // Its code used to be taken for an error reply: a 5 s notice, and the
  // cleared room stayed.
  Join();
  // Elsewhere a body with a code is an error reply, as the coded kick_player in the next test
  // shows. clear_room is the exception and must be handled as an order to leave.
  Deliver("clear_room", {{"code", 1305}});
  EXPECT_EQ(ConflictText(), "The room has been cleared by the admin. Please rejoin the game");
  EXPECT_TRUE(Game().isKicked);
  EXPECT_EQ(GlobalVariable::goToLobbyGame, "DMS");
  // An empty notice shows that the code wasn't also reported as an error.
  EXPECT_EQ(NoticeText(), "");
  ASSERT_TRUE(rt->Press("PopupConfirmation/Panel/buttonConfirm"));
  Frames();
  EXPECT_TRUE(InScene("LobbyScene"));
}

TEST_F(DMSNetworkManagerTest, KickPlayerLeavesOnlyForTheLocalPlayersSeat) {
  Json watching = RoomState();
  // Replaces the whole list, so the user only watches and seat 3 is the one taken.
  watching["players"] = {Player(7001, "Rina", 3)};
  Join(watching);
  // The user's own id isn't enough: the kick is matched to a seated local player, and there is
  // none.
  Deliver("kick_player", {{"uid", kUserId}});
  EXPECT_EQ(ConflictText(), "") << "the user holds no seat";
  Deliver("kick_player", {{"uid", 7001}});
  EXPECT_EQ(ConflictText(), "");
  EXPECT_FALSE(Game().isKicked);
  // With a code, the same event is an error reply: its text is shown as a notice and nobody
  // leaves.
  Deliver("kick_player", {{"code", 1400}});
  EXPECT_EQ(NoticeText(), "Error code: 1400");
  EXPECT_FALSE(Game().isKicked);
}

// Three kinds of loss lead to the same popup, but only a disconnect marks the controller with
// socketError.
TEST_F(DMSNetworkManagerTest, ALostConnectionOpensTheRetryPopupWhoseTryAgainReloadsTheTable) {
  const struct {
    const char* name;
    ConnectionEvent event;
    bool socketError;
  } losses[] = {{"disconnect", ConnectionEvent::Disconnect, true},
                {"connect error", ConnectionEvent::ConnectError, false},
                {"time-out", ConnectionEvent::ConnectTimeout, false}};
  for (const auto& loss : losses) {
    SCOPED_TRACE(loss.name);
    Restart();
    Join();
    // Cleared first, so that the "DMS" checked below can only come from this loss.
    GlobalVariable::goToLobbyGame = "";
    Socket().DeliverConnection(loss.event, "gone");
    Frames();
    ASSERT_TRUE(RetryShown());
    EXPECT_EQ(Game().socketError, loss.socketError);
    EXPECT_EQ(GlobalVariable::goToLobbyGame, "DMS");

    const auto loads = rt->SceneLoadCount();
    ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
    EXPECT_FALSE(RetryShown());
    EXPECT_TRUE(OverlayShown());
    // Three sockets in a row: the lost one, the attempt that only tests whether the server
    // answers, and the reloaded table's own. The attempt sends nothing, or the server would see
    // the player join twice.
    ASSERT_TRUE(RunUntil([&] { return sockets.size() == 3 && !Socket().Emits().empty(); }, 1));
    EXPECT_TRUE(sockets[1]->Emits().empty()) << "the attempt's socket only opened";
    EXPECT_TRUE(sockets[1]->Closed());
    // One load for a successful retry; a second would open yet another connection.
    EXPECT_EQ(rt->SceneLoadCount(), loads + 1);
    EXPECT_TRUE(InScene("DMS"));
    EXPECT_EQ(Socket().Emits()[0].event, "join_room");
  }
  // Cancel goes back to the lobby.
  Restart();
  Join();
  // On Cancel no attempt is made and the scene changes to the lobby.
  Socket().DeliverConnection(ConnectionEvent::Disconnect);
  Frames();
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnCancelRetry"));
  Frames();
  EXPECT_TRUE(InScene("LobbyScene"));
}

TEST_F(DMSNetworkManagerTest, AHangingRetryIsRenewedEveryTenSecondsAndAFailedOneOffersItAgain) {
  Join();
  Socket().DeliverConnection(ConnectionEvent::Disconnect);
  Frames();
  // From here the fake socket gives no answer until the test delivers one, which is how a hanging
  // server looks to the client.
  autoConnect = false;
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  Frames(2);
  ASSERT_EQ(sockets.size(), 2u);
  // 9.9 s is still inside the first attempt; another 0.2 s passes the ten-second mark and brings
  // the third socket. The old one is closed first, so attempts don't pile up.
  rt->RunFor(9.9);
  EXPECT_EQ(sockets.size(), 2u);
  rt->RunFor(0.2);
  ASSERT_EQ(sockets.size(), 3u);
  EXPECT_TRUE(sockets[1]->Closed());
  // A renewed attempt registers the full set of handlers, so a connect or an error on it is heard
  // like on the first.
  EXPECT_EQ(sockets[2]->HandlerCount(), 45u);
  rt->RunFor(10);
  ASSERT_EQ(sockets.size(), 4u);

  // An attempt that fails stops the loop and shows the popup again.
  Socket().DeliverConnection(ConnectionEvent::ConnectError, "refused");
  Frames();
  EXPECT_TRUE(RetryShown());
  // Twenty seconds would hold two more renewals. The count staying at 4 shows that the failure
  // ended the loop and left the next step to the user.
  rt->RunFor(20);
  EXPECT_EQ(sockets.size(), 4u);

  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  Frames(2);
  ASSERT_EQ(sockets.size(), 5u);
  const auto loads = rt->SceneLoadCount();
  // The fifth socket connects, and that alone brings the reload; no join_room is sent on it, as
  // the last check shows.
  Socket().DeliverConnection(ConnectionEvent::Connect);
  ASSERT_TRUE(RunUntil([&] { return rt->SceneLoadCount() == loads + 1; }, 1));
  EXPECT_TRUE(InScene("DMS"));
  EXPECT_TRUE(sockets[4]->Emits().empty());
}

// The buy-in present at the start decides what follows a refusal: -1 opens the buy-in panel, -2
// leaves the user watching, and a real amount such as 500 asks the server for the balance.
TEST_F(DMSNetworkManagerTest, ARefusedSeatFallsBackToTheModeTheSceneStartedIn) {
  const struct {
    const char* buyIn;
    bool panel;
    size_t userChip;
  } cases[] = {{"-1", true, 0}, {"-2", false, 0}, {"500", false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buyIn);
    Restart();
    prefs->SetInt("seat_id", 2);
    // Set before Enter, since the scene takes its mode from this value as it starts.
    GlobalVariable::buyIn = Decimal::FromText(c.buyIn);
    Enter();
    Deliver("player_join", {{"code", 1201}});
    EXPECT_EQ(BuyInPanelShown(), c.panel);
    // The stored seat 2 is kept only for the panel, which needs it for the next try; otherwise it
    // falls back to -1, no seat chosen.
    EXPECT_EQ(Game().chosenSeatId_, c.panel ? 2 : -1);
    EXPECT_FALSE(Game().isFindRoom);
    EXPECT_FALSE(Game().isSpectator);
    EXPECT_EQ(Count("user_chip"), c.userChip);
    if (c.userChip) {
      EXPECT_FALSE(Socket().LastEmit("user_chip")->hasBody);
    }
    EXPECT_EQ(NoticeText(), "Error code: 1201");
  }
  // Runs on the last case's table: the answer to the request replaces the balance, to the cent.
  Deliver("user_chip", {{"chip", "77.25"}});
  EXPECT_EQ(GlobalVariable::playerChip.ToString(), "77.25");
}

// Leaving for the table list, the shop, the sub-lobby or a friend's game depends on flags set
// before the server confirms. The two confirming events must take the same route, so every case
// runs with both.
TEST_F(DMSNetworkManagerTest, TheConfirmedExitGoesWhereTheExitAsked) {
  struct Case {
    const char* what;
    int menuTableExit;
    bool toStore;
    bool autoJoin;
    const char* scene;
    const char* selectTable;
    const char* lobbyGame;
    bool shop;
    int tableId;
  };
  // The shop flag wins over the table list: with menuTableExit at 1 in both cases, only the first
  // fills goToSelectTable. The friend's game changes scene by its code and stores the target table
  // 77 in place of the current one.
  const Case cases[] = {
      {"table list", 1, false, false, "LobbyScene", "DMS", "", false, kTableId},
      {"shop", 1, true, false, "LobbyScene", "", "DMS", true, kTableId},
      {"sub-lobby", 2, false, false, "LobbyScene", "", "DMS", false, kTableId},
      {"friend's game", 0, false, true, "TPK", "", "", false, 77},
  };
  for (const Case& c : cases) {
    for (const char* event : {"exit_room", "client_exit"}) {
      SCOPED_TRACE(std::string(c.what) + " " + event);
      Restart();
      prefs->SetInt("tpk_asset", 1);
      Join();
      rt->FindComponent<DMSUIManager>()->menuTableExit = c.menuTableExit;
      Game().isExitingToStore = c.toStore;
      GlobalVariable::isAutoJoin = c.autoJoin;
      GlobalVariable::targetGameCode = "TPK";
      GlobalVariable::tableId = 77;
      // Kept from before the exit, because the closed state is read after the scene has changed.
      platform::FakeSocketIO& socket = Socket();
      Deliver(event, Json::object());
      EXPECT_EQ(socket.EmitsOf("update_user_profile").size(), 1u);
      // Reset at once on delivery, before the frame that changes the scene.
      EXPECT_EQ(GlobalVariable::currentTableId, -1);
      Frames();
      EXPECT_TRUE(InScene(c.scene));
      EXPECT_EQ(GlobalVariable::goToSelectTable, c.selectTable);
      EXPECT_EQ(GlobalVariable::goToLobbyGame, c.lobbyGame);
      EXPECT_EQ(GlobalVariable::goToShop, c.shop);
      EXPECT_EQ(prefs->GetInt("table_id"), c.tableId);
      EXPECT_TRUE(socket.Closed());
    }
  }
}

// One table lives through a whole round, so each step starts from the state the one before left.
// The events for the end of a turn and for the deal come with null or empty bodies and still move
// the state.
TEST_F(DMSNetworkManagerTest, StateEventsStoreTheirStateAndTheRoomValues) {
  Join();
  DMSGameManager& game = Game();
  const struct {
    const char* event;
    Json body;
    DMSGameState state;
  } steps[] = {
      {"gamestate_none", nullptr, DMSGameState::None},
      {"newround",
       {{"roundId", 7}, {"totalbet", 1500}, {"firstTurnSeatid", 3}, {"seatids", {1, 3}}},
       DMSGameState::Newround},
      {"gamestate_drawcard", Json::object(), DMSGameState::DrawCard},
      {"gamestate_playerturn", {{"currentTurnSeatID", 3}, {"side", -1}}, DMSGameState::PlayerTurn},
      {"gamestate_actiondone", nullptr, DMSGameState::ShowCard},
      {"game_result",
       {{"seatids", {1, 3}},
        {"handTotals", {4, 12}},
        {"passCounts", {0, 2}},
        {"winType", 2},
        {"profits", {950, -1000}},
        {"winnerUid", kUserId},
        {"winnerSeatid", 1}},
       DMSGameState::GameResult},
      {"gamestate_discard", nullptr, DMSGameState::Discard},
      {"gamestate_newround",
       {{"roundId", 8}, {"totalbet", "2500.5"}, {"firstTurnSeatid", 1}, {"seatids", {1}}},
       DMSGameState::Newround},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.event);
    Deliver(s.event, s.body);
    EXPECT_EQ(game.CurrentState, s.state);
  }
  // The second round came as gamestate_newround with its total as text, where newround had the
  // number 1500. Reading 2500.5 shows that both names and both forms reach the same fields.
  EXPECT_EQ(game.RoomTotalBet.ToString(), "2500.5");
  EXPECT_EQ(game.FirstTurnSeatId, 1);
  for (const auto& line : errors) EXPECT_EQ(line.find(" Error ]"), std::string::npos) << line;
}

TEST_F(DMSNetworkManagerTest, TableServiceEventsReachTheirPlaces) {
  Join();
  Deliver("spam_chat");
  EXPECT_EQ(NoticeText(), "Stop spamming chat");
  rt->RunFor(3);
  Deliver("exit_room_pending", Json::object());
  EXPECT_EQ(NoticeText(), "You will exit automatically when the round is over");
  rt->RunFor(2);
  Deliver("player_stand_pending", Json::object());
  EXPECT_EQ(NoticeText(), "You will stand automatically when the round is over");
  // Set by hand, so that the cancelled exit has a wish for the shop to take back.
  Game().isExitingToStore = true;
  Deliver("cancel_exit_room", Json::object());
  EXPECT_FALSE(Game().isExitingToStore);
  Deliver("client_join", {{"uid", 55}, {"username", "<b>zed</b>"}});
  // The room brought one watcher of its own, so the newcomer makes two and one is left after the
  // exit.
  ASSERT_EQ(Game().clients_.size(), 2u);
  EXPECT_EQ(Game().clients_[0].username, "<b>zed</b>") << "names stay plain text";
  Deliver("player_exit", {{"uid", 55}});
  EXPECT_EQ(Game().clients_.size(), 1u);
  // The sender is the local user, so currentChip becomes the balance: 12345678901.25 less the
  // price of 90 is 12345678811.25.
  Deliver("send_gift", {{"sender", kUserId},
                        {"giftId", 2},
                        {"receiver", {7001}},
                        {"price", 90},
                        {"category", 1},
                        {"currentChip", "12345678811.25"}});
  EXPECT_EQ(GlobalVariable::playerChip.ToString(), "12345678811.25");
  // Here another player pays and the user only receives. currentChip is the sender's balance, and
  // taking it would set the user's to 5.
  Deliver("send_gift", {{"sender", 7001}, {"giftId", 2}, {"receiver", {kUserId}}, {"currentChip", "5"}});
  EXPECT_EQ(GlobalVariable::playerChip.ToString(), "12345678811.25");

  Deliver("no_seat_available", {{"code", 1201}});
  auto* redirect = rt->FindComponent<foundation::PopupRedirect>();
  EXPECT_TRUE(redirect->PopupRedirectCanvas->ActiveSelf());
  EXPECT_EQ(redirect->textMessage->text, "Error code: 1201");

  Deliver("play_now", {{"tableInfo", {{"tableId", 16777219}, {"buyIn", "2500.50"}}}});
  Frames();
  // 16777219 is 2^24 + 3 and would be altered by a 32-bit float. The buy-in keeps its written
  // form, with the last zero.
  EXPECT_EQ(prefs->GetInt("table_id"), 16777219);
  EXPECT_EQ(GlobalVariable::buyIn.ToString(), "2500.50");
  EXPECT_TRUE(InScene("DMS"));
  // The target is the same scene, so it is loaded again and not kept, and a second socket appears.
  EXPECT_EQ(sockets.size(), 2u) << "the table on the new id connects afresh";
}

// The log line names the event and the exact place of the fault, with list positions counted from
// 0. One bad field drops the whole message.
TEST_F(DMSNetworkManagerTest, BadServerInputIsLoggedWithItsEventAndDropped) {
  struct Case {
    const char* event;
    Json body;
    const char* line;
  };
  Json farTurn = RoomState();
  farTurn["currentTurnSeatid"] = 4;
  Json noTurnSeat = RoomState();
  noTurnSeat.erase("currentTurnSeatid");
  Json numberChip = RoomState();
  // Money travels as text; a JSON number is refused even when its value would fit, because it may
  // have been rounded on the way.
  numberChip["chip"] = 12345678901.25;
  Json badTile = RoomState();
  badTile["dominoPiles"][1]["dominoIndex"] = 28;
  Json badSide = RoomState();
  badSide["dominoPiles"][2]["pileSide"] = 3;
  Json twice = RoomState();
  // 25 is the tile (5,5) that already lies first in the line, and a set holds each tile once.
  twice["dominoPiles"][2]["dominoIndex"] = 25;
  Json badState = RoomState();
  badState["currentState"] = 8;
  Json owing = RoomState();
  owing["chip"] = "-1";
  // What a turn message must carry depends on its side: 2 lays a tile and needs an index, -2 is a
  // pass and needs payToSeatid, and -1 starts a turn and needs neither.
  const Case cases[] = {
      {"join_room", farTurn, "[ join_room Error ] currentTurnSeatid: seat 4 outside 0 to 3; dropped"},
      {"join_room", noTurnSeat, "[ join_room Error ] currentTurnSeatid: missing; dropped"},
      {"join_room", numberChip, "[ join_room Error ] chip: expected decimal text; dropped"},
      {"join_room", badTile, "[ join_room Error ] dominoPiles[1].dominoIndex: tile 28 outside 0 to 27; dropped"},
      {"join_room", badSide, "[ join_room Error ] dominoPiles[2].pileSide: 3 is no side; dropped"},
      {"join_room", twice, "[ join_room Error ] dominoPiles[2].dominoIndex: tile 25 laid twice; dropped"},
      {"join_room", badState, "[ join_room Error ] currentState: 8 is no round state; dropped"},
      {"join_room", {{"code", Json::object()}}, "[ join_room Error ] code: expected an integer; dropped"},
      {"join_room", owing, "[ join_room Error ] chip: -1 is negative; dropped"},
      {"user_chip", {{"chip", 5000}}, "[ user_chip Error ] chip: expected decimal text; dropped"},
      {"user_chip", {{"chip", "-5"}}, "[ user_chip Error ] chip: -5 is negative; dropped"},
      {"player_join", {{"uid", 7}, {"chip", "100"}}, "[ player_join Error ] seatid: missing; dropped"},
      {"player_join",
       {{"uid", 7}, {"seatid", 4}, {"chip", "100"}},
       "[ player_join Error ] seatid: seat 4 outside 0 to 3; dropped"},
      {"player_card",
       {{"seatid", 1}, {"cards", {3, 28}}},
       "[ player_card Error ] cards[1]: tile 28 outside 0 to 27; dropped"},
      {"player_card",
       {{"seatid", 1}, {"cards", {0, 1, 2, 3, 4, 5, 6, 7}}},
       "[ player_card Error ] cards: 8 tiles, at most 7; dropped"},
      {"player_reconnect",
       {{"seatid", -1}, {"cardsIndex", {1}}},
       "[ player_reconnect Error ] seatid: seat -1 outside 0 to 3; dropped"},
      {"gamestate_playerturn",
       {{"currentTurnSeatID", 1}, {"side", 1}, {"card", {2, 7}}, {"index", 3}, {"nextTurnSeatID", 3}},
       "[ gamestate_playerturn Error ] card[1]: pip 7 outside 0 to 6; dropped"},
      {"gamestate_playerturn",
       {{"currentTurnSeatID", 1}, {"side", 3}},
       "[ gamestate_playerturn Error ] side: 3 is no side; dropped"},
      {"gamestate_playerturn",
       {{"currentTurnSeatID", 1}, {"side", 2}, {"card", {2, 6}}, {"nextTurnSeatID", 3}},
       "[ gamestate_playerturn Error ] index: missing; dropped"},
      {"gamestate_playerturn",
       {{"currentTurnSeatID", 1}, {"side", -2}, {"nextTurnSeatID", 3}},
       "[ gamestate_playerturn Error ] payToSeatid: missing; dropped"},
      {"newround",
       {{"firstTurnSeatid", 1}, {"seatids", {1, 5}}},
       "[ newround Error ] seatids[1]: seat 5 outside 0 to 3; dropped"},
      {"game_result",
       {{"seatids", {1, 3}}, {"handTotals", {4}}, {"passCounts", {0, 0}}, {"profits", {1, 2}}, {"winnerSeatid", 1}},
       "[ game_result Error ] handTotals: 1 entries for 2 seats; dropped"},
      {"player_status",
       {{"players", {{{"seatid", 9}, {"chip", 5}}}}},
       "[ player_status Error ] players[0].seatid: seat 9 outside 0 to 3; dropped"},
      {"player_win", {{"betwin", 10}}, "[ player_win Error ] seatid: missing; dropped"},
      {"set_autoplay", {{"isAutoplay", "yes"}}, "[ set_autoplay Error ] isAutoplay: expected a boolean; dropped"},
      {"play_now",
       {{"tableInfo", {{"tableId", 3}, {"buyIn", 2500}}}},
       "[ play_now Error ] tableInfo.buyIn: expected decimal text; dropped"},
      {"no_seat_available", Json::object(), "[ no_seat_available Error ] code: missing; dropped"},
      {"kick_player", Json::array({1}), "[ kick_player Error ] body: expected an object; dropped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    Restart();
    Enter();
    // A marker value: if any part of a refused message were applied, the balance would no longer
    // be 42 at the end.
    GlobalVariable::playerChip = 42;
    Deliver(c.event, c.body);
    EXPECT_TRUE(Logged(c.line)) << LogText();
    EXPECT_FALSE(Game().hasJoinRoom_) << "nothing of a bad join reply applies";
    // -1 is the room id before a join, so the refused reply has set none of its fields, even those
    // read before the bad one.
    EXPECT_EQ(Game().RoomID, -1);
    EXPECT_EQ(Line().DominoCount(), 0);
    EXPECT_EQ(GlobalVariable::playerChip, 42);
    EXPECT_TRUE(InScene("DMS"));
    EXPECT_EQ(ConflictText(), "");
  }
}

// Unlike other faults in the reply, a bad entry in the players list costs only that entry. The
// room already seats two, so the added ones are numbered 2 to 4.
TEST_F(DMSNetworkManagerTest, ABadPlayerEntryAloneIsSkippedAndTheRestOfTheRoomApplies) {
  Json room = RoomState();
  room["players"].push_back(Player(5002, "Tono", 9));
  // Seat 3 belongs to Rina, who comes earlier in the list; the first entry for a seat is the one
  // that counts.
  room["players"].push_back(Player(5003, "Sari", 3));
  room["players"].push_back(Json::array({1}));
  Join(room);
  EXPECT_TRUE(Game().hasJoinRoom_);
  EXPECT_EQ(Line().DominoCount(), 3);
  EXPECT_TRUE(Logged("[ join_room Error ] players[2].seatid: seat 9 outside 0 to 3; skipped")) << LogText();
  EXPECT_TRUE(Logged("[ join_room Error ] players[3].seatid: seat 3 taken twice; skipped"));
  EXPECT_TRUE(Logged("[ join_room Error ] players[4]: expected an object; skipped"));

  // A list longer than any table is read only so far.
  Restart();
  room = RoomState();
  // Two seated players and twenty added make 22. Entries 0 to 15 are read and 16 onwards are not
  // looked at, so no line about players[16] may appear.
  for (int i = 0; i < 20; ++i) room["players"].push_back(Player(100 + i, "x", 9));
  Join(room);
  EXPECT_TRUE(Game().hasJoinRoom_);
  EXPECT_TRUE(Logged("[ join_room Error ] players: 22 entries, the first 16 read; skipped"));
  EXPECT_FALSE(Logged("players[16]"));
}

}  // namespace
}  // namespace susun::test

namespace susun::test {
namespace {

// Calls the reader directly, without a scene, to fix its contract: a filled optional on success,
// or an empty one with the reason in error.
TEST_F(DMSNetworkManagerTest, TheReaderTakesKeysAsTheServerSpellsThemWithExactNumbersAndMissingOnesEmpty) {
  platform::Json room = RoomState();
  // 9007199254740993 is 2^53 + 1, the first whole number a double can't hold, so the chip must go
  // from the JSON integer to the decimal without passing through one.
  room["players"] = {Player(16777217, "me", 1, 9007199254740993LL)};
  room.erase("chip");
  std::string error;
  const auto join = DMSMessageReader::ReadJoinRoom(room, error);
  ASSERT_TRUE(join) << error;
  ASSERT_EQ(join->players.size(), 1u);
  const DMSPlayerStat& me = join->players[0];
  EXPECT_EQ(me.uid, 16777217);
  EXPECT_TRUE(me.isPlay) << "\"isplay\" on the wire";
  EXPECT_EQ(me.chip.ToString(), "9007199254740993");
  EXPECT_EQ(me.cardCount, 5);
  EXPECT_EQ(me.passCount, 1);
  // An absent balance is an empty optional, not zero; otherwise a reply without it would wipe the
  // user's chips.
  EXPECT_FALSE(join->chip) << "a reply without the balance leaves it as it is";
  EXPECT_EQ(join->room.roundId, 4294967301LL);
  // The tiles stay numbers at this stage. Counting (0,0) to (0,6), then (1,1) to (1,6) and so on,
  // 25 is (5,5), 16 is (2,5) and 26 is (5,6).
  EXPECT_EQ(join->dominoIndex, (std::vector<int32_t>{25, 16, 26}));
  EXPECT_EQ(join->pileSide, (std::vector<int32_t>{0, 1, 2}));

  // Keys a body lacks stay empty, beside the seat the message needs.
  const auto seated = DMSMessageReader::ReadPlayerJoin({{"seatid", 2}}, error);
  ASSERT_TRUE(seated) << error;
  EXPECT_EQ(seated->uid, 0);
  EXPECT_EQ(seated->username, "");
  EXPECT_EQ(seated->chip, 0);
  // With side -1, neither card nor index is demanded, whereas side 2 without an index is refused.
  const auto turn = DMSMessageReader::ReadPlayerTurn({{"currentTurnSeatID", 2}, {"side", -1}}, error);
  ASSERT_TRUE(turn) << error;
  EXPECT_FALSE(turn->randomDomino);
  EXPECT_TRUE(turn->card.empty()) << "a turn start carries no tile";
}

}  // namespace
}  // namespace susun::test

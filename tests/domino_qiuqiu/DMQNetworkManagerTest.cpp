// The QiuQiu table's connection on the fake socket and the manual clock: the
// opening, the join reply and the entering modes, refusals and fatal events,
// the own exit's routes, lost connections and retries, and bad server input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/QiuQiuTable.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupRedirect.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Text.h"
#include "table_common/Buyin.h"
#include "table_common/Menu.h"

namespace qiuqiu::test {
namespace {

using foundation::GlobalVariable;
using foundation::ZarnUserData;
using platform::ConnectionEvent;
using platform::Decimal;
using platform::Json;

// Feeds server messages to the table through a fake socket and checks what it sends back, stores
// and shows. A test sets the stored preferences and the lobby's hand-over values, enters the
// scene, and delivers events in the order a server would. Join covers the usual start, while tests
// of refusals and bad input stop after Enter, so that no room state exists yet. Table-driven tests
// call Restart for each case, because popups, flags and sockets of one case would otherwise leak
// into the next. Effects that need a frame, such as a scene change, are checked after Frames or
// RunFor.
class DMQNetworkManagerTest : public QiuQiuTable {
 protected:
  // Counts on one socket, not over the whole run, so a test that reloads the table has to choose
  // which connection it means.
  size_t Count(const std::string& event) { return Socket().EmitsOf(event).size(); }
  bool BuyInPanelShown() { return rt->FindComponent<table_common::Buyin>()->layout.buyinCanvas->ActiveInHierarchy(); }
  bool OverlayShown() { return Shown("LoadingCanvas/LoadingScene"); }
  // Enters and applies the room state.
  void Join(Json room = RoomState()) {
    // The order matters: the scene has to be up and its handlers registered before the reply is
    // delivered.
    Enter();
    Deliver("join_room", std::move(room));
  }
  // Builds the exact text of the request. The comparison is by string, so key order, the unquoted
  // numbers and the missing spaces are part of what is checked.
  std::string JoinBody(const char* lang) const {
    return R"({"roomid":21,"uid":16777217,"sessionId":"sess-1","userKey":"key-1","guid":"guid-1","deviceId":")" +
           device->UniqueId() + R"(","lang_code":")" + lang + R"("})";
  }
};

TEST_F(DMQNetworkManagerTest, TheConnectionOpensWithJoinRoomThenAPingAndEveryEventIsHeard) {
  const struct {
    const char* stored;
    const char* sent;
  } languages[] = {{"US_en", "en"}, {"ID_id", "id"}, {nullptr, "id"}};
  // The part after the underscore does not decide: "US_en" gives "en" and "ID_id" gives "id" only
  // because the stored form is region first. Without a stored value the request says "id".
  for (const auto& language : languages) {
    SCOPED_TRACE(language.sent);
    Restart();
    // A null entry leaves the preference unset, which is the case of a first start.
    if (language.stored) prefs->SetString("lang_code", language.stored);
    Enter();
    ASSERT_EQ(sockets.size(), 1u);
    EXPECT_EQ(Socket().Address(), "http://qiuqiu.test:3200");
    EXPECT_EQ(Socket().Timeout(), 40);
    const auto& emits = Socket().Emits();
    // Exactly two messages may go out on opening. They are checked by index, since the join
    // request has to precede the ping.
    ASSERT_EQ(emits.size(), 2u);
    EXPECT_EQ(emits[0].event, "join_room");
    EXPECT_EQ(emits[0].text, JoinBody(language.sent));
    EXPECT_EQ(emits[1].event, "ping");
    EXPECT_FALSE(emits[1].hasBody);
  }
  const auto events = DMQNetworkManager::ListenedEvents();
  // The list, the lookup of each name and the handler count are checked together, so a handler
  // registered without being listed shows up. A new event changes the 46 here and in the retry
  // test.
  EXPECT_EQ(events.size(), 46u);
  for (const auto& event : events) EXPECT_TRUE(Socket().HasHandler(event)) << event;
  EXPECT_EQ(Socket().HandlerCount(), 46u);
  // The credentials are in the join request but must not reach the log, even when messages are
  // logged.
  for (const char* secret : {"sess-1", "key-1", "guid-1"}) EXPECT_FALSE(Logged(secret)) << secret;
  EXPECT_FALSE(Logged("[ Layout ]")) << "every place of the table's layout has its node";
}

TEST_F(DMQNetworkManagerTest, TheJoinReplySetsTheTableUpWithExactIdsAndMoney) {
  Json room = RoomState();
  // The local user is put among the seated players, so the reply itself says that no seat has to
  // be asked for.
  room["players"].push_back(Player(kUserId, "me", 6, "9007199254.75"));
  // Sent with 900 before 30, so the check of the first watcher below fails if the list merely
  // keeps the order of arrival.
  room["clients"] = Json::array({{{"uid", 900}, {"username", "zed"}}, {{"uid", 30}, {"username", "amy"}}});
  // An amount normally makes the table ask for a seat. Here the user already sits, so the amount
  // must be dropped without a "player_join".
  GlobalVariable::buyIn = 500;
  Join(room);

  DMQGameManager& game = Game();
  EXPECT_TRUE(game.hasSetUpTable);
  EXPECT_EQ(game.RoomID, 21);
  EXPECT_EQ(game.RoomTimer, 7000);
  EXPECT_EQ(game.RoomStake, 1000);
  EXPECT_EQ(game.maxPlayer_, 7);
  // The balance is kept in two places, for the table and for the profile, and the reply has to
  // update both.
  EXPECT_EQ(GlobalVariable::playerChip.ToString(), "123456789.01");
  EXPECT_EQ(ZarnUserData::chip.ToString(), "123456789.01");
  ASSERT_EQ(game.players_.size(), 3u);
  const DMQPlayerTemplate* me = game.SeatedByUid(16777217);
  ASSERT_NE(me, nullptr);
  EXPECT_TRUE(me->IsLocal());
  EXPECT_EQ(me->SeatID(), 6);
  // The amount comes as text and must return with each digit intact, so it has to stay a decimal
  // and never pass through a float.
  EXPECT_EQ(me->Chip().ToString(), "9007199254.75");
  EXPECT_FALSE(game.SeatedByUid(7001)->IsLocal());
  ASSERT_EQ(game.clients_.size(), 2u);
  EXPECT_EQ(game.clients_[0].UID, 30) << "watchers by user id";

  EXPECT_EQ(TextAt("DMQCanvas/DMQUIManager/roomSpeedObj/roomSpeedText"), "Fast");
  EXPECT_EQ(TextAt("DMQCanvas/DMQUIManager/roomTypeObj/roomTypeText"), "Pemula");
  EXPECT_EQ(TextAt("DMQCanvas/DMQUIManager/jackpotPanel/jackpotQtyTxt"), "2,500,000");
  EXPECT_TRUE(Shown("DMQCanvas/DMQUIManager/roomSpeedObj"));
  EXPECT_EQ(rt->FindComponent<table_common::Menu>()->layout.versionValueText_->text, "C.Ver.0.21.6 - S.Ver.1.2.3");
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(GlobalVariable::buyIn, -2);
  EXPECT_EQ(Count("player_join"), 0u) << "already seated";

  Restart();
  room = RoomState();
  // The reply's timer counts seconds and RoomTimer milliseconds: 10 becomes 10000 and reads
  // "Normal", while the 7000 above reads "Fast".
  room["timer"] = 10;
  Join(room);
  EXPECT_EQ(Game().RoomTimer, 10000);
  EXPECT_EQ(TextAt("DMQCanvas/DMQUIManager/roomSpeedObj/roomSpeedText"), "Normal");
}

TEST_F(DMQNetworkManagerTest, TheLobbysHandOverPicksTheEnteringMode) {
  const struct {
    const char* buyIn;
    bool panel;
    const char* join;  // the "player_join" body, "" for none
  } cases[] = {
      {"-1", true, ""},
      {"-2", false, ""},
      {"500", false, R"({"chip":"500","uid":16777217,"seatid":3,"auto":false,"sessionId":"sess-1","userKey":"key-1"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buyIn);
    Restart();
    prefs->SetInt("seat_id", 3);
    // Set after Restart and before Join, because the value is used up while the table is entered.
    GlobalVariable::buyIn = Decimal::FromText(c.buyIn);
    Join();
    EXPECT_EQ(BuyInPanelShown(), c.panel);
    // The chosen seat is remembered only while the panel is open, since the buy-in still has to
    // name it. The other modes leave it at -1.
    EXPECT_EQ(Game().chosenSeatid_, c.panel ? 3 : -1);
    EXPECT_TRUE(View().HasJoinRoom);
    EXPECT_FALSE(Game().isFindRoom);
    EXPECT_FALSE(Game().isSpectator);
    const auto joins = Socket().EmitsOf("player_join");
    ASSERT_EQ(joins.size(), *c.join ? 1u : 0u);
    if (*c.join) {
      EXPECT_EQ(joins[0].text, c.join);
      // The request is out but unanswered, so the join stays marked as pending together with the
      // seat it asked for.
      EXPECT_TRUE(Game().JoinDelayed);
      EXPECT_EQ(Game().SelectedSeatID, 3);
    }
    // Set back to "watch", or a reload after a lost connection would buy in a second time.
    EXPECT_EQ(GlobalVariable::buyIn, -2) << "a reload watches";
  }
}

TEST_F(DMQNetworkManagerTest, ARefusedJoinOpensTheLeavePopupAndALaterDropNoRetry) {
  Enter();
  Deliver("join_room", {{"code", 1510}});
  EXPECT_EQ(ConflictText(), "Error code: 1510");
  // The flag marks a departure that is already decided. The drop that follows finds it set, and no
  // retry popup covers the leave popup.
  EXPECT_TRUE(Game().isKicked);
  EXPECT_FALSE(Game().hasSetUpTable);
  EXPECT_FALSE(OverlayShown());
  // The session survives a refused join, so confirming leads to the lobby and not to the login.
  EXPECT_EQ(prefs->GetString("session_id"), "sess-1") << "no sign-out";

  // The server usually hangs up after a refusal, and this plays that second step.
  Socket().DeliverConnection(ConnectionEvent::Disconnect);
  Frames();
  EXPECT_FALSE(RetryShown());
  ASSERT_TRUE(rt->Press("PopupConfirmation/Panel/buttonConfirm"));
  Frames();
  EXPECT_TRUE(InScene("LobbyScene"));
}

TEST_F(DMQNetworkManagerTest, LeavePopupsAndFatalEventsNameANumericCodeTheDictionaryLacks) {
  // A code the dictionary lacks used to leave "Error code: " and nothing more.
  const char* events[] = {"user_chip", "client_exit", "auth_fail", "room_error", "account_conflict"};
  for (const char* event : events) {
    SCOPED_TRACE(event);
    Restart();
    Join();
    Deliver(event, {{"code", 1030}});
    // Without a dictionary entry the number itself has to be shown, so that the player can still
    // name the problem.
    EXPECT_EQ(ConflictText(), "Error code: 1030");
  }
  Restart();
  // Entries are found under "E_" plus the code. The odd capitals are deliberate: the popup shows
  // the text with its first letter raised and the rest lowered.
  GlobalVariable::dictionaryLanguage = {{"E_1030", "akun DIBLOKIR"}};
  Join();
  Deliver("auth_fail", {{"code", 1030}});
  EXPECT_EQ(ConflictText(), "Akun diblokir");
}

TEST_F(DMQNetworkManagerTest, EachFatalEventTakesItsStepsShowsItsTextAndSignsOutOrNot) {
  // The flags are independent of each other: closing the socket, marking the player as kicked,
  // signing out and stopping the overlay are separate steps, and the events combine them
  // differently.
  struct Case {
    const char* event;
    Json body;
    const char* text;
    bool closes;
    bool kicked;
    bool signOut;
    bool overlayStopped;
  };
  // The combinations are easy to mix up. "room_error" closes the connection but keeps the session,
  // "account_conflict" signs out without closing, and "room_unavailable" does not even mark the
  // player as kicked. One code comes as text and must read like the numeric ones.
  const Case cases[] = {
      {"auth_fail", {{"code", 1010}}, "Error code: 1010", true, true, true, true},
      {"login_process_timeout", {{"code", 1011}}, "Error code: 1011", true, true, true, true},
      {"account_banned", {{"code", 1012}}, "Error code: 1012", true, true, true, true},
      {"room_error", {{"code", 1013}}, "Error code: 1013", true, true, false, true},
      {"not_valid", {{"code", "1014"}}, "Error code: 1014", true, true, true, true},
      {"account_conflict", {{"code", 1015}}, "Error code: 1015", false, true, true, true},
      {"room_unavailable", Json::object(), "Room under maintenance. You will be redirected to lobby", false, false,
       false, false},
      {"clear_room", Json::object(), "The room has been cleared by the admin. Please rejoin the game", false, true,
       false, false},
      {"block_spam", nullptr, "You have been kicked out because of spam", false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    Restart();
    Join();
    // Held from before the event, so the later checks look at the connection that received it.
    platform::FakeSocketIO& socket = Socket();
    // Joining has already taken the overlay away, so it is started again; otherwise an event that
    // stops it could not be told from one that leaves it alone.
    rt->FindComponent<foundation::LoadingManager>()->StartLoadingScene(false);
    Deliver(c.event, c.body);
    EXPECT_EQ(ConflictText(), c.text);
    EXPECT_EQ(Game().isKicked, c.kicked);
    EXPECT_EQ(socket.Closed(), c.closes);
    // The farewell goes with the closing: an event that leaves the socket open must not send one.
    EXPECT_EQ(socket.EmitsOf("client_disconnect").size(), c.closes ? 1u : 0u);
    EXPECT_EQ(prefs->GetString("session_id").empty(), c.signOut);
    EXPECT_EQ(prefs->GetString("guid").empty(), c.signOut);
    EXPECT_EQ(OverlayShown(), !c.overlayStopped);
    ASSERT_TRUE(rt->Press("PopupConfirmation/Panel/buttonConfirm"));
    Frames();
    // The target follows from the session: once it is cleared, only the login can be next.
    EXPECT_TRUE(InScene(c.signOut ? "LoginScene" : "LobbyScene"));
  }
}

TEST_F(DMQNetworkManagerTest, KickPlayerLeavesOnlyForTheLocalPlayer) {
  Json room = RoomState();
  // The local user has to hold a seat, so the other ids are turned down for being someone else's
  // and not because nobody local sits here.
  room["players"].push_back(Player(kUserId, "me", 6));
  Join(room);
  // One id belongs to a seated player and the other is a stranger's; neither may move the local
  // player.
  for (int uid : {7001, 42}) {
    Deliver("kick_player", {{"uid", uid}});
    EXPECT_EQ(ConflictText(), "") << uid;
    EXPECT_FALSE(Game().isKicked) << uid;
  }
  Deliver("kick_player", {{"uid", kUserId}});
  EXPECT_EQ(ConflictText(), "You have been kicked from the room");
  EXPECT_TRUE(Game().isKicked);
  EXPECT_EQ(GlobalVariable::goToLobbyGame, "DMQ");
  // A kick ends the visit to the room, not the session.
  EXPECT_EQ(prefs->GetString("session_id"), "sess-1");
  // The connection may drop after the kick, and the popup that explains it must not be joined by a
  // retry popup.
  Socket().DeliverConnection(ConnectionEvent::Disconnect);
  Frames();
  EXPECT_FALSE(RetryShown());
}

TEST_F(DMQNetworkManagerTest, AnotherUsersExitOnlyRefreshesTheProfile) {
  Join();
  Deliver("client_exit", {{"uid", 7001}});
  EXPECT_EQ(Count("update_user_profile"), 1u);
  EXPECT_FALSE(Socket().EmitsOf("update_user_profile")[0].hasBody);
  // A scene change takes effect on a later frame, so a wrong departure would show only after
  // these.
  Frames(3);
  EXPECT_TRUE(InScene("DMQ"));
  EXPECT_FALSE(Game().processExit);
}

TEST_F(DMQNetworkManagerTest, TheOwnExitGoesToTheTableListTheFriendsGameTheShopOrTheSubLobby) {
  struct Case {
    const char* what;
    bool chooseTable;
    bool autoJoin;
    bool toStore;
    const char* scene;
    const char* selectTable;
    const char* lobbyGame;
    bool shop;
    int tableId;
  };
  // One destination per row. The table list and the lobby's game page use separate hand-over
  // values, so a row fills one and leaves the other empty; only the friend's game replaces the
  // stored table id, with 77.
  const Case cases[] = {
      {"table list", true, false, false, "LobbyScene", "DMQ", "", false, kTableId},
      {"friend's game", false, true, false, "TPK", "", "", false, 77},
      {"shop", false, false, true, "LobbyScene", "", "DMQ", true, kTableId},
      {"sub-lobby", false, false, false, "LobbyScene", "", "DMQ", false, kTableId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    // Marks the friend's game as present on the device. Without this mark the exit shows the
    // download notice instead, as the next test checks.
    prefs->SetInt("tpk_asset", 1);
    Join();
    // These are set after joining and before the exit arrives, because the handler reads them at
    // that moment to pick the route.
    View().isChooseTable = c.chooseTable;
    Game().isExitingToStore = c.toStore;
    GlobalVariable::isAutoJoin = c.autoJoin;
    // The target is filled in for each row, so the rows without an automatic join also prove that
    // a leftover target is ignored.
    GlobalVariable::targetGameCode = "TPK";
    GlobalVariable::tableId = 77;
    platform::FakeSocketIO& socket = Socket();
    Deliver("client_exit", {{"uid", kUserId}});
    // One's own exit refreshes the profile twice, where another user's exit does so once.
    EXPECT_EQ(socket.EmitsOf("update_user_profile").size(), 2u);
    // Cleared at once, before the scene changes, so the player no longer counts as being at this
    // table.
    EXPECT_EQ(GlobalVariable::currentTableId, -1);
    Frames();
    EXPECT_TRUE(InScene(c.scene));
    EXPECT_EQ(GlobalVariable::goToSelectTable, c.selectTable);
    EXPECT_EQ(GlobalVariable::goToLobbyGame, c.lobbyGame);
    EXPECT_EQ(GlobalVariable::goToShop, c.shop);
    EXPECT_EQ(prefs->GetInt("table_id"), c.tableId);
    EXPECT_EQ(socket.EmitsOf("client_disconnect").size(), 1u);
    EXPECT_TRUE(socket.Closed());
  }
}

TEST_F(DMQNetworkManagerTest, OwnExitDuringAFriendJoinWithoutItsGameLeavesAfterTheNotice) {
  // The table used to stay up with the player off it until the watchdog's
  // retry popup.
  Join();
  GlobalVariable::isAutoJoin = true;
  GlobalVariable::targetGameCode = "DMS";
  // No asset mark was stored for this game, so the switch cannot happen and the exit needs another
  // way out.
  Deliver("client_exit", {{"uid", kUserId}});
  EXPECT_EQ(NoticeText(), "L_DOWNLOAD_GAME");
  // The exit counts as under way while the notice is up, although the scene is still the table.
  EXPECT_TRUE(Game().processExit);
  // The notice gets 3 s: the table still stands at 2.9 s and is gone at 3.1 s.
  rt->RunFor(2.9);
  EXPECT_TRUE(InScene("DMQ"));
  rt->RunFor(0.2);
  EXPECT_TRUE(InScene("LobbyScene"));
  EXPECT_EQ(GlobalVariable::goToLobbyGame, "DMQ");
  EXPECT_FALSE(RetryShown());
}

TEST_F(DMQNetworkManagerTest, AFriendsGameCodeThatNamesNoGameLeadsToTheLobby) {
  Join();
  GlobalVariable::isAutoJoin = true;
  // The value is the name of a real scene and the next line marks it as present, so only a check
  // against the known games can stop it from being loaded.
  GlobalVariable::targetGameCode = "WelcomeScene";
  prefs->SetInt("welcomescene_asset", 1);
  Deliver("client_exit", {{"uid", kUserId}});
  Frames();
  EXPECT_TRUE(InScene("LobbyScene"));
  // The friend's table id must not be stored once the switch has been refused.
  EXPECT_EQ(prefs->GetInt("table_id"), kTableId);
  EXPECT_TRUE(Logged("names no game"));
}

TEST_F(DMQNetworkManagerTest, ALostConnectionOpensOneRetryPopupWhoseTryAgainReloadsTheTable) {
  const struct {
    const char* name;
    ConnectionEvent event;
    // Only a drop of an open connection sets socketError; a connection that failed to open or
    // timed out leads to the same popup without it.
    bool socketError;
  } losses[] = {{"disconnect", ConnectionEvent::Disconnect, true},
                {"connect error", ConnectionEvent::ConnectError, false},
                {"time-out", ConnectionEvent::ConnectTimeout, false}};
  for (const auto& loss : losses) {
    SCOPED_TRACE(loss.name);
    Restart();
    Join();
    Socket().DeliverConnection(loss.event, "gone");
    // The popup is not up at once after the event, so a frame has to pass first.
    Frames();
    ASSERT_TRUE(RetryShown());
    EXPECT_EQ(Game().socketError, loss.socketError);
    EXPECT_EQ(GlobalVariable::goToLobbyGame, "DMQ");
    // A second failure keeps the one popup.
    Socket().DeliverConnection(ConnectionEvent::ConnectError, "again");
    Frames();
    EXPECT_TRUE(RetryShown());

    // Read before the press, so the check for exactly one further load counts from here.
    const auto loads = rt->SceneLoadCount();
    ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
    EXPECT_FALSE(RetryShown());
    // The three sockets are the lost one, the attempt that tests whether the server answers, and
    // the reloaded table's own.
    ASSERT_TRUE(RunUntil([&] { return sockets.size() == 3 && !Socket().Emits().empty(); }, 1));
    EXPECT_TRUE(sockets[1]->Closed());
    // Joining on the attempt's socket would put the player in the room twice, since the reloaded
    // scene sends its own join request.
    EXPECT_TRUE(sockets[1]->Emits().empty()) << "the attempt's socket only opened";
    EXPECT_EQ(rt->SceneLoadCount(), loads + 1);
    EXPECT_TRUE(InScene("DMQ"));
    EXPECT_EQ(Socket().Emits()[0].event, "join_room");
  }
}

TEST_F(DMQNetworkManagerTest, TryAgainReconnectsEvery10sUntilAnAttemptOpens) {
  Join();
  Socket().DeliverConnection(ConnectionEvent::Disconnect);
  Frames();
  // Has to be switched off before the press, or the first attempt would open at once and leave
  // nothing to repeat.
  autoConnect = false;
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  Frames(2);
  ASSERT_EQ(sockets.size(), 2u);
  // 9.9 s is just inside the interval and the 0.2 s after it crosses 10 s, which pins the delay
  // from both sides.
  rt->RunFor(9.9);
  EXPECT_EQ(sockets.size(), 2u);
  rt->RunFor(0.2);
  ASSERT_EQ(sockets.size(), 3u);
  // The old attempt is closed when the next one starts, so a late answer cannot bring a second
  // connection.
  EXPECT_TRUE(sockets[1]->Closed());
  EXPECT_EQ(sockets[2]->HandlerCount(), 46u);

  const auto loads = rt->SceneLoadCount();
  sockets[2]->DeliverConnection(ConnectionEvent::Connect);
  // Only the opening of an attempt reloads the scene, and by exactly one load.
  ASSERT_TRUE(RunUntil([&] { return rt->SceneLoadCount() == loads + 1; }, 1));
  EXPECT_TRUE(InScene("DMQ"));
  EXPECT_TRUE(sockets[2]->Emits().empty());
}

TEST_F(DMQNetworkManagerTest, RefusedSeatsFallBackToTheModeTheSceneStartedIn) {
  const struct {
    const char* buyIn;
    bool panel;
    // Only a direct join asks for the balance again after the refusal; the panel and the watching
    // mode do not.
    size_t userChip;
  } cases[] = {{"-1", true, 0}, {"-2", false, 0}, {"500", false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buyIn);
    Restart();
    prefs->SetInt("seat_id", 4);
    GlobalVariable::buyIn = Decimal::FromText(c.buyIn);
    // Enters without a join reply, so what the checks find comes from the refusal and the starting
    // mode alone.
    Enter();
    Deliver("player_join", {{"code", 1201}});
    EXPECT_EQ(BuyInPanelShown(), c.panel);
    EXPECT_EQ(Socket().EmitsOf("user_chip").size(), c.userChip);
    // HasJoinRoom stays false only in the row that sends "user_chip", where the entering still
    // waits for that answer.
    EXPECT_EQ(View().HasJoinRoom, c.userChip == 0);
    // The pending mark has to go in each mode, or the table would keep waiting for a seat that was
    // refused.
    EXPECT_FALSE(Game().JoinDelayed);
    Frames();
    EXPECT_EQ(NoticeText(), "Error code: 1201");
  }
}

TEST_F(DMQNetworkManagerTest, RoundMessagesStoreTheirStateAndBets) {
  Join();
  DMQGameManager& game = Game();
  // The round id is 2^32 + 5, so reading it as a 32-bit number would fail or cut it down to 5.
  Deliver(
      "gamestate_newround",
      {{"roundId", 4294967301LL}, {"totalBet", 2000}, {"uids", {7001, 5002}}, {"seatids", {2, 5}}, {"firstTurn", 5}});
  EXPECT_EQ(game.RoomTotalBet, 2000);
  EXPECT_EQ(game.FirstTurnSeatid, 5);
  Deliver("gamestate_drawcard", Json::object());
  EXPECT_EQ(game.CurrentState, GameState::Draw);
  Deliver("gamestate_playerturn", {{"currentTurnSeatID", 2}});
  EXPECT_EQ(game.CurrentState, GameState::PlayerTurn);
  EXPECT_EQ(game.RoomCurrentTurnSeatID, 2);
  // A raise sets the bet to match; no raise or an unknown action leave it.
  Deliver("player_action", {{"action", 1}, {"seatid", 2}, {"raisebet", 0}, {"playerCurrentChip", 900}});
  // The amount is still 0 as no raise was made, and the player's remaining 900 must not be taken
  // for the bet.
  EXPECT_EQ(game.RoomCurrentBet, 0);
  Deliver("player_action", {{"action", 5}, {"seatid", 2}, {"raisebet", 750}, {"playerCurrentChip", 900}});
  EXPECT_EQ(game.RoomCurrentBet, 750);
  // Phase 2 opens a new betting round at 0 once it has stored the bet.
  const struct {
    const char* event;
    GameState state;
    int bet;
  } phases[] = {{"gamestate_phase2", GameState::Phase2, 0},
                {"gamestate_actiondone", GameState::ActionDone, 300},
                {"gamestate_showcard", GameState::ShowCard, 400}};
  // Raised by 100 before each message, giving 200, 300 and 400, so a value left over from the
  // message before cannot pass. Phase 2 is the exception and ends at 0, not 200.
  int bet = 100;
  for (const auto& p : phases) {
    SCOPED_TRACE(p.event);
    bet += 100;
    Deliver(p.event, {{"currentBet", bet}, {"totalBet", "12345.5"}, {"betpool", {1000, 2345.5}}});
    EXPECT_EQ(game.CurrentState, p.state);
    EXPECT_EQ(game.RoomCurrentBet, p.bet);
    // The total comes as text and the pots as numbers, one of them with a fraction; both forms
    // have to be accepted in one message.
    EXPECT_EQ(game.RoomTotalBet.ToString(), "12345.5");
  }
  // This message and the next arrive without a body, so their handlers must not expect an object.
  Deliver("gamestate_discard");
  EXPECT_EQ(game.CurrentState, GameState::Discard);
  Deliver("gamestate_none");
  EXPECT_EQ(game.CurrentState, GameState::None);
  for (const auto& line : errors) EXPECT_EQ(line.find(" Error ]"), std::string::npos) << line;
}

TEST_F(DMQNetworkManagerTest, PendingExitsAndStandsSayWhenTheyHappen) {
  Join();
  Deliver("gamestate_drawcard");
  Deliver("exit_room_pending");
  EXPECT_EQ(NoticeText(), "You will automatically exit room when the round starts");
  // Gives the first notice time to go, so the next text is read from a new one.
  rt->RunFor(3);
  Deliver("gamestate_playerturn", {{"currentTurnSeatID", 5}});
  Deliver("player_stand_pending");
  EXPECT_EQ(NoticeText(), "You will automatically stand when the round is over");
}

TEST_F(DMQNetworkManagerTest, TableServiceMessagesReachTheirPlaces) {
  Join();
  // An emoticon that names nothing ends in a notice and not in a dropped message.
  Deliver("player_emoticon", Json::object());
  EXPECT_EQ(NoticeText(), "Emoticon Not Found");
  Deliver("level_up");
  EXPECT_TRUE(Shown("Levelup/LevelupCanvas"));
  // An assertion and not an expectation, because calling back() on an empty list below would be
  // undefined.
  ASSERT_FALSE(rt->FindComponent<DMQAudioManager>()->audioSourceList.empty());
  EXPECT_EQ(rt->FindComponent<DMQAudioManager>()->audioSourceList.back()->clip, "levelupClip");

  // The table id is 2^24 + 3, which a 32-bit float would round, and the amount ends in a zero that
  // the decimal has to keep.
  Deliver("play_now", {{"tableInfo", {{"tableId", 16777219}, {"buyIn", "2500.50"}}}});
  Frames();
  EXPECT_EQ(prefs->GetInt("table_id"), 16777219);
  EXPECT_EQ(GlobalVariable::buyIn.ToString(), "2500.50");
  EXPECT_EQ(rt->CurrentScene().Key(), "DMQ");
  // "play_now" loads the same scene again, so the scene's name alone would not show that the table
  // was really entered anew.
  EXPECT_EQ(sockets.size(), 2u) << "the reloaded table connects afresh";

  Restart();
  Join();
  Deliver("no_seat_available", {{"code", 1201}});
  auto* redirect = rt->FindComponent<foundation::PopupRedirect>();
  EXPECT_TRUE(redirect->PopupRedirectCanvas->ActiveSelf());
  EXPECT_EQ(redirect->textMessage->text, "Error code: 1201");

  Deliver("user_reconnect", {{"sessionId", ""}, {"userKey", "new-key"}});
  const auto profile = Socket().EmitsOf("user_profile");
  ASSERT_EQ(profile.size(), 1u);
  // The profile is requested with the stored credentials. The key in the server's message is
  // neither used nor, as checked below, logged.
  EXPECT_EQ(profile[0].text, R"({"sessionId":"sess-1","userKey":"key-1"})");
  Deliver("user_chip", {{"chip", "77.25"}});
  EXPECT_EQ(GlobalVariable::playerChip.ToString(), "77.25");
  // The balance message has to reach the profile's copy as well, or the lobby would show the old
  // amount.
  EXPECT_EQ(ZarnUserData::chip.ToString(), "77.25");
  for (const char* secret : {"sess-1", "key-1", "new-key"}) EXPECT_FALSE(Logged(secret)) << secret;
}

TEST_F(DMQNetworkManagerTest, ASendGiftDroppedForAnUnseatedReceiverStillTakesTheSendersBalance) {
  // The sender's balance used to stay as it was before the gift.
  Join();
  Deliver("send_gift", {{"roomid", 21},
                        {"sender", kUserId},
                        {"giftId", 3},
                        {"receiver", {7001, 9999}},
                        {"currentChip", "123456700.01"},
                        {"price", 89},
                        {"category", 1}});
  // The balance has to be taken before the receivers are checked, because the unseated 9999 makes
  // the handler drop the rest of the message.
  EXPECT_EQ(GlobalVariable::playerChip.ToString(), "123456700.01");
  EXPECT_TRUE(Logged("[ send_gift Error ] receiver: user 9999 holds no seat; dropped"));
  // Another sender's gift leaves the own balance alone.
  Deliver("send_gift", {{"sender", 7001}, {"giftId", 3}, {"receiver", {5002}}, {"currentChip", "5"}});
  // The second message reports a balance of 5 that belongs to user 7001, so the sender has to be
  // compared before the amount is stored.
  EXPECT_EQ(GlobalVariable::playerChip.ToString(), "123456700.01");
}

TEST_F(DMQNetworkManagerTest, BadServerInputIsLoggedWithItsEventAndDropped) {
  struct Case {
    const char* event;
    Json body;
    const char* line;
  };
  // Each of these copies spoils one field of a good reply, so the logged line can only come from
  // that field.
  Json noVersion = RoomState();
  noVersion.erase("serverVersion");
  Json numberChip = RoomState();
  // The user's own balance has to be text. A JSON number is refused even when its value looks
  // right, since it may already have lost digits.
  numberChip["chip"] = 123456789.01;
  Json fiveSeats = RoomState();
  fiveSeats["maxPlayer"] = 5;
  Json badTile = RoomState();
  // Tiles run from 0 to 27, so 28 is the first one past the end. It is the second card, and the
  // path in the log counts from 0: cards[1].
  badTile["players"][0]["cards"] = {3, 28};
  Json farSeat = RoomState();
  // The allowed seats follow from the reply's own maxPlayer. With 4 they are 0 to 3, and the
  // second player's seat 5, fine at a table of seven, falls outside.
  farSeat["maxPlayer"] = 4;
  Json owedSeat = RoomState();
  // A seated player's chips may be a number, unlike the user's own balance, so this row reaches
  // the sign check and not the type check.
  owedSeat["players"][0]["chip"] = -1;
  // Each line names the event, the path of the field and the reason. The texts are matched as
  // written, so rewording a message in the parser means changing its row here.
  const Case cases[] = {
      {"join_room", noVersion, "[ join_room Error ] serverVersion: missing; dropped"},
      {"join_room", numberChip, "[ join_room Error ] chip: expected decimal text; dropped"},
      {"join_room", fiveSeats, "[ join_room Error ] maxPlayer: 5 seats, not 7 or 4; dropped"},
      {"join_room", badTile, "[ join_room Error ] players[0].cards[1]: tile 28 outside 0 to 27; dropped"},
      {"join_room", farSeat, "[ join_room Error ] players[1].seatid: seat 5 outside 0 to 3; dropped"},
      {"join_room", {{"code", Json::object()}}, "[ join_room Error ] code: expected a number; dropped"},
      {"join_room", owedSeat, "[ join_room Error ] players[0].chip: -1 is negative; dropped"},
      {"user_chip", {{"chip", 5000}}, "[ user_chip Error ] chip: expected decimal text; dropped"},
      {"user_chip", {{"chip", "-5"}}, "[ user_chip Error ] chip: -5 is negative; dropped"},
      {"player_join", {{"uid", 7}, {"seatid", 1}}, "[ player_join Error ] chip: missing; dropped"},
      {"player_join",
       {{"uid", 7}, {"seatid", 7}, {"chip", "100"}},
       "[ player_join Error ] seatid: seat 7 outside 0 to 6; dropped"},
      {"player_card",
       {{"uid", 7}, {"seatid", 1}, {"cards", {1, 2, 3, 4, 5}}},
       "[ player_card Error ] cards: 5 tiles, at most 4; dropped"},
      {"player_card",
       {{"uid", 7}, {"seatid", 1}, {"cards", {-1}}},
       "[ player_card Error ] cards[0]: tile -1 outside 0 to 27; dropped"},
      {"gamestate_playerturn",
       {{"currentTurnSeatID", 9}},
       "[ gamestate_playerturn Error ] currentTurnSeatID: seat 9 outside 0 to 6; dropped"},
      {"gamestate_newround",
       {{"uids", {1, 2}}, {"seatids", {1}}},
       "[ gamestate_newround Error ] seatids: 1 seats for 2 uids; dropped"},
      {"gamestate_phase2",
       {{"currentBet", "many"}},
       "[ gamestate_phase2 Error ] currentBet: expected a decimal, got string; dropped"},
      {"player_win",
       {{"winners", {{{"seatid", 1}, {"betwin", 10}, {"fee", 1}}}}},
       "[ player_win Error ] winners[0].currentChip: missing; dropped"},
      {"player_status",
       {{"players", Json::array({1})}},
       "[ player_status Error ] players[0]: expected an object; dropped"},
      {"set_autoplay", {{"isAutoplay", "yes"}}, "[ set_autoplay Error ] isAutoplay: expected a boolean; dropped"},
      {"send_gift", {{"sender", 1}, {"receiver", {7001}}}, "[ send_gift Error ] currentChip: missing; dropped"},
      {"send_gift",
       {{"sender", kUserId}, {"receiver", {7001}}, {"currentChip", "-3"}},
       "[ send_gift Error ] currentChip: -3 is negative; dropped"},
      {"play_now",
       {{"tableInfo", {{"tableId", 3}, {"buyIn", 2500}}}},
       "[ play_now Error ] tableInfo.buyIn: expected decimal text; dropped"},
      {"play_now",
       {{"tableInfo", {{"tableId", 3}, {"buyIn", "-2500"}}}},
       "[ play_now Error ] tableInfo.buyIn: -2500 is negative; dropped"},
      {"kick_player", Json::array({1}), "[ kick_player Error ] body: expected an object; dropped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    Restart();
    // Stops before the join reply, so the room's start values checked below are still in place
    // unless the bad message changed them.
    Enter();
    // A marker no row sends. It shows that a balance is not stored before the whole message has
    // been checked.
    GlobalVariable::playerChip = 42;
    Deliver(c.event, c.body);
    EXPECT_TRUE(Logged(c.line)) << LogText();
    EXPECT_FALSE(Game().hasSetUpTable) << "nothing of a bad join reply applies";
    // The id is still at its start value of -1, so a reply refused for a late field has not stored
    // its early ones.
    EXPECT_EQ(Game().RoomID, -1);
    EXPECT_EQ(Game().CurrentState, GameState::None);
    EXPECT_EQ(GlobalVariable::playerChip, 42);
    EXPECT_TRUE(InScene("DMQ"));
    // Bad input is dropped quietly: the player stays at the table and sees no leave popup.
    EXPECT_EQ(ConflictText(), "");
  }
}

}  // namespace
}  // namespace qiuqiu::test

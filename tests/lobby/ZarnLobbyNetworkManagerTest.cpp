/*
 * Drives the lobby's network manager from the server's side: a test delivers named events with
 * JSON bodies to a socket and reads the result from static user data, stored settings, scene
 * nodes, log lines and the loaded scene. SetUp signs in and enters the lobby before each test body
 * runs. Events go to the newest socket, so after a reconnect they reach the replacement and no
 * longer the fixture's lobbySocket. Tests that loop over cases restart the world, sign in and
 * enter again, because user data and settings outlive a single delivery.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LobbySceneFixture.h"
#include "foundation/ConnectionCheck.h"
#include "foundation/LobbySocketObject.h"
#include "support/TableListPlaceholder.h"
#include "lobby/StorePurchasePort.h"
#include "support/StorePurchasePortPlaceholder.h"
#include "support/ShopPortPlaceholder.h"
#include "platform/data/Settings.h"
#include "platform/ui/Text.h"

namespace lobby::test {
namespace {

class ZarnLobbyNetworkManagerTest : public LobbySceneTest {
 protected:
  void SetUp() override {
    LobbySceneTest::SetUp();
    SignedIn();
    EnterLobby();
  }
  // Runs one frame after the delivery, so that work a handler leaves for the next frame is done
  // before the test looks. A test that expects a scene load runs more frames itself.
  void Deliver(const std::string& event, const Json& body) {
    Latest()->Deliver(event, body);
    Frames(1);
  }
  // Half a second lets the old socket be closed and a probe be made, so that Latest() can then be
  // answered as that probe.
  void PressRetry() {
    Press("LoadingCanvas/popupRetry/btnConfirmRetry");
    rt->RunFor(0.5);
  }
  // Balances travel as strings, so "30000" has to be parsed into Decimal(30000). An empty
  // userOnGame object stands for no unfinished game; a test that needs an incomplete reply erases
  // a key from this one.
  static Json ReconnectOk(Json userOnGame) {
    return {{"chip", "30000"},      {"gold", "20"},       {"point", "130"},          {"sessionId", "sess-new"},
            {"userKey", "key-new"}, {"guid", "guid-new"}, {"userOnGame", userOnGame}};
  }
};

TEST_F(ZarnLobbyNetworkManagerTest, RegistersItsWholeTableOnceOnTheLobbySocket) {
  const auto events = ZarnLobbyNetworkManager::ListenedEvents();
  // Pins the size of the table: adding or removing a listened event has to change this number too.
  EXPECT_EQ(events.size(), 46u);
  for (const auto& event : events) EXPECT_TRUE(lobbySocket->HasHandler(event)) << event;
  EXPECT_TRUE(lobbySocket->HasConnectionHandler());

  // Registering again on the same socket (a lobby reload) keeps one handler per event.
  int notified = 0;
  Network().onGetNewFriendNotif.Add([&] { ++notified; });
  Network().SetListener();
  // An empty user list still raises the notification, so a second handler left by the repeated
  // SetListener would show as 2.
  Deliver("get_friend_request", {{"users", Json::array()}});
  EXPECT_EQ(notified, 1);
}

TEST_F(ZarnLobbyNetworkManagerTest, ALostConnectionEndsInRetryAndUserReconnectRestoresTheSession) {
  lobbySocket->DeliverConnection(ConnectionEvent::Disconnect, "server gone");
  Frames(1);
  EXPECT_TRUE(Shown("LoadingCanvas/popupRetry"));
  EXPECT_TRUE(Shown("LoadingCanvas/LoadingScene"));

  Press("LoadingCanvas/popupRetry/btnConfirmRetry");
  EXPECT_FALSE(Shown("LoadingCanvas/popupRetry"));
  // The dead socket has lost the lobby's table by the time it is closed, so
  // its end cannot reach the lobby and reopen the retry popup.
  ASSERT_TRUE(RunUntil([&] { return lobbySocket->Closed(); }, 1));
  EXPECT_FALSE(lobbySocket->HasConnectionHandler());
  EXPECT_FALSE(lobbySocket->HasHandler("user_reconnect_ok"));
  Frames(1);
  // The server is first tried on a separate probe socket. The session is restored on yet another
  // socket, made after a probe has opened.
  const auto probe = Latest();
  ASSERT_NE(probe, lobbySocket);
  EXPECT_EQ(probe->Address(), "http://127.0.0.1:3000");

  // No answer: a fresh probe every 10 s.
  rt->RunFor(9.9);
  // At 9.9 s there are still just the lobby socket and the first probe. The next 0.2 s passes the
  // 10 s mark, which closes the unanswered probe and makes the third socket.
  EXPECT_EQ(sockets.size(), 2u);
  rt->RunFor(0.2);
  ASSERT_EQ(sockets.size(), 3u);
  EXPECT_TRUE(probe->Closed());
  // The probe cannot connect: the retry popup again, and the watch idles.
  Latest()->DeliverConnection(ConnectionEvent::ConnectError, "refused");
  Frames(1);
  EXPECT_TRUE(Shown("LoadingCanvas/popupRetry"));
  EXPECT_FALSE(Network().TestConnection);
  // Longer than two probe periods, so a watch that was still running would have added sockets by
  // now.
  rt->RunFor(25);
  EXPECT_EQ(sockets.size(), 3u);

  // Retry again; this probe opens, is closed without its listeners, and a
  // new lobby socket signs in with "user_reconnect" once it is connected.
  PressRetry();
  const auto opened = Latest();
  opened->DeliverConnection(ConnectionEvent::Connect);
  Frames(1);
  EXPECT_TRUE(opened->Closed());
  EXPECT_FALSE(opened->HasHandler("user_reconnect_ok"));
  const auto fresh = Latest();
  ASSERT_NE(fresh, opened);
  EXPECT_TRUE(fresh->HasHandler("user_reconnect_ok"));
  // Being created is not enough: the sign-in waits for the Connect event, and then goes out
  // exactly once.
  EXPECT_EQ(fresh->LastEmit("user_reconnect"), nullptr);
  fresh->DeliverConnection(ConnectionEvent::Connect);
  Frames(2);
  ASSERT_EQ(fresh->EmitsOf("user_reconnect").size(), 1u);
  // Compared as text, so the order of the members is fixed as well. The keys are still those of
  // the old session; the reply below replaces all three.
  EXPECT_EQ(fresh->LastEmit("user_reconnect")->text,
            R"({"guid":"guid-budi","sessionId":"sess-1","userKey":"key-1","deviceId":"device-1"})");
  auto* holder = foundation::LobbySocketObject::Instance();
  ASSERT_NE(holder, nullptr);
  // The shared holder has to move to the new socket too, or it would go on handing out the closed
  // one.
  EXPECT_EQ(holder->Socket(), fresh);
  EXPECT_NE(holder->GetNode().GetComponent<foundation::ConnectionCheck>(), nullptr);

  // The scene is LobbyScene before and after, so only the load counter can show that it was really
  // loaded again.
  const auto loads = rt->SceneLoadCount();
  Deliver("user_reconnect_ok", ReconnectOk(Json::object()));
  Frames(1);
  EXPECT_EQ(rt->SceneLoadCount(), loads + 1);
  EXPECT_TRUE(InScene(LobbyScene::kSceneKey));
  EXPECT_EQ(prefs->GetString(SettingKeys::session_id), "sess-new");
  EXPECT_EQ(prefs->GetString(SettingKeys::user_key), "key-new");
  EXPECT_EQ(prefs->GetString(SettingKeys::guid), "guid-new");
  EXPECT_EQ(ZarnUserData::chip, platform::Decimal(30000));
  EXPECT_TRUE(ZarnUserData::isLoggedIn);
  // The reloaded lobby works on the same, still open socket.
  EXPECT_FALSE(fresh->Closed());
  EXPECT_EQ(ZarnUserData::socket, fresh);
  EXPECT_TRUE(fresh->HasHandler("user_reconnect_ok"));
  for (const char* secret : {"sess-new", "key-new", "guid-new"}) EXPECT_FALSE(Logged(secret)) << secret;
}

// An unfinished game can be known from the reply's userOnGame and from what was stored at sign-in.
// Table 42 of DMQ in the reply alone stores 42 and enters the DMQ scene. If sign-in reported it as
// well, 42 is stored but the lobby stays and shows its own popup. For XYZ there is no scene, so
// the table id is 0 and the player remains in the lobby.
TEST_F(ZarnLobbyNetworkManagerTest, TheReconnectReplyReloadsTheLobbyOrEntersTheUnfinishedGame) {
  struct Case {
    const char* name;
    Json userOnGame;
    bool reportedAtSignIn;
    const char* scene;
    int tableId;
  };
  const Case cases[] = {
      {"no unfinished game", Json::object(), false, "LobbyScene", 0},
      {"an unfinished game", {{"id", 42}, {"gameCode", "DMQ"}}, false, "DMQ", 42},
      {"reported at sign-in too", {{"id", 42}, {"gameCode", "DMQ"}}, true, "LobbyScene", 42},
      {"an unfinished game the client has no scene for", {{"id", 42}, {"gameCode", "XYZ"}}, false, "LobbyScene", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops what the previous case left in user data, settings and scene, along with the lobby
    // that SetUp had entered.
    RestartWorld();
    SignedIn();
    EnterLobby();
    if (c.reportedAtSignIn)
      ZarnUserData::ResponseUserOnGame.emplace("user_on_game",
                                               Json{{"id", 42}, {"gameCode", "DMQ"}, {"gameName", "Domino QiuQiu"}});
    const auto loads = rt->SceneLoadCount();
    Deliver("user_reconnect_ok", ReconnectOk(c.userOnGame));
    Frames(1);
    EXPECT_TRUE(InScene(c.scene));
    EXPECT_EQ(prefs->GetInt(SettingKeys::table_id), c.tableId);
    if (c.reportedAtSignIn) {
      EXPECT_EQ(rt->SceneLoadCount(), loads);
      EXPECT_TRUE(Shown("LobbyCanvas/popup_user_on_game"));
      EXPECT_FALSE(lobbySocket->Closed());
    } else if (std::string(c.scene) == "DMQ") {
      // Entering the game gives up the lobby's connection and clears the signed-in flag; in the
      // cases that remain in the lobby the socket stays open.
      EXPECT_TRUE(lobbySocket->Closed());
      EXPECT_FALSE(ZarnUserData::isLoggedIn);
    } else {
      EXPECT_FALSE(lobbySocket->Closed());
      EXPECT_FALSE(Shown("LoadingCanvas/LoadingScene"));
    }
    // Checked in both directions: the message must appear for XYZ and must be absent otherwise.
    // The default "" covers the empty object, which has no gameCode.
    EXPECT_EQ(Logged("in XYZ, a game this client cannot enter"), c.userOnGame.value("gameCode", "") == "XYZ");
  }
}

// The balances and the three keys sign the user in again; "userOnGame" only
// says what to enter after that.
TEST_F(ZarnLobbyNetworkManagerTest, AReconnectReplyLackingAKeyStopsThereAndWithoutUserOnGameIsStillSignedIn) {
  struct Case {
    const char* lacking;
    const char* guid;
    bool signedIn;
  };
  // The reply is stored as it is read, so the missing key decides how far it gets. Without guid,
  // the chips and session id are already new, but guid-budi stays and the user is not signed in.
  // Without userOnGame, guid-new is stored and the user is signed in. The lobby is not reloaded in
  // either case.
  const Case cases[] = {{"guid", "guid-budi", false}, {"userOnGame", "guid-new", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lacking);
    RestartWorld();
    SignedIn();
    EnterLobby();
    // Cleared so that a true value afterwards can only come from the reply.
    ZarnUserData::isLoggedIn = false;
    Json body = ReconnectOk(Json::object());
    body.erase(c.lacking);
    const auto loads = rt->SceneLoadCount();
    Deliver("user_reconnect_ok", body);
    Frames(1);
    EXPECT_TRUE(Logged(std::string("no readable \"") + c.lacking + "\"; dropped"));
    EXPECT_EQ(ZarnUserData::chip, platform::Decimal(30000));
    EXPECT_EQ(prefs->GetString(SettingKeys::session_id), "sess-new");
    EXPECT_EQ(prefs->GetString(SettingKeys::guid), c.guid);
    EXPECT_EQ(ZarnUserData::isLoggedIn, c.signedIn);
    EXPECT_EQ(rt->SceneLoadCount(), loads);
  }
}

TEST_F(ZarnLobbyNetworkManagerTest, TheProfileRefreshStoresBalancesAndStatistics) {
  int experience = 0;
  Network().updateExperience = [&] { ++experience; };
  // Mixes strings, integers and fractions, all of which have to be read: level 7.9 is cut to 7,
  // and chip "1500.50" keeps its last zero.
  const Json body =
      ProfileRefresh({{"chip", "1500.50"}, {"point", "7"}, {"gold", "3"},         {"exp", 250.5}, {"tpk_round", 12},
                      {"min", 200},        {"max", 400},   {"rank_name", "Ahli"}, {"level", 7.9}},
                     2, "900");
  Deliver("update_user_profile", body);
  EXPECT_EQ(ZarnUserData::chip.ToString(), "1500.50");
  EXPECT_EQ(ZarnUserData::level, 7);
  EXPECT_EQ(ZarnUserData::rank, "Ahli");
  EXPECT_EQ(ZarnUserData::bgt_dragon, 2);
  EXPECT_EQ(ZarnUserData::dms_big_win, platform::Decimal(900));
  EXPECT_EQ(experience, 1);

  // A member that cannot be read ends the reply there.
  Deliver("update_user_profile", {{"chip", "10"}, {"point", "8"}, {"gold", "lots"}, {"exp", 1}});
  // Nothing is rolled back: chip is already 10 when gold "lots" fails, while gold stays 3 and
  // experience 250.5 from the first reply. The updateExperience callback is not called for the
  // broken one.
  EXPECT_EQ(ZarnUserData::chip, platform::Decimal(10));
  EXPECT_EQ(ZarnUserData::gold, platform::Decimal(3));
  EXPECT_EQ(ZarnUserData::experience, 250.5f);
  EXPECT_EQ(experience, 1);
  EXPECT_TRUE(Logged("ON UPDATE USER PROFILE ERROR: "));
}

TEST_F(ZarnLobbyNetworkManagerTest, APushedFriendRequestIsKeptAndShownOnTheBubble) {
  int notified = 0;
  Network().onGetNewFriendNotif.Add([&] { ++notified; });
  Deliver("friend_request", {{"userId", 1002}, {"username", "siti"}});
  ASSERT_EQ(ZarnUserData::requestedFriend.size(), 1u);
  EXPECT_EQ(ZarnUserData::requestedFriend[0]["username"], "siti");
  EXPECT_TRUE(ZarnUserData::newFriendRequest);
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(Shown("LobbyCanvas/mainButtons/btnFriend/friendRequestBubble"));
  EXPECT_EQ(rt->Find("LobbyCanvas/mainButtons/btnFriend/friendRequestBubble/RequestedFriend")
                ->Get<platform::ui::Text>()
                ->text,
            "1");

  // An array of numbers is no friend request, so it is dropped without a new entry or a
  // notification.
  Deliver("friend_request", Json::array({1, 2}));
  EXPECT_EQ(ZarnUserData::requestedFriend.size(), 1u);
  EXPECT_EQ(notified, 1);
}

TEST_F(ZarnLobbyNetworkManagerTest, RepliesReachTheirReceivers) {
  auto& shop = Panel<ShopPortPlaceholder>("popup_shop");
  auto* iap = dynamic_cast<StorePurchasePortPlaceholder*>(StorePurchasePort::Instance());
  ASSERT_NE(iap, nullptr);
  Deliver("item_gold", {{"items", Json::array()}});
  Deliver("item_point", {{"goods", Json::array()}});
  Deliver("purchase_chip_fail", {{"errCode", 1510}});
  ASSERT_EQ(shop.replies.size(), 3u);
  // The server's item_point reaches the shop under the name item_reward. Index 1 is its place in
  // the order of delivery.
  EXPECT_EQ(shop.replies[1].name, "item_reward");
  EXPECT_EQ(shop.replies[2].data["errCode"], 1510);
  // This one goes to the store purchase port, not to the shop.
  Deliver("item_cash", {{"items", Json::array()}});
  ASSERT_EQ(iap->replies.size(), 1u);
  EXPECT_EQ(iap->replies[0].name, "item_cash");

  // Switched on by hand so that the failure reply can be seen to hide it. That reply is not passed
  // on: the purchase port still holds one entry.
  rt->Find("LoadingCanvas/LoadingData")->SetActive(true);
  Deliver("verify_purchase_fail", {{"errCode", 1}});
  EXPECT_FALSE(Shown("LoadingCanvas/LoadingData"));
  EXPECT_EQ(iap->replies.size(), 1u);

  // The array is turned into a dictionary keyed by id, so 3 is a key here and not a position.
  Deliver("get_list_avatar", Json::array({{{"id", 3}, {"path", "avatar/3.jpg"}}}));
  EXPECT_EQ(ZarnUserData::AvatarsDictionary[3], "avatar/3.jpg");

  // The table list's reply goes to the latest request's list.
  auto& list = Panel<SelectTableBrowserPlaceholder>(LobbyScene::SelectTableName("TPK"));
  // The list for TPK has to ask with its game code and no other member.
  list.requestTable();
  EXPECT_EQ(Latest()->LastEmit("table_list")->body, (Json{{"gameCode", "TPK"}}));
}

}  // namespace
}  // namespace lobby::test

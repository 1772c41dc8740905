// The Susun table against the stand-in Susun server (susun.js) over real
// sockets: the join and its reply, the ping, a dropped connection and its
// retry, and each fatal event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/SusunTable.h"
#include "foundation/GlobalVariable.h"
#include "support/StandInServer.h"

namespace susun::test {
namespace {

using platform::Json;

class DMSIntegrationTest : public SusunTable {
 protected:
  DMSIntegrationTest() : server("susun.js") {}
  void SetUp() override {
    fakes.sockets = false;
    SusunTable::SetUp();
    ASSERT_NO_FATAL_FAILURE(::test::StartServer(server));
    if (IsSkipped()) return;
    PointAtServer();
  }
  void PointAtServer() {
    foundation::ZarnSocket::DMSSocketIP = server.SocketHost("dms");
    foundation::ZarnSocket::DMSSocketPORT = std::to_string(server.SocketPort("dms"));
  }
  void RestartAtServer() {
    Restart();
    PointAtServer();
  }
  std::vector<Json> Received(const std::string& event) {
    std::vector<Json> got;
    for (const Json& r : server.Received("dms"))
      if (r.value("event", "") == event) got.push_back(r);
    return got;
  }
  int Clients() { return server.Stats("dms").value("clients", -1); }
  DMSNetworkManager& Network() { return *rt->FindComponent<DMSNetworkManager>(); }
  bool Joined() { return rt->FindComponent<DMSGameManager>() && Game().hasJoinRoom_; }

  ::test::StandInServer server;
};

TEST_F(DMSIntegrationTest, TheTableJoinsReadsTheRoomExactlyAndGetsItsPingAnswered) {
  prefs->SetString("lang_code", "US_en");
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Joined() && SpriteAt(kSignal) == "ping_good"; })) << LogText();

  const auto joins = Received("join_room");
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0]["keys"],
            Json({"uid", "username", "roomid", "userKey", "sessionId", "guid", "deviceId", "lang_code"}));
  const Json& body = joins[0]["body"];
  EXPECT_EQ(body["uid"], 16777217);
  EXPECT_EQ(body["roomid"], kTableId);
  EXPECT_EQ(body["lang_code"], "en");
  EXPECT_EQ(body["sessionId"], "sess-1");
  ASSERT_FALSE(Received("ping").empty());
  EXPECT_EQ(Received("ping")[0]["args"], 0);

  // The reply as the controller has it: the user back on seat 1, the balance
  // to the cent, the three laid tiles, Rina's turn running.
  EXPECT_EQ(Game().localPlayerSeatID_, 1);
  EXPECT_EQ(foundation::GlobalVariable::playerChip.ToString(), "12345678901.25");
  EXPECT_EQ(foundation::ZarnUserData::chip.ToString(), "12345678901.25");
  EXPECT_EQ(Line().GetCountPile(), (std::vector<TilePair>{{5, 5}, {2, 5}, {5, 6}}));
  EXPECT_EQ(Game().roomCurrentTurnSeatID_, 3);
  EXPECT_EQ(Game().CurrentState, DMSGameState::PlayerTurn);
  ASSERT_EQ(Game().clients_.size(), 1u);
  EXPECT_EQ(Game().clients_[0].username, "Budi");
  // Its seats: the user's view on seat 1, turned to the bottom; Rina's on 3.
  ASSERT_EQ(Game().players_.size(), 2u);
  const std::string seats = "DMSCanvas/DMSUIManager/playerSeats/";
  EXPECT_EQ(TextAt(seats + "seat1/me/usernamePanel/usernameText"), "me");
  EXPECT_EQ(TextAt(seats + "seat3/Rina/chipPanel/playerChipTxt"), "40K");
  EXPECT_EQ(TextAt(seats + "seat3/Rina/cardCounterCollection/cardCounterTMP"), "5");
  for (const auto& line : errors) EXPECT_EQ(line.find(" Error ]"), std::string::npos) << line;
  for (const char* secret : {"sess-1", "key-1", "guid-1"}) EXPECT_FALSE(Logged(secret)) << secret;
}

TEST_F(DMSIntegrationTest, ADroppedConnectionOpensTheRetryPopupWhoseTryAgainReloadsAndJoinsAgain) {
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Joined(); })) << LogText();
  ASSERT_TRUE(server.Drop("dms")) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return RetryShown(); })) << LogText();
  EXPECT_EQ(foundation::GlobalVariable::goToLobbyGame, "DMS");

  const auto loads = rt->SceneLoadCount();
  ASSERT_TRUE(rt->Press("LoadingCanvas/popupRetry/btnConfirmRetry"));
  ASSERT_TRUE(RunUntilReal([&] {
    return rt->SceneLoadCount() > loads && Received("join_room").size() == 2 && Joined();
  })) << LogText();
  EXPECT_TRUE(InScene("DMS"));
  // The retry's own connection only opened and closed.
  ASSERT_TRUE(RunUntilReal([&] { return Clients() == 1; }));
}

TEST_F(DMSIntegrationTest, EachFatalEventLeavesAsTheFatalTableHasIt) {
  struct Case {
    const char* event;
    Json body;
    const char* text;
    bool signOut;
    bool closes;
    bool kicked;
  };
  const Case cases[] = {
      {"auth_fail", {{"code", 1010}}, "Error code: 1010", true, true, true},
      {"login_process_timeout", {{"code", 1011}}, "Error code: 1011", true, true, true},
      {"account_banned", {{"code", 1012}}, "Error code: 1012", true, true, true},
      {"room_error", {{"code", 1013}}, "Error code: 1013", false, true, true},
      {"not_valid", {{"code", "1014"}}, "Error code: 1014", true, true, true},
      {"account_conflict", {{"code", 1015}}, "Error code: 1015", true, true, true},
      {"kick_player", {{"uid", kUserId}}, "You have been kicked from the room", false, false, true},
      {"clear_room",
       {{"code", 1305}},
       "The room has been cleared by the admin. Please rejoin the game",
       false,
       false,
       true},
      {"block_spam", Json::object(), "You have been kicked out because of spam", true, false, true},
      {"room_unavailable", Json::object(), "Room under maintenance. You will be redirected to lobby", false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    RestartAtServer();
    Enter(1);
    ASSERT_TRUE(RunUntilReal([&] { return Joined(); })) << LogText();
    const size_t disconnects = Received("client_disconnect").size();
    ASSERT_TRUE(server.Emit("dms", c.event, c.body)) << server.Error();
    ASSERT_TRUE(RunUntilReal([&] { return !ConflictText().empty(); })) << LogText();
    EXPECT_EQ(ConflictText(), c.text);
    EXPECT_EQ(prefs->GetString("session_id").empty(), c.signOut);
    EXPECT_EQ(Game().isKicked, c.kicked);
    EXPECT_EQ(Network().socket == nullptr, c.closes);
    if (c.closes) {
      EXPECT_TRUE(RunUntilReal([&] { return Received("client_disconnect").size() == disconnects + 1; }));
    }
    ASSERT_TRUE(rt->Press("PopupConfirmation/Panel/buttonConfirm"));
    Frames();
    EXPECT_TRUE(InScene(c.signOut ? "LoginScene" : "LobbyScene"));
  }
}

TEST_F(DMSIntegrationTest, ATurnWithNothingToLayPassesByItselfAndAPassPaysItsPayee) {
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Joined(); })) << LogText();
  // The user's turn: five hidden tiles match neither open end (2 and 6).
  const Json turn = {{"currentTurnSeatID", 1}, {"side", -1}, {"card", Json::array()}, {"index", 0},
                     {"nextTurnSeatID", 1},    {"randomDomino", false}, {"payToSeatid", -1}};
  ASSERT_TRUE(server.Emit("dms", "gamestate_playerturn", turn)) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return !Received("player_pass").empty(); }, 10)) << LogText();
  EXPECT_EQ(Received("player_pass")[0]["body"], Json({{"isauto", true}}));
  EXPECT_EQ(Received("player_pass")[0]["keys"], Json({"isauto"}));

  // Rina passes and pays the user: 90 % of the stake of 500 once the chips land.
  Json pass = turn;
  pass["currentTurnSeatID"] = 3;
  pass["side"] = -2;
  pass["payToSeatid"] = 1;
  ASSERT_TRUE(server.Emit("dms", "gamestate_playerturn", pass)) << server.Error();
  ASSERT_TRUE(RunUntilReal([&] { return Game().PlayerBySeat(1)->Chip() == platform::Decimal(250450); }, 10))
      << LogText();
  EXPECT_EQ(Game().PlayerBySeat(3)->Chip(), platform::Decimal(39500));
  EXPECT_EQ(Received("player_pass").size(), 1u);
}

}  // namespace
}  // namespace susun::test

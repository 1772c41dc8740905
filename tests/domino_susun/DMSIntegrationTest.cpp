// The Susun table against the stand-in Susun server (susun.js) over real
// sockets: the join and its reply, the ping, a dropped connection and its
// retry, each fatal event, and a round against two scripted opponents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/SusunTable.h"
#include "domino_susun/DMSDominoDisplay.h"
#include "domino_susun/DMSDominoPile.h"
#include "domino_susun/DMSHand.h"
#include "domino_susun/DMSOnTurnTimer.h"
#include "domino_susun/DMSScoreBoardController.h"
#include "foundation/GlobalVariable.h"
#include "table_common/Buyin.h"
#include "platform/ui/Button.h"
#include "table_common/LoadProfile.h"
#include "support/StandInServer.h"

namespace susun::test {
namespace {

using platform::Json;

class DMSIntegrationTest : public SusunTable {
 protected:
  DMSIntegrationTest() { UseStandIn(server); }
  int Clients() { return server.Stats("dms").value("clients", -1); }
  DMSNetworkManager& Network() { return *rt->FindComponent<DMSNetworkManager>(); }
  bool Joined() { return rt->FindComponent<DMSGameManager>() && Game().hasJoinRoom_; }

  ::test::StandInServer server{"susun.js"};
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
    Restart();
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

TEST_F(DMSIntegrationTest, TheTurnRingGoesWithTheSeatThatStandsAndTheNextRoundMessageFindsNone) {
  // Rina leaves while her turn runs; then the user stands from the side menu
  // in the own turn. Each time the reveal that follows finds no ring.
  for (bool own : {false, true}) {
    SCOPED_TRACE(own ? "the user stands" : "Rina stands");
    Restart();
    Enter(1);
    ASSERT_TRUE(RunUntilReal([&] { return Joined(); })) << LogText();
    int seat = 3;
    if (own) {
      seat = 1;
      const Json turn = {{"currentTurnSeatID", 1}, {"side", -1}, {"card", Json::array()}, {"index", 0},
                         {"nextTurnSeatID", 1},    {"randomDomino", true}, {"payToSeatid", -1}};
      ASSERT_TRUE(server.Emit("dms", "gamestate_playerturn", turn)) << server.Error();
      ASSERT_TRUE(RunUntilReal([&] { return Game().IsLocalTurn(); })) << LogText();
      ASSERT_TRUE(rt->Press("Menu/menuBtn_"));
      ASSERT_TRUE(rt->Press("Menu/menuPanel_/panel/standBtn_"));
      ASSERT_TRUE(RunUntilReal([&] { return !Received("player_stand").empty(); })) << LogText();
    }
    ASSERT_TRUE(server.Emit("dms", "player_stand", {{"uid", own ? kUserId : 7001}, {"seatid", seat}})) << server.Error();
    ASSERT_TRUE(RunUntilReal([&] { return Game().PlayerBySeat(seat) == nullptr; })) << LogText();
    ASSERT_TRUE(server.Emit("dms", "gamestate_actiondone", Json::object())) << server.Error();
    ASSERT_TRUE(RunUntilReal([&] { return Game().gameFinished; })) << LogText();
    EXPECT_EQ(rt->FindComponent<DMSOnTurnTimer>(), nullptr);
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

TEST_F(DMSIntegrationTest, ARoundAgainstTwoScriptedOpponentsFromTheBuyInToTheRoundsEnd) {
  using platform::Decimal;
  prefs->SetInt("table_id", 43);
  prefs->SetInt("seat_id", 2);
  foundation::GlobalVariable::buyIn = Decimal(-1);
  Enter(1);
  ASSERT_TRUE(RunUntilReal([&] { return Joined(); })) << LogText();
  // Find-room: the buy-in panel for the stored seat, and no sit request yet.
  table_common::Buyin& buyin = *rt->FindComponent<table_common::Buyin>();
  EXPECT_TRUE(buyin.layout.buyinCanvas->ActiveSelf());
  EXPECT_TRUE(Received("player_join").empty());
  buyin.BuyinValue = Decimal(20000);
  buyin.BuyinFunction();
  ASSERT_TRUE(RunUntilReal([&] { return Game().LocalPlayer() != nullptr; })) << LogText();
  const Json join = Received("player_join").at(0)["body"];
  EXPECT_EQ(join["chip"], "20000");
  EXPECT_EQ(join["seatid"], 2);
  // The seats turn round the user's seat 2: Rina's 3 comes next.
  EXPECT_EQ(Game().localPlayerSeatID_, 2);
  EXPECT_EQ(Game().PlayerBySeat(3)->LocalPlayerPerspectiveSeatID(), 1);
  EXPECT_EQ(Game().PlayerBySeat(0)->LocalPlayerPerspectiveSeatID(), 2);

  // The deal and the own turn on the empty line.
  ASSERT_TRUE(RunUntilReal([&] { return Game().LocalHandPairs().size() == 7 && Game().IsLocalTurn(); })) << LogText();
  DMSDominoDisplay* doubleSix = DMSGameManager::TileInHand(Game().LocalPlayer(), {6, 6});
  ASSERT_NE(doubleSix, nullptr);
  ASSERT_TRUE(rt->Press(doubleSix->GetNode()));
  ASSERT_EQ(Line().dominoclues_.size(), 1u);
  Frames();
  ASSERT_TRUE(rt->Press(Line().dominoclues_[0]->HitZone()->Path()));
  ASSERT_TRUE(RunUntilReal([&] { return !Received("player_action").empty(); })) << LogText();
  EXPECT_EQ(Received("player_action")[0]["body"], Json({{"side", 0}, {"card", {6, 6}}, {"isauto", false}}));

  // The seats' avatars are asked for; Sari's avatar opens her profile.
  EXPECT_FALSE(Received("get_avatar").empty());
  auto& profile = *rt->FindComponent<table_common::LoadProfile>();
  ASSERT_TRUE(rt->Press("DMSCanvas/DMSUIManager/playerSeats/seat0/playerAvatar/profileButton"));
  ASSERT_TRUE(RunUntilReal([&] { return !Received("request_profile").empty(); })) << LogText();
  EXPECT_EQ(Received("request_profile")[0]["body"]["requestUserId"], 8001);
  ASSERT_TRUE(rt->Press(profile.layout.closeBtn->GetNode()));

  // The tile is laid at its index and the opponents lay on both ends; with
  // nothing for 3 and 5 the user passes by hand.
  const char* kPass = "DMSCanvas/DMSUIManager/passBtn";
  ASSERT_TRUE(RunUntilReal([&] { return Line().DominoCount() == 3 && Game().IsLocalTurn() && Shown(kPass); }, 15))
      << LogText();
  EXPECT_EQ(Line().Ends().left, 3);
  EXPECT_EQ(Line().Ends().right, 5);
  EXPECT_EQ(Game().LocalHandPairs().size(), 6u);
  RunUntilReal([] { return false; }, 0.5);
  ASSERT_TRUE(rt->Press(kPass));
  ASSERT_TRUE(RunUntilReal([&] { return !Received("player_pass").empty(); })) << LogText();
  EXPECT_EQ(Received("player_pass")[0]["body"], Json({{"isauto", false}}));

  // Rina and Sari open both ends to 0 and the turn comes back inside the
  // first turn's 3 s: the user holds (0,2), (0,1) and (0,0), and no
  // automatic pass goes out.
  ASSERT_TRUE(RunUntilReal([&] { return Line().DominoCount() == 5 && Game().IsLocalTurn(); }, 10)) << LogText();
  EXPECT_EQ(Line().Ends().left, 0);
  EXPECT_EQ(Line().Ends().right, 0);
  EXPECT_FALSE(RunUntilReal([&] { return Received("player_pass").size() > 1; }, 4)) << LogText();
  EXPECT_FALSE(Shown(kPass));

  // (0,2) fits both ends: its left clue lays it on the left.
  DMSDominoDisplay* zeroTwo = DMSGameManager::TileInHand(Game().LocalPlayer(), {0, 2});
  ASSERT_NE(zeroTwo, nullptr);
  ASSERT_TRUE(rt->Press(zeroTwo->GetNode()));
  ASSERT_EQ(Line().dominoclues_.size(), 2u);
  const DMSDominoPile* left = nullptr;
  for (const DMSDominoPile* clue : Line().dominoclues_)
    if (clue->PileSide() == 1) left = clue;
  ASSERT_NE(left, nullptr);
  Frames();
  ASSERT_TRUE(rt->Press(left->HitZone()->Path()));
  ASSERT_TRUE(RunUntilReal([&] { return Received("player_action").size() == 2; })) << LogText();
  const Json play = Received("player_action")[1]["body"];
  EXPECT_EQ(play["side"], 1);
  EXPECT_TRUE(play["card"] == Json({0, 2}) || play["card"] == Json({2, 0})) << play.dump();
  ASSERT_TRUE(RunUntilReal([&] { return Line().DominoCount() == 6; })) << LogText();
  EXPECT_EQ(Line().Ends().left, 2);
  // The user's pass paid Sari; Rina's pays the user 90 % of 500.
  ASSERT_TRUE(RunUntilReal([&] { return Game().LocalPlayer()->Chip() == Decimal(19950); }, 15)) << LogText();

  // Back after 6 s in the background: the table loads again and the server
  // gives the seat, the hand and the turn back.
  rt->SetApplicationPause(true);
  rt->RunFor(6);
  rt->SetApplicationPause(false);
  ASSERT_TRUE(RunUntilReal([&] {
    return Joined() && Game().LocalPlayer() && Game().localPlayerSeatID_ == 2 && Game().LocalHandPairs().size() == 5;
  })) << LogText();
  EXPECT_EQ(Game().roomCurrentTurnSeatID_, 0);
  EXPECT_EQ(Game().PlayerBySeat(3)->LocalPlayerPerspectiveSeatID(), 1);
  EXPECT_EQ(Line().DominoCount(), 6);

  // Reveal, the board, Sari's win less its fee (the balance the server
  // reports while its chips fly counts it), discard and the round's end.
  ASSERT_TRUE(RunUntilReal([&] { return Game().gameFinished; })) << LogText();
  ASSERT_TRUE(RunUntilReal([&] { return rt->FindComponent<DMSScoreBoardController>()->Shown(); })) << LogText();
  ASSERT_TRUE(RunUntilReal([&] { return Game().PlayerBySeat(0)->Chip() == Decimal(60850); })) << LogText();
  RunUntilReal([] { return false; }, 2);
  EXPECT_EQ(Game().PlayerBySeat(0)->Chip(), Decimal(60850));
  ASSERT_TRUE(RunUntilReal([&] { return Game().CurrentState == DMSGameState::None && !Game().gameFinished; }))
      << LogText();
  EXPECT_EQ(Line().DominoCount(), 0);

  // Exit lands in the lobby, back at the Susun sub-lobby.
  Game().LocalPlayerExit();
  ASSERT_TRUE(RunUntilReal([&] { return InScene("LobbyScene"); })) << LogText();
  EXPECT_EQ(foundation::GlobalVariable::goToLobbyGame, "DMS");
}

}  // namespace
}  // namespace susun::test

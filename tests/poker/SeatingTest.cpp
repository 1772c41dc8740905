// Taking a seat at the poker table on the fake socket and the manual clock:
// the entering modes, seat messages before and after the table state, the
// sit button's road to the join, friend-table joins, table changes and the
// return from the background.
#include <gtest/gtest.h>

#include "foundation/GameCodes.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupNotification.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "poker/TPKEnteringMode.h"
#include "poker/SeatingTable.h"
#include "poker/TPKJackpotController.h"
#include "poker/TPKPanelHelp.h"
#include "table_common/Buyin.h"
#include "table_common/ChatReceive.h"
#include "table_common/EnteringMode.h"
#include "table_common/GiftEmoticonController.h"

namespace poker::test {
namespace {

using foundation::GlobalVariable;
using platform::Decimal;
using platform::Json;

constexpr const char* kBuyButton = "Buyin/buyinCanvas/buyinPanel/buyinBtn";

class SeatingTest : public SeatingTable {
 protected:
  bool Loading() { return rt->FindComponent<foundation::LoadingManager>()->isLoadingScene; }
  void PressSit(int seat) { ASSERT_TRUE(rt->Press(View().buttonSit[static_cast<size_t>(seat)]->GetNode())); }
  // The chat box's game log, where seat lines go.
  std::string TableLog() { return rt->FindComponent<table_common::ChatReceive>()->layout.gameLog->text; }
  // The local player on seat 0 beside Rina, in a hand at `phase`.
  void SitInAHand(int phase, bool plays = true) {
    Json me = Player(0, kUserId, "Me", 5000);
    me["isplay"] = plays ? 1 : 0;
    Deliver("sync_sender", Sync({me, Player(2, kRina, "Rina", 9000)}, phase));
    // The seats glide round to put the own one at the bottom; a person
    // presses them where they come to rest.
    Frames(60);
  }
};

TEST(TPKEnteringMode, TheLobbysHandOverChoosesTheMode) {
  const struct {
    Decimal handedOver;
    int64_t storedSeat;
    TPKEnteringMode mode;
  } cases[] = {
      {500, 3, {500, -1}}, {-1, 3, {-1, 3}}, {-1, 9, {-1, -1}}, {-1, -5, {-1, -1}},
      {-2, 3, {-2, -1}},   {0, 3, {-1, -1}}, {-7, 3, {-1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handedOver.ToString() + " seat " + std::to_string(c.storedSeat));
    EXPECT_EQ(ChooseEnteringMode(c.handedOver, c.storedSeat), c.mode);
  }
}

TEST_F(SeatingTest, EachEnteringModeAfterTheFirstTableState) {
  const struct {
    const char* name;
    Decimal buyIn;
    bool rebuy;
    const char* join;  // sent right after the state; "" for nothing
    bool panel;
    bool loading;
  } cases[] = {
      {"500, re-buy off", 500, false, R"({"seat":-1,"autoBuyin":"0","buyin":"500"})", false, true},
      {"500, re-buy on", 500, true, R"({"seat":-1,"autoBuyin":"1000","buyin":"500"})", false, true},
      {"-1 with seat 3", -1, false, "", true, false},
      {"-2", -2, false, "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    GlobalVariable::buyIn = c.buyIn;
    prefs->SetInt("seat_id", 3);
    Enter();
    rt->FindComponent<table_common::Buyin>()->layout.autoBuyToggle->SetIsOn(c.rebuy);
    DeliverTable();
    const auto* join = Last("playerjoin_listener");
    EXPECT_EQ(join ? join->text : "", c.join);
    EXPECT_EQ(BuyinShown(), c.panel);
    EXPECT_EQ(Loading(), c.loading);
    EXPECT_EQ(GlobalVariable::buyIn, -2);
  }

  // -1: the panel's buy button asks for the stored seat with the panel's amount.
  ASSERT_NO_FATAL_FAILURE(Restart());
  GlobalVariable::buyIn = -1;
  prefs->SetInt("seat_id", 3);
  Enter();
  DeliverTable();
  ASSERT_TRUE(rt->Press(kBuyButton));
  ASSERT_NE(Last("playerjoin_listener"), nullptr);
  EXPECT_EQ(Last("playerjoin_listener")->text, R"({"seat":3,"autoBuyin":"0","buyin":"1000"})");
  EXPECT_FALSE(BuyinShown());
  EXPECT_EQ(Game().buyInActive, 1000);
  EXPECT_EQ(Game().clickSit, 3);

  // -2: nothing was sent and the sit buttons are live.
  Restart();
  GlobalVariable::buyIn = -2;
  Enter();
  DeliverTable();
  EXPECT_EQ(Game().buyInActive, -1);
  PressSit(4);
  EXPECT_NE(Last("user_chip"), nullptr);
}

TEST_F(SeatingTest, TheTableStateSeatsTheLocalUserWithoutABuyIn) {
  for (int autoPlay : {0, 1}) {
    SCOPED_TRACE(autoPlay);
    Restart();
    prefs->SetInt("auto_play", autoPlay);
    GlobalVariable::buyIn = 500;
    Enter();
    Json state = Sync({Player(1, kUserId, "Me", 4000), Player(2, kRina, "Rina", 9000)}, 12);
    state["dataTable"]["maxplayer"] = 5;
    state["dataTable"]["turn"] = 2;
    state["dataTable"]["currentTimerRemaining"] = 7.5;
    Deliver("sync_sender", state);
    EXPECT_EQ(Last("playerjoin_listener"), nullptr);
    EXPECT_FALSE(BuyinShown());
    EXPECT_EQ(Game().mySeatID, 1);
    EXPECT_EQ(Game().clickSit, 1);
    EXPECT_EQ(Game().buyInActive, -1);
    EXPECT_EQ(Game().myPot, 4000);
    EXPECT_TRUE(Game().isDelayHandCard) << "phase 12";
    EXPECT_EQ(View().autoPlay->GetNode().ActiveSelf(), autoPlay == 1);
    EXPECT_TRUE(View().btnChat->GetNode().ActiveSelf());
    for (int place = 0; place < 9; ++place)
      EXPECT_EQ(View().posPlayer[static_cast<size_t>(place)]->ActiveSelf(), place % 2 == 0) << place;
    // Only the seat in turn runs its timer.
    EXPECT_TRUE(SeatView(2).playerCircularTimer->ActiveSelf());
    EXPECT_FALSE(SeatView(1).playerCircularTimer->ActiveSelf());
  }
}

TEST_F(SeatingTest, TheTableStateShowsEachSeatsActionForItsPhase) {
  const struct {
    int hand, seat, isfold, action, raise;
    int shown;
    bool folded;
  } cases[] = {
      {4, 1, 0, -1, 50, TPKPlayer::kSmallBlind, false}, {4, 2, 0, -1, 100, TPKPlayer::kBigBlind, false},
      {4, 3, 0, -1, 100, -1, false},                    {6, 3, 0, -1, 200, TPKPlayer::kRaise, false},
      {6, 3, 0, 1, 200, TPKPlayer::kCall, false},       {5, 3, 0, 1, 200, -1, false},
      {6, 3, 1, -1, 0, TPKPlayer::kFold, true},         {2, 3, 0, 1, 100, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("phase " + std::to_string(c.hand) + " seat " + std::to_string(c.seat) + " action " +
                 std::to_string(c.action));
    Restart();
    Enter();
    Json p = Player(c.seat, kRina, "Rina", 9000);
    p["isplay"] = 1;
    p["isfold"] = c.isfold;
    p["action"] = c.action;
    p["raise"] = c.raise;
    Json state = Sync({p}, c.hand);
    state["dataTable"]["playersb"] = 1;
    state["dataTable"]["playerbb"] = 2;
    Deliver("sync_sender", state);
    EXPECT_EQ(SeatView(c.seat).action, c.shown);
    EXPECT_EQ(SeatView(c.seat).isFold, c.folded);
  }
}

TEST_F(SeatingTest, ATableStateInABettingRoundOpensTheLocalPlayersControls) {
  const struct {
    int hand, turn;
    const char* shown;  // the betting panel's part on show, "" for none
  } cases[] = {{6, 0, "pnlRunAction"}, {6, 2, "pnlWaiting"}, {3, 0, ""}, {12, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE("phase " + std::to_string(c.hand) + " turn " + std::to_string(c.turn));
    Restart();
    Enter();
    Json me = Player(0, kUserId, "Me", 5000);
    me["isplay"] = 1;
    Json rina = Player(2, kRina, "Rina", 9000);
    rina["isplay"] = 1;
    Json state = Sync({me, rina}, c.hand);
    state["dataTable"]["turn"] = c.turn;
    state["dataTable"]["maxraise"] = 5000;
    Deliver("sync_sender", state);
    for (const char* part : {"pnlRunAction", "pnlWaiting"})
      EXPECT_EQ(Shown(std::string("TpkBet/") + part), std::string(part) == c.shown) << part;
  }
}

TEST_F(SeatingTest, ATableStateInAHandDealsTheCardsAndShowsTheJackpot) {
  for (int hand : {2, 3, 11, 12}) {
    SCOPED_TRACE(hand);
    Restart();
    Enter();
    Json rina = Player(2, kRina, "Rina", 9000), tono = Player(7, kTono, "Tono", 25000);
    rina["isplay"] = tono["isplay"] = 1;
    Json state = Sync({rina, tono}, hand);
    state["dataTable"]["dealer"] = 2;
    state["dataTable"]["jackpot"] = "2500000";
    Deliver("sync_sender", state);
    rt->RunFor(3);
    const platform::ui::Node* dealt = SeatView(7).playerDealCard;
    EXPECT_EQ(dealt && dealt->ChildCount() > 0, hand >= 3 && hand <= 11) << "face-down cards dealt to a seat in the hand";
    EXPECT_EQ(rt->FindComponent<TPKJackpotController>()->jackpotQtyTxt->text, "2,500,000");
  }
}

TEST_F(SeatingTest, TheSitButtonAsksTheBalanceOpensThePanelAndTheAnswerSeats) {
  GlobalVariable::buyIn = -2;
  Enter();
  DeliverTable();
  PressSit(4);
  ASSERT_NE(Last("user_chip"), nullptr);
  EXPECT_EQ(Last("user_chip")->text, R"({"sessionId":"sess-1","userKey":"key-1","uid":0,"tableId":12})");
  EXPECT_FALSE(BuyinShown());
  // A refused balance only writes the log; the next good one opens the panel.
  Deliver("get_user_chip", {{"error", {{"err", 1}, {"msg", "busy"}}}});
  EXPECT_FALSE(BuyinShown());
  EXPECT_TRUE(Logged(" msg : busy"));
  Deliver("get_user_chip", {{"error", {{"err", 0}, {"msg", ""}}}, {"profile", {{"chip", "50000"}, {"userId", kUserId}}}});
  EXPECT_TRUE(BuyinShown());
  EXPECT_EQ(GlobalVariable::playerChip, 50000);
  EXPECT_EQ(Socket().EmitsOf("room_sync").size(), 1u) << "the balance opens the panel, it does not sync";

  ASSERT_TRUE(rt->Press(kBuyButton));
  ASSERT_NE(Last("playerjoin_listener"), nullptr);
  EXPECT_EQ(Last("playerjoin_listener")->body["seat"], 4);
  // A second sit button while the join is in flight does nothing.
  Socket().ClearEmits();
  PressSit(5);
  EXPECT_TRUE(Socket().Emits().empty());

  Json join = Join({Entry(2, kRina, "Rina", 123456789), Entry(4, kUserId, "Me", 1000), Entry(7, kTono, "Tono", 25000)});
  join["mysit"] = 4;
  join["currentchip"] = "49000";
  Deliver("playerjoin_sender", join);
  EXPECT_EQ(Game().mySeatID, 4);
  EXPECT_EQ(Game().buyInActive, -1);
  EXPECT_EQ(GlobalVariable::buyIn, -1);
  EXPECT_EQ(GlobalVariable::playerChip, 49000);
  EXPECT_TRUE(SeatShown(4));
  EXPECT_TRUE(SeatView(4).isLocal);
  EXPECT_NE(TableLog().find("Me duduk dan menunggu permainan"), std::string::npos) << TableLog();

  // Seated, a free seat's button invites a friend and asks nothing.
  Socket().ClearEmits();
  PressSit(5);
  EXPECT_EQ(Last("user_chip"), nullptr);
  EXPECT_EQ(Last("playerjoin_listener"), nullptr);
  EXPECT_TRUE(Shown("FriendList/popup"));
  // The chip request carried the session keys; the log never does.
  for (const char* secret : {"sess-1", "key-1", "guid-1"}) EXPECT_FALSE(Logged(secret)) << secret;
}

TEST_F(SeatingTest, JoinsAndStandUpsBeforeTheStateAreAppliedAfterItInArrivalOrder) {
  Enter();
  Deliver("playerjoin_sender", Join({Entry(4, 3001, "Ana", 5000)}));
  Deliver("player_stand", {{"userid", kTono}, {"chip", "0"}, {"playersit", 2}});
  Deliver("playerjoin_sender", Join({Entry(5, 3002, "Budi", 6000)}));
  EXPECT_FALSE(SeatShown(4));
  EXPECT_EQ(Game().playerJoin.size(), 2u);
  EXPECT_EQ(Game().seatPlayerStand, std::vector<int32_t>{kTono});

  DeliverTable();
  for (int seat : {2, 4, 5}) EXPECT_TRUE(SeatShown(seat)) << seat;
  EXPECT_FALSE(SeatShown(7)) << "Tono stood up after the state was taken";
  EXPECT_EQ(SeatView(2).uid, kRina);
  EXPECT_TRUE(Game().playerJoin.empty());
  EXPECT_TRUE(Game().seatPlayerStand.empty());
  const std::string log = TableLog();
  const auto ana = log.find("Ana duduk"), budi = log.find("Budi duduk"), tono = log.find("Tono berdiri");
  ASSERT_NE(tono, std::string::npos) << log;
  EXPECT_LT(ana, budi);
  EXPECT_LT(budi, tono);
}

TEST_F(SeatingTest, AnAutomaticBuyInChangesTheBankOnlyOfTheSeatsOwnUser) {
  Enter();
  DeliverTable();
  Deliver("player_autobuyin", {{"sit", 2}, {"uid", kTono}, {"credit", 1}});
  EXPECT_EQ(SeatView(2).chip, 123456789);
  Deliver("player_autobuyin", {{"sit", 4}, {"uid", 0}, {"credit", 1}});
  EXPECT_FALSE(SeatShown(4));
  Deliver("player_autobuyin", {{"sit", 2}, {"uid", kRina}, {"credit", "2000.5"}});
  EXPECT_EQ(SeatView(2).chip, *Decimal::Parse("2000.5"));
}

TEST_F(SeatingTest, AJoinListWithTheLocalSeatFirstStillSeatsThePlayersAfterIt) {
  Enter();
  Deliver("sync_sender", Sync({Player(0, kUserId, "Me", 5000)}));
  ASSERT_EQ(Game().mySeatID, 0);
  Deliver("playerjoin_sender", Join({Entry(0, kUserId, "Me", 5000), Entry(3, 3001, "Ana", 7000), Entry(5, 3002, "Budi", 8000)}));
  EXPECT_TRUE(SeatShown(3));
  EXPECT_TRUE(SeatShown(5));
  EXPECT_EQ(SeatView(5).username, "Budi");
  auto& gifts = *rt->FindComponent<table_common::GiftEmoticonController>();
  EXPECT_EQ(gifts.username[0], "Me");
  EXPECT_EQ(gifts.username[3], "Ana");
  EXPECT_EQ(gifts.username[5], "Budi");
  for (int seat : {0, 3, 5}) EXPECT_TRUE(gifts.giftObj[static_cast<size_t>(seat)]->ActiveSelf()) << seat;
}

TEST_F(SeatingTest, AFriendsTableIsEnteredOnlyForAGameThisClientKnows) {
  const struct {
    const char* code;
    const char* scene;
  } cases[] = {{"DMQ", "DMQ"}, {"XYZ", "LobbyScene"}, {"../TPK", "LobbyScene"}};
  enum Road { kAtOnce, kOwnFold, kOwnStand };
  for (const auto& c : cases) {
    for (Road road : {kAtOnce, kOwnFold, kOwnStand}) {
      SCOPED_TRACE(std::string(c.code) + " road " + std::to_string(road));
      Restart();
      rt->RegisterScene("DMQ", [](platform::Scene&) {});
      prefs->SetInt("dmq_asset", 1);
      Enter();
      Deliver("sync_sender", Sync({Player(0, kUserId, "Me", 5000)}));
      GlobalVariable::targetGameCode = c.code;
      GlobalVariable::tableId = 77;
      GlobalVariable::isAutoJoin = true;
      if (road == kOwnStand) {
        Deliver("player_stand", {{"userid", kUserId}, {"chip", "5000"}, {"playersit", 0}});
      } else {
        road == kAtOnce ? Game().CheckAutoJoin() : SeatView(0).ShowActionFold();
        Frames();
        if (foundation::IsGameCode(c.code)) {
          // A known game waits for the server's exit answer.
          ASSERT_NE(Last("exit_game"), nullptr);
          continue;
        }
      }
      Frames(2);
      EXPECT_TRUE(InScene(c.scene));
      EXPECT_EQ(prefs->GetInt("table_id"), foundation::IsGameCode(c.code) ? 77 : 12);
      if (!foundation::IsGameCode(c.code)) {
        EXPECT_TRUE(Logged("unknown game code")) << LogText();
      }
    }
  }
}

TEST_F(SeatingTest, AFriendJoinWaitsForTheEndOfALiveHand) {
  prefs->SetInt("dmq_asset", 1);
  Enter();
  SitInAHand(6);
  GlobalVariable::targetGameCode = "DMQ";
  Game().CheckAutoJoin();
  Frames();
  EXPECT_EQ(Last("exit_game"), nullptr);
  Frames();
  const platform::ui::Text* notice = rt->FindComponent<foundation::PopupNotification>()->NoticeText();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text, "Anda akan otomatis bergabung ketika permainan anda selesai");
  // Folded, the exit goes at once.
  SeatView(0).isFold = true;
  Game().CheckAutoJoin();
  ASSERT_NE(Last("exit_game"), nullptr);
  EXPECT_EQ(Last("exit_game")->text, R"({"sit":0})");
}

// The answer of a free seat for a seated player is the friend list; an error
// code on a join answer or a full table must not put the player back on the
// buy-in road.
TEST_F(SeatingTest, ASeatedPlayersRefusedJoinOrFullTableKeepsTheSeat) {
  const struct {
    const char* event;
    Json body;
    bool changeTablePopup;  // the full table's popup lies over the seats
  } cases[] = {
      {"get_table_full", {{"code", 1201}}, true},
      {"playerjoin_sender", {{"code", 1301}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    Restart();
    Enter();
    Deliver("sync_sender", Sync({Player(0, kUserId, "Me", 5000), Player(2, kRina, "Rina", 9000)}));
    ASSERT_EQ(Game().mySeatID, 0);
    Deliver(c.event, c.body);
    Socket().ClearEmits();
    if (c.changeTablePopup) {
      // A person answers it by its change-table button.
      EXPECT_TRUE(Shown("PopupRedirect/PopupRedirectCanvas"));
    } else {
      PressSit(5);
      EXPECT_TRUE(Shown("FriendList/popup")) << "a free seat invites a friend";
    }
    EXPECT_EQ(Last("user_chip"), nullptr) << "no chip balance asked, no buy-in panel";
    EXPECT_FALSE(BuyinShown());
    EXPECT_EQ(Game().clickSit, 0);
    EXPECT_TRUE(SeatShown(0));
  }
}

// Entered with a buy-in amount the join asks the server for a seat (-1), so
// nothing of the seating says a join is out: a second table state while it
// waits once sent a second "playerjoin_listener".
TEST_F(SeatingTest, AJoinEnteredWithAnAmountGoesOnceUntilItsAnswer) {
  GlobalVariable::buyIn = 500;
  Enter();
  DeliverTable();
  DeliverTable();
  EXPECT_EQ(Socket().EmitsOf("playerjoin_listener").size(), 1u);
  EXPECT_TRUE(Loading()) << "still waiting for the seat";
  // Its refusal ends it: a later state sends nothing by itself; the
  // change-table popup over the seats asks for another table.
  Deliver("get_table_full", {{"code", 1201}});
  DeliverTable();
  EXPECT_EQ(Socket().EmitsOf("playerjoin_listener").size(), 1u);
  EXPECT_FALSE(Loading());
  ASSERT_TRUE(rt->Press("PopupRedirect/PopupRedirectCanvas/btnChangeTable"));
  EXPECT_EQ(Socket().EmitsOf("play_now").size(), 1u);
}

TEST_F(SeatingTest, TheChatAndLogButtonGoesWithTheSeat) {
  Enter();
  Deliver("sync_sender", Sync({Player(0, kUserId, "Me", 5000), Player(2, kRina, "Rina", 9000)}));
  ASSERT_TRUE(Shown("TPKChatAndLogController/BtnChatAndLog"));
  Deliver("player_stand", {{"userid", kUserId}, {"chip", "5000"}, {"playersit", 1}});
  ASSERT_EQ(Game().mySeatID, -1);
  EXPECT_FALSE(Shown("TPKChatAndLogController/BtnChatAndLog"));
}

// The chat keeps every bad-word list it is sent: handed the same socket at
// each table state, it once asked again each time.
TEST_F(SeatingTest, TheBadWordListIsAskedForOncePerConnection) {
  Enter();
  DeliverTable();
  Deliver("get_badwords_ok", {{"badwords", {"anjing", "babi"}}});
  DeliverTable();
  DeliverTable();
  EXPECT_EQ(Socket().EmitsOf("get_badwords").size(), 1u);
  EXPECT_EQ(rt->FindComponent<table_common::ChatReceive>()->badWords.size(), 2u);
}

// The hand is over at its final banks, though the seat still says it
// played: a friend join granted between hands leaves at once.
TEST_F(SeatingTest, AFriendJoinBetweenHandsLeavesAtOnce) {
  prefs->SetInt("dmq_asset", 1);
  Enter();
  SitInAHand(13);
  Deliver("turnaction_sender", {{"dataTable", {{"hand", 14}, {"jackpot", "0"}}},
                                {"player0", {{"userid", kUserId}, {"seatid", 0}, {"credit", 5100}}}});
  Deliver("prepare_game", Json::object());
  GlobalVariable::targetGameCode = "DMQ";
  GlobalVariable::tableId = 77;
  Deliver("join_room_friend", Json::object());
  ASSERT_TRUE(GlobalVariable::isAutoJoin);
  ASSERT_EQ(Socket().EmitsOf("exit_game").size(), 1u);
  EXPECT_EQ(Socket().EmitsOf("exit_game")[0].text, R"({"sit":0})");
}

// One exit per friend join: an exit the server withdrew ("cancel_exit_room")
// no longer counts, and the next join leaves again.
TEST_F(SeatingTest, AWithdrawnExitLetsTheNextFriendJoinLeaveAgain) {
  prefs->SetInt("dmq_asset", 1);
  Enter();
  Deliver("sync_sender", Sync({Player(0, kUserId, "Me", 5000), Player(2, kRina, "Rina", 9000)}));
  GlobalVariable::targetGameCode = "DMQ";
  Deliver("join_room_friend", Json::object());
  Deliver("join_room_friend", Json::object());
  EXPECT_EQ(Socket().EmitsOf("exit_game").size(), 1u) << "a second grant of the same join";
  Deliver("cancel_exit_room", Json::object());
  Deliver("join_room_friend", Json::object());
  EXPECT_EQ(Socket().EmitsOf("exit_game").size(), 2u);
}

// Every request of the table goes through its one send: logged, with the
// session keys masked.
TEST_F(SeatingTest, TheSeatsOwnRequestsAreLoggedWithTheirSecretsMasked) {
  enum Road { kAvatar, kOwnFold, kOutOfTheHand };
  const struct {
    Road road;
    const char* line;
  } cases[] = {
      {kAvatar, R"([ request_profile ] {"requestUserId":16777217,"sessionId":"***","userKey":"***"})"},
      {kOwnFold, R"([ exit_game ] {"sit":0})"},
      {kOutOfTheHand, R"([ exit_game ] {"sit":0})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    Restart();
    prefs->SetInt("dmq_asset", 1);
    Enter();
    SitInAHand(6, c.road != kOutOfTheHand);
    GlobalVariable::targetGameCode = "DMQ";
    GlobalVariable::tableId = 77;
    if (c.road == kAvatar) {
      ASSERT_TRUE(rt->Press(View().scriptPlayerPanel[2]->btnOpenProfile->GetNode()));
    } else {
      Deliver("join_room_friend", Json::object());
      if (c.road == kOwnFold) {
        ASSERT_EQ(Last("exit_game"), nullptr) << "waits for the hand";
        Deliver("player_action_sender",
                {{"playerdata", {{"userid", kUserId}, {"seatid", 0}, {"action", 3}, {"raise", 0}, {"credit", 5000}}}});
      }
    }
    EXPECT_TRUE(Logged(c.line)) << LogText();
    EXPECT_FALSE(Logged("sess-1"));
  }
}

TEST_F(SeatingTest, TheBackKeyClosesTheBuyInPanel) {
  GlobalVariable::buyIn = -1;
  Enter();
  DeliverTable();
  ASSERT_TRUE(BuyinShown());
  rt->GetInput().Press(platform::Key::Back);
  Frames();
  EXPECT_FALSE(BuyinShown());
}

TEST_F(SeatingTest, BackFromTheBackgroundReloadsAfterMoreThanFiveSecondsUnlessKicked) {
  const struct {
    double away;
    bool kicked;
    bool reload;
  } cases[] = {{4, false, false}, {6, false, true}, {6, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.away) + (c.kicked ? " s, kicked" : " s"));
    Restart();
    Enter();
    DeliverTable();
    Network()->isPlayerKicked = c.kicked;
    const auto loads = rt->SceneLoadCount();
    rt->SetApplicationPause(true);
    rt->GetClock().Advance(c.away);
    rt->SetApplicationPause(false);
    Frames(2);
    EXPECT_EQ(rt->SceneLoadCount() > loads, c.reload);
    EXPECT_TRUE(InScene("TPK"));
  }
}

TEST_F(SeatingTest, AFullTableOffersAnotherAndThePlayNowAnswerReentersWithItsBuyIn) {
  Enter();
  DeliverTable();
  Deliver("get_table_full", {{"code", 1201}});
  EXPECT_TRUE(Shown("PopupRedirect/PopupRedirectCanvas")) << "the change-table popup";
  EXPECT_EQ(Game().buyInActive, -1);
  ASSERT_TRUE(rt->Press("PopupRedirect/PopupRedirectCanvas/btnChangeTable"));
  ASSERT_NE(Last("play_now"), nullptr);
  EXPECT_EQ(Last("play_now")->text, "null") << "the lobby kept no play-now list";
  GlobalVariable::dataTable = {Json{{"tableId", 13}}, Json{{"tableId", 14}}};
  ASSERT_TRUE(rt->Press("PopupRedirect/PopupRedirectCanvas/btnChangeTable"));
  EXPECT_EQ(Last("play_now")->text, R"([{"tableId":13},{"tableId":14}])");

  const auto loads = rt->SceneLoadCount();
  Deliver("get_play_now_ok", {{"tableInfo", {{"tableId", 13}, {"buyIn", 5000}}}});
  Frames(3);
  EXPECT_GT(rt->SceneLoadCount(), loads);
  EXPECT_EQ(prefs->GetInt("table_id"), 13);
  // The new scene sits at once with the play-now buy-in.
  DeliverTable();
  ASSERT_NE(Last("playerjoin_listener"), nullptr);
  EXPECT_EQ(Last("playerjoin_listener")->text, R"({"seat":-1,"autoBuyin":"0","buyin":"5000"})");
}

}  // namespace
}  // namespace poker::test

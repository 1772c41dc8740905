// The seats and the table's own events with the manual clock and fake
// sockets: the join reply with the held events and the entry sit, sits and
// stands, the countdown synchronisation, the resent hand, the table's
// description, rounds and chips, and the refusals of bodies that do not
// hold together.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BigTwoTable.h"
#include "big_two/BGTBuyin.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTPrepare.h"
#include "big_two/BGTTable.h"
#include "big_two/BGTTimeCircle.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
#include "table_common/Buyin.h"

namespace big_two::test {
namespace {

using foundation::GlobalVariable;
using platform::Json;

// A prefix, not a whole path: the seat number and the child's path are appended, as in kSeats +
// "1/Hand".
constexpr const char* kSeats = "BGTCanvas/PlayersTemplate/Player";
constexpr const char* kSmallLoading = "LoadingCanvas/LoadingData";
constexpr const char* kBuyinPanel = "Buyin/buyinCanvas";

// One entry of the join reply's "players". Its keys differ from those of a sit broadcast: "seat",
// "id", "name" and "credit" here, "seatid", "userid", "username" and "chip" there.
Json Seat(int seat, int64_t id, const std::string& name, int cards = 0) {
  return {{"seat", seat},       {"id", id},       {"name", name}, {"credit", 250000},
          {"card_remain", cards}, {"avatar", 3}, {"oauth", ""},  {"gift", -1}};
}

// The join reply. Without further arguments the player is not seated and no seat has the turn
// (-1). The turn time has a fraction on purpose: the controller keeps 15 of the 15.7.
Json JoinRoom(Json players, bool seated = false, int turn = -1) {
  return {{"turn", turn}, {"turn_time", 15.7}, {"seated", seated}, {"players", std::move(players)}};
}

// The sit of a player as told to the whole table. It does not say whose client receives it; a
// "mysit" key does that, and SitAt adds it.
Json Broadcast(int seat, int64_t id, const std::string& name) {
  return {{"broadcast", true}, {"seatid", seat},    {"userid", id},   {"username", name},
          {"chip", 50000},     {"card_remain", 0}, {"avatar", 2},    {"oauth", ""}};
}

// The table's description. The timer decides the speed label, and a round id of 0 stands for no
// round yet.
Json Table(int maxPlayer, float timer = 15, int64_t roundid = 0) {
  return {{"version", "1.0.0"},
          {"table",
           {{"name", "Pemula"}, {"stake", 1000}, {"timer", timer}, {"max_player", maxPlayer},
            {"min_buy", 10000}, {"max_buy", 1000000}, {"roundid", roundid}}}};
}

// Drives the real controller through fake sockets: Deliver hands it a server event, Emits returns
// what it sent under a name, and the checks read its state, the stored settings and the scene.
// Most tests enter the table first and then deliver the join reply, because joins and stands are
// held back until that reply has come.
class SeatingTest : public BigTwoTable {
 protected:
  void SetUp() override {
    BigTwoTable::SetUp();
    // The bundles have to be in place before the table is entered; tests that restart within a
    // loop write them again after each restart.
    WriteBundles();
  }
  // In the table with its login sent and answered.
  void EnterTable() {
    Enter();
    // A failed assertion here only leaves this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_FALSE(Emits("get_join_room").empty()) << LogText();
    Deliver("got_player", {{"player", {{"chip", "900000"}}}});
  }
  // Indexed by server seat, not by the place on screen. The view must exist: the test that takes
  // view 1 out of the scene must not ask for it here.
  BGTPlayerTemplate& View(int seat) { return *Controller().With().PlayersTemplate[static_cast<size_t>(seat)]; }
  std::string Name(int seat) { return Controller().Players[static_cast<size_t>(seat)].Name; }
  // The table-log lines written, in order.
  std::vector<std::string> TableLog() {
    std::vector<std::string> lines;
    for (const std::string& line : log)
      for (const char* source : {"[ GotJoinTable ] ", "[ GotStand ] ", "[ GotRound ] "})
        if (line.starts_with(source)) lines.push_back(line.substr(std::string(source).size()));
    return lines;
  }
  // The own seat taken, its player known: the answer to the player's sit.
  void SitAt(int seat) {
    // Both forms in one body: the broadcast fills the seat with the player's data, and "mysit"
    // makes it the own seat. A "mysit" alone names the seat but brings no player.
    Json body = Broadcast(seat, kUserId, "Saya");
    body["mysit"] = seat;
    Deliver("got_join_table", body);
  }
};

// The hand-over value says what to do on entering: a positive amount sits down with it, -1 offers
// the buy-in panel, -2 watches. Whether the table has room depends on the players in the reply and
// on the size in the description, so both orders of the two events have to end the same.
TEST_F(SeatingTest, TheEntrySitFollowsTheHandOverValue) {
  struct Case {
    const char* name;
    int buyIn;
    bool seated;      // the join reply's "seated"
    int players;      // seats filled by the reply, from seat 0
    bool sits;        // "get_join_table" goes out
    bool panelOpens;  // the buy-in panel
  };
  const Case cases[] = {
      {"a positive buy-in sits at the stored seat", 500, false, 1, true, false},
      {"a reply that says seated sends nothing", 500, true, 1, false, false},
      {"-1 opens the buy-in panel at a table with room", -1, false, 3, false, true},
      {"-1 at a full table opens nothing", -1, false, 4, false, false},
      {"-2 watches", -2, false, 1, false, false},
  };
  // The stand-in describes the table after the join reply; another server
  // may describe it first.
  for (const bool tableFirst : {false, true})
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (tableFirst ? ", the table described first" : ", the join reply first"));
    Restart();
    WriteBundles();
    // The value and the stored seat are set after the restart and before the table is entered, so
    // that the entry finds them.
    GlobalVariable::buyIn = c.buyIn;
    prefs->SetInt("seat_id", 2);
    ASSERT_NO_FATAL_FAILURE(EnterTable());
    EXPECT_EQ(TextAt("BGTCanvas/TextProcess"), "Login User Success");
    if (tableFirst) Deliver("got_table", Table(4));
    Json players = Json::array();
    // With a size of 4, three players leave one seat free and four fill the table, which is what
    // separates the two -1 cases.
    for (int s = 0; s < c.players; ++s) players.push_back(Seat(s, 100 + s, "P" + std::to_string(s)));
    Deliver("got_join_room", JoinRoom(players, c.seated));
    if (!tableFirst) Deliver("got_table", Table(4));
    const auto sits = Emits("get_join_table");
    ASSERT_EQ(sits.size(), c.sits ? 1u : 0u);
    if (c.sits) {
      // The amount goes out as text and the seat is the stored one, 2.
      EXPECT_EQ(sits[0].text, R"({"tableid":31,"seatid":2,"buyin":"500","auto_buyin":false})");
    }
    EXPECT_EQ(Shown(kBuyinPanel), c.panelOpens);
    if (c.buyIn == -1) {
      // The panel's seat is set even at the full table, where the panel itself stays closed.
      EXPECT_EQ(rt->FindComponent<BGTBuyin>()->SeatId, 2);
    }
    // Whatever the case, the value ends as -2: it is used up by one entry and cannot sit or open
    // the panel a second time.
    EXPECT_EQ(GlobalVariable::buyIn, platform::Decimal(-2));
    EXPECT_TRUE(Controller().JoinedRoom);
    EXPECT_EQ(TextAt("BGTCanvas/TextProcess"), "") << "the start-up's status goes once the table is in";
  }
}

// Events about other seats wait in a queue, as the reply would overwrite what they did. Here the
// reply seats Budi on seat 3 although his stand came earlier; only a replay after the reply leaves
// the seat free.
TEST_F(SeatingTest, JoinsAndStandsBeforeTheJoinReplyApplyAfterItInOrderAndAMysitAloneAtOnce) {
  ASSERT_NO_FATAL_FAILURE(EnterTable());
  Deliver("got_join_table", Broadcast(0, 7002, "Sari"));
  Deliver("got_stand", {{"seatid", 3}});
  Deliver("got_join_table", {{"mysit", 2}});
  // The player's own seat needs no room: it applies at once.
  EXPECT_EQ(Controller().mySeatID, 2);
  EXPECT_EQ(prefs->GetInt("seat_id"), 2);
  EXPECT_TRUE(Controller().Players[0].Free());
  // The two events about seats are held; the "mysit" is not among them.
  EXPECT_EQ(Controller().QueueAfterJoinRoom.size(), 2u);

  // The reply says the player is not seated, so it takes back the seat 2 set before it.
  Deliver("got_join_room", JoinRoom({Seat(1, 7001, "Rina"), Seat(3, 16777219, "Budi")}));
  // The reply seats Rina and Budi; then Sari sits and Budi stands, as they came.
  EXPECT_EQ(Controller().mySeatID, -1);
  EXPECT_EQ(Controller().Players[0].Id, "7002");
  EXPECT_EQ(Name(1), "Rina");
  EXPECT_TRUE(Controller().Players[3].Free());
  EXPECT_TRUE(Controller().QueueAfterJoinRoom.empty());
  // Budi's name is known only from the reply, so this line also proves that his stand ran after
  // it.
  EXPECT_EQ(TableLog(), (std::vector<std::string>{"Sari duduk & menunggu permainan", "Budi berdiri"}));
  EXPECT_EQ(TextAt(std::string(kSeats) + "0/ObjectGroup/RectName/TextName"), "Sari");
  EXPECT_TRUE(Shown(std::string(kSeats) + "3/Sit"));
  // The fraction of 15.7 is cut off, not rounded.
  EXPECT_EQ(Controller().TurnTime, 15);
  // Once joined, a stand applies as it comes.
  Deliver("got_stand", {{"seatid", 1}});
  // The queue is for the time before the reply only; this stand takes effect without waiting.
  EXPECT_TRUE(Controller().Players[1].Free());
}

TEST_F(SeatingTest, AStandOfNoSeatOnlyHidesTheSmallLoading) {
  ASSERT_NO_FATAL_FAILURE(EnterTable());
  Deliver("got_join_room", JoinRoom({Seat(1, 7001, "Rina")}));
  // The loading sign is switched on first, or the check that the stand hides it would pass on its
  // own.
  rt->FindComponent<foundation::LoadingManager>()->StartLoading();
  ASSERT_TRUE(Shown(kSmallLoading));
  Deliver("got_stand", {{"seatid", -1}});
  EXPECT_FALSE(Shown(kSmallLoading));
  EXPECT_EQ(Name(1), "Rina");
  EXPECT_TRUE(TableLog().empty());
}

// Sitting sets the hand-over value to -1 and standing to -2. A join to a friend's table is the
// exception: its value is meant for the next table, so the stand must leave it alone.
TEST_F(SeatingTest, TheOwnSitAndStandAndTheHandOverValueDuringAFriendJoin) {
  for (const bool friendJoin : {false, true}) {
    SCOPED_TRACE(friendJoin ? "during a friend join" : "plain");
    Restart();
    WriteBundles();
    ASSERT_NO_FATAL_FAILURE(EnterTable());
    Deliver("got_join_room", JoinRoom({Seat(1, 7001, "Rina")}));
    SitAt(2);
    EXPECT_EQ(Controller().mySeatID, 2);
    EXPECT_EQ(GlobalVariable::buyIn, platform::Decimal(-1));
    // The play field has one place for a seated player and another for a watcher; the stand below
    // moves it back.
    EXPECT_EQ(rt->Find("BGTCanvas/PlayFieldParent")->rect.position, BGTSystemSettings::kFieldSeated);
    EXPECT_TRUE(Shown(std::string(kSeats) + "0/Invite")) << "a seated player invites to a free seat";

    GlobalVariable::isAutoJoin = friendJoin;
    // 700 is neither of the values that sitting or standing writes, so it shows whether the stand
    // touched it.
    GlobalVariable::buyIn = 700;
    Deliver("got_stand", {{"seatid", 2}});
    EXPECT_EQ(Controller().mySeatID, -1);
    // The stored seat is cleared along with the seat in the controller.
    EXPECT_EQ(prefs->GetInt("seat_id"), -1);
    EXPECT_TRUE(Controller().Players[2].Free());
    EXPECT_EQ(GlobalVariable::buyIn, platform::Decimal(friendJoin ? 700 : -2));
    EXPECT_EQ(rt->Find("BGTCanvas/PlayFieldParent")->rect.position, BGTSystemSettings::kFieldWatching);
    // The same free seat now offers a sit button in place of the invite.
    EXPECT_TRUE(Shown(std::string(kSeats) + "0/Sit"));
  }
}

// One event covers several situations. With no turn seat and time left, it starts the countdown to
// the round; -1 seconds, or a turn seat while no round is played, does not fit together, so the
// client asks for the whole state; 0 seconds means there is nothing to count yet.
TEST_F(SeatingTest, TheCountdownSynchronisation) {
  struct Case {
    const char* name;
    Json body;
    bool countdown;
    bool debugTable;
  };
  const Case cases[] = {
      {"10 s left before a round counts down", {{"turnaction", -1}, {"timeremain", 10}, {"isplay", 0}}, true, false},
      {"-1 s left asks for the table's state", {{"turnaction", -1}, {"timeremain", -1}}, false, true},
      {"a turn seat outside a round asks for it too", {{"turnaction", 2}, {"timeremain", 5}, {"isplay", 0}}, false,
       true},
      {"no time left waits", {{"turnaction", -1}, {"timeremain", 0}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    WriteBundles();
    ASSERT_NO_FATAL_FAILURE(EnterTable());
    Deliver("got_join_room", JoinRoom({Seat(1, 7001, "Rina")}));
    Deliver("got_sync_time", c.body);
    EXPECT_EQ(Shown("BGTCanvas/PreparePanel"), c.countdown);
    if (c.countdown) {
      EXPECT_EQ(TextAt("BGTCanvas/PreparePanel/TextCountdown"), "10");
    }
    // The request goes out once at most, and not at all when the countdown starts or the table
    // just waits.
    EXPECT_EQ(Emits("get_debug_table").size(), c.debugTable ? 1u : 0u);
  }
  // The waiting case opens no panel and sends no request, so this line is its only visible trace.
  EXPECT_TRUE(Logged("Wait other player to join"));
}

TEST_F(SeatingTest, TheResentHandSetsTheCountsAndPassMarks) {
  ASSERT_NO_FATAL_FAILURE(EnterTable());
  Deliver("got_join_room", JoinRoom({Seat(0, 7001, "Rina", 13), Seat(1, 7003, "Tono", 13), Seat(2, 7004, "Ani", 2)}));
  // "cardremain" and "last_action" are lists by seat: seat 1 has 12 cards and no pass mark, seat 2
  // has -3 cards and an action of 0, which marks a pass. "cards" is the own hand.
  Deliver("got_cards", {{"cards", {1, 14, 27}}, {"cardremain", {13, 12, -3}}, {"last_action", {1, 1, 0}}});
  EXPECT_EQ(Controller().MyHands, (std::vector<int32_t>{1, 14, 27}));
  EXPECT_EQ(Controller().Players[2].CardLeft, 0) << "a negative count counts as none";
  EXPECT_EQ(Controller().Players[1].CardLeft, 12);
  EXPECT_EQ(TextAt(std::string(kSeats) + "1/ObjectCardCount/TextCardCount"), "12");
  // The hand holds one card back for each card left.
  EXPECT_EQ(View(1).Hand->ChildCount(), 12u);
  EXPECT_TRUE(Shown(std::string(kSeats) + "1/Hand"));
  // The count of -3 became 0, and a seat without cards shows no hand.
  EXPECT_FALSE(Shown(std::string(kSeats) + "2/Hand"));
  EXPECT_TRUE(Shown(std::string(kSeats) + "2/ObjectPass"));
  EXPECT_FALSE(Shown(std::string(kSeats) + "1/ObjectPass"));

  // A hand with a key missing or a card twice changes nothing.
  Deliver("got_cards", {{"cards", {5}}, {"cardremain", {1}}});
  EXPECT_TRUE(Logged("Event not right"));
  Deliver("got_cards", {{"cards", {5, 5}}, {"cardremain", {1}}, {"last_action", {1}}});
  // The index names the second 5, the one that repeats. The counts in the same body are dropped
  // with the hand.
  EXPECT_TRUE(Logged("[ GotCards Error ] cards[1]: card 5 repeated; dropped"));
  EXPECT_EQ(Controller().MyHands, (std::vector<int32_t>{1, 14, 27}));
}

// The two cases lie on either side of two limits: a timer of 7 is still "Cepat" and 8 is "Normal",
// and a round id of 0 reads "N/A" where 12 is written out.
TEST_F(SeatingTest, TheTableDescriptionFillsTheInfoBarTheSizeAndTheBuyinLimits) {
  struct Case {
    float timer;
    int maxPlayer;
    int64_t roundid;
    const char* speed;
    const char* round;
  };
  for (const Case& c : {Case{7, 3, 0, "Cepat", "N/A"}, Case{8, 4, 12, "Normal", "Round Id : 12"}}) {
    SCOPED_TRACE(c.speed);
    Restart();
    WriteBundles();
    ASSERT_NO_FATAL_FAILURE(EnterTable());
    Deliver("got_table", Table(c.maxPlayer, c.timer, c.roundid));
    EXPECT_EQ(TextAt("BGTCanvas/TableInfo/TableName"), "Pemula");
    EXPECT_EQ(TextAt("BGTCanvas/TableInfo/TableSpeed"), c.speed);
    EXPECT_EQ(TextAt("BGTCanvas/TableInfo/TableRound"), c.round);
    EXPECT_EQ(rt->FindComponent<BGTTable>()->MaxPlayer, c.maxPlayer);
    // A table of three hides the fourth seat view.
    EXPECT_EQ(Shown(std::string(kSeats) + "3"), c.maxPlayer == 4);
    const table_common::Buyin& buyin = *rt->FindComponent<table_common::Buyin>();
    // The limits go to the shared buy-in panel, which needs them before the player chooses an
    // amount.
    EXPECT_EQ(buyin.TableMin, platform::Decimal(10000));
    EXPECT_EQ(buyin.TableMax, platform::Decimal(1000000));
  }
}

TEST_F(SeatingTest, RoundsAndChipsAtTheTable) {
  ASSERT_NO_FATAL_FAILURE(EnterTable());
  Deliver("got_join_room", JoinRoom({Seat(1, 7001, "Rina", 13)}));
  // 16777219 is above 2^24, where a 32-bit float would turn it into 16777220; the text must show
  // the id unchanged.
  Deliver("got_round", {{"roundid", 16777219}});
  EXPECT_EQ(TextAt("BGTCanvas/TableInfo/TableRound"), "Round Id : 16777219");
  EXPECT_EQ(TableLog(), std::vector<std::string>{"Mulai Ronde Baru(Round ID: 16777219)"});
  // The chips are listed by seat, so the second entry is seat 1. The fraction is cut: 1500.9 is
  // stored as 1500 and shown as "1.5 K".
  Deliver("got_update_chip_table", {{"chip", {0, 1500.9, 0, 0}}});
  EXPECT_EQ(Controller().Players[1].Balance, platform::Decimal(1500));
  EXPECT_EQ(TextAt(std::string(kSeats) + "1/ObjectGroup/ObjectBalance/TextBalance"), "1.5 K");
  // Chips below zero are no seat's: the list is dropped whole, with a line.
  Deliver("got_update_chip_table", {{"chip", {0, 2500, 0, -1}}});
  EXPECT_TRUE(Logged("chip[3]: -1 is negative; dropped")) << LogText();
  // Seat 1's 2500 was valid by itself, but the list is checked as a whole before any entry is
  // stored.
  EXPECT_EQ(Controller().Players[1].Balance, platform::Decimal(1500));
  EXPECT_EQ(TextAt(std::string(kSeats) + "1/ObjectGroup/ObjectBalance/TextBalance"), "1.5 K");
}

// The size has to be known before these events come: with three seats, 0 to 2 are valid and 3 is
// not. A sit, a stand and a bare "mysit" go through the same limit.
TEST_F(SeatingTest, SeatsBeyondTheTableAndCardsOnTwoFieldsAreLoggedAndDropped) {
  ASSERT_NO_FATAL_FAILURE(EnterTable());
  Deliver("got_table", Table(3));
  Deliver("got_join_room", JoinRoom({Seat(1, 7001, "Rina")}));
  Deliver("got_join_table", Broadcast(3, 7002, "Sari"));
  Deliver("got_stand", {{"seatid", 3}});
  Deliver("got_join_table", {{"mysit", 3}});
  EXPECT_TRUE(Controller().Players[3].Free());
  EXPECT_EQ(Controller().mySeatID, -1);
  EXPECT_TRUE(Logged("[ GotJoinTable Error ] seat beyond the table; dropped"));
  EXPECT_TRUE(Logged("[ GotStand Error ] seatid: seat 3 beyond the table; dropped"));
  // One card cannot lie on two fields.
  Json twice = Broadcast(2, 7002, "Sari");
  // The fields are checked one by one and then joined: 9, 20, 9 repeats at index 2, though neither
  // field holds a card twice.
  twice.update({{"turn", 1}, {"field_power", 25}, {"field_card", {{9}, {20, 9}}}});
  Deliver("got_join_table", twice);
  EXPECT_TRUE(Logged("[ GotJoinTable Error ] field_card, all fields[2]: card 9 repeated; dropped"));
  EXPECT_TRUE(Controller().Players[2].Free());
  // The body also gave seat 1 the turn. It is refused whole, so the turn is not taken over either.
  EXPECT_EQ(Controller().crSeatID, -1);
  // Refused events leave error lines but none in the table log, which tells only what happened at
  // the table.
  EXPECT_TRUE(TableLog().empty());
}

// The reply is checked completely before anything is stored or drawn. Seat 1's entry is fine and
// comes first, yet it must leave no trace when the entry after it fails.
TEST_F(SeatingTest, AJoinReplyThatFailsItsChecksStoresNothingAndLeavesForTheSubLobby) {
  ASSERT_NO_FATAL_FAILURE(EnterTable());
  Deliver("got_join_table", Broadcast(0, 7002, "Sari"));
  const auto statuses = [this] {
    return std::count_if(log.begin(), log.end(),
                         [](const std::string& line) { return line.starts_with("[ BGTPlayerTemplate ] SetStatus"); });
  };
  // Building the scene may have logged status calls already, so the counts before and after the
  // reply are compared.
  const auto before = statuses();
  // The second entry names no seat of the table.
  Deliver("got_join_room", JoinRoom({Seat(1, 7001, "Rina"), Seat(7, 7003, "Tono")}, false, 1));
  EXPECT_TRUE(Logged("[ GotJoinRoom Error ] players[1].seat: "));
  EXPECT_EQ(statuses(), before) << "no seat view shown";
  EXPECT_TRUE(TableLog().empty()) << "the held join stays unplayed";
  EXPECT_TRUE(InScene("LobbyScene"));
  // Tells the lobby scene to open this game's sub-lobby.
  EXPECT_EQ(GlobalVariable::goToLobbyGame, "BGT");
}

// Bad data refuses the reply, but a failed drawing step does not: the data is sound, so the join
// must be completed. Otherwise later events would stay in the queue and the entry sit would never
// be sent.
TEST_F(SeatingTest, AJoinReplyWhoseSeatViewFailsStillJoinsAndReplaysTheHeldEvents) {
  // A seat view gone from the scene makes its refreshes fail.
  rt->RegisterScene(BGTScene::kSceneKey, [](platform::Scene& scene) {
    // The scene is registered again under its own key before the table is entered, with one seat
    // view taken out of the wiring.
    BGTScene::BuildScene(scene, [](BGTSystemSettings::Collaborators& w) { w.PlayersTemplate[1] = nullptr; });
  });
  GlobalVariable::buyIn = 500;
  prefs->SetInt("seat_id", 2);
  ASSERT_NO_FATAL_FAILURE(EnterTable());
  Deliver("got_stand", {{"seatid", 3}});
  Deliver("got_join_room", JoinRoom({Seat(1, 7001, "Rina"), Seat(3, 16777219, "Budi")}));
  // Seat 1 is in the reply, so showing its status meets the missing view; the error is logged and
  // the steps after it still run.
  EXPECT_TRUE(Logged("[ GotJoinRoom Error ] SetStatus: no seat view 1"));
  EXPECT_TRUE(Controller().JoinedRoom);
  EXPECT_TRUE(Controller().QueueAfterJoinRoom.empty());
  EXPECT_TRUE(Controller().Players[3].Free()) << "the held stand was replayed";
  EXPECT_EQ(Emits("get_join_table").size(), 1u) << "the entry sit still went out";
  EXPECT_FALSE(Shown(kSmallLoading));
  // Later seat events apply at once.
  Deliver("got_join_table", Broadcast(0, 7002, "Sari"));
  // Applied without delay, which shows that the controller no longer holds events back.
  EXPECT_EQ(Name(0), "Sari");
}

// What a tap does depends on the seat: a taken one asks for its player's profile, a free one opens
// the buy-in panel for that seat while the player watches.
TEST_F(SeatingTest, SeatTapsOpenTheBuyinPanelTheProfileOrTheFriendList) {
  ASSERT_NO_FATAL_FAILURE(EnterTable());
  Deliver("got_table", Table(4));
  Deliver("got_join_room", JoinRoom({Seat(1, 16777219, "Budi")}));
  // The entry offers the stored seat; a tap beside the panel puts it away.
  ASSERT_TRUE(Shown(kBuyinPanel));
  ASSERT_TRUE(rt->Press(std::string(kBuyinPanel) + "/background"));
  ASSERT_FALSE(Shown(kBuyinPanel));
  ASSERT_TRUE(rt->Press(std::string(kSeats) + "1/Avatar"));
  const auto asked = Emits("request_profile");
  ASSERT_EQ(asked.size(), 1u);
  // The id is sent as text with all its digits.
  EXPECT_EQ(asked[0].text, R"({"requestUserId":"16777219"})");
  EXPECT_FALSE(Logged("Socket Emit ] request_profile")) << "sent without the emit log";
  // The profile popup is closed first so that the next tap reaches the seat.
  ASSERT_TRUE(rt->Press("LoadProfile/popup/closeBtn"));

  // The free seats show their sit button while watching.
  ASSERT_TRUE(rt->Press(std::string(kSeats) + "2/Sit"));
  EXPECT_TRUE(Shown(kBuyinPanel));
  // The panel has to carry the seat that was tapped, since the sit request is made from it.
  EXPECT_EQ(rt->FindComponent<BGTBuyin>()->SeatId, 2);
}

TEST_F(SeatingTest, TheServersOtherWordsAtTheTable) {
  ASSERT_NO_FATAL_FAILURE(EnterTable());
  Deliver("got_join_room", JoinRoom({Seat(1, 7001, "Rina")}));

  Deliver("got_levelup");
  EXPECT_TRUE(Shown("Levelup/LevelupCanvas"));

  // Starts from off, so the 1 read below can only come from the event.
  prefs->SetInt("auto_play", 0);
  Deliver("got_auto_play", {{"auto", true}, {"idle", false}});
  EXPECT_TRUE(Controller().IsAuto);
  EXPECT_FALSE(Controller().IsAfk);
  EXPECT_EQ(prefs->GetInt("auto_play"), 1) << "the side menu's switch turned on";

  Deliver("got_table_full", {{"code", 1530}});
  EXPECT_TRUE(Shown("PopupRedirect/PopupRedirectCanvas"));
  // The popup's text is made from the code alone, as the event brings no message.
  EXPECT_EQ(TextAt("PopupRedirect/PopupRedirectCanvas/textMessage"), "Error code: 1530");

  // A play-now answer closes the popup and reloads the table for the new table id.
  const auto loads = rt->SceneLoadCount();
  // The amount arrives as text and the table id as a number; both are handed to the reloaded
  // scene, the amount as the hand-over value and the id through the stored settings.
  Deliver("got_play_now", {{"buyin", "25000"}, {"tableid", 16777219}});
  EXPECT_EQ(rt->SceneLoadCount(), loads + 1);
  EXPECT_FALSE(Shown("PopupRedirect/PopupRedirectCanvas"));
  EXPECT_EQ(GlobalVariable::buyIn, platform::Decimal(25000));
  EXPECT_EQ(prefs->GetInt("table_id"), 16777219);
  EXPECT_TRUE(InScene("BGT"));
  // The code of the full table was shown in the popup only and must not turn up as a notice as
  // well.
  EXPECT_EQ(Noticed("Error code: 1530"), 0);

  // The reloaded table: a server error leaves for the sub-lobby with its text.
  Frames(2);
  // The reloaded scene has a new controller, so the login has to be sent and answered again.
  ASSERT_NO_FATAL_FAILURE(EnterTable());
  Frames(61);
  Deliver("got_server_error", {{"code", 1540}});
  EXPECT_EQ(Noticed("Error code: 1540"), 1);
  EXPECT_TRUE(InScene("LobbyScene"));
}

// The turn's time runs from the event, not from the first sight of the ring. The deal takes 3 of
// the 15 seconds, so the ring may show for 12 once it ends.
TEST_F(SeatingTest, ATurnHandedOverDuringTheDealRingsForWhatIsLeftOnceTheDealEnds) {
  ASSERT_NO_FATAL_FAILURE(EnterTable());
  Deliver("got_join_room", JoinRoom({Seat(1, 7001, "Rina", 13), Seat(2, 7004, "Ani", 13)}));
  const platform::ui::Image& ring = *View(1).TimeCircle;
  // Set by hand in place of a real deal, so the test decides exactly when it ends.
  Controller().isDealCardsAnimating = true;  // as the deal animation holds it
  Deliver("got_sync_time", {{"turnaction", 1}, {"timeremain", 15}, {"isplay", 1}});
  Frames(3 * 60);
  EXPECT_EQ(ring.fillAmount, 0) << "no ring while the deal runs";
  Controller().isDealCardsAnimating = false;
  Frames();
  // The ring starts full although only 12 of 15 seconds are left: it is measured against the time
  // it still has to run, not against the whole turn.
  EXPECT_GT(ring.fillAmount, 0.99f);
  // 708 frames bring the time since the event to about 14.8 s, just before the end; the 30 after
  // them pass 15 s. A ring that started over with the full 15 s would still be lit then.
  Frames(static_cast<int>(11.8 * 60));
  EXPECT_GT(ring.fillAmount, 0) << "15 s less the 3 s the deal took";
  Frames(30);
  EXPECT_EQ(ring.fillAmount, 0);
  // The light that goes round with the ring is switched off when the time runs out.
  EXPECT_FALSE(View(1).Circle->LightParent->ActiveSelf());
  // A later hand-over switches every other ring off.
  Deliver("got_sync_time", {{"turnaction", 2}, {"timeremain", 10}, {"isplay", 1}});
  EXPECT_GT(View(2).TimeCircle->fillAmount, 0.99f);
  EXPECT_EQ(ring.fillAmount, 0);
}

}  // namespace
}  // namespace big_two::test

// The QiuQiu table's seats, rounds and betting on the fake socket and the
// manual clock: queued seat changes, chip counts, reconnects, resumed turns,
// the deal, the local turn's panel and its pre-selections, reported actions
// and the send locks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_qiuqiu/DMQDominoDisplay.h"
#include "domino/Domino.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/DMQOnTurnTimer.h"
#include "domino_qiuqiu/DMQRaiseSliderController.h"
#include "domino_qiuqiu/QiuQiuTable.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "table_common/Buyin.h"
#include "table_common/ChatReceive.h"

namespace qiuqiu::test {
namespace {

using foundation::GlobalVariable;
using platform::Decimal;
using platform::Json;

// Fixture that drives the table the way a server would: helpers feed it socket events, press its
// buttons and step its frames, and the tests read the game manager, the view and the sent
// messages. The default room already holds Rina (uid 7001) at seat 2 and Tono (uid 5002) at seat
// 5, which the seat numbers in the tests rely on.
class DMQRoundTest : public QiuQiuTable {
 protected:
  // Enters the table first and then answers with the room. A test that needs events to arrive
  // before that answer calls Enter and Deliver itself.
  void Join(Json room = RoomState()) {
    Enter();
    Deliver("join_room", std::move(room));
  }
  // The chip count is passed as text, as the server sends it in a join; the action and win reports
  // further down carry theirs as numbers.
  static Json JoinOf(int uid, const std::string& name, int seat, const char* chip = "20000") {
    return {{"uid", uid}, {"username", name}, {"chip", chip},          {"seatid", seat},
            {"avatar", 1}, {"oauthid", ""},    {"firstTurnSeatID", -1}};
  }
  // The user buys in at the panel the entering opened (when it did) and the
  // server seats them at `seat`.
  void SitDown(int seat, const char* chip = "20000") {
    // Whether the panel is open depends on the buy-in the user arrived with, so the press is
    // conditional. Without a panel the join below is simply the server's word.
    if (Shown("Buyin/buyinCanvas/buyinPanel")) {
      EXPECT_TRUE(rt->Press("Buyin/buyinCanvas/buyinPanel/buyinBtn"));
    }
    Deliver("player_join", JoinOf(kUserId, "me", seat, chip));
  }
  // The two lists are parallel: uids[i] is expected at seatids[i]. The table takes an ante of 1000
  // from each player that matches, so 20000 becomes 19000.
  void NewRound(std::vector<int> uids, std::vector<int> seats, int first) {
    Deliver("gamestate_newround",
            {{"roundId", 9}, {"totalBet", 0}, {"uids", uids}, {"seatids", seats}, {"firstTurn", first}});
  }
  // The user sits at seat 0 beside Rina and Tono and every face-down tile
  // of the round's deal has landed.
  void SeatedAndDealt() {
    // The order matters: the user must be seated before the round names them, and the round must
    // name its seats before the draw deals to them. The 240 frames are four seconds at 60 frames a
    // second.
    Join();
    SitDown(0);
    NewRound({kUserId, 7001, 5002}, {0, 2, 5}, 2);
    Deliver("gamestate_drawcard", Json::object());
    Frames(240);
  }
  // Action codes are 0 check, 1 call, 2 raise, 3 fold and 4 all-in. `chip` is what the player
  // holds after the action, so a raise of 50000 from 249000 is reported with 199000.
  void Act(int action, int seat, Json raise, Json chip) {
    Deliver("player_action", {{"action", action}, {"seatid", seat}, {"raisebet", raise}, {"playerCurrentChip", chip}});
  }
  // A room whose turn runs at seat 0 with `millisLeft`, the user back on it.
  static Json TurnRoom(Json players, int stake, int roomBet, int lastAction = -1) {
    Json room = RoomState();
    room["stake"] = stake;
    room["currentState"] = 3;
    room["currentBet"] = roomBet;
    room["currentTurnSeatid"] = 0;
    room["currentTimerRemaining"] = 5;
    room["lastAction"] = lastAction;
    room["players"] = std::move(players);
    return room;
  }
  // A player in mid-round with three tiles. The last action has to agree with the fold flag, so it
  // is 3 for a folded player and 1, a call, for the others.
  static Json InRound(int uid, const std::string& name, int seat, int chip, int bet, bool fold = false) {
    Json p = Player(uid, name, seat, chip);
    p["currentBet"] = bet;
    p["isfold"] = fold;
    p["lastAction"] = fold ? 3 : 1;
    p["cardCount"] = 3;
    return p;
  }
  // The room alone does not give the user a hand; the reconnect with three tiles does, and it puts
  // the user back in play at seat 0. The room passed in must therefore already list the user
  // there.
  void BackOnMyTurn(Json room) {
    Join(std::move(room));
    Deliver("player_reconnect", {{"seatid", 0}, {"cards", {1, 9, 20}}, {"isAuto", false}});
  }
  // Returns the raw text of the sent actions in sending order, so that the tests also pin the key
  // order and the number format, such as 1000.0.
  std::vector<std::string> ActionTexts() {
    std::vector<std::string> got;
    for (const auto& e : Socket().EmitsOf("player_action")) got.push_back(e.text);
    return got;
  }
  // Dereferences the lookup, so the seat must be taken. Where that is in doubt, a test checks
  // SeatedAt against nullptr first.
  DMQPlayerTemplate& At(int seat) { return *Game().SeatedAt(seat); }
  // False for a missing button as well as for one that does not take the press, which lets a test
  // ask whether an action is offered at all.
  bool Press(platform::ui::Button* button) { return button && rt->Press(button->GetNode()); }
  // The seats in the order their face-down tiles appear over `seconds`.
  std::vector<int> DealOrder(const std::vector<int>& seats, double seconds) {
    // Tiles already on the table are counted first, so a second deal reports just its new ones.
    // Looking after every single frame is what gives the order; two seats gaining a tile in the
    // same frame would be listed in the order of `seats`.
    std::vector<size_t> had(seats.size(), 0);
    for (size_t i = 0; i < seats.size(); ++i) had[i] = Dealt(At(seats[i]));
    std::vector<int> order;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      Frames();
      for (size_t i = 0; i < seats.size(); ++i)
        for (size_t now = Dealt(At(seats[i])); had[i] < now; ++had[i]) order.push_back(seats[i]);
    }
    return order;
  }
};

// Seat changes that arrive before the room is known are queued. Applied to an empty table they
// would be lost or overwritten by the reply, so the player list must stay empty until then.
TEST_F(DMQRoundTest, JoinsAndStandsBeforeTheJoinReplyFollowItJoinsFirst) {
  Enter();
  Deliver("player_stand", {{"uid", 5002}, {"seatid", 5}});
  Deliver("player_join", JoinOf(8003, "Sari", 4));
  Deliver("player_join", JoinOf(7001, "Rina", 2));  // already in the reply
  EXPECT_TRUE(Game().players_.empty());
  Deliver("join_room", RoomState());

  DMQGameManager& game = Game();
  // The reply brings Rina and Tono, the queue adds Sari and skips the second Rina, and the stand
  // removes Tono. That leaves Rina and Sari, with Sari moved up to index 1.
  ASSERT_EQ(game.players_.size(), 2u);
  EXPECT_EQ(game.players_[0]->Username(), "Rina");
  EXPECT_EQ(game.players_[1]->Username(), "Sari");
  EXPECT_EQ(game.players_[1]->Chip(), 20000);
  EXPECT_EQ(game.SeatedAt(5), nullptr);
  EXPECT_TRUE(Logged("Player already exist. Seatid 2, uid 7001"));
  EXPECT_TRUE(game.playerJoin_.empty());
  EXPECT_TRUE(game.playerStand_.empty());
  EXPECT_TRUE(Shown("DMQCanvas/DMQUIManager/playerSeatPosition/seat5/seatBtn")) << "the freed seat is offered";
}

// While the seats turn for the user's sit-down, joins and stands wait, and
// then apply in the order they came: Tono leaves seat 5 and comes back at 3.
TEST_F(DMQRoundTest, JoinsAndStandsDuringASeatMoveFollowItInArrivalOrder) {
  // Order is the point here: with the join applied first, Tono would still be seated at 5 when he
  // asks for seat 3. Waiting 0.6 s outlasts the turning of the seats.
  Join();
  SitDown(1);
  ASSERT_TRUE(Game().DelayingJoinStand) << "the seats are turning";
  Deliver("player_stand", {{"uid", 5002}, {"seatid", 5}});
  Deliver("player_join", JoinOf(5002, "Tono", 3));
  EXPECT_EQ(At(5).Username(), "Tono") << "held while the seats turn";
  EXPECT_EQ(Game().SeatedAt(3), nullptr);
  rt->RunFor(0.6);
  EXPECT_FALSE(Game().DelayingJoinStand);
  EXPECT_EQ(Game().SeatedAt(5), nullptr);
  ASSERT_NE(Game().SeatedAt(3), nullptr);
  EXPECT_EQ(At(3).Username(), "Tono");
  // Rina, the user and Tono: he is counted once, at his new seat.
  EXPECT_EQ(Game().players_.size(), 3u);
}

TEST_F(DMQRoundTest, AnEmptySeatInTheChipListNoLongerStopsTheRestAndEightSeatsAreDropped) {
  Join();
  // Seat 3 is empty and sits between two taken seats, so the update of seat 5 proves that the loop
  // went on after the miss. The half chip in 2000.5 shows that counts are not rounded to whole
  // numbers.
  Deliver("player_status", {{"players", {{{"seatid", 2}, {"chip", "1000"}},
                                          {{"seatid", 3}, {"chip", "5"}},
                                          {{"seatid", 5}, {"chip", "2000.5"}}}}});
  EXPECT_EQ(At(2).Chip(), 1000);
  EXPECT_EQ(At(5).Chip().ToString(), "2000.5") << "applied after the empty seat";
  EXPECT_TRUE(Logged("ERROR: player_not_found: seatid:3"));

  Json eight = Json::array();
  // The seat numbers wrap at 7, so each entry names a valid seat and the length of the list is the
  // one thing out of range. Had the list been applied, seats 2 and 5 would now hold 1.
  for (int s = 0; s < 8; ++s) eight.push_back({{"seatid", s % 7}, {"chip", "1"}});
  Deliver("player_status", {{"players", eight}});
  EXPECT_TRUE(Logged("at most 7"));
  EXPECT_EQ(At(2).Chip(), 1000);
  EXPECT_EQ(At(5).Chip().ToString(), "2000.5");
}

TEST_F(DMQRoundTest, ANegativeBalanceOrSeatCountIsDroppedWithALine) {
  Join();
  // A known balance is set so that a dropped message can be told from one that was applied.
  GlobalVariable::playerChip = 42;
  Deliver("user_chip", {{"chip", "-5"}});
  EXPECT_TRUE(Logged("[ user_chip Error ] chip: -5 is negative; dropped")) << LogText();
  EXPECT_EQ(GlobalVariable::playerChip, 42);

  // Both the count and its label are kept, because the label is updated separately and could
  // change even when the count does not.
  const std::string shown = At(2).playerChipTxt_->text;
  const Decimal chips = At(2).Chip();
  // The good entry for seat 5 comes before the bad one on purpose. The whole list has to be
  // checked before anything is applied; a check made entry by entry would already have changed
  // seat 5.
  Deliver("player_status", {{"players", {{{"seatid", 5}, {"chip", "2000"}}, {{"seatid", 2}, {"chip", "-1000"}}}}});
  EXPECT_TRUE(Logged("[ player_status Error ] players[1].chip: -1000 is negative; dropped")) << LogText();
  EXPECT_EQ(At(2).Chip(), chips);
  EXPECT_EQ(At(2).playerChipTxt_->text, shown);
  EXPECT_NE(At(5).Chip(), 2000) << "nothing of the dropped list applies";
}

TEST_F(DMQRoundTest, NoJoinGoesOutWithABuyInOfZeroOrLess) {
  // Zero and a negative amount are both tried, since a test for zero alone would let -3 through.
  // The amount is set after the restart and before the join, because entering the table is what
  // uses it.
  for (const char* handOver : {"0", "-3"}) {
    SCOPED_TRACE(handOver);
    Restart();
    GlobalVariable::buyIn = Decimal::FromText(handOver);
    Join();
    EXPECT_TRUE(Socket().EmitsOf("player_join").empty());
    EXPECT_FALSE(Game().JoinDelayed);
    EXPECT_TRUE(Logged("LocalPlayerJoinTable: no buy-in amount"));
  }
  // Watching a table whose buy-in starts at 0: a confirm of 0 would fall back to -2.
  Restart();
  // A buy-in of -2 is the watcher's value, the same one a stand leaves behind. No join goes out on
  // entering, and the panel opens when a free seat is pressed.
  GlobalVariable::buyIn = -2;
  Json room = RoomState();
  room["minBuy"] = "0";
  Join(room);
  ASSERT_TRUE(rt->Press("DMQCanvas/DMQUIManager/playerSeatPosition/seat3/seatBtn"));
  // Makes sure the panel really stands at 0 before the confirm; otherwise the missing join below
  // would prove nothing.
  ASSERT_EQ(rt->FindComponent<table_common::Buyin>()->BuyinValue, 0);
  ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/buyinPanel/buyinBtn"));
  EXPECT_TRUE(Socket().EmitsOf("player_join").empty());
  EXPECT_FALSE(Game().JoinDelayed);
}

// The first confirm sends the join and sets JoinDelayed. The presses that follow still reach the
// buttons, but they end in the notice instead of a second request.
TEST_F(DMQRoundTest, SitDownPressesWhileAJoinIsPendingOnlyShowTheNotice) {
  GlobalVariable::buyIn = -2;
  Join();
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(rt->Press("DMQCanvas/DMQUIManager/playerSeatPosition/seat3/seatBtn"));
    ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/buyinPanel/buyinBtn"));
    Frames();
  }
  const auto joins = Socket().EmitsOf("player_join");
  ASSERT_EQ(joins.size(), 1u);
  // The uid 16777217 is one more than a float can hold exactly, so an id that passed through a
  // float would appear here as 16777216.
  EXPECT_EQ(joins[0].text, R"({"chip":"10000","uid":16777217,"seatid":3,"auto":false,"sessionId":"sess-1","userKey":"key-1"})");
  EXPECT_EQ(NoticeText(), "You will join the game shortly");

  // Unanswered, the join holds the seats for 10 s; then a seat can be asked
  // for again.
  auto sitAgain = [&] {
    ASSERT_TRUE(rt->Press("DMQCanvas/DMQUIManager/playerSeatPosition/seat3/seatBtn"));
    ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/buyinPanel/buyinBtn"));
    Frames();
  };
  // The wait is counted from the first confirm: three frames and 9.5 s make about 9.55 s, so the
  // next try is still held. That blocked try must not start the wait again, or the half second
  // after it would not reach the 10 s.
  rt->RunFor(9.5);
  sitAgain();
  EXPECT_EQ(Socket().EmitsOf("player_join").size(), 1u);
  rt->RunFor(0.5);
  EXPECT_TRUE(Logged("player_join: no answer in 10 s; a seat can be asked for again"));
  sitAgain();
  EXPECT_EQ(Socket().EmitsOf("player_join").size(), 2u);
  EXPECT_TRUE(Game().JoinDelayed);

  // Any join clears it, another player's too.
  Deliver("player_join", JoinOf(8003, "Sari", 4));
  // The flag goes down on Sari's join although the user's own request was not answered, and the
  // stored buy-in becomes -1 with it.
  EXPECT_FALSE(Game().JoinDelayed);
  EXPECT_EQ(GlobalVariable::buyIn, -1);
}

TEST_F(DMQRoundTest, TheLocalJoinTurnsEverySeatAndTheStandTurnsThemBack) {
  Join();
  SitDown(4);
  DMQGameManager& game = Game();
  EXPECT_EQ(game.LocalPlayerSeatID, 4);
  EXPECT_TRUE(At(4).IsLocal());
  // Seats are numbered from the user's place: seat minus local seat, modulo the table's 7. With
  // the user at 4, seat 5 is seen as 1 and seat 2 as (2 - 4 + 7) = 5. The numbers change at once,
  // while the movement on screen takes longer.
  EXPECT_EQ(At(5).LocalPlayerPerspectiveSeatID(), 1);
  EXPECT_EQ(At(2).LocalPlayerPerspectiveSeatID(), 5);
  EXPECT_EQ(GlobalVariable::playerChip.ToString(), "123436789.01") << "the buy-in leaves the balance";
  EXPECT_TRUE(Shown("DMQCanvas/DMQUIManager/playerSeatPosition/seat0/inviteBtn"));

  // The seats have turned before the stand comes.
  rt->RunFor(0.6);
  // Cleared so that the one `user_chip` counted below is the balance request made by the stand.
  Socket().ClearEmits();
  Deliver("player_stand", {{"uid", kUserId}, {"seatid", 4}});
  EXPECT_EQ(game.LocalPlayerSeatID, -1);
  EXPECT_EQ(GlobalVariable::buyIn, -2);
  EXPECT_EQ(game.SeatedAt(4), nullptr);
  EXPECT_EQ(At(5).LocalPlayerPerspectiveSeatID(), 5);
  EXPECT_EQ(At(2).LocalPlayerPerspectiveSeatID(), 2);
  EXPECT_EQ(Socket().EmitsOf("user_chip").size(), 1u);
  // These are the seats neither Rina at 2 nor Tono at 5 holds. With the user standing, they offer
  // a seat again instead of an invitation.
  for (int s : {0, 1, 3, 4, 6}) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(Shown("DMQCanvas/DMQUIManager/playerSeatPosition/seat" + std::to_string(s) + "/seatBtn"));
  }
  // A stand that comes while the seats turn back waits for them.
  Deliver("player_stand", {{"uid", 4242}, {"seatid", 1}});
  rt->RunFor(0.6);
  EXPECT_TRUE(Logged(".....ERROR: PlayerStand( 4242): player_not_found"));
}

TEST_F(DMQRoundTest, AReconnectWithTilesPlaysOnAndWithoutWatchesTheRound) {
  const struct {
    std::vector<int> tiles;
    bool playing;
  } cases[] = {{{1, 9, 20}, true}, {{}, false}};
  // Tiles decide whether the user plays: three tiles give a hand, its value plate and the
  // pre-selection panel, and an empty list gives none of them. Autoplay is taken from the message
  // in both cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tiles.size());
    Restart();
    Json room = RoomState();
    // The reconnect names a seat and no player, so the room has to list the user at seat 0
    // beforehand. A seat with nobody on it ends in the error line checked after the loop.
    room["players"].push_back(Player(kUserId, "me", 0, 20000));
    Join(room);
    Deliver("player_reconnect", {{"seatid", 0}, {"cards", c.tiles}, {"isAuto", true}});
    DMQGameManager& game = Game();
    EXPECT_EQ(game.LocalPlayerSeatID, 0);
    EXPECT_EQ(game.isPlaying, c.playing);
    EXPECT_TRUE(game.isAutoPlay);
    EXPECT_TRUE(View().IsAutoPlayEnabled);
    EXPECT_FALSE(game.JoinDelayed);
    DMQPlayerTemplate& me = At(0);
    EXPECT_TRUE(me.IsLocal());
    EXPECT_EQ(me.hand_->CardCount(), static_cast<int>(c.tiles.size()));
    EXPECT_EQ(me.cardValue_->ActiveSelf(), c.playing);
    EXPECT_EQ(Shown("DMQCanvas/DMQUIManager/autoCommandPanel"), c.playing);
    EXPECT_EQ(At(5).LocalPlayerPerspectiveSeatID(), 5);
  }
  Deliver("player_reconnect", {{"seatid", 3}, {"cards", {1}}, {"isAuto", false}});
  EXPECT_TRUE(Logged(".....ERROR: PlayerReconnect(3, 1): player_not_found"));
}

TEST_F(DMQRoundTest, AResumedTurnRunsForTheTimeLeftOrTheWholeTurn) {
  const struct {
    double left;  // seconds
    bool timer;
    float value;  // of 100
  } cases[] = {{0, false, 0}, {-1, true, 100}, {3.5, true, 50}};
  // Zero left means no timer at all, -1 means a whole turn, and a positive number is the time
  // left. Here 3.5 s shows as 50 of 100, so a whole turn lasts 7 s.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    Restart();
    Json room = RoomState();
    room["currentState"] = 3;
    room["currentTurnSeatid"] = 2;
    room["currentTimerRemaining"] = c.left;
    Join(room);
    const DMQOnTurnTimer* timer = Game().Timer();
    ASSERT_EQ(timer != nullptr, c.timer);
    // The case without a timer ends here, before the pointer is used.
    if (!timer) continue;
    // The timer hangs under the player whose turn it is, so it is found at seat 2 and not at the
    // user's place.
    EXPECT_EQ(timer->GetNode().Parent(), &At(2).GetNode());
    EXPECT_NEAR(timer->timerVal, c.value, 1);
  }
}

TEST_F(DMQRoundTest, TheDealStartsAtTheFirstTurnAndSkipsTheFoldedInTheSecond) {
  Json room = RoomState();
  room["players"] = {Player(7001, "Rina", 1), Player(5002, "Tono", 3), Player(8003, "Sari", 5)};
  Join(room);
  NewRound({7001, 5002, 8003}, {1, 3, 5}, 5);
  Deliver("gamestate_drawcard", Json::object());
  // Three rounds of one tile a seat, starting at seat 5 and wrapping around to 1 and 3, make nine
  // tiles.
  EXPECT_EQ(DealOrder({1, 3, 5}, 4), (std::vector<int>{5, 1, 3, 5, 1, 3, 5, 1, 3}));

  // Seat 1 folds, so the second deal goes from 5 past 1 to 3, with one tile for each of the two
  // still in.
  Act(3, 1, 0, 250000);
  Deliver("gamestate_phase2", {{"currentBet", 0}, {"totalBet", 3000}, {"betpool", {3000}}});
  Deliver("gamestate_drawcard", Json::object());
  EXPECT_EQ(DealOrder({3, 5}, 3), (std::vector<int>{5, 3}));
}

TEST_F(DMQRoundTest, ANewRoundAntesOnlyThePlayersItsSeatsMatch) {
  Join();
  // Tono's uid is listed with seat 4 while he sits at 5. Uid and seat must both match, so he is
  // left out of the round and Rina plays alone.
  NewRound({7001, 5002}, {2, 4}, 2);
  DMQGameManager& game = Game();
  ASSERT_EQ(game.playersPlaying_.size(), 1u);
  EXPECT_EQ(game.playersPlaying_[0]->Username(), "Rina");
  EXPECT_FALSE(game.gameFinished);
  EXPECT_FALSE(game.IsRaise);
}

// The server's tiles may arrive after the face-down ones have stopped moving. The turning face up
// must then be started by the message, since no landing is left to trigger it.
TEST_F(DMQRoundTest, TheLocalHandTurnsFaceUpWhenItsTilesComeAfterItsLastTileLanded) {
  SeatedAndDealt();
  Deliver("player_card", {{"uid", kUserId}, {"seatid", 0}, {"cards", {1, 9, 20}}});
  Frames(90);
  EXPECT_TRUE(FaceUp(*At(0).hand_, 3));
}

// At the fourth tile the player sets the pair: a tap on one tile and a tap
// on another swap them, so does a drag of one onto another; the value
// plates follow and no tile lies over them. The turn keeps the pair set.
TEST_F(DMQRoundTest, TheFourTilesSwapByTapsAndDragsAndThePlatesStayInSight) {
  SeatedAndDealt();
  // Pip totals 1, 2, 2 and 5: no pair makes nine.
  Deliver("player_card",
          {{"uid", kUserId}, {"seatid", 0}, {"cards", {Domino::IndexOf(0, 1), Domino::IndexOf(0, 2), Domino::IndexOf(1, 1)}}});
  Frames(120);
  Deliver("gamestate_phase2", {{"currentBet", 0}, {"totalBet", 3000}, {"betpool", {3000}}});
  Deliver("gamestate_drawcard", Json::object());
  Frames(120);
  // The second report carries just the new tile, and the hand adds it to the three it has.
  Deliver("player_card", {{"uid", kUserId}, {"seatid", 0}, {"cards", {Domino::IndexOf(2, 3)}}});
  Frames(180);
  DMQHand& hand = *At(0).hand_;
  ASSERT_TRUE(FaceUp(hand, 4));
  const auto plates = [&] {
    return std::to_string(hand.leftValue) + " " + hand.LeftCardValue_->text + " | " + hand.RightCardValue_->text;
  };
  // A pair is worth the last digit of its pip total: tiles of 2 and 5 pips give 7, and a total of
  // 12 would give 2. Places 0 and 1 form the left pair, 2 and 3 the right.
  const auto pairText = [&](size_t a, size_t b) {
    return std::to_string((hand.dominos_[a]->TotalValue() + hand.dominos_[b]->TotalValue()) % 10);
  };
  const auto placeOf = [&](size_t i) { return hand.dominos_[i]->GetNode().WorldPosition(); };
  for (const platform::ui::Node* plate : {hand.cardValueLeft_, hand.cardValueRight_}) {
    for (size_t i = 0; i < 4; ++i)
      EXPECT_TRUE(Apart(plate->WorldRect(), hand.dominos_[i]->GetNode().WorldRect())) << plate->Name() << " under tile " << i;
  }

  // Tap, tap: places 0 and 3 change.
  DMQDominoDisplay* first = hand.dominos_[0];
  DMQDominoDisplay* last = hand.dominos_[3];
  // The places are recorded before the swap, because afterwards each tile must rest exactly where
  // the other one was. Order in the list and position on screen are checked separately.
  const platform::ui::Vec2 place0 = placeOf(0), place3 = placeOf(3);
  ASSERT_TRUE(rt->Press(last->GetNode()));
  EXPECT_EQ(hand.Picked(), last) << "the tile is picked";
  ASSERT_TRUE(rt->Press(first->GetNode()));
  Frames(60);
  EXPECT_EQ(hand.dominos_[0], last);
  EXPECT_EQ(hand.dominos_[3], first);
  EXPECT_EQ(placeOf(0), place0);
  EXPECT_EQ(placeOf(3), place3);
  EXPECT_EQ(hand.LeftCardValue_->text, pairText(0, 1)) << plates();
  EXPECT_EQ(hand.RightCardValue_->text, pairText(2, 3)) << plates();

  // A drag of place 1 onto place 2.
  DMQDominoDisplay* second = hand.dominos_[1];
  DMQDominoDisplay* third = hand.dominos_[2];
  rt->Drag(placeOf(1), placeOf(2), 8);
  Frames();
  EXPECT_EQ(hand.dominos_[1], third);
  EXPECT_EQ(hand.dominos_[2], second);
  EXPECT_EQ(hand.LeftCardValue_->text, pairText(0, 1)) << plates();
  EXPECT_EQ(hand.RightCardValue_->text, pairText(2, 3)) << plates();

  // The turn's fix keeps the pair the player set.
  const std::vector<DMQDominoDisplay*> set = hand.dominos_;
  Deliver("gamestate_playerturn", {{"currentTurnSeatID", 0}});
  Frames(60);
  EXPECT_EQ(hand.dominos_, set);
}

// Open hands are filled when their tiles are reported and show at the show;
// the player's own stays out of sight over its hand.
TEST_F(DMQRoundTest, OpenHandsShowAtTheShowNotWhenTheirTilesAreReported) {
  SeatedAndDealt();
  Deliver("player_card", {{"uid", kUserId}, {"seatid", 0}, {"cards", {1, 9, 20, 14}}});
  Deliver("player_card", {{"uid", 7001}, {"seatid", 2}, {"cards", {3, 15, 22, 9}}});
  Frames(30);
  // Counts tiles that can really be seen, so a tile that is active under a hidden parent does not
  // count.
  const auto shownTiles = [&](int seat) {
    size_t n = 0;
    for (const auto& tile : rt->Find("DMQCanvas/openHand_" + std::to_string(seat))->Children())
      n += tile->ActiveInHierarchy() ? 1 : 0;
    return n;
  };
  // The four tiles exist but none is visible: the hand is built when it is reported and revealed
  // later by the show.
  EXPECT_EQ(rt->Find("DMQCanvas/openHand_2")->ChildCount(), 4u);
  EXPECT_EQ(shownTiles(0), 0u);
  EXPECT_EQ(shownTiles(2), 0u);
  Deliver("gamestate_showcard", {{"currentBet", 0}, {"totalBet", 3000}, {"betpool", {3000}}});
  Frames(60);
  EXPECT_EQ(shownTiles(2), 4u);
  EXPECT_EQ(shownTiles(0), 0u);
}

// The limits of each case; a raise is offered only above the bet to match,
// and the slider's end raises to the cap where the panel hides the all-in.
TEST_F(DMQRoundTest, TheCommandPanelsLimitsFollowTheFourCases) {
  const struct {
    const char* name;
    int stake, roomBet, chip, bet;
    Json others;
    int min, max;
    bool allIn, call;
    const char* sliderEnd;  // what the raise confirmed at the slider's end sends; nullptr: no raise offered
  } cases[] = {
      {"below the bet", 200, 500, 300, 0, {InRound(7001, "Rina", 2, 2000, 500)}, 300, 300, true, false, nullptr},
      {"below a full raise", 200, 300, 300, 100, {InRound(7001, "Rina", 2, 2000, 300)}, 300, 400, true, true, nullptr},
      {"below a full raise with less than the own bet",
       200,
       300,
       150,
       200,
       {InRound(7001, "Rina", 2, 2000, 300)},
       150,
       350,
       true,
       true,
       nullptr},
      {"held to the richest other",
       100,
       100,
       1000,
       0,
       {InRound(7001, "Rina", 2, 600, 100), InRound(5002, "Tono", 5, 1400, 100), InRound(8003, "Sari", 6, 5000, 0, true)},
       200,
       1000,
       false,
       true,
       R"({"action":2,"raisebet":1000.0})"},
      {"the richest other folded",
       100,
       100,
       1000,
       0,
       {InRound(7001, "Rina", 2, 600, 100), InRound(5002, "Tono", 5, 1400, 100, true)},
       200,
       700,
       false,
       true,
       R"({"action":2,"raisebet":700.0})"},
      {"a cap past a float's whole numbers",
       1000,
       0,
       40000000,
       0,
       {InRound(7001, "Rina", 2, 33554435, 0)},
       1000,
       33554435,
       false,
       true,
       R"({"action":2,"raisebet":33554435.0})"},
  };
  // Where a full raise is affordable, the lowest is the bet plus the stake, 100 + 100 = 200. The
  // cap is the smaller of the user's total and the richest unfolded opponent's chips plus bet:
  // Tono's 1500 leaves the user's 1000, and with Tono folded Rina's 600 + 100 = 700 holds.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Json players = c.others;
    players.push_back(InRound(kUserId, "me", 0, c.chip, c.bet));
    BackOnMyTurn(TurnRoom(players, c.stake, c.roomBet));
    const DMQUIManager& view = View();
    ASSERT_TRUE(Shown("DMQCanvas/DMQUIManager/commandPanel"));
    EXPECT_EQ(view.minRaise_, c.min);
    EXPECT_EQ(view.maxRaise_, c.max);
    EXPECT_EQ(view.allInBtn_->GetNode().ActiveSelf(), c.allIn);
    EXPECT_EQ(view.callBtn_->interactable, c.call);
    EXPECT_EQ(Press(view.raiseBtn_), c.sliderEnd != nullptr);
    if (!c.sliderEnd) continue;
    // The slider's end must send the cap exactly. Near 33554435 a float moves in steps of 4 and
    // would give 33554436, one chip above the cap.
    ASSERT_TRUE(rt->Slide("DMQCanvas/DMQUIManager/raiseSliderObj/slider", view.raiseSlider_->slider_->maxValue));
    ASSERT_TRUE(Press(view.confirmRaiseBtn_));
    EXPECT_EQ(ActionTexts(), std::vector<std::string>{c.sliderEnd});
    EXPECT_FALSE(Shown("DMQCanvas/DMQUIManager/raiseSliderObj")) << "the raise panel closes with its raise";
  }
}

TEST_F(DMQRoundTest, QuickRaiseTenGoesByTheStakeBeforeARaiseAndByTheBetAfterOne) {
  const struct {
    int roomBet, lastAction;
    // With no raise yet and a stake of 500 the button sets 1000, twice the stake; after a raise to
    // 2000 it sets ten times the bet, 20000. Both players hold 90000, so the cap does not
    // interfere.
    int want;
  } cases[] = {{0, -1, 1000}, {2000, 2, 20000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roomBet);
    Restart();
    BackOnMyTurn(TurnRoom({InRound(7001, "Rina", 2, 90000, c.roomBet), InRound(kUserId, "me", 0, 90000, 0)}, 500,
                          c.roomBet, c.lastAction));
    const DMQUIManager& view = View();
    ASSERT_TRUE(Press(view.raiseBtn_));
    ASSERT_TRUE(Press(view.RaiseBtn2_));
    // The button only moves the slider; the raise goes out with the confirm below.
    EXPECT_EQ(view.raiseSlider_->GetBetValue(), c.want);
    ASSERT_TRUE(Press(view.confirmRaiseBtn_));
    ASSERT_EQ(ActionTexts().size(), 1u);
    EXPECT_EQ(ActionTexts()[0], R"({"action":2,"raisebet":)" + std::to_string(c.want) + ".0}");
  }
}

TEST_F(DMQRoundTest, TheButtonsSendTheirCodesAndAllInSendsRaisebetZero) {
  BackOnMyTurn(TurnRoom({InRound(7001, "Rina", 2, 90000, 500), InRound(kUserId, "me", 0, 300, 0)}, 100, 500, 2));
  const DMQUIManager& view = View();
  ASSERT_TRUE(Press(view.allInBtn_));
  // This press is accepted by the button but sends nothing, because the all-in has already used
  // the turn. The refusal with a code is what opens the turn again.
  ASSERT_TRUE(Press(view.foldBtn_));
  EXPECT_EQ(ActionTexts(), (std::vector<std::string>{R"({"action":4,"raisebet":0.0})"})) << "one action a turn";
  // The server refuses it: the turn's panel is back and takes the next.
  Deliver("player_action", {{"code", 1301}});
  ASSERT_TRUE(Shown("DMQCanvas/DMQUIManager/commandPanel"));
  ASSERT_TRUE(Press(view.foldBtn_));
  EXPECT_EQ(ActionTexts().back(), R"({"action":3,"raisebet":0.0})");
  Deliver("player_action", {{"code", 1301}});
  // The second refusal has lifted the send lock once more, so a raise that cannot be pressed now
  // is due to the limits: 300 chips against a bet of 500.
  Socket().ClearEmits();
  // Short of the bet no raise is offered: all-in or fold.
  EXPECT_FALSE(Press(view.raiseBtn_));
  EXPECT_TRUE(ActionTexts().empty());
}

// The ante leaves every seat at the new round, so the first turn's limits
// are what the player holds; a short all-in after a raise leaves the bet to
// match where the raise put it; a double tap sends one action.
TEST_F(DMQRoundTest, TheAnteAShortAllInAndADoubleTapLeaveTheServersCounts) {
  Join();
  SitDown(0, "20000");
  NewRound({kUserId, 7001, 5002}, {0, 2, 5}, 2);
  EXPECT_EQ(At(0).Chip(), 19000);
  EXPECT_EQ(At(2).Chip(), 249000);
  EXPECT_EQ(At(5).Chip(), 39000);

  // Rina's 249000 less the 50000 leaves 199000. Tono's 39000 is all he has and stays below her
  // bet, so the bet to match must be the highest so far and not the latest.
  Act(2, 2, 50000, 199000);
  Act(4, 5, 39000, 0);
  EXPECT_EQ(Game().RoomCurrentBet, 50000) << "the short all-in does not lower it";
  Deliver("gamestate_playerturn", {{"currentTurnSeatID", 0}});
  const DMQUIManager& view = View();
  EXPECT_EQ(view.maxRaise_, 19000) << "what the player holds after the ante";
  // Short of the bet: all-in or fold.
  EXPECT_FALSE(Shown("DMQCanvas/DMQUIManager/commandPanel/callBtn"));
  ASSERT_TRUE(Press(view.allInBtn_));
  // The second tap still lands on the button, so it is the sending that has to be held back, not
  // the press.
  ASSERT_TRUE(Press(view.allInBtn_));
  EXPECT_EQ(ActionTexts(), (std::vector<std::string>{R"({"action":4,"raisebet":0.0})"}));
  Act(4, 0, 19000, 0);
  EXPECT_EQ(At(0).CurrentBet(), 19000);
  EXPECT_EQ(Game().RoomCurrentBet, 50000);
}

// The count after a payout is the server's count plus the pot's net win,
// once: a walkover, a status reported while the chips fly, the table going
// idle before they land, and two pots cut short by the next round.
TEST_F(DMQRoundTest, APayoutShowsTheServersCountPlusTheNetWinWhateverTheFlightsDo) {
  // The expected count is currentChip plus betwin less fee: 19000 + 3000 - 300 = 21700. The pot of
  // 3000 is the three antes.
  static const Json kWalkover = {{"winners", {{{"seatid", 0}, {"betwin", 3000}, {"fee", 300}, {"currentChip", 19000}}}}};
  // The main pot is three antes and three times the user's 19000, 60000 in all; the side pot is
  // Tono's remaining 20000 and Rina's 31000. The user ends with 54000 and Rina with 199000 + 51000
  // - 5100 = 244900, and the next ante takes 1000 from each.
  static const Json kTwoPots = {{"winners",
                                 {{{"seatid", 0}, {"betwin", 60000}, {"fee", 6000}, {"currentChip", 0}},
                                  {{"seatid", 2}, {"betwin", 51000}, {"fee", 5100}, {"currentChip", 199000}}}}};
  const Json nextRound = {{"roundId", 10}, {"totalBet", 2000}, {"uids", {kUserId, 7001}}, {"seatids", {0, 2}},
                          {"firstTurn", 2}};
  const struct {
    const char* name;
    bool allIns;  // Rina raises, Tono and the user go all in; else both fold
    Json win;
    std::vector<std::pair<std::string, Json>> meanwhile;  // while the chips fly
    int mine, rinas;
  } cases[] = {
      {"walkover", false, kWalkover, {}, 21700, 249000},
      {"status mid-flight", false, kWalkover, {{"player_status", {{"players", {{{"seatid", 0}, {"chip", "21700"}}}}}}},
       21700, 249000},
      {"idle before landing", false, kWalkover, {{"gamestate_discard", {}}, {"gamestate_none", {}}}, 21700, 249000},
      // The next round's ante comes off what the payout left.
      {"next round before landing", true, kTwoPots, {{"gamestate_newround", nextRound}}, 53000, 243900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Join();
    SitDown(0, "20000");
    NewRound({kUserId, 7001, 5002}, {0, 2, 5}, 2);
    // The antes have been collected into the pot.
    Frames(150);
    Deliver("gamestate_playerturn", {{"currentTurnSeatID", 2}});
    if (c.allIns) {
      Act(2, 2, 50000, 199000);
      Deliver("gamestate_playerturn", {{"currentTurnSeatID", 5}});
      Act(4, 5, 39000, 0);
      Deliver("gamestate_playerturn", {{"currentTurnSeatID", 0}});
      ASSERT_TRUE(Press(View().allInBtn_));
      Act(4, 0, 19000, 0);
    } else {
      Act(3, 2, 0, 249000);
      Deliver("gamestate_playerturn", {{"currentTurnSeatID", 5}});
      Act(3, 5, 0, 39000);
    }
    if (c.allIns) Frames(150);
    Deliver("player_win", c.win);
    // Ten frames put the events that follow into the middle of the flights; the 600 frames after
    // them give any late landing the time to spoil the count.
    Frames(10);
    for (const auto& [event, body] : c.meanwhile) Deliver(event, body);
    Frames(600);
    EXPECT_EQ(At(0).Chip(), c.mine);
    EXPECT_EQ(At(2).Chip(), c.rinas);
  }
}

TEST_F(DMQRoundTest, TheTurnAppliesTheOnePreselectionThatStillStands) {
  const struct {
    const char* name;
    std::vector<const char*> presses;
    bool raiseAfter;  // Rina raises after the presses
    std::vector<std::string> sent;
  } cases[] = {
      {"check / call, no raise", {"autoCheckBtn"}, false, {R"({"action":0,"raisebet":0.0})"}},
      {"check / call before a raise", {"autoCheckBtn"}, true, {}},
      {"call any after a raise", {"autoCallBtn"}, true, {R"({"action":1,"raisebet":0.0})"}},
      {"check or fold after a raise", {"autoFoldBtn"}, true, {R"({"action":3,"raisebet":0.0})"}},
      {"call any, then check or fold", {"autoCallBtn", "autoFoldBtn"}, true, {R"({"action":3,"raisebet":0.0})"}},
      {"pressed twice", {"autoCallBtn", "autoCallBtn"}, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Join();
    SitDown(0);
    NewRound({kUserId, 7001, 5002}, {0, 2, 5}, 2);
    // The presses must come before the user's turn, while Rina at seat 2 is first to act and the
    // pre-selection panel is showing.
    for (const char* b : c.presses) ASSERT_TRUE(rt->Press(std::string("DMQCanvas/DMQUIManager/autoCommandPanel/") + b));
    if (c.raiseAfter) Act(2, 2, 3000, 240000);
    Deliver("gamestate_playerturn", {{"currentTurnSeatID", 0}});
    EXPECT_EQ(ActionTexts(), c.sent);
    DMQGameManager& game = Game();
    // The choices are cleared at the turn whether or not one was sent, so none can act again on a
    // later turn.
    EXPECT_FALSE(game.isAutoCheck || game.isAutoCall || game.isAutoFold);
  }
}

// Each language has its own action badges, the captions drawn in.
TEST_F(DMQRoundTest, TheActionBadgesAreInThePlayersLanguage) {
  for (const char* language : {"ID_id", "US_en"}) {
    SCOPED_TRACE(language);
    Restart();
    // The language is set between the restart and the join, so it is in place before the badges
    // are made.
    prefs->SetString("lang_code", language);
    Join();
    NewRound({7001, 5002}, {2, 5}, 2);
    Act(2, 2, 50000, 199000);
    Act(3, 5, 0, 39000);
    const std::string suffix = std::string("_") + language;
    EXPECT_EQ(At(2).actionRaise->SpriteName(), "dmq_badge_raise" + suffix);
    EXPECT_EQ(At(5).actionFold->SpriteName(), "dmq_badge_fold" + suffix);
    // Rina has neither checked nor called, so these two show that the language is applied to
    // badges that are not on display as well.
    EXPECT_EQ(At(2).actionCheck->SpriteName(), "dmq_badge_check" + suffix);
    EXPECT_EQ(At(2).actionCall->SpriteName(), "dmq_badge_call" + suffix);
  }
}

TEST_F(DMQRoundTest, ReportedActionsMoveChipsBadgesAndWhoIsDone) {
  Json room = RoomState();
  room["players"].push_back(Player(8003, "Sari", 4, 90000));
  Join(room);
  NewRound({7001, 8003, 5002}, {2, 4, 5}, 2);
  DMQGameManager& game = Game();
  // These references stay usable because nobody stands up during the test.
  DMQPlayerTemplate& rina = At(2);
  DMQPlayerTemplate& sari = At(4);
  DMQPlayerTemplate& tono = At(5);

  Act(0, 4, 0, 90000);
  EXPECT_TRUE(sari.IsDone());
  Act(2, 2, 50000, 200000);
  EXPECT_TRUE(game.IsRaise);
  EXPECT_TRUE(rina.IsDone());
  EXPECT_FALSE(sari.IsDone()) << "a raise asks everyone else again";
  EXPECT_EQ(rina.CurrentBet(), 50000);
  EXPECT_TRUE(rina.actionRaise->GetNode().ActiveSelf());
  // The table shows the line in its log, within its two rows.
  EXPECT_EQ(rt->FindComponent<table_common::ChatReceive>()->layout.tableLog->text, "Rina raise 50K");

  // Tono has 39,000 after the ante of the 50,000: the call is short and
  // leaves him at 0.
  Act(1, 5, 0, 0);
  // The call reports no amount, so the bet is worked out: 50000 is asked, 39000 is there, and the
  // smaller one counts. Ending at 0 chips turns the call badge into the all-in badge.
  EXPECT_EQ(tono.CurrentBet(), 39000);
  EXPECT_EQ(tono.Chip(), 0);
  EXPECT_TRUE(tono.actionAllIn->GetNode().ActiveSelf());
  EXPECT_FALSE(tono.actionCall->GetNode().ActiveSelf());
  Act(2, 4, 90000, 0);
  EXPECT_TRUE(sari.actionAllIn->GetNode().ActiveSelf()) << "a raise to chip 0 shows all-in";
  // Sari's raise reopens the betting for Rina, who was done after her own.
  EXPECT_FALSE(rina.IsDone());

  Act(3, 2, 0, 200000);
  EXPECT_TRUE(rina.IsFold());
  EXPECT_TRUE(rina.actionFold->GetNode().ActiveSelf());

  Deliver("gamestate_showcard", {{"currentBet", 0}, {"totalBet", 183000}, {"betpool", {183000}}});
  Act(0, 5, 0, 999);
  EXPECT_EQ(tono.Chip(), 0) << "nothing after the show";
  EXPECT_TRUE(Logged("Game has finished"));
  // Seat 6 is empty. The missing player is reported even though the round is over, so the seat is
  // looked up before the finished round is considered.
  Act(0, 6, 0, 999);
  EXPECT_TRUE(Logged(".....ERROR: PlayerCheck(6): player_not_found"));
}

TEST_F(DMQRoundTest, TheAutoplayRequestWaitsASecondBetweenPresses) {
  prefs->SetInt("auto_play", 1);
  Join();
  SitDown(0);
  // All three presses succeed on the button, but the request is limited to one a second. The 66
  // frames that follow are 1.1 s, just past that limit.
  for (int press = 0; press < 3; ++press) ASSERT_TRUE(rt->Press("DMQCanvas/DMQUIManager/autoPlayBtn"));
  EXPECT_EQ(Socket().EmitsOf("set_autoplay").size(), 1u);
  Frames(66);
  ASSERT_TRUE(rt->Press("DMQCanvas/DMQUIManager/autoPlayBtn"));
  EXPECT_EQ(Socket().EmitsOf("set_autoplay").size(), 2u);
  EXPECT_EQ(Socket().EmitsOf("set_autoplay")[0].text, "{}");

  // The mode is switched by the server's answer, in the game and in the view.
  Deliver("set_autoplay", {{"isAutoplay", true}});
  EXPECT_TRUE(Game().isAutoPlay);
  EXPECT_TRUE(View().IsAutoPlayEnabled);
  Deliver("set_autoplay", {{"isAutoplay", false}});
  EXPECT_FALSE(View().IsAutoPlayEnabled);
}

}  // namespace
}  // namespace qiuqiu::test

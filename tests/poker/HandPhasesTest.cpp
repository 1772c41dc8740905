// The hand's messages on the fake socket and the manual clock: which ones a
// table takes, what each phase changes, the payout pot by pot, and the
// forced leaves' notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/GlobalVariable.h"
#include "platform/Runtime.h"
#include "platform/ui/Text.h"
#include "poker/PotPayout.h"
#include "poker/SeatingTable.h"
#include "poker/TPKAutoPlay.h"
#include "poker/TPKCircularTimer.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKUIManager.h"
#include "table_common/ChatReceive.h"
#include "table_common/Levelup.h"

namespace poker::test {
namespace {

using foundation::GlobalVariable;
using platform::Json;

// Tests here seat players by writing the panels through Sit and bring in messages through Send, so
// there is no server and no real waiting. Open looks up game, view and chat in the current
// runtime; a test that calls Restart calls Open again before it uses these pointers or seats
// anyone.
class HandPhasesTest : public SeatingTable {
 protected:
  void SetUp() override {
    SeatingTable::SetUp();
    Open();
  }

  // The table open and synchronised, with a chat box for the logs: the
  // watcher's table state ends the loading screen over the table.
  void Open() {
    // The value -2 enters the table to watch, so no buy-in panel lies over it. It has to be set
    // before Enter.
    foundation::GlobalVariable::buyIn = -2;
    Enter();
    Deliver("sync_sender", Sync({}));
    game = rt->FindComponent<TPKGameManager>();
    view = rt->FindComponent<TPKUIManager>();
    chat = rt->FindComponent<table_common::ChatReceive>();
    ASSERT_TRUE(chat);
    // The table log keeps every line here, not only the latest.
    chat->initLog(40, 4000);
    // Messages that carry kUserId as their "userid" now count as the local player's own, as the
    // "player_card" cases below rely on.
    game->myId = kUserId;
    // While this flag is set the table drops the hand's messages, as
    // HandMessagesWaitForTheTableState shows. It is cleared here so that what a test sends next
    // takes effect.
    Network()->isReturnReconnect = false;
    Frames();
  }

  // Seats a player without a message from the server, with a bank of 1000 and marked as playing.
  // With local set, the manager's own seat, pot, play and fold fields are filled to match, so that
  // turns and cards for this seat are taken as the user's. The reference returned points into the
  // view's panel, so it belongs to the table opened last.
  TPKPlayer& Sit(int seat, const std::string& name, int uid, bool local = false) {
    TPKPlayer& p = *view->scriptPlayerPanel[static_cast<size_t>(seat)];
    view->playerPanel[static_cast<size_t>(seat)]->SetActive(true);
    p.SetName(name, uid, seat);
    p.setBank(1000);
    p.isplay = 1;
    if (local) {
      game->mySeatID = seat;
      game->myPot = 1000;
      game->mePlay = 1;
      game->meFold = 0;
    }
    // Counted by hand because no seating message arrives. A second Sit for the same seat would
    // count that player twice.
    ++Network()->activePlayer;
    return p;
  }
  TPKPlayerCard& Cards(int seat) { return *view->pCardScript[static_cast<size_t>(seat)]; }

  // Delivers the event and then runs frames, so a test can check the direct effects on the next
  // line. Steps that wait on the clock, such as chips on their way to the pot, need a further
  // rt->RunFor.
  void Send(const std::string& event, Json body) {
    Socket().Deliver(event, std::move(body));
    Frames();
  }
  // Wraps the phase fields under "dataTable". The players' records of the stakes, the showdown and
  // the payout stand beside that key, as "player0" or "player7", and are added by the tests that
  // need them.
  static Json Table(Json dataTable) { return Json{{"dataTable", std::move(dataTable)}}; }
  std::string ChatLog() const { return chat->layout.gameLog ? chat->layout.gameLog->text : ""; }
  std::string TableLog() const { return chat->layout.tableLog ? chat->layout.tableLog->text : ""; }
  // Moves on by one character after a hit, so overlapping matches count too: "aa" is found twice
  // in "aaa". Tests compare the result with 1 to catch a line logged twice as well as one left
  // out.
  size_t Count(const std::string& text, const std::string& part) const {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  TPKGameManager* game = nullptr;
  TPKUIManager* view = nullptr;
  table_common::ChatReceive* chat = nullptr;
};

TEST_F(HandPhasesTest, ARoundStartsOnlyWithTwoSeatedPlayers) {
  for (int seated : {1, 2}) {
    SCOPED_TRACE(seated);
    Restart();
    Open();
    for (int s = 0; s < seated; ++s) Sit(s, "p" + std::to_string(s), 2000 + s);
    // Cards left over from an earlier hand. A round that starts clears them, and one that is
    // refused for want of a second player leaves them alone.
    Network()->listCardTable = {5, 6, 7};
    // The round id is 2^32 + 5, too large for 32 bits. Cut to 32 bits it would read 5, and the log
    // line looked for below would not be found.
    Send("roundstart_sender", Table({{"hand", 1}, {"actplayer", seated}, {"roundid", 4294967301LL}}));
    const bool started = seated == 2;
    EXPECT_EQ(game->hand, started ? 1 : 0);
    EXPECT_EQ(Network()->listCardTable.empty(), started);
    EXPECT_EQ(Count(ChatLog(), "Ronde Baru 4294967301"), started ? 1u : 0u);
    EXPECT_EQ(Count(TableLog(), "Ronde Baru 4294967301"), started ? 1u : 0u);
  }
}

TEST_F(HandPhasesTest, HandMessagesWaitForTheTableState) {
  Sit(0, "a", 2000);
  Sit(1, "b", 2001);
  // Open cleared this flag; setting it again puts the table back to waiting for its state. The
  // three messages that follow would otherwise change the phase, the pot and the chip animation,
  // all of which must stay untouched.
  Network()->isReturnReconnect = true;
  Send("roundstart_sender", Table({{"hand", 1}, {"actplayer", 2}, {"roundid", 9}}));
  Send("turnaction_sender", Table({{"hand", 4}, {"turn", 1}, {"bet", 10}, {"pot", 30}, {"raise", 0}, {"mraise", 20},
                                   {"maxraise", 1000}, {"actplayer", 2}}));
  Send("OnChipTable", Table({{"hand", 5}, {"pot", 40}, {"spreadPot", {40}}}));
  EXPECT_EQ(game->hand, 0);
  EXPECT_EQ(game->tablePot, platform::Decimal(0));
  EXPECT_FALSE(game->chipDealerAnim);
}

TEST_F(HandPhasesTest, EachStreetShowsOnceAndEveryCardMessageLogsTheCardsSoFar) {
  game->hand = 5;
  // Cards run 13 to a suit from the deuce up. Card 1 is the deuce of suit 0, 13 is the ace of suit
  // 0, and 14 starts suit 1 with its deuce, since (14 - 1) / 13 = 1 with remainder 0. That gives
  // the log text 2, A, 2 with sprites 0, 0, 1.
  const Json flop = Table({{"hand", 5}, {"cardtable", {1, 13, 14}}});
  Send("OnCardTable", flop);
  // The same flop a second time adds neither cards nor a chat line: the list stays three long and
  // the count below stays at 1.
  Send("OnCardTable", flop);
  EXPECT_EQ(Network()->listCardTable, (std::vector<int32_t>{1, 13, 14}));
  EXPECT_EQ(Count(ChatLog(), "Buka kartu di meja 2<sprite=0>, A<sprite=0>, 2<sprite=1>"), 1u);

  // A phase without a street adds nothing but logs again.
  game->hand = 6;
  Send("OnCardTable", Table({{"hand", 6}, {"cardtable", {1, 13, 14}}}));
  EXPECT_EQ(Network()->listCardTable.size(), 3u);
  EXPECT_EQ(Count(ChatLog(), "Buka kartu di meja 2<sprite=0>"), 2u);
  EXPECT_NE(TableLog().find("Buka kartu di meja"), std::string::npos);
  EXPECT_EQ(TableLog().find("<sprite"), std::string::npos) << "the table log names no cards";

  // A flop short of cards is dropped with its event named.
  game->hand = 7;
  Send("OnCardTable", Table({{"hand", 7}, {"cardtable", Json::array()}}));
  EXPECT_EQ(Network()->listCardTable.size(), 3u);
  EXPECT_TRUE(Logged("OnCardTable"));
  // The dropped message has not used up the phase, so a good one for the same phase is still
  // taken. It brings just the new card, which goes behind the three of the flop.
  Send("OnCardTable", Table({{"hand", 7}, {"cardtable", {52}}}));
  EXPECT_EQ(Network()->listCardTable.back(), 52);
  EXPECT_TRUE(game->dealtTurn);
}

TEST_F(HandPhasesTest, ChipMessagesMoveBetsOnlyForTheCurrentPhase) {
  const struct {
    // The phase the table is in, then the phase the message names. When they differ during
    // betting, the pot is redrawn without moving the bets; at the showdown an older message does
    // neither.
    const char* name;
    int tableHand, messageHand;
    bool moved, redrawn;
  } cases[] = {
      {"current", 6, 6, true, true},
      {"older, still betting", 6, 5, false, true},
      {"older, at the showdown", 12, 10, false, false},
      {"before the deal", 2, 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Open();
    Sit(0, "a", 2000);
    Sit(1, "b", 2001);
    game->hand = c.tableHand;
    game->raise = 50;
    Send("OnChipTable", Table({{"hand", c.messageHand}, {"pot", 300}, {"spreadPot", {200, 100}}}));
    // The pot total is taken from the message in all four cases, even where no chips move.
    EXPECT_EQ(game->tablePot, platform::Decimal(300));
    EXPECT_TRUE(game->chipDealerAnim);
    EXPECT_EQ(game->isChipToDealer, c.moved);
    // The open raise is reset when the table stands in phases 3 to 11. With the table at 6 the 50
    // becomes 0; at 2 or 12 it stays 50.
    EXPECT_EQ(game->raise, platform::Decimal(c.tableHand >= 3 && c.tableHand <= 11 ? 0 : 50));
    rt->RunFor(1.5);
    EXPECT_FALSE(game->isChipToDealer);
    // The pot list last drawn is kept as text joined by commas, so 200 and 100 become "200,100". A
    // later message with an equal list can then be told apart from a new one.
    EXPECT_EQ(game->sameArray, c.redrawn ? "200,100" : "");
  }
}

TEST_F(HandPhasesTest, TheSamePotListRedrawsNothingButClearsCheckBadges) {
  Sit(0, "a", 2000);
  TPKPlayer& b = Sit(1, "b", 2001);
  game->hand = 6;
  Send("OnChipTable", Table({{"hand", 6}, {"pot", 300}, {"spreadPot", {300}}}));
  rt->RunFor(1.5);
  ASSERT_EQ(game->sameArray, "300");
  // The badge goes up after the first chip message has run its course, so its removal can come
  // from nothing but the repeated one.
  b.AnimationAction(TPKPlayer::kCheck, 0, 1000);
  ASSERT_TRUE(b.playerAction->ActiveSelf());
  Send("OnChipTable", Table({{"hand", 6}, {"pot", 300}, {"spreadPot", {300}}}));
  rt->RunFor(1.5);
  EXPECT_FALSE(game->isControlChipDealer);
  EXPECT_FALSE(b.playerAction->ActiveSelf());
}

TEST_F(HandPhasesTest, OwnCardsAreKeptForTheLocalSeatAndShownInPhases3To13) {
  const struct {
    const char* name;
    int userid, hand;
    bool stored, shown;
  } cases[] = {
      {"own, dealt", kUserId, 3, true, true},
      {"another user", 2001, 3, false, false},
      {"own, after the hand", kUserId, 14, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Open();
    Sit(4, "me", kUserId, true);
    game->hand = c.hand;
    // Hidden beforehand, so that if the card object is active afterwards, it was this message that
    // showed it.
    view->pCard[4]->SetActive(false);
    // Cards 12 and 25 are the kings of suits 0 and 1, because both leave 11 when one is subtracted
    // and the rest is divided by 13. The label is therefore worked out as "One Pair" from the two
    // hole cards. After the hand, in phase 14, they are still stored and labelled, but not shown.
    Send("player_card", Json{{"player", {{"userid", c.userid}, {"card", {12, 25}}}}});
    EXPECT_EQ(Cards(4).card1, c.stored ? 12 : 0);
    EXPECT_EQ(Cards(4).card2, c.stored ? 25 : 0);
    EXPECT_EQ(Cards(4).typeCard, c.stored ? "One Pair" : "");
    EXPECT_EQ(view->pCard[4]->ActiveSelf(), c.shown);
  }
}

TEST_F(HandPhasesTest, TurnMessagesDriveTheTimerAndTheLocalTurn) {
  Sit(0, "a", 2000);
  Sit(4, "me", kUserId, true);
  // Sends a full turn message in which just the phase and the seat vary. The local player sits at
  // 4, so seat 4 makes it the user's turn while betting is open, and seat 0 ends it.
  const auto turn = [&](int hand, int seat) {
    Send("turnaction_sender", Table({{"hand", hand}, {"turn", seat}, {"bet", 20}, {"pot", 30}, {"raise", 10},
                                     {"mraise", 40}, {"maxraise", 990}, {"actplayer", 2}}));
  };
  turn(4, 4);
  EXPECT_TRUE(game->Play);
  EXPECT_TRUE(game->startTurnTimer);
  EXPECT_EQ(game->tableBet, platform::Decimal(20));
  turn(6, 0);
  EXPECT_FALSE(game->Play);
  EXPECT_EQ(game->move, 0);
  // Betting closed: the state is kept, no timer starts.
  turn(11, 4);
  EXPECT_EQ(game->hand, 11);
  EXPECT_EQ(game->move, 4);
  EXPECT_FALSE(game->startTurnTimer);
  EXPECT_FALSE(game->Play);
}

// A turn outside the table's seats (-1) is no one's: not the watcher's,
// whose own seat is -1 too. The profile the watcher opened stays open.
TEST_F(HandPhasesTest, ATurnOutsideTheSeatsIsNoOnesTurn) {
  Sit(0, "a", 2000);
  Sit(2, "b", 2001);
  ASSERT_TRUE(rt->Press("TPKUIManager/Table/PosPlayer2/ButtonSit2/playerPanel2/BtnOpenProfile"));
  ASSERT_TRUE(Shown("LoadProfile/popup"));
  Send("turnaction_sender", Table({{"hand", 6}, {"turn", -1}, {"bet", 0}, {"pot", 300}, {"raise", 0}, {"mraise", 0},
                                   {"maxraise", 1000}, {"actplayer", 2}}));
  EXPECT_EQ(game->move, -1);
  EXPECT_FALSE(game->Play);
  EXPECT_TRUE(Shown("LoadProfile/popup"));
}

// Whatever a turn message holds, the turn before it is over: a body the
// table drops still stops the running timer.
TEST_F(HandPhasesTest, ADroppedTurnMessageStillEndsTheRunningTurn) {
  TPKPlayer& a = Sit(0, "a", 2000);
  Sit(1, "b", 2001);
  game->turnTime = 15;
  Send("turnaction_sender", Table({{"hand", 4}, {"turn", 0}, {"bet", 100}, {"pot", 150}, {"raise", 100},
                                   {"mraise", 200}, {"maxraise", 990}, {"actplayer", 2}}));
  ASSERT_TRUE(game->startTurnTimer);
  ASSERT_TRUE(a.scriptCt->parentTimer->ActiveSelf());
  // The seat is text where a number is expected, so the body cannot be read and the error is
  // logged. Ending the old turn must not depend on reading the new one, or the timer of seat 0
  // would run on.
  Send("turnaction_sender", Table({{"hand", 6}, {"turn", "seat one"}}));
  EXPECT_TRUE(Logged("[ OnTurnAction Error ] turnaction_sender: ")) << LogText();
  EXPECT_FALSE(game->startTurnTimer);
  // The flag falls with the message itself; the timer object at the seat is given two more frames
  // to disappear.
  Frames(2);
  EXPECT_FALSE(a.scriptCt->parentTimer->ActiveSelf());
}

// The new round's call counts only the bets made in it, however soon its
// first turn follows the table card whose reveal still waits for the bets
// to reach the pot: the own 100 of the round before no longer counts.
TEST_F(HandPhasesTest, TheNewRoundsCallCountsOnlyItsOwnBets) {
  const struct {
    const char* name;
    int bet, raise, mraise;
    const char* call;     // on the call button; "" when nobody bet
    const char* amount;   // the call part of the bet sent
  } cases[] = {
      {"Rina bet 200 in the new round", 200, 200, 400, "200", "200.0"},
      {"nobody bet yet", 0, 0, 0, "", "0.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Open();
    game->bigBlind = 100;
    Sit(0, "me", kUserId, true);
    Sit(2, "rina", 2001);
    Send("turnaction_sender", Table({{"hand", 4}, {"turn", 0}, {"bet", 100}, {"pot", 150}, {"raise", 100},
                                     {"mraise", 200}, {"maxraise", 5000}, {"actplayer", 2}}));
    Send("player_action_sender",
         {{"playerdata", {{"userid", kUserId}, {"seatid", 0}, {"action", 1}, {"raise", 100}, {"credit", 900}}}});
    // This is the old round's 100 that must not leak into the next. Against the new bet of 200 it
    // would leave 100 to call, where the button has to show 200.
    ASSERT_EQ(game->playerBet, platform::Decimal(100));
    Send("OnChipTable", Table({{"hand", 5}, {"pot", 200}, {"spreadPot", {200}}}));
    Send("OnCardTable", Table({{"hand", 5}, {"cardtable", {10, 20, 30}}}));
    // Short enough that the chips are still on their way and the card's reveal is waiting, so the
    // next turn message overtakes it.
    rt->RunFor(0.15);
    Socket().ClearEmits();
    Send("turnaction_sender", Table({{"hand", 6}, {"turn", 0}, {"bet", c.bet}, {"pot", 200 + c.bet},
                                     {"raise", c.raise}, {"mraise", c.mraise}, {"maxraise", 5000}, {"actplayer", 2}}));
    // With a bet open the panel offers call and raise. With none, the call button is hidden and
    // the bet button stands in for raise, so the two cases go through different buttons to the
    // same confirm.
    if (*c.call) {
      EXPECT_EQ(rt->Find("TpkBet/pnlRunAction/objPnlCall/_btnPnlCall/_labelBtnPnlCall")->Get<platform::ui::Text>()->text,
                c.call);
      ASSERT_TRUE(rt->Press("TpkBet/pnlRunAction/objPnlRaise/_btnPnlRaise"));
    } else {
      EXPECT_FALSE(Shown("TpkBet/pnlRunAction/objPnlCall"));
      ASSERT_TRUE(rt->Press("TpkBet/pnlRunAction/objPnlBet/_btnPnlBet"));
    }
    ASSERT_TRUE(rt->Press("TpkBet/pnlBetAction/_btnBetConfirm"));
    const auto sent = Socket().EmitsOf("turnaction_listener");
    ASSERT_EQ(sent.size(), 1u);
    // The key before the number and the closing brace after it pin the whole value: neither 1200.0
    // nor 200.05 would pass for 200.0.
    EXPECT_NE(sent[0].text.find(std::string(R"("amount":)") + c.amount + "}"), std::string::npos) << sent[0].text;
    // The reveal, once the bets have landed, leaves the new round's bet alone.
    Send("player_action_sender",
         {{"playerdata", {{"userid", kUserId}, {"seatid", 0}, {"action", 2}, {"raise", 400}, {"credit", 500}}}});
    rt->RunFor(3);
    // Clearing the old bet at the reveal would wipe out this 400, since the reveal comes after the
    // new round's first action.
    EXPECT_EQ(game->playerBet, platform::Decimal(400));
  }
}

TEST_F(HandPhasesTest, TheStakesSayWhoPlaysWithTheDealerAndTheBlinds) {
  TPKPlayer& a = Sit(0, "a", 2000);
  TPKPlayer& me = Sit(4, "me", kUserId, true);
  TPKPlayer& c = Sit(7, "c", 2002);
  const auto stake = [](int seat, int uid, int credit, int isplay, int isaction, int raise, int action) {
    return Json{{"userid", uid}, {"seatid", seat}, {"credit", credit}, {"isplay", isplay}, {"isfold", 0},
                {"isaction", isaction}, {"raise", raise}, {"action", action}};
  };
  // Each stake replaces what Sit wrote: seat 7 goes from playing to not playing, and the user's
  // pot falls from 1000 to the credit of 900, with the raise of 100 as the bet.
  Send("roundstart_sender", {{"dataTable", {{"hand", 2}, {"dealer", 0}}},
                             {"player0", stake(0, 2000, 950, 1, 1, 50, TPKPlayer::kSmallBlind)},
                             {"player4", stake(4, kUserId, 900, 1, 1, 100, TPKPlayer::kBigBlind)},
                             {"player7", stake(7, 2002, 3000, 0, 0, 0, -1)}});
  EXPECT_EQ(game->dealer, 0);
  EXPECT_EQ(a.isplay, 1);
  EXPECT_EQ(c.isplay, 0);
  // Seat 0 holds two markers, the dealer's at the outer icon place and the small blind's at the
  // inner one. The parent node tells where a marker stands, not the panel it is read through: here
  // seat 4's panel leads to the marker at seat 0, and below seat 0's panel leads to the big blind
  // at seat 4.
  EXPECT_EQ(me.playerDealer->Parent(), view->pPosIconOut[0]) << "the dealer posting the small blind";
  EXPECT_EQ(game->myPot, platform::Decimal(900));
  EXPECT_EQ(game->playerBet, platform::Decimal(100));
  EXPECT_EQ(game->mePlay, 1);
  // The posted blinds show at their seats.
  EXPECT_EQ(a.playerSB->Parent(), view->pPosIconIn[0]);
  EXPECT_EQ(a.playerBB->Parent(), view->pPosIconIn[4]);
  EXPECT_TRUE(a.playerBB->ActiveSelf());
}

TEST_F(HandPhasesTest, TheShowdownTurnsTheCardsAfterASecondOrAtOnceAfterALateTableState) {
  for (bool lateSync : {false, true}) {
    SCOPED_TRACE(lateSync ? "synchronised at the showdown" : "live");
    Restart();
    Open();
    Sit(0, "a", 2000);
    Sit(7, "c", 2002);
    game->isDelayHandCard = lateSync;
    view->pCard[7]->SetActive(false);
    const Json record = {{"userid", 2002}, {"seatid", 7}, {"card", {40, 41}}, {"hand", {40, 41, 1, 2, 3}},
                         {"typecard", "Pair"}, {"win", 0}};
    Send("turnaction_sender", {{"dataTable", {{"hand", 12}}}, {"player7", record}});
    // The cards and the server's "typecard" are stored at once, and the text is kept as sent. What
    // waits is turning the cards up.
    EXPECT_EQ(Cards(7).card1, 40);
    EXPECT_EQ(Cards(7).typeCard, "Pair");
    EXPECT_EQ(view->pCard[7]->ActiveSelf(), lateSync);
    // The checks at 0.9 s and 1.1 s stand on both sides of the one-second delay. After a late
    // table state the cards are up from the start.
    rt->RunFor(0.9);
    EXPECT_EQ(view->pCard[7]->ActiveSelf(), lateSync);
    rt->RunFor(0.2);
    EXPECT_TRUE(view->pCard[7]->ActiveSelf());
  }
}

// ---- The payout ---------------------------------------------------------------

class PayoutTest : public HandPhasesTest {
 protected:
  void SetUp() override {
    HandPhasesTest::SetUp();
    Seat3();
  }
  // Kept apart from SetUp because tests that go through several cases call Restart and Open and
  // then need the three seats again. Phase 12 is the showdown, which the payout in phase 13
  // follows.
  void Seat3() {
    Sit(0, "ana", 2000);
    Sit(1, "budi", 2001);
    Sit(2, "cici", 2002);
    game->hand = 12;
  }
  static Json Winner(int seat, int uid, int win) {
    return {{"userid", uid}, {"seatid", seat}, {"typewin", win > 0 ? "win" : ""}, {"win", win}};
  }
  // Sends the pots with the main pot first and files each winner's record under its seat, so two
  // records for one seat would leave just the later one.
  void Payout(const std::string& msg, Json pots, const std::vector<Json>& winners) {
    Json body = Table({{"hand", 13}, {"msg", msg}, {"winbetarray", std::move(pots)}});
    for (const Json& w : winners) body["player" + std::to_string(w["seatid"].get<int>())] = w;
    Send("turnaction_sender", body);
  }
};

TEST_F(PayoutTest, ThreePotsArePaidLastPotFirstWithTheirLabels) {
  Payout("", {{{"uids", {2000}}, {"totalBet", 900}, {"totalFee", 9}},
              {{"uids", {2001}}, {"totalBet", 600}, {"totalFee", 6}},
              {{"uids", {2002}}, {"totalBet", 300}, {"totalFee", 3}}},
         {Winner(0, 2000, 900), Winner(1, 2001, 600), Winner(2, 2002, 300)});
  // Pot 2 at once, pot 1 after 0.1 + 0.8 s, the main pot after as long again.
  EXPECT_EQ(Count(ChatLog(), "cici menang side 300 - fee 3. Dengan kartu"), 1u);
  EXPECT_EQ(Count(ChatLog(), "budi"), 0u);
  // The first step ends at 0.9 s and the second at 1.8 s. Running 0.95 s and then 0.9 s more, 1.85
  // s in all, stops shortly after each, so exactly one new pot has been paid at each check.
  rt->RunFor(0.95);
  EXPECT_EQ(Count(ChatLog(), "budi menang side 600 - fee 6."), 1u);
  EXPECT_EQ(Count(ChatLog(), "ana"), 0u);
  rt->RunFor(0.9);
  EXPECT_EQ(Count(ChatLog(), "ana pemenang 900 - fee 9."), 1u);
  const std::string log = ChatLog();
  EXPECT_LT(log.find("cici"), log.find("budi"));
  EXPECT_LT(log.find("budi"), log.find("ana"));
}

TEST_F(PayoutTest, PayoutBranches) {
  // A pot of 1000 with a fee of 50 and two uids gives 500 and 25 each. The share comes from the
  // pot and its number of uids, not from the record's "win": where ana's record says 1000 and
  // budi's says 0, her line still reads 500 and he gets none. A winner named in no pot gets no
  // line either.
  const Json split = {{{"uids", {2000, 2001}}, {"totalBet", 1000}, {"totalFee", 50}}};
  const struct {
    const char* name;
    const char* msg;
    Json pots;
    std::vector<Json> winners;
    std::vector<std::string> chat, absent;
  } cases[] = {
      {"split pot, halves", "", split, {Winner(0, 2000, 500), Winner(1, 2001, 500)},
       {"ana menang split 500 - fee 25. Dengan kartu", "budi menang split 500 - fee 25."}, {}},
      {"win 0 gets no line", "", split, {Winner(0, 2000, 1000), Winner(1, 2001, 0)},
       {"ana menang split 500"}, {"budi"}},
      {"a winner in no pot", "", split, {Winner(2, 2002, 700)}, {}, {"cici"}},
      {"all folded", "GAME_MSG_ALLFOLD", {{{"uids", {2002}}, {"totalBet", 1500}, {"totalFee", 15}}},
       {Winner(2, 2002, 1500)}, {"cici pemenang 1.5K - fee 15. Semua player tutup"}, {"Dengan kartu"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Open();
    Seat3();
    Payout(c.msg, c.pots, c.winners);
    rt->RunFor(2);
    for (const auto& line : c.chat) EXPECT_EQ(Count(ChatLog(), line), 1u) << line;
    for (const auto& part : c.absent) EXPECT_EQ(Count(ChatLog(), part), 0u) << part;
  }
}

TEST_F(PayoutTest, APendingFriendJoinLeavesOnceAfterTheLastPot) {
  for (bool anyPot : {true, false}) {
    SCOPED_TRACE(anyPot ? "two pots" : "no pots");
    Restart();
    Open();
    Seat3();
    GlobalVariable::isAutoJoin = true;
    game->mySeatID = 1;
    Json pots = anyPot ? Json{{{"uids", {2000}}, {"totalBet", 100}, {"totalFee", 1}},
                              {{"uids", {2001}}, {"totalBet", 50}, {"totalFee", 1}}}
                       : Json::array();
    Payout("", pots, {Winner(0, 2000, 100), Winner(1, 2001, 50)});
    // With pots to pay, the exit waits for the last of them; with an empty list there is nothing
    // to wait for and it goes out at once.
    EXPECT_EQ(Socket().EmitsOf("exit_game").size(), anyPot ? 0u : 1u);
    // Runs well past both payout steps, so that a second exit would show up in the count.
    rt->RunFor(5);
    ASSERT_EQ(Socket().EmitsOf("exit_game").size(), 1u);
    EXPECT_EQ(Socket().EmitsOf("exit_game")[0].text, R"({"sit":1})");
  }
}

// A pending friend-table join leaves with one "exit_game", whatever the
// timing: the own fold and the payout's end both lead there, and final banks
// that land in the payout's 0.1 s wait cut the payout short.
TEST_F(PayoutTest, AFriendTableExitGoesOnceWhateverTheTiming) {
  const Json twoPots = {{{"uids", {2000}}, {"totalBet", 100}, {"totalFee", 1}},
                        {{"uids", {2002}}, {"totalBet", 50}, {"totalFee", 1}}};
  const struct {
    const char* name;
    bool fold;          // the local player folds first
    double banksAfter;  // seconds from the payout to the final banks
  } cases[] = {
      {"own fold, then the payout to its end", true, 3},
      {"the banks land in the first pot's wait", false, 0.05},
      {"own fold, the banks land in the wait", true, 0.05},
      {"the banks after the last pot", false, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Open();
    Seat3();
    prefs->SetInt("dmq_asset", 1);
    GlobalVariable::targetGameCode = "DMQ";
    GlobalVariable::isAutoJoin = true;
    game->mySeatID = 1;
    // Seat3 seats nobody as the local player, so seat 1 is made the user's own by hand; the exit
    // then names it as "sit".
    view->scriptPlayerPanel[1]->isLocal = true;
    if (c.fold)
      Send("player_action_sender",
           {{"playerdata", {{"userid", 2001}, {"seatid", 1}, {"action", 3}, {"raise", 0}, {"credit", 1000}}}});
    game->hand = 12;
    Payout("", twoPots, {Winner(0, 2000, 100), Winner(2, 2002, 50)});
    // At 0.05 s the payout is still inside its first wait of 0.1 s. At 3 s both pots have been
    // paid and the exit has already gone, so the final banks must not send another.
    rt->RunFor(c.banksAfter);
    Send("turnaction_sender", Table({{"hand", 14}, {"jackpot", "12000"}, {"player0", {{"seatid", 0}, {"credit", 1100}}}}));
    rt->RunFor(5);
    ASSERT_EQ(Socket().EmitsOf("exit_game").size(), 1u);
    EXPECT_EQ(Socket().EmitsOf("exit_game")[0].text, R"({"sit":1})");
    EXPECT_TRUE(Logged(R"([ exit_game ] {"sit":1})")) << "sent through the logged send";
  }
}

TEST_F(PayoutTest, ANewPhaseEndsThePayout) {
  Payout("", {{{"uids", {2000}}, {"totalBet", 900}, {"totalFee", 9}},
              {{"uids", {2001}}, {"totalBet", 600}, {"totalFee", 6}}},
         {Winner(0, 2000, 900), Winner(1, 2001, 600)});
  Send("turnaction_sender", Table({{"hand", 14}, {"jackpot", "12000"}}));
  // No time passes between the payout and phase 14, so just the last pot, paid at once, has its
  // line. These 3 s would have been enough for the main pot, had the payout gone on.
  rt->RunFor(3);
  EXPECT_EQ(Count(ChatLog(), "budi menang side"), 1u);
  EXPECT_EQ(Count(ChatLog(), "ana"), 0u);
}

TEST(PotPayout, SharesAndLabels) {
  // Shares are decimals and keep the half: 1001 / 2 = 500.5 and 51 / 2 = 25.5, with nothing
  // rounded away.
  const PotShare half = SharePot(1001, 51, 2);
  EXPECT_EQ(half.share.ToString(), "500.5");
  EXPECT_EQ(half.fee.ToString(), "25.5");
  // A pot without winners yields a share of 0 and does not divide by zero.
  EXPECT_EQ(SharePot(100, 1, 0).share, platform::Decimal(0));
  // The first argument is the pot's index, with 0 for the main pot, and the second the number of
  // winners. Two winners make it a split even for the main pot.
  EXPECT_EQ(PotLabel(0, 1), "pemenang");
  EXPECT_EQ(PotLabel(2, 1), "menang side");
  EXPECT_EQ(PotLabel(0, 2), "menang split");
}

// ---- Forced leaves ------------------------------------------------------------------

class ForcedLeaveTest : public HandPhasesTest {
 protected:
  // Gives an empty text when the popup is missing or hidden, so words left in a closed popup do
  // not pass for a notice on screen.
  std::string PopupText() {
    platform::ui::Node* n = rt->Find("PopupConfirmation/Panel/textDescription");
    return n && Shown("PopupConfirmation/Panel") ? n->Get<platform::ui::Text>()->text : "";
  }
};

TEST_F(ForcedLeaveTest, EachForcedLeaveShowsItsTextAndEndsTheRetries) {
  const struct {
    const char* event;
    Json body;
    std::string text;
    bool signOut, disconnect;
  } cases[] = {
      {"get_auth_fail", {{"code", 707}}, "Error code: 707", true, true},
      {"get_auth_fail", {{"code", "708"}}, "Error code: 708", true, true},
      {"get_auth_fail", {{"code", 712}}, "Akun diblokir", true, true},
      {"get_not_valid", {{"code", 709}}, "Error code: 709", true, true},
      {"player_banned", {{"code", 710}}, "Error code: 710", true, true},
      {"got_user_conflict", {{"code", 711}}, "Error code: 711", true, true},
      {"room_unavailable", Json::object(), "Room under maintenance. You will be redirected to lobby", false, false},
      {"exit_room", {{"type", 2}}, "Kamu telah ditendang dari room", false, false},
      {"exit_room", {{"type", 3}}, "Room dibersihkan oleh admin. Mohon bergabung kembali kedalam game", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " " + c.body.dump());
    Restart();
    Open();
    // An entry named "E_" plus the code replaces the plain "Error code" text, and its first letter
    // is raised: "akun diblokir" is shown as "Akun diblokir". Codes may come as numbers or as
    // text, as 707 and "708" do.
    GlobalVariable::dictionaryLanguage["E_712"] = "akun diblokir";
    Send(c.event, c.body);
    EXPECT_EQ(PopupText(), c.text);
    // The refusals that carry an error code wipe the session and send "get_disconnect".
    // Maintenance and the room exits keep the user signed in.
    EXPECT_EQ(prefs->GetString("session_id").empty(), c.signOut);
    EXPECT_EQ(Socket().EmitsOf("get_disconnect").size(), c.disconnect ? 1u : 0u);
    EXPECT_TRUE(Network()->isPlayerKicked);
    // A loss from now on opens no retry popup.
    Socket().DeliverConnection(platform::ConnectionEvent::Disconnect);
    Frames();
    EXPECT_FALSE(Shown("LoadingCanvas/popupRetry"));
  }
}

TEST_F(ForcedLeaveTest, SpamBlockQuitsAndServerProblemReturnsToTheLobby) {
  Send("block_spam", Json::object());
  EXPECT_EQ(PopupText(), "Kamu telah dikeluarkan karena spam");
  EXPECT_TRUE(Network()->isAppQuit);
  // The spam block goes down another path than the kicks: it marks the app for quitting and leaves
  // the kicked flag alone.
  EXPECT_FALSE(Network()->isPlayerKicked);

  Restart();
  Open();
  Send("get_problem_server", {{"code", 500}});
  // The return to the lobby comes about 2 s after the message: at 1.9 s the table is still up, at
  // 2.2 s it is gone.
  rt->RunFor(1.9);
  EXPECT_TRUE(InScene("TPK"));
  rt->RunFor(0.3);
  EXPECT_TRUE(InScene("LobbyScene"));
}

TEST_F(ForcedLeaveTest, ExitRoomLeavesForTheLobbyOrTheFriendsTable) {
  const struct {
    const char* name;
    Json body;
    bool autoJoin, ownExit;
    std::string target, code;
    std::string scene;
  } cases[] = {
      {"refused, still leaves", {{"code", 33}, {"type", 1}}, false, false, "BGT", "TPK", "LobbyScene"},
      {"own leave", {{"type", 1}}, false, false, "BGT", "TPK", "LobbyScene"},
      {"friend join, own exit pending", {{"type", 1}}, true, true, "BGT", "", "LobbyScene"},
      {"friend join", {{"type", 1}}, true, false, "BGT", "", "BGT"},
      {"friend join, unknown game", {{"type", 1}}, true, false, "../X", "", "LobbyScene"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Registered after Restart and before the exit, so that the friend's table has a scene to
    // load. The target "../X" names no known game, and that join ends in the lobby.
    rt->RegisterScene("BGT", [](platform::Scene&) {});
    Open();
    // Cleared so that a code found afterwards was written by the exit. A plain leave names "TPK";
    // a friend join leaves the field as it is, even when it ends in the lobby.
    GlobalVariable::goToLobbyGame = "";
    GlobalVariable::isAutoJoin = c.autoJoin;
    GlobalVariable::targetGameCode = c.target;
    GlobalVariable::tableId = 77;
    // An own exit already under way wins over the friend join, so the same message then leads to
    // the lobby and not to the target table.
    game->isExitRoom = c.ownExit;
    Send("exit_room", c.body);
    Frames(3);
    EXPECT_TRUE(InScene(c.scene));
    EXPECT_EQ(GlobalVariable::goToLobbyGame, c.code);
    if (c.scene == "BGT") {
      EXPECT_EQ(prefs->GetInt("table_id"), 77);
    }
  }
}

TEST_F(HandPhasesTest, AutoPlayRepliesAndTheLevelUpBanner) {
  auto* autoPlay = rt->FindComponent<TPKAutoPlay>();
  ASSERT_TRUE(autoPlay);
  autoPlay->isClickAutoPlay = true;
  // The "code" field marks a refusal, and it outweighs the "isAutoplay" in the same body: the
  // button is freed, but autoplay stays off. The next reply, without a code, turns it on.
  Send("set_autoplay", {{"code", 12}, {"isAutoplay", true}});
  EXPECT_FALSE(autoPlay->isClickAutoPlay) << "a refused request frees the button";
  EXPECT_FALSE(Network()->isAutoplay);
  Send("set_autoplay", {{"isAutoplay", true}});
  EXPECT_TRUE(Network()->isAutoplay);

  auto* levelUp = rt->FindComponent<table_common::Levelup>();
  ASSERT_TRUE(levelUp && levelUp->LevelupObject);
  Send("level_up", Json::object());
  EXPECT_TRUE(levelUp->LevelupObject->ActiveInHierarchy());
}

}  // namespace
}  // namespace poker::test

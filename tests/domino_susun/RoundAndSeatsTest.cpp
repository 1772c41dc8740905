// The Susun controller's room set-up, seats and turns on the fake socket:
// the entering modes, the seat arithmetic, seat messages held until the room
// is built, the turn-start checks, and the faults of the turn and play
// handling.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "domino_susun/DMSDominoDisplay.h"
#include "domino_susun/DMSHand.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/DMSUIManager.h"
#include "domino_susun/SusunTable.h"
#include "domino_susun/TurnStart.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "platform/ui/Button.h"
#include "table_common/Buyin.h"
#include "table_common/Menu.h"

namespace susun::test {
namespace {

using foundation::GlobalVariable;
using platform::Decimal;
using platform::Json;

constexpr int kRinaId = 7001;
// Deck indexes: (2,6) 17, (1,3) 9, (0,4) 4, (1,2) 8; against the line's
// ends 2 and 6, (0,4) and (1,3) fit nowhere.
constexpr int kTwoSix = 17, kOneThree = 9, kZeroFour = 4, kOneTwo = 8;

// Each row runs CheckTurnStart on plain values, with no table built. With ends 4/6, (1,4) shares
// the 4, so no pass is offered. (1,2) and (2,3) hold neither number, so the button shows and a
// pass falls due after 3 s. On an empty line only a double may open, which is why (3,3) alone
// decides between the third and fourth rows.
TEST(SusunTurnStart, WhatTheOwnTurnShowsForItsHandAndLine) {
  struct Case {
    const char* name;
    std::vector<TilePair> hand;
    LineEnds ends;
    bool canPlayAny, autoPlay;
    bool passButton;
    // Kept apart from passButton because the two can differ: the auto-play row shows the button
    // yet sets no timer. An empty optional means that no timed pass is due.
    std::optional<float> autoPass;
    TurnStart::Dim dim;
  };
  // Default-built ends stand for a line with no tiles, where the rule about doubles replaces the
  // matching of ends.
  const LineEnds empty{};
  // Two rows guard special cases. canPlayAny lets a hand without a double open the line, so
  // nothing is dimmed or passed. An empty hand has no tile that fits either, yet it must not be
  // read as a hand that has to pass.
  const std::vector<Case> cases = {
      {"ends 4/6: (1,4) fits, (2,3) dimmed", {{1, 4}, {2, 3}}, {4, 6}, false, false, false, {}, TurnStart::Dim::ByEnds},
      {"ends 4/6, nothing fits", {{1, 2}, {2, 3}}, {4, 6}, false, false, true, 3.0f, TurnStart::Dim::ByEnds},
      {"empty line, no double", {{1, 2}, {2, 3}}, empty, false, false, true, 3.0f, TurnStart::Dim::NonDoubles},
      {"empty line, a double", {{1, 2}, {3, 3}}, empty, false, false, false, {}, TurnStart::Dim::NonDoubles},
      {"randomDomino", {{1, 2}, {2, 3}}, empty, true, false, false, {}, TurnStart::Dim::None},
      {"auto-play: the server passes", {{1, 2}}, {4, 6}, false, true, true, {}, TurnStart::Dim::ByEnds},
      {"empty hand", {}, {4, 6}, false, false, false, {}, TurnStart::Dim::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TurnStart t = CheckTurnStart(c.hand, c.ends, c.canPlayAny, c.autoPlay);
    EXPECT_EQ(t.passButton, c.passButton);
    EXPECT_EQ(t.autoPassAfter, c.autoPass);
    EXPECT_EQ(t.dim, c.dim);
  }
  // Auto-play switched off in the own turn: 2 s when nothing fits, never at
  // a randomDomino turn.
  EXPECT_EQ(AutoPassAfterAutoplayOff({{1, 2}}, {4, 6}, false), 2.0f);
  // The same hand and ends as the line before, so only the canPlayAny flag can take the 2 s pass
  // away.
  EXPECT_EQ(AutoPassAfterAutoplayOff({{1, 2}}, {4, 6}, true), std::nullopt);
  EXPECT_EQ(AutoPassAfterAutoplayOff({{1, 4}}, {4, 6}, false), std::nullopt);
}

// The expected places count round four seats from the local one: for local 1 and seat 0, (0 - 1 +
// 4) % 4 = 3, so the difference has to wrap instead of going negative. With local -1 there is no
// seat to turn round, and the server's number comes back unchanged.
TEST(SusunSeats, GetGameSeatTurnsRoundTheLocalSeatAndAWatcherSeesServerNumbers) {
  DMSGameManager gm;
  struct Case {
    int local, seat, place;
  };
  for (const Case& c : std::vector<Case>{{1, 3, 2}, {1, 1, 0}, {1, 0, 3}, {-1, 3, 3}, {-1, 0, 0}, {3, 2, 3}}) {
    gm.localPlayerSeatID_ = c.local;
    EXPECT_EQ(gm.GetGameSeat(c.seat), c.place) << "local " << c.local << " seat " << c.seat;
  }
}

class RoundAndSeatsTest : public SusunTable {
 protected:
  // The join reply without the user: Rina alone at seat 3, no turn running.
  static Json RoomWithoutMe() {
    Json room = RoomState();
    room["players"] = Json::array({Player(kRinaId, "Rina", 3, 40000)});
    room["currentState"] = 0;
    return room;
  }
  bool BuyinOpen() { return rt->FindComponent<table_common::Buyin>()->layout.buyinCanvas->ActiveSelf(); }
  DMSPlayerTemplate& Me() { return *Game().PlayerByUid(kUserId); }
  // Builds one turn message. Side -1 with no card gives the turn to `seat`, -2 reports its pass,
  // and 1 or 2 reports `card` laid on the left or right. After a pass or a play, `next` is the
  // seat whose turn follows. `index` is the tile's place in the line's laying order and matters
  // only when a card is sent.
  void Turn(int seat, int side, int next, Json card = Json::array(), int index = 0, bool randomDomino = false,
            int payTo = -1) {
    Deliver("gamestate_playerturn", {{"currentTurnSeatID", seat},
                                     {"side", side},
                                     {"card", std::move(card)},
                                     {"index", index},
                                     {"nextTurnSeatID", next},
                                     {"randomDomino", randomDomino},
                                     {"payToSeatid", payTo}});
  }
  // A joined table (the user at seat 1) whose hand is `indexes`.
  void JoinWithHand(const std::vector<int>& indexes) {
    // The room must be built before the hand is sent, so the join and its frames come first. The
    // joined line already has three tiles with ends 2 and 6, so the next play reported in a test
    // carries index 3.
    Join();
    Frames(40);
    Deliver("player_card", {{"seatid", 1}, {"cards", indexes}});
  }
  std::vector<TilePair> Hand() { return Game().LocalHandPairs(); }
};

// The buy-in doubles as the entering mode: -1 looks for a seat through the panel, -2 watches, and
// a positive value is an amount to sit down with. Being listed in the reply overrides the amount,
// since a second join would ask for a seat the user already has.
TEST_F(RoundAndSeatsTest, EachEnteringModeSitsWatchesOrOpensTheBuyInPanel) {
  struct Case {
    const char* name;
    Decimal buyIn;
    bool listed;
    size_t joins;
    bool panel;
  };
  for (const Case& c : std::vector<Case>{{"find room, stored seat 3", Decimal(-1), false, 0, true},
                                         {"watch", Decimal(-2), false, 0, false},
                                         {"an amount", Decimal(20000), false, 1, false},
                                         {"already listed", Decimal(20000), true, 0, false}}) {
    SCOPED_TRACE(c.name);
    Restart();
    // The stored seat and the buy-in have to be in place before Join, because handling the room
    // reply decides from them whether to ask for a seat, open the panel or watch.
    prefs->SetInt("seat_id", 3);
    GlobalVariable::buyIn = c.buyIn;
    Join(c.listed ? RoomState() : RoomWithoutMe());
    EXPECT_EQ(Count("player_join"), c.joins);
    EXPECT_EQ(BuyinOpen(), c.panel);
    EXPECT_FALSE(Game().isFindRoom);
    EXPECT_FALSE(Game().isSpectator);
    EXPECT_EQ(GlobalVariable::buyIn, Decimal(-2)) << "a reload watches until a join says otherwise";
    const table_common::Menu* menu = rt->FindComponent<table_common::Menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->layout.standBtn_->interactable, c.listed) << "the menu offers standing up to the seated";
    if (c.joins) {
      // The requested seat is the stored 3, and the chip amount travels as a string, not as a JSON
      // number.
      EXPECT_EQ(Socket().LastEmit("player_join")->text,
                R"({"uid":16777217,"username":"me","seatid":3,"chip":"20000","auto":false})");
    }
    if (c.panel) {
      EXPECT_EQ(Game().chosenSeatId_, 3);
      // The panel's confirm asks for that seat with the chosen amount.
      rt->FindComponent<table_common::Buyin>()->BuyinValue = Decimal(15000);
      rt->FindComponent<table_common::Buyin>()->BuyinFunction();
      ASSERT_EQ(Count("player_join"), 1u);
      EXPECT_EQ(Socket().LastEmit("player_join")->text,
                R"({"uid":16777217,"username":"me","seatid":3,"chip":"15000","auto":false})");
      // The reply had set the buy-in to -2, so confirming the panel must store the chosen amount
      // again.
      EXPECT_EQ(GlobalVariable::buyIn, Decimal(15000));
    }
  }
}

// The rows rule out replaying by kind instead of by arrival. Joins before stands would turn the
// first row into join, join, stand and leave the seat empty; stands before joins would turn the
// last row into stand, join and wrongly fill it.
TEST_F(RoundAndSeatsTest, HeldSeatMessagesReplayInArrivalOrder) {
  const Json budi = {{"uid", 9001}, {"username", "Budi"}, {"avatar", 2},
                     {"oauthid", ""}, {"seatid", 0},      {"chip", "30000"}};
  const Json budiStands = {{"uid", 9001}, {"seatid", 0}};
  struct Case {
    const char* name;
    std::vector<bool> joins;  // true a join, false a stand, in arrival order
    bool seated;
  };
  for (const Case& c : std::vector<Case>{{"join, stand, join", {true, false, true}, true},
                                         {"stand, join", {false, true}, true},
                                         {"join, stand", {true, false}, false}}) {
    SCOPED_TRACE(c.name);
    Restart();
    Enter();
    for (bool join : c.joins) Deliver(join ? "player_join" : "player_stand", join ? budi : budiStands);
    EXPECT_EQ(Game().PlayerByUid(9001), nullptr) << "held until the room is built";
    // This reply lists only Rina, so a seated Budi can come only from the held messages.
    Deliver("join_room", RoomWithoutMe());
    DMSPlayerTemplate* seat = Game().PlayerByUid(9001);
    EXPECT_EQ(seat != nullptr, c.seated);
    if (seat) {
      EXPECT_EQ(seat->SeatID(), 0);
      EXPECT_FALSE(seat->IsLocal());
      EXPECT_EQ(seat->Chip(), Decimal(30000));
    }
  }
}

TEST_F(RoundAndSeatsTest, TheLocalJoinSeatsTheUserAndTheLocalStandFreesTheOtherSeats) {
  GlobalVariable::buyIn = Decimal(-2);
  Join(RoomWithoutMe());
  // Set just before the join so that the deduction can be read exactly: 100000 less the 20000
  // taken to the table leaves 80000.
  GlobalVariable::playerChip = Decimal(100000);
  Deliver("player_join", {{"uid", kUserId}, {"username", "me"}, {"avatar", 1},
                          {"oauthid", ""}, {"seatid", 2},       {"chip", "20000"}});
  ASSERT_NE(Game().LocalPlayer(), nullptr);
  EXPECT_EQ(Game().localPlayerSeatID_, 2);
  // With the user now at seat 2, seat 3 is one place further round.
  EXPECT_EQ(Game().GetGameSeat(3), 1);
  EXPECT_EQ(GlobalVariable::playerChip, Decimal(80000));
  EXPECT_EQ(GlobalVariable::buyIn, Decimal(-1));
  Frames(40);
  Deliver("player_stand", {{"uid", kUserId}, {"seatid", 2}});
  EXPECT_EQ(Game().LocalPlayer(), nullptr);
  EXPECT_EQ(Game().localPlayerSeatID_, -1);
  EXPECT_EQ(prefs->GetInt("seat_id", 0), -1);
  EXPECT_EQ(GlobalVariable::buyIn, Decimal(-2));
  EXPECT_EQ(Count("user_chip"), 1u);
  const DMSUIManager& view = *rt->FindComponent<DMSUIManager>();
  // Standing makes the user a watcher, so these indexes are server seat numbers again. Seat 3 is
  // still Rina's and keeps its button hidden.
  for (int seat : {0, 1, 2}) EXPECT_TRUE(view.seatBtn_[static_cast<size_t>(seat)]->GetNode().ActiveSelf()) << seat;
  EXPECT_FALSE(view.seatBtn_[3]->GetNode().ActiveSelf());
  EXPECT_FALSE(view.seatBtn_[0]->interactable) << "the seats wait 2 s after the own stand";
  // 1.9 s and then 0.2 s more fall on either side of the 2 s wait, so both a lock that is too
  // short and one that never ends would fail.
  rt->RunFor(1.9);
  EXPECT_FALSE(view.seatBtn_[0]->interactable);
  rt->RunFor(0.2);
  EXPECT_TRUE(view.seatBtn_[0]->interactable);
}

TEST_F(RoundAndSeatsTest, ANewerTurnMessageStopsTheDelayedTurnStart) {
  Join();
  Frames(40);
  // Rina passes; the user's turn would start a second later, but within that
  // second the server gives the turn back to Rina.
  Turn(3, -2, 1);
  rt->RunFor(0.5);
  Turn(3, -1, 1);
  // By now 1.5 s have passed since the first message. A start still pending from it would have
  // fired at 1 s and moved the turn to seat 1.
  rt->RunFor(1);
  EXPECT_EQ(Game().roomCurrentTurnSeatID_, 3);
  // And without the newer message the start comes after its second.
  Turn(3, -2, 1);
  rt->RunFor(1.1);
  EXPECT_EQ(Game().roomCurrentTurnSeatID_, 1);
}

TEST_F(RoundAndSeatsTest, ASecondTapOnTheSameTurnSendsNoSecondPlay) {
  JoinWithHand({kTwoSix, kOneThree});
  Turn(1, -1, 1);
  Game().LocalPlayerAction(2, {2, 6}, false);
  // The second call names the other side, so comparing it with the play already sent would not
  // stop it. One play must block every further one in this turn.
  Game().LocalPlayerAction(1, {2, 6}, false);
  EXPECT_EQ(Count("player_action"), 1u);
  EXPECT_EQ(Socket().LastEmit("player_action")->text, R"({"side":2,"card":[2,6],"isauto":false})");
}

TEST_F(RoundAndSeatsTest, AReversedPairLeavesTheHandAndLandsOnTheLineAtItsIndex) {
  JoinWithHand({kTwoSix, kOneThree});
  Turn(1, -1, 1);
  // The server reports the (2,6) laid on the right as [6, 2].
  Turn(1, 2, 3, {6, 2}, 3);
  rt->RunFor(2);
  EXPECT_EQ(Hand(), (std::vector<TilePair>{{1, 3}}));
  // Three tiles from the join plus index 3. The hand has to recognise [6, 2] as its (2,6),
  // whichever end is named first.
  EXPECT_EQ(Line().DominoCount(), 4);
  // A play the hand does not hold still goes to the line: the next index
  // is not kept waiting for it.
  Turn(3, 1, 1, {0, 2}, 4);
  Turn(1, 2, 3, {4, 4}, 5);
  rt->RunFor(2);
  EXPECT_EQ(Line().DominoCount(), 6);
  EXPECT_EQ(Hand(), (std::vector<TilePair>{{1, 3}}));
}

TEST_F(RoundAndSeatsTest, AMissingAutoPlaySwitchIsOffSoTheServersAutoPlayTurnsItOnAndTheMenuTurnsBothOff) {
  Join();
  rt->RunFor(1);
  // The default of -1 tells a missing key from a stored 0, so this shows that the switch has never
  // been written.
  ASSERT_EQ(prefs->GetInt("auto_play", -1), -1);
  Deliver("set_autoplay", {{"isAutoplay", true}, {"isAfk", false}});
  EXPECT_EQ(prefs->GetInt("auto_play", -1), 1) << "the menu's switch follows the server";
  rt->RunFor(0.5);
  ASSERT_TRUE(rt->Press("Menu/menuBtn_"));
  ASSERT_TRUE(rt->Press("Menu/menuPanel_/panel/settingBtn_"));
  ASSERT_TRUE(rt->Press("Menu/menuPanel_/panel/settingPanel_/switch4/background"));
  EXPECT_EQ(prefs->GetInt("auto_play", -1), 0);
  // Exactly one message also shows that switching on at the server's request was not echoed back;
  // only the press on the menu sends one.
  EXPECT_EQ(Count("set_autoplay"), 1u) << "switched off on the server too";
}

// Neither (0,4) nor (1,3) fits ends 2 and 6, so the plain turn passes 2 s after auto-play goes
// off. The same hand may play freely at a randomDomino turn, so no pass may be timed there. The 4
// s run outlasts that wait.
TEST_F(RoundAndSeatsTest, AutoPlaySwitchedOffAtARandomDominoTurnDoesNotPass) {
  for (bool randomDomino : {true, false}) {
    SCOPED_TRACE(randomDomino ? "randomDomino" : "plain turn");
    Restart();
    JoinWithHand({kZeroFour, kOneThree});
    Deliver("set_autoplay", {{"isAutoplay", true}, {"isAfk", false}});
    Turn(1, -1, 1, Json::array(), 0, randomDomino);
    Deliver("set_autoplay", {{"isAutoplay", false}, {"isAfk", false}});
    rt->RunFor(4);
    EXPECT_EQ(Count("player_pass"), randomDomino ? 0u : 1u);
  }
}

TEST_F(RoundAndSeatsTest, TheOwnTurnShowsThePassButtonAndPassesByHandOrByItself) {
  for (bool byHand : {true, false}) {
    SCOPED_TRACE(byHand ? "by hand" : "by itself");
    Restart();
    JoinWithHand({kZeroFour, kOneThree});
    Turn(1, -1, 1);
    EXPECT_TRUE(Shown("DMSCanvas/DMSUIManager/passBtn"));
    if (byHand) {
      ASSERT_TRUE(rt->Press(*rt->Find("DMSCanvas/DMSUIManager/passBtn")));
    }
    // Runs past the 3 s automatic pass in both cases. After a pass by hand, a timer left running
    // would send a second one and break the count.
    rt->RunFor(3.2);
    ASSERT_EQ(Count("player_pass"), 1u);
    EXPECT_EQ(Socket().LastEmit("player_pass")->text, byHand ? R"({"isauto":false})" : R"({"isauto":true})");
    EXPECT_FALSE(Shown("DMSCanvas/DMSUIManager/passBtn"));
  }
}

TEST_F(RoundAndSeatsTest, AnAutomaticPassBelongsToItsTurnAndNeverEndsOneThatCanPlay) {
  JoinWithHand({kZeroFour, kOneThree});
  Turn(1, -1, 1);
  // The first turn's automatic pass would fall due at 3 s. The pass by hand comes at 0.5 s and the
  // turn is back by about 2.7 s, so a timer that outlived its turn would strike inside the new
  // one.
  rt->RunFor(0.5);
  ASSERT_TRUE(rt->Press("DMSCanvas/DMSUIManager/passBtn"));
  ASSERT_EQ(Count("player_pass"), 1u);
  // The server takes the pass; Rina lays (2,4) on the left, opening a 4, and
  // the turn comes back to a hand that can lay (0,4).
  Turn(1, -2, 3, Json::array(), 0, false, 3);
  rt->RunFor(1);
  Turn(3, 1, 1, {2, 4}, 3);
  rt->RunFor(1.2);
  ASSERT_TRUE(Game().IsLocalTurn());
  // Long enough for both the first turn's timer and a fresh 3 s timer to run out. The ends are now
  // 4 and 6, so (0,4) can be laid and neither may pass.
  rt->RunFor(4);
  EXPECT_EQ(Count("player_pass"), 1u) << "no automatic pass ends a turn that can lay a tile";
}

TEST_F(RoundAndSeatsTest, ASecondRoomReplyReplacesTheSeating) {
  Join();
  Deliver("join_room", RoomState());
  ASSERT_EQ(Game().players_.size(), 2u);
  // Counts the seat views in the scene as well as the controller's list, because a replaced view
  // could stay on screen. Views marked for destruction are skipped, as they can remain in the tree
  // for a while after being replaced.
  size_t views = 0, local = 0;
  for (const platform::ui::Node* group : rt->FindComponent<DMSUIManager>()->playerSeats_)
    for (const auto& child : group->Children())
      if (const auto* p = child->GetComponent<DMSPlayerTemplate>(); p && !child->PendingDestroy()) {
        ++views;
        local += p->IsLocal() ? 1 : 0;
      }
  EXPECT_EQ(views, 2u);
  EXPECT_EQ(local, 1u);
  EXPECT_EQ(Game().PlayerBySeat(3)->Username(), "Rina");
}

TEST_F(RoundAndSeatsTest, AnUnmatchedReconnectionTakesTheSmallLoadingIndicatorDown) {
  Join();
  Frames(40);
  foundation::LoadingManager& loading = *rt->FindComponent<foundation::LoadingManager>();
  // Seat 0 has no player in this room, so the message matches nobody. Giving up on it must still
  // take the indicator down, or it would stay over the table.
  Deliver("player_reconnect", {{"seatid", 0}, {"cardsIndex", Json::array()}, {"isAuto", false}});
  EXPECT_FALSE(loading.LoadingData->ActiveSelf());
  EXPECT_TRUE(Logged("RECONNECT_ERROR: player_not_found"));
}

TEST_F(RoundAndSeatsTest, AReconnectionRestoresTheHandTheAutoPlayAndTheTurn) {
  Join();
  Frames(40);
  // The join reply gave the user five hidden tiles: two tiles rebuild the hand.
  Deliver("player_reconnect", {{"seatid", 1}, {"cardsIndex", {kZeroFour, kOneThree}}, {"isAuto", true}});
  EXPECT_EQ(Hand(), (std::vector<TilePair>{{0, 4}, {1, 3}}));
  EXPECT_TRUE(Game().isAutoPlay_);
  EXPECT_TRUE(Game().isPlaying);
  EXPECT_TRUE(Shown("DMSCanvas/DMSUIManager/passBtn")) << "the own turn with nothing for ends 2 and 6";
  // The same count rewrites each slot.
  Deliver("player_reconnect", {{"seatid", 1}, {"cardsIndex", {kTwoSix, kOneTwo}}, {"isAuto", false}});
  EXPECT_EQ(Hand(), (std::vector<TilePair>{{2, 6}, {1, 2}}));
  // The rewritten hand fits the same ends, (2,6) at both and (1,2) at the 2, so the button shown
  // for the earlier hand has to go.
  EXPECT_FALSE(Shown("DMSCanvas/DMSUIManager/passBtn"));
}

// The first two rows close in on the 5 s limit from both sides. The kicked row is away for the
// same 5.1 s as the reloading one, so only the flag can hold the reload back.
TEST_F(RoundAndSeatsTest, BackFromTheBackgroundReloadsTheTableAfterMoreThanFiveSeconds) {
  struct Case {
    const char* name;
    double away;
    bool kicked;
    bool reload;
  };
  for (const Case& c : std::vector<Case>{{"4.9 s", 4.9, false, false},
                                         {"5.1 s", 5.1, false, true},
                                         {"kicked", 5.1, true, false}}) {
    SCOPED_TRACE(c.name);
    Restart();
    Join();
    Game().isKicked = c.kicked;
    // A reload shows as a new socket, so the count is taken after the join has opened its own and
    // before the pause.
    const size_t socketsBefore = sockets.size();
    rt->SetApplicationPause(true);
    rt->RunFor(c.away);
    rt->SetApplicationPause(false);
    rt->RunFor(1);
    EXPECT_EQ(sockets.size() > socketsBefore, c.reload);
  }
}

}  // namespace
}  // namespace susun::test

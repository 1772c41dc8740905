// The Susun round's flow on the fake socket, the messages in the order the
// stand-in server sends them: the deal and the own hand, the round number,
// what the own turn closes, the tap blocker from the deal to the round's end,
// and a friend's table that waits for a stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_susun/DMSDomino.h"
#include "domino_susun/DMSDominoDisplay.h"
#include "domino_susun/DMSHand.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/SusunTable.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/Button.h"
#include "table_common/Buyin.h"
#include "table_common/ChatReceive.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/LoadProfile.h"

namespace susun::test {
namespace {

using foundation::GlobalVariable;
using platform::Json;

constexpr const char* kSeats = "DMSCanvas/DMSUIManager/playerSeats/";
constexpr const char* kBlocker = "DMSCanvas/DMSUIManager/preventClick";
constexpr const char* kRoundId = "DMSCanvas/roundIdTxt";

class RoundFlowTest : public SusunTable {
 protected:
  // Table 42 between rounds: the user at seat 1 and Rina at seat 3, waiting.
  static Json Waiting() {
    Json room = RoomState();
    room["currentState"] = 0;
    room["currentTurnSeatid"] = -1;
    room["currentTimerRemaining"] = -1;
    room["dominoPiles"] = Json::array();
    for (Json& p : room["players"]) {
      p["isplay"] = false;
      p["cardCount"] = 0;
    }
    return room;
  }
  void Turn(int seat, int side, int next) {
    Deliver("gamestate_playerturn", {{"currentTurnSeatID", seat},
                                     {"side", side},
                                     {"card", Json::array()},
                                     {"index", 0},
                                     {"nextTurnSeatID", next},
                                     {"randomDomino", false},
                                     {"payToSeatid", -1}});
  }
  // The reveal, the result, the win, the discard and the round's end.
  void RoundEnd(const std::vector<int>& seats, int winnerUid, int winnerSeat, bool upToNone = true) {
    Deliver("gamestate_actiondone", Json::object());
    Deliver("game_result", {{"seatids", seats},
                            {"handTotals", {0, 12}},
                            {"passCounts", {0, 1}},
                            {"winType", 1},
                            {"profits", {"450", "-500"}},
                            {"winnerUid", winnerUid},
                            {"winnerSeatid", winnerSeat}});
    Deliver("player_win", {{"seatid", winnerSeat}, {"betwin", "500"}, {"fee", "50"}, {"currentChip", "1"}});
    if (!upToNone) return;
    rt->RunFor(1.5);
    Deliver("gamestate_discard", Json::object());
    rt->RunFor(0.3);
    Deliver("gamestate_none", Json::object());
  }
  DMSHand& Hand() { return *Game().LocalPlayer()->hand_; }
  // The backs still lying in the own hand.
  size_t Backs() {
    size_t n = 0;
    for (const auto& cover : Hand().facedownContainer_->Children()) n += cover->PendingDestroy() ? 0 : 1;
    return n;
  }
  bool ChatOpen() { return rt->FindComponent<table_common::ChatReceive>()->layout.chatBox->ActiveInHierarchy(); }
};

TEST_F(RoundFlowTest, TheDealtHandShowsWhenItsTilesComeAfterTheDealAndTheOwnTurnLeavesNoBack) {
  Join(Waiting());
  EXPECT_EQ(TextAt(kRoundId), "Round ID: 4294967301");
  Deliver("start_countdown", Json::object());
  rt->RunFor(0.5);
  Deliver("newround", {{"roundId", 4294967302LL}, {"totalbet", 1000}, {"firstTurnSeatid", 1}, {"seatids", {1, 3}}});
  EXPECT_EQ(TextAt(kRoundId), "Round ID: 4294967302");
  rt->RunFor(0.3);
  Deliver("gamestate_drawcard", Json::object());
  Deliver("player_card", {{"seatid", 1}, {"cards", {27, 7, 2, 8, 1, 13, 0}}});
  rt->RunFor(0.45);
  // The row is laid and its first tiles have turned over before the turn.
  ASSERT_EQ(Hand().CardCount(), 7);
  EXPECT_EQ(Hand().dominos_[0]->GetNode().rect.size, DMSDomino::CARD_SIZE_LOCAL);
  EXPECT_GT(Hand().dominos_[6]->GetNode().rect.position.x, Hand().dominos_[0]->GetNode().rect.position.x);
  EXPECT_GT(Backs(), 0u) << "the flip is still under way";

  Turn(1, -1, 1);
  Frames();
  EXPECT_EQ(Backs(), 0u);
  for (const DMSDominoDisplay* tile : Hand().dominos_)
    EXPECT_EQ(tile->GetNode().rect.size, DMSDomino::CARD_SIZE_LOCAL) << tile->GetNode().Name();
  // The double six opens the round: it takes the press and shows its clue.
  DMSDominoDisplay* doubleSix = DMSGameManager::TileInHand(Game().LocalPlayer(), {6, 6});
  ASSERT_NE(doubleSix, nullptr);
  ASSERT_TRUE(rt->Press(doubleSix->GetNode()));
  EXPECT_EQ(Line().dominoclues_.size(), 1u);
}

TEST_F(RoundFlowTest, TheOwnTurnClosesThePopupsUnlessTheServerPlaysForAPlayerWhoIsThere) {
  struct Case {
    const char* name;
    bool autoPlay, away;
    bool closes;
  };
  for (const Case& c : {Case{"plain", false, false, true}, Case{"auto-play, there", true, false, false},
                        Case{"auto-play, away", true, true, true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    Join();
    Turn(3, -1, 1);
    if (c.autoPlay) Deliver("set_autoplay", {{"isAutoplay", true}, {"isAfk", c.away}});
    ASSERT_TRUE(rt->Press("DMSCanvas/DMSUIManager/chatPanel"));
    ASSERT_TRUE(ChatOpen());
    Turn(1, -1, 1);
    EXPECT_EQ(ChatOpen(), !c.closes);
  }
}

TEST_F(RoundFlowTest, AWatcherSitsWhileTheHandsShowAndTheRoundsEndLiftsTheBlocker) {
  GlobalVariable::buyIn = platform::Decimal(-2);
  Json room = RoomState();
  room["players"] = {Player(7001, "Rina", 0), Player(7003, "Tono", 3)};
  room["currentTurnSeatid"] = 3;
  Join(room);
  RoundEnd({0, 3}, 7001, 0, false);
  ASSERT_TRUE(Shown(kBlocker));
  ASSERT_TRUE(rt->Press(std::string(kSeats) + "seat1/seatBtn"));
  table_common::Buyin& buyin = *rt->FindComponent<table_common::Buyin>();
  EXPECT_TRUE(buyin.layout.buyinCanvas->ActiveSelf());
  buyin.OnClickBuyinPanel(false);
  rt->RunFor(1.5);
  Deliver("gamestate_discard", Json::object());
  EXPECT_FALSE(Shown(kBlocker));
  rt->RunFor(0.3);
  Deliver("gamestate_none", Json::object());
  EXPECT_FALSE(Shown(kBlocker));
  ASSERT_TRUE(rt->Press(std::string(kSeats) + "seat2/seatBtn"));
  EXPECT_TRUE(buyin.layout.buyinCanvas->ActiveSelf());
}

TEST_F(RoundFlowTest, TheBlockerKeepsTheHandFromTapsButNotTheSeatsButtonsAndATableLeftWithOnePlayerLiftsIt) {
  Join();
  Frames(40);
  // Back at the own seat with (2,6) and (1,3), in the own turn.
  Deliver("player_reconnect", {{"seatid", 1}, {"cardsIndex", {17, 9}}, {"isAuto", false}});
  Deliver("set_autoplay", {{"isAutoplay", true}, {"isAfk", false}});
  ASSERT_TRUE(Shown(kBlocker));
  const DMSDominoDisplay* tile = Hand().dominos_.at(0);
  EXPECT_FALSE(rt->Press(tile->GetNode())) << "the server plays for the player";
  EXPECT_TRUE(Line().dominoclues_.empty());
  Deliver("set_autoplay", {{"isAutoplay", false}, {"isAfk", false}});

  RoundEnd({1, 3}, 7001, 3, false);
  ASSERT_TRUE(Shown(kBlocker));
  EXPECT_FALSE(rt->Press(tile->GetNode()));
  // Rina's gift button and avatar while the hands show.
  auto& gifts = *rt->FindComponent<table_common::GameAssetLoad>();
  DMSPlayerTemplate& rina = *Game().PlayerBySeat(3);
  // The shared gift button lies on the seat's own.
  ASSERT_NE(rt->PressAt(rina.giftButton->GetNode().WorldPosition()), nullptr);
  EXPECT_TRUE(gifts.layout.GiftCanvas->ActiveInHierarchy());
  gifts.CloseGift();
  ASSERT_TRUE(rt->Press(std::string(kSeats) + "seat3/playerAvatar/profileButton"));
  ASSERT_EQ(Count("request_profile"), 1u);
  EXPECT_EQ(Socket().EmitsOf("request_profile")[0].body["requestUserId"], 7001);
  rt->FindComponent<table_common::LoadProfile>()->closeProfile();

  // Rina leaves before the discard: the user waits alone, free to tap.
  Deliver("player_stand", {{"uid", 7001}, {"seatid", 3}});
  rt->RunFor(1.5);
  Deliver("gamestate_discard", Json::object());
  rt->RunFor(0.3);
  Deliver("gamestate_none", Json::object());
  EXPECT_FALSE(Shown(kBlocker));
  ASSERT_TRUE(rt->Press(std::string(kSeats) + "seat3/invBtn"));
}

TEST_F(RoundFlowTest, AFriendsTableWaitingForTheRoundIsJoinedWhenAPlayerStands) {
  Join();
  Deliver("newround", {{"roundId", 7}, {"totalbet", 1000}, {"firstTurnSeatid", 3}, {"seatids", {1, 3}}});
  GlobalVariable::targetGameCode = "DMQ";
  Deliver("join_room_friend", Json::object());
  ASSERT_TRUE(GlobalVariable::isAutoJoin);
  EXPECT_EQ(NoticeText(), "You will join automatically when your game is over");
  EXPECT_EQ(Count("exit_room"), 0u);
  Deliver("player_stand", {{"uid", 7001}, {"seatid", 3}});
  EXPECT_EQ(Count("exit_room"), 1u);
  EXPECT_TRUE(Game().isExit);
}

}  // namespace
}  // namespace susun::test

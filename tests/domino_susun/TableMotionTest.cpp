// The Susun controller's timed steps at a joined table on the manual clock:
// the pass and win flights with their labels and balances, the turn that
// starts 1 s after a pass, the automatic pass, the locks, the stand held
// back by the countdown, the deferred profile request and the deal given to
// the round's seats.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

#include "domino_susun/DMSCardController.h"
#include "domino_susun/DMSOnTurnTimer.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/SusunTable.h"
#include "table_common/FriendList.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/Text.h"
#include "table_common/GameAssetLoad.h"

namespace susun::test {
namespace {

namespace ui = platform::ui;
using platform::Decimal;

constexpr int kRinaUid = 7001;
constexpr const char* kChipsInFlight = "DMSCanvas/DMSUIManager/DMSMotion/chipMoveParent";

class TableMotionTest : public SusunTable {
 protected:
  void SetUp() override {
    SusunTable::SetUp();
    Join();
    Game().Seed(35);
    // The seat groups turn round the user first.
    Frames(40);
  }
  DMSPlayerTemplate& Me() { return *Game().PlayerByUid(kUserId); }
  DMSPlayerTemplate& Rina() { return *Game().PlayerByUid(kRinaUid); }
  // A turn message: `side` -2 a pass paying `payTo`, -1 a turn start.
  void Turn(int seat, int side, int next, int payTo = -1) {
    Deliver("gamestate_playerturn", {{"currentTurnSeatID", seat},
                                     {"side", side},
                                     {"card", platform::Json::array()},
                                     {"index", 0},
                                     {"nextTurnSeatID", next},
                                     {"randomDomino", false},
                                     {"payToSeatid", payTo}});
  }
  // The texts of the rising labels at a seat's gain point.
  static std::vector<std::string> Labels(const DMSPlayerTemplate& seat) {
    std::vector<std::string> out;
    for (const auto& child : seat.chipGainPos->Children())
      if (const auto* text = child->Get<ui::Text>(); text && !child->PendingDestroy()) out.push_back(text->text);
    return out;
  }
  size_t InFlight() { return rt->Find(kChipsInFlight)->ChildCount(); }
};

TEST_F(TableMotionTest, APassTakesTheStakeAtOnceAndPaysThePayeeOnceWhenTheLastChipLands) {
  Turn(3, -2, 1, 1);
  // At once: the payer's loss and its red label; the chips are in the air.
  EXPECT_EQ(Rina().Chip(), Decimal(39500));
  EXPECT_EQ(Labels(Rina()), (std::vector<std::string>{"-500"}));
  EXPECT_EQ(Me().Chip(), Decimal(250000));
  EXPECT_GT(InFlight(), 0u);
  EXPECT_TRUE(Rina().passObj_->ActiveSelf());

  int landedAt = -1, paidAt = -1;
  for (int frame = 1; frame <= 180 && paidAt < 0; ++frame) {
    Frames();
    if (landedAt < 0 && InFlight() == 0) landedAt = frame;
    if (Me().Chip() != Decimal(250000)) paidAt = frame;
  }
  ASSERT_GT(paidAt, 0);
  ASSERT_GT(landedAt, 0);
  // Paid in the frame after the last chip landed, not before.
  EXPECT_EQ(paidAt, landedAt + 1);
  // 1/0.75 s a chip, the last leaving 0.3 to 0.6 s after the first.
  EXPECT_GE(paidAt, 100);
  EXPECT_LE(paidAt, 120);
  EXPECT_EQ(Me().Chip(), Decimal(250450));
  EXPECT_EQ(Labels(Me()), (std::vector<std::string>{"+450"}));
  EXPECT_FALSE(Rina().passObj_->ActiveSelf());
  Frames(180);
  EXPECT_EQ(Me().Chip(), Decimal(250450));
  EXPECT_EQ(Rina().Chip(), Decimal(39500));
  // The labels rose and went.
  EXPECT_TRUE(Labels(Me()).empty());
  EXPECT_TRUE(Labels(Rina()).empty());
}

TEST_F(TableMotionTest, TheNextTurnStartsOneSecondAfterAPass) {
  Turn(3, -2, 1, 1);
  Frames(57);
  const DMSOnTurnTimer* ring = Game().turnTimer_;
  EXPECT_TRUE(!ring || ring->GetNode().Parent() != &Me().GetNode());
  Frames(3);
  ring = Game().turnTimer_;
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->GetNode().Parent(), &Me().GetNode());
  EXPECT_EQ(ring->GetNode().SiblingIndex(), 3);
  EXPECT_TRUE(ring->isLocalPlayer_);
  EXPECT_EQ(ring->Duration(), 10000);
  EXPECT_EQ(Game().roomCurrentTurnSeatID_, 1);
}

TEST_F(TableMotionTest, OverlappingPassesShareTheChipsAndEachPaysOnce) {
  Turn(3, -2, 1, 1);
  Frames(12);
  Turn(3, -2, 1, 1);
  EXPECT_EQ(Rina().Chip(), Decimal(39000));
  Frames(300);
  EXPECT_EQ(Me().Chip(), Decimal(250900));
  EXPECT_EQ(InFlight(), 0u);
  EXPECT_EQ(rt->Find("DMSCanvas/DMSUIManager/DMSMotion/chipContainer")->ChildCount(), 10u);
}

TEST_F(TableMotionTest, AWinFliesTheWinLessTheFeeFromThePrizePool) {
  Deliver("player_win", {{"seatid", 1}, {"betwin", "10000"}, {"fee", "500"}, {"currentChip", "259500"}});
  EXPECT_EQ(Me().Chip(), Decimal(250000));
  Frames(150);
  EXPECT_EQ(Me().Chip(), Decimal(259500));
  EXPECT_EQ(Labels(Me()), (std::vector<std::string>{"+9.5K"}));
  Frames(120);
  EXPECT_EQ(Me().Chip(), Decimal(259500));
}

TEST_F(TableMotionTest, ABalanceTheServerReportsWhileTheChipsFlyStandsWhenTheyLand) {
  struct Case {
    const char* name;
    bool win;
    int64_t reported;
  };
  for (const Case& c : {Case{"a win of 9,500", true, 259500}, Case{"a pass paying 450", false, 250450}}) {
    SCOPED_TRACE(c.name);
    Restart();
    Join();
    Frames(40);
    if (c.win)
      Deliver("player_win", {{"seatid", 1}, {"betwin", "10000"}, {"fee", "500"}, {"currentChip", std::to_string(c.reported)}});
    else
      Turn(3, -2, 1, 1);
    Frames(20);
    ASSERT_GT(InFlight(), 0u);
    Deliver("player_status", {{"players", {{{"seatid", 1}, {"chip", std::to_string(c.reported)}}, {{"seatid", 3}, {"chip", "39500"}}}}});
    EXPECT_EQ(Me().Chip(), Decimal(c.reported));
    Frames(200);
    EXPECT_EQ(InFlight(), 0u);
    EXPECT_EQ(Me().Chip(), Decimal(c.reported)) << "the server's balance already counts the chips";
    EXPECT_EQ(Rina().Chip(), Decimal(39500));
  }
}

TEST_F(TableMotionTest, ThePassOfTheSeatThatLaidTheLastTileIsNotPaid) {
  Deliver("gamestate_playerturn", {{"currentTurnSeatID", 3},
                                   {"side", 2},
                                   {"card", {6, 6}},
                                   {"index", 3},
                                   {"nextTurnSeatID", 1},
                                   {"randomDomino", false},
                                   {"payToSeatid", -1}});
  Turn(3, -2, 1, 1);
  EXPECT_EQ(Rina().Chip(), Decimal(40000));
  EXPECT_EQ(InFlight(), 0u);
  EXPECT_TRUE(Rina().passObj_->ActiveSelf());
}

TEST_F(TableMotionTest, OneAutomaticPassWaitsItsTimeAndNoneFollowsAPlayOrAutoPlay) {
  // The user's five hidden tiles match neither end of the line.
  struct Case {
    const char* name;
    int passes;
    int later;  // frames past 3 s the pass goes
  };
  // A turn asked again cancels the first turn's pass and waits its own 3 s.
  for (const Case& c : std::vector<Case>{
           {"nothing else", 1, 0}, {"asked again", 1, 60}, {"a play", 0, 0}, {"auto-play", 0, 0}}) {
    SCOPED_TRACE(c.name);
    Restart();
    Join();
    Turn(1, -1, 1);
    Frames(60);
    const std::string name = c.name;
    if (name == "asked again") Turn(1, -1, 1);
    if (name == "a play") Game().LocalPlayerAction(2, {6, 6}, false);
    if (name == "auto-play") Deliver("set_autoplay", {{"isAutoplay", true}, {"isAfk", false}});
    Frames(112 + c.later);
    EXPECT_EQ(Count("player_pass"), 0u);
    Frames(10);
    EXPECT_EQ(Count("player_pass"), static_cast<size_t>(c.passes));
    if (c.passes) {
      EXPECT_EQ(Socket().LastEmit("player_pass")->text, R"({"isauto":true})");
    }
    Frames(240);
    EXPECT_EQ(Count("player_pass"), static_cast<size_t>(c.passes));
  }
}

TEST_F(TableMotionTest, AutoPlaySwitchedOffInTheOwnTurnPassesAfterTwoSeconds) {
  Deliver("set_autoplay", {{"isAutoplay", true}, {"isAfk", true}});
  Turn(1, -1, 1);
  Deliver("set_autoplay", {{"isAutoplay", false}, {"isAfk", false}});
  Frames(115);
  EXPECT_EQ(Count("player_pass"), 0u);
  Frames(10);
  EXPECT_EQ(Count("player_pass"), 1u);
}

TEST_F(TableMotionTest, TheLocksHoldOneSecondHalfASecondAndOneFrame) {
  // Seat and invite buttons: 1 s.
  auto& friends = *rt->FindComponent<table_common::FriendList>();
  const std::string seats = "DMSCanvas/DMSUIManager/playerSeats/";
  ASSERT_TRUE(rt->Press(seats + "seat0/invBtn"));
  ASSERT_TRUE(friends.layout.popup->ActiveInHierarchy());
  ASSERT_TRUE(rt->Press(*friends.layout.popup->Find("closeBtn")));
  Frames(30);
  ASSERT_TRUE(rt->Press(seats + "seat2/invBtn"));
  EXPECT_FALSE(friends.layout.popup->ActiveInHierarchy()) << "within the lock";
  Frames(32);
  ASSERT_TRUE(rt->Press(seats + "seat2/invBtn"));
  EXPECT_TRUE(friends.layout.popup->ActiveInHierarchy());
  ASSERT_TRUE(rt->Press(*friends.layout.popup->Find("closeBtn")));

  // The auto-play button, shown between rounds: 0.5 s after each request
  // that went out.
  prefs->SetInt("auto_play", 1);
  Deliver("gamestate_none");
  const std::string autoPlay = "DMSCanvas/DMSUIManager/autoPlayPanel/autoPlayBtn";
  ASSERT_TRUE(rt->Press(autoPlay));
  Frames(15);
  ASSERT_TRUE(rt->Press(autoPlay));
  EXPECT_EQ(Count("set_autoplay"), 1u);
  Frames(17);
  ASSERT_TRUE(rt->Press(autoPlay));
  EXPECT_EQ(Count("set_autoplay"), 2u);

  // Chat, emoticon and gift: a second one in the same frame is dropped, one
  // in the next frame goes.
  for (int i = 0; i < 2; ++i) {
    Game().LocalPlayerChat("hai");
    Game().LocalPlayerEmoticon(3);
    Game().LocalPlayerGift(5, 1, {kRinaUid});
  }
  EXPECT_EQ(Count("player_chat"), 1u);
  EXPECT_EQ(Count("player_emoticon"), 1u);
  EXPECT_EQ(Count("send_gift"), 1u);
  Frames();
  Game().LocalPlayerChat("lagi");
  Game().LocalPlayerEmoticon(3);
  Game().LocalPlayerGift(5, 1, {kRinaUid});
  EXPECT_EQ(Count("player_chat"), 2u);
  EXPECT_EQ(Count("player_emoticon"), 2u);
  EXPECT_EQ(Count("send_gift"), 2u);
  EXPECT_EQ(Socket().LastEmit("send_gift")->text,
            R"({"sender":16777217,"giftId":5,"category":1,"receiver":[7001]})");
}

TEST_F(TableMotionTest, AStandAfterTheCountdownsOneGoesOneAndAHalfSecondsLate) {
  Game().LocalPlayerStand();
  EXPECT_EQ(Count("player_stand"), 1u);

  Deliver("start_countdown");
  Frames(270);  // 4.5 s: the count is at 1
  ASSERT_TRUE(Game().delayStand);
  Game().LocalPlayerStand();
  Frames(87);
  EXPECT_EQ(Count("player_stand"), 1u);
  Frames(4);
  EXPECT_EQ(Count("player_stand"), 2u);

  // A new round lets stands go at once again.
  Deliver("gamestate_newround", {{"roundId", 9}, {"totalbet", 1000}, {"firstTurnSeatid", 1}, {"seatids", {1, 3}}});
  EXPECT_FALSE(Game().delayStand);
}

TEST_F(TableMotionTest, TheProfileRequestWaitsForTheConnectionAndGivesUpAfter101Tries) {
  struct Case {
    double reconnectAt;
    size_t sent;
  };
  for (const Case& c : std::vector<Case>{{99.5, 1}, {101.5, 0}}) {
    SCOPED_TRACE(c.reconnectAt);
    // Before the join reply: no ping gives the connection up meanwhile.
    Restart();
    Enter();
    Socket().DeliverConnection(platform::ConnectionEvent::Disconnect, "gone");
    Frames();
    Game().RequestProfileLater();
    Frames(static_cast<int>(c.reconnectAt * 60));
    EXPECT_EQ(Count("user_profile"), 0u);
    Socket().DeliverConnection(platform::ConnectionEvent::Connect);
    Frames(120);
    EXPECT_EQ(Count("user_profile"), c.sent);
  }
}

TEST_F(TableMotionTest, ANewRoundDealsToTheRoundsSeatsNotToTheFirstSeatViews) {
  // Three seated, listed Sari, the user, Rina; Sari sits this round out.
  Restart();
  platform::Json room = RoomState();
  room["players"].insert(room["players"].begin(), Player(7002, "Sari", 0, 9000));
  Join(room);
  ASSERT_EQ(Game().players_.size(), 3u);
  Deliver("gamestate_newround", {{"roundId", 9}, {"totalbet", 1000}, {"firstTurnSeatid", 1}, {"seatids", {1, 3}}});
  Frames(240);
  const DMSCardController& deal = *rt->FindComponent<DMSCardController>();
  const ui::Node& middle = *deal.cardMidTableRT_;
  ASSERT_EQ(middle.ChildCount(), 14u);
  const int32_t sariPlace = Game().PlayerByUid(7002)->LocalPlayerPerspectiveSeatID();
  const int32_t rinaPlace = Rina().LocalPlayerPerspectiveSeatID();
  size_t atSari = 0, atRina = 0, atMine = 0;
  for (const auto& back : middle.Children()) {
    const ui::Vec2 at = back->WorldPosition();
    atSari += ui::Distance(at, deal.otherPlayerCardPos_[static_cast<size_t>(sariPlace)]->WorldPosition()) < 0.01f;
    atRina += ui::Distance(at, deal.otherPlayerCardPos_[static_cast<size_t>(rinaPlace)]->WorldPosition()) < 0.01f;
    for (const ui::Node* slot : deal.localPlayerCardPos_) atMine += ui::Distance(at, slot->WorldPosition()) < 0.01f;
  }
  EXPECT_EQ(atSari, 0u);
  EXPECT_EQ(atRina, 7u);
  EXPECT_EQ(atMine, 7u);
}

TEST_F(TableMotionTest, ASeatsGiftButtonAimsTheGiftPanelAtItsPlayer) {
  auto& gifts = *rt->FindComponent<table_common::GameAssetLoad>();
  gifts.IsSeated = true;
  // The shared gift button lies on the seat's gift place.
  ASSERT_NE(rt->PressAt(Rina().giftButton->GetNode().WorldPosition()), nullptr);
  EXPECT_EQ(gifts.SelectedPlayer, Rina().SeatID()) << "the panel names its receiver by seat";
  EXPECT_TRUE(gifts.layout.GiftCanvas->ActiveInHierarchy());
  EXPECT_NE(gifts.layout.ButtonSendGift->text.find("Rina"), std::string::npos);
}

TEST_F(TableMotionTest, EachGiftControlAPersonSeesAtASeatTakesItsOwnPressAndAimsThePanelThere) {
  auto& gifts = *rt->FindComponent<table_common::GameAssetLoad>();
  gifts.IsSeated = true;
  for (int seat : {1, 3}) {
    SCOPED_TRACE(seat);
    // The seat group's and the shared gift buttons shown with a size.
    std::vector<ui::Node*> seen;
    const std::function<void(const ui::Node&)> walk = [&](const ui::Node& n) {
      if (!n.ActiveInHierarchy()) return;
      std::string name = n.Name();
      std::transform(name.begin(), name.end(), name.begin(), ::tolower);
      const ui::Rect box = ui::WorldQuad(n).Bounds();
      if (n.Get<ui::Button>() && name.find("gift") != std::string::npos && box.width > 0 && box.height > 0)
        seen.push_back(const_cast<ui::Node*>(&n));
      for (const auto& child : n.Children()) walk(*child);
    };
    walk(*rt->Find("DMSCanvas/DMSUIManager/playerSeats/seat" + std::to_string(seat)));
    walk(*rt->Find("GiftEmoticonController/giftContainer/GiftButton" + std::to_string(seat)));
    ASSERT_FALSE(seen.empty());
    for (ui::Node* control : seen) {
      SCOPED_TRACE(control->Path());
      gifts.CloseGift();
      gifts.SelectedPlayer = -1;
      ASSERT_TRUE(rt->Press(*control));
      EXPECT_TRUE(gifts.layout.GiftCanvas->ActiveInHierarchy());
      EXPECT_EQ(gifts.SelectedPlayer, seat);
    }
  }
}

}  // namespace
}  // namespace susun::test

// Where the seats are drawn: the slot of each server seat, and the rotation
// that slides the seat views into their slots with their looks as the
// local player sits and stands.
#include <gtest/gtest.h>

#include <string>

#include "BigTwoTable.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTSeatPosition.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/DrawnText.h"
#include "table_common/GiftEmoticonController.h"

namespace big_two::test {
namespace {

namespace ui = platform::ui;
using platform::Json;

TEST(SeatSlots, EachSeatIsDrawnAfterTheLocalPlayersInSeatOrder) {
  struct Case {
    int mySeat, maxPlayer;
    int slots[4];  // the slot of seats 0 .. 3
  };
  const Case cases[] = {
      {3, 4, {1, 2, 3, 0}},   // the local player on seat 3 of 4
      {2, 4, {2, 3, 0, 1}},
      {-1, 4, {0, 1, 2, 3}},  // watching
      {0, 3, {0, 1, 2, 0}},   // seat 0 of 3: seat 2 in slot 2
      {1, 3, {2, 0, 1, 2}},
      {-1, 0, {0, 1, 2, 3}},  // the size not known yet counts as 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("seat " + std::to_string(c.mySeat) + " of " + std::to_string(c.maxPlayer));
    for (int seat = 0; seat < 4; ++seat)
      EXPECT_EQ(BGTSeatPosition::SlotOf(seat, c.mySeat, c.maxPlayer), c.slots[seat]) << "seat " << seat;
  }
}

class SeatLayoutTest : public BigTwoTable {
 protected:
  void SetUp() override {
    BigTwoTable::SetUp();
    WriteBundles();
    Enter();
  }
  void Join(int maxPlayer) {
    Deliver("got_table", {{"version", "1"},
                          {"table",
                           {{"name", "T"}, {"stake", 1000}, {"timer", 15}, {"max_player", maxPlayer},
                            {"min_buy", 10000}, {"max_buy", 100000}, {"roundid", 0}}}});
    Json players = Json::array();
    for (int s = 0; s < maxPlayer; ++s)
      players.push_back({{"seat", s}, {"id", 500 + s}, {"name", "P" + std::to_string(s)}, {"credit", 1000},
                         {"card_remain", 0}, {"avatar", 1}, {"oauth", ""}, {"gift", -1}});
    Deliver("got_join_room", {{"turn", -1}, {"turn_time", 15}, {"seated", true}, {"players", players}});
  }
  void Sit(int seat) { Deliver("got_join_table", {{"mysit", seat}}); }
  BGTPlayerTemplate& View(int seat) { return *Controller().With().PlayersTemplate[static_cast<size_t>(seat)]; }
  // Where the layout put the seat view of a watcher's slot.
  ui::Vec2 SlotPlace(int slot) { return rt->FindComponent<BGTSeatPosition>()->PlayersTemplateBase[slot]->GetNode().rect.position; }
  // The seat views' slots, found by where they stand.
  void ExpectAt(int seat, int slot, bool big, float giftX) {
    SCOPED_TRACE("seat " + std::to_string(seat) + " in slot " + std::to_string(slot));
    BGTPlayerTemplate& v = View(seat);
    EXPECT_EQ(v.GetNode().rect.position, SlotPlace(slot));
    EXPECT_EQ(v.RectAvatarParent->rect.size, big ? (ui::Vec2{195, 199}) : (ui::Vec2{155, 158}));
    EXPECT_EQ(v.ObjectBalance->rect.position, big ? (ui::Vec2{0, -115}) : (ui::Vec2{0, -93}));
    EXPECT_EQ(v.TransformGift->rect.position, (ui::Vec2{giftX, 0}));
    EXPECT_EQ(v.HandFromLeft, slot < 2);
  }
};

TEST_F(SeatLayoutTest, TheLocalPlayerOnSeatThreeOfFourSitsAtTheBottomWithTheBigLook) {
  Join(4);
  Frames(60);
  Sit(3);
  Frames(30);
  // Half way through the slide seat 3 is between its old place and the bottom.
  const ui::Vec2 middle = View(3).GetNode().rect.position;
  EXPECT_NE(middle, SlotPlace(0));
  EXPECT_NE(middle, SlotPlace(3));
  Frames(30);
  ExpectAt(3, 0, true, 105);
  ExpectAt(0, 1, false, -85);
  ExpectAt(1, 2, false, -85);
  ExpectAt(2, 3, false, 85);
}

TEST_F(SeatLayoutTest, AWatcherSeesSeatZeroAtTheBottomAndStandingUpTurnsBack) {
  Join(4);
  Frames(60);
  ExpectAt(0, 0, false, 85);
  ExpectAt(2, 2, false, -85);
  Sit(2);
  Frames(60);
  ExpectAt(2, 0, true, 105);
  Deliver("got_join_table", {{"broadcast", true}, {"seatid", 2}, {"userid", kUserId}, {"username", "Saya"},
                             {"chip", 1000}, {"card_remain", 0}, {"avatar", 1}, {"oauth", ""}});
  Deliver("got_stand", {{"seatid", 2}});
  Frames(60);
  ExpectAt(0, 0, false, 85);
  ExpectAt(2, 2, false, -85);
}

// The own seat keeps its slot when the player sits at seat 0; its gift
// button stays on the table's side of the grown avatar, during the turn
// of the table and after it.
TEST_F(SeatLayoutTest, TheOwnSeatsGiftButtonStaysBesideItsAvatarOnTheTablesSide) {
  Join(4);
  Frames(60);
  Sit(0);
  Deliver("got_join_table", {{"broadcast", true}, {"seatid", 0}, {"userid", kUserId}, {"username", "Saya"},
                             {"chip", 1000}, {"card_remain", 0}, {"avatar", 1}, {"oauth", ""}});
  const auto& gifts = *rt->FindComponent<table_common::GiftEmoticonController>();
  const auto giftAt = [&] { return gifts.giftObj[0]->WorldPosition(); };
  const BGTPlayerTemplate& own = View(0);
  Frames(3);
  const ui::Vec2 during = giftAt();
  Frames(120);
  EXPECT_EQ(giftAt(), during) << "the button stays where it stood once the avatar grew";
  const ui::Rect avatar = own.RectAvatarParent->WorldRect();
  EXPECT_GT(giftAt().x, avatar.x + avatar.width - 10) << "on the table's side of the avatar";
  EXPECT_EQ(giftAt(), own.TransformGift->WorldPosition());
}

// The waiting mark stands under the name, no wider than it, its word
// centred: the own seat's, in the bottom left corner, keeps off the canvas
// edge.
TEST_F(SeatLayoutTest, TheWaitingMarkIsNoWiderThanTheNameOverItAndTheBalanceKeepsOffTheEdge) {
  Join(4);
  Frames(60);
  Sit(0);
  Frames(60);
  for (int seat : {0, 1}) {
    SCOPED_TRACE("seat " + std::to_string(seat));
    const BGTPlayerTemplate& v = View(seat);
    const ui::Rect plate = v.ObjectWait->WorldRect();
    const ui::Rect name = v.RectName->GetNode().WorldRect();
    EXPECT_GE(plate.x, name.x - 0.5f);
    EXPECT_LE(plate.x + plate.width, name.x + name.width + 0.5f);
    EXPECT_GT(plate.x, -640 + 24) << "clear of the canvas edge";
    // The balance in the same place: clear of the edge, its amount after the chip.
    const ui::Rect balance = v.ObjectBalance->WorldRect();
    EXPECT_GT(balance.x, -640 + 24);
    const ui::Rect chip = v.RectIconChip->GetNode().WorldRect();
    EXPECT_LE(chip.x + chip.width, v.TextBalance->GetNode().WorldRect().x + 2) << "within a pixel or two";
    EXPECT_GE(chip.x, balance.x - 0.5f);
    ASSERT_FALSE(v.TextWait->text.empty());
    const ::test::DrawnSpan word = ::test::DrawnLine(*v.TextWait);
    EXPECT_NEAR(word.Centre(), plate.x + plate.width / 2, 1.5f) << v.TextWait->text;
    EXPECT_GE(word.left, plate.x);
  }
}

TEST_F(SeatLayoutTest, AtATableOfThreeTheThirdSlotTakesTheFourthsShape) {
  Join(3);
  Sit(0);
  Frames(60);
  ExpectAt(0, 0, true, 105);
  ExpectAt(1, 1, false, -85);
  ExpectAt(2, 3, false, 85);
  EXPECT_FALSE(View(3).GetNode().ActiveSelf());
}

TEST_F(SeatLayoutTest, TwoSitsWithinARotationRunOneAfterTheOtherWithTheLaterSeat) {
  Join(4);
  Frames(60);
  Sit(1);
  Frames(18);  // 0.3 s into the first rotation
  Sit(3);
  Frames(33);  // 0.85 s: the first is in place, and the second waits for its end
  ExpectAt(1, 0, true, 105);
  EXPECT_EQ(View(3).GetNode().rect.position, SlotPlace(2)) << "not yet on its way";
  Frames(60);
  ExpectAt(3, 0, true, 105);
  ExpectAt(1, 2, false, -85);
}

}  // namespace
}  // namespace big_two::test

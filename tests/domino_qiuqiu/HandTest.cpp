// The QiuQiu hand on a small scene and the manual clock: tiles added at
// their face-down places, face-down cards dealt from the dealer, the local
// flip of three tiles and then a fourth, the pair values with their Q marks
// and special labels, sorting, and the hand thrown back to the dealer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQDominoDisplay.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "domino_qiuqiu/SmallTable.h"
#include "domino_qiuqiu/Vec2Printer.h"

namespace qiuqiu::test {
namespace {

namespace ui = platform::ui;
using ui::Vec2;

// Tile indexes by their pips.
constexpr int32_t k36 = 21, k55 = 25, k45 = 23, k46 = 24, k12 = 8, k24 = 15, k00 = 0, k01 = 1, k02 = 2, k03 = 3;

// Fixture for the hand tests: SetUp builds one seat, Hand puts a player widget on it and returns
// the widget's hand, and the tests then call that hand directly. The widget stays reachable
// through `widget` for the calls that go through it, such as FaceUpHand and reset.
class HandTest : public SmallTable {
 protected:
  void SetUp() override {
    SmallTable::SetUp();
    Build([this](ui::Node& table) {
      seat = &table.AddChild("seat");
      seat->rect.position = {-340, -240};
    });
  }
  // A seated widget at `place` (the local player's at 0).
  DMQHand& Hand(bool local, int32_t place = 0) {
    DMQPlayerTemplate& w = DMQPlayerTemplate::Create(*seat, local ? "me" : "Rina", local, dealer);
    w.InitPlayer(local ? 16777217 : 7001, local ? "me" : "Rina", 250000, 3, "", place, place, 7, local);
    widget = &w;
    Frames();
    return *w.hand_;
  }
  // A running total since the start of the test, so a later check has to include the sounds
  // counted before it.
  size_t OpenSounds() const { return Played("openCardClip"); }
  static std::vector<std::string> Sprites(const DMQHand& hand) {
    std::vector<std::string> sprites;
    for (const DMQDominoDisplay* d : hand.dominos_) sprites.push_back(d->image->SpriteName());
    return sprites;
  }
  static bool Shown(const ui::Node* n) { return n->ActiveSelf(); }

  DMQPlayerTemplate* widget = nullptr;
  ui::Node* seat = nullptr;
};

TEST_F(HandTest, ThreeDealtTilesTurnFaceUpAndThenOnlyTheFourthFlips) {
  DMQHand& hand = Hand(true);
  ASSERT_EQ(hand.GetNode().rect.position, (Vec2{165, -35})) << "the local hand's place at seat 0";
  for (int32_t tile : {k36, k55, k45}) {
    hand.AddCard(tile);
    // AddCard has already raised the count, so count - 1 is the index of the card for the tile
    // just added: 0, 1, then 2.
    const ui::Node& card = hand.facedownCardsLocal_[static_cast<size_t>(hand.CardCount() - 1)]->GetNode();
    // Read before DrawFacedownCard, which puts the card near the dealer at once; afterwards this
    // place could not be read until the card had landed.
    const Vec2 place = card.WorldPosition();
    hand.DrawFacedownCard(true);
    EXPECT_LT(ui::Distance(card.WorldPosition(), dealer->WorldPosition()), ui::Distance(card.WorldPosition(), place))
        << "a card leaves from the dealer";
    rt->RunFor(0.3);
    EXPECT_EQ(card.WorldPosition(), place) << "a quarter of a second later it lies in the row";
  }
  EXPECT_TRUE(widget->IsFacedownCardAnimate()) << "the third card has landed";
  for (size_t c = 0; c < 3; ++c) {
    const ui::Node& card = hand.facedownCardsLocal_[c]->GetNode();
    EXPECT_TRUE(card.ActiveSelf());
    // The step from the second to the third card is 105 instead of 100, which sets the two pairs 5
    // apart.
    EXPECT_EQ(card.rect.position, (Vec2{c == 0 ? 0.f : c == 1 ? 100.f : 205.f, 0}));
    EXPECT_EQ(card.rect.size, DMQHand::kLocalTileSize);
  }
  EXPECT_FALSE(hand.facedownCardsLocal_[3]->GetNode().ActiveSelf());
  for (const DMQDominoDisplay* d : hand.dominos_) EXPECT_EQ(d->GetNode().rect.size, (Vec2{0, 0})) << "hidden so far";

  widget->FaceUpHand(true);
  rt->RunFor(2);
  EXPECT_EQ(Sprites(hand), (std::vector<std::string>{"domino_3_6", "domino_5_5", "domino_4_5"}));
  for (const DMQDominoDisplay* d : hand.dominos_) EXPECT_EQ(d->GetNode().rect.size, DMQHand::kLocalTileSize);
  EXPECT_EQ(OpenSounds(), 3u);
  EXPECT_FALSE(Shown(hand.facedownContainerLocal_));
  // (3,6) and (5,5) have 9 + 10 = 19 pips and the last digit counts, so the left pair shows 9. The
  // right pair has one tile so far and shows a question mark.
  EXPECT_EQ(hand.LeftCardValue_->text, "9");
  EXPECT_EQ(hand.RightCardValue_->text, "?");
  EXPECT_TRUE(Shown(widget->cardValue_));

  hand.AddCard(k46);
  hand.DrawFacedownCard(true);
  rt->RunFor(0.3);
  EXPECT_TRUE(Shown(hand.facedownContainerLocal_)) << "the fourth deal shows the row again";
  widget->FaceUpHand(true);
  // Starts at the full width and keeps the narrowest width seen in 120 frames. A flip narrows a
  // tile for a while, so a look at the end alone would miss it.
  float smallest = DMQHand::kLocalTileSize.x;
  for (int frame = 0; frame < 120; ++frame) {
    for (size_t i = 0; i < 3; ++i) smallest = std::min(smallest, hand.dominos_[i]->GetNode().rect.size.x);
    Frames();
  }
  EXPECT_EQ(smallest, DMQHand::kLocalTileSize.x) << "the three shown tiles do not flip again";
  // 3 from the first turn and 4 from the second: the tiles that stay face up are counted in the
  // sound again.
  EXPECT_EQ(OpenSounds(), 7u) << "one open-tile sound per tile";
  EXPECT_EQ(Sprites(hand).back(), "domino_4_6");
  EXPECT_EQ(hand.dominos_.back()->GetNode().rect.size, DMQHand::kLocalTileSize);
  EXPECT_EQ(hand.LeftCardValue_->text, "9");
  EXPECT_EQ(hand.RightCardValue_->text, "9");
  EXPECT_TRUE(Shown(hand.qiuQiuEndValue_));
}

TEST_F(HandTest, AddCardTakesTheFacedownPlaceItsCountNamesAndIgnoresAFifthTile) {
  DMQHand& hand = Hand(true);
  // The numbers 5 and -2 lie outside the four places 0 to 3 and still lead to a place in the row:
  // 5 to the second, -2 to the first.
  const struct {
    int32_t cardNum;
    Vec2 place;
  } cases[] = {{5, {100, 0}}, {-2, {0, 0}}, {3, {305, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cardNum);
    hand.CardNum(c.cardNum);
    hand.AddCard(k12);
    EXPECT_EQ(hand.dominos_.back()->GetNode().rect.position, c.place);
    EXPECT_EQ(hand.dominos_.back()->GetNode().Name(), "12");
  }
  EXPECT_EQ(hand.CardNum(), 4);
  // Three tiles are held, so this fourth one is still taken although the number is already past
  // the last place.
  hand.AddCard(k24);
  EXPECT_EQ(hand.CardCount(), 4);
  hand.AddCard(k00);
  EXPECT_EQ(hand.CardCount(), 4) << "a fifth tile is ignored";

  DMQHand& other = Hand(false, 2);
  other.AddCard(28);
  other.AddCard(-1);
  EXPECT_EQ(other.CardCount(), 0);
  EXPECT_TRUE(Logged("AddCard: tile 28 is not in the set; dropped"));
  other.AddCard(k03);
  // The two dropped tiles used up no place, so the first tile accepted lies at the start of the
  // row.
  EXPECT_EQ(other.dominos_[0]->GetNode().rect.position, (Vec2{0, 0}));
  EXPECT_EQ(other.dominos_[0]->GetNode().rect.size, (Vec2{0, 0}));
}

TEST_F(HandTest, ThreeTilesShowTheirFrontPairAndAQuestionMark) {
  // The second hand has its best pair at places 1 and 2, 2 + 3 = 5, yet shows 1 + 2 = 3:
  // ShowCardValue takes the tiles as they lie and does not sort them.
  const struct {
    std::vector<int32_t> tiles;
    const char* left;
    bool q;
    int32_t leftValue;
  } cases[] = {{{k36, k55, k01}, "9", true, 9}, {{k01, k02, k03}, "3", false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    DMQHand& hand = Hand(true);
    for (int32_t t : c.tiles) hand.AddCard(t);
    hand.ResetCardValue();
    hand.ShowCardValue();
    EXPECT_EQ(hand.LeftCardValue_->text, c.left);
    EXPECT_EQ(hand.RightCardValue_->text, "?");
    EXPECT_EQ(Shown(hand.leftValueQ_), c.q);
    EXPECT_FALSE(Shown(hand.rightValueQ_));
    EXPECT_EQ(hand.leftValue, c.leftValue);
    EXPECT_EQ(hand.rightValue, 0);
  }
}

TEST_F(HandTest, AQiuQiuShowsTwoNinesBothMarksAndItsLabel) {
  DMQHand& hand = Hand(true);
  // Both pairs have 9 + 10 = 19 pips, which gives 9 and 9. The whole hand has 38, just under the
  // 40 at which it would count as a big series.
  for (int32_t t : {k36, k55, k45, k46}) hand.AddCard(t);
  hand.ShowCardValue();
  EXPECT_EQ(hand.Level()[0], HandLevel::Q);
  EXPECT_EQ(hand.LeftCardValue_->text, "9");
  EXPECT_EQ(hand.RightCardValue_->text, "9");
  EXPECT_TRUE(Shown(hand.leftValueQ_));
  EXPECT_TRUE(Shown(hand.rightValueQ_));
  EXPECT_TRUE(Shown(hand.qiuQiuEndValue_));
  EXPECT_FALSE(Shown(hand.specialCardValue_));
  // The number fields are 0 here although both labels show 9, so they cannot be used to read the
  // shown values of this full hand.
  EXPECT_EQ(hand.leftValue, 0);
  EXPECT_EQ(hand.rightValue, 0);
  EXPECT_TRUE(Logged("[ DMQ ] 36 9")) << "the local hand's diagnostic lines";

  hand.ResetEndCardValue();
  EXPECT_FALSE(Shown(hand.qiuQiuEndValue_));
}

TEST_F(HandTest, ShowCardValueOfAOneTileHandShowsNothing) {
  DMQHand& hand = Hand(true);
  hand.AddCard(k36);
  // A marker text shows that the label was not written at all, which a check for an ordinary value
  // could not.
  hand.LeftCardValue_->text = "before";
  hand.ShowCardValue();
  EXPECT_EQ(hand.LeftCardValue_->text, "before");
  EXPECT_EQ(hand.RightCardValue_->text, "0");
}

TEST_F(HandTest, SortingBringsTheBestPairForwardAndSwapsTheTilesPlaces) {
  DMQHand& hand = Hand(true);
  // (0,1) and (0,2) make 3, (0,1) and (4,5) make 0, (0,2) and (4,5) make 1:
  // the best pair is places 0 and 1 already.
  for (int32_t t : {k01, k02, k45}) hand.AddCard(t);
  hand.FaceupLocal(false);
  hand.ResetFaceupCardPos();
  hand.SortCard(true);
  EXPECT_EQ(Sprites(hand), (std::vector<std::string>{"domino_0_1", "domino_0_2", "domino_4_5"}));
  EXPECT_EQ(hand.leftValue, 3);

  DMQHand& other = Hand(true);
  // (1,2) and (2,4) make 9 at places 0 and 2: places 1 and 2 trade.
  for (int32_t t : {k12, k00, k24}) other.AddCard(t);
  other.FaceupLocal(false);
  other.ResetFaceupCardPos();
  // Held by pointer, since after the sort an index names a different tile.
  DMQDominoDisplay* middle = other.dominos_[1];
  DMQDominoDisplay* last = other.dominos_[2];
  const Vec2 middleAt = middle->GetNode().WorldPosition();
  const Vec2 lastAt = last->GetNode().WorldPosition();
  other.SortCard(true);
  EXPECT_EQ(other.dominos_[1], last) << "the list is in the new order at once";
  EXPECT_NE(last->GetNode().WorldPosition(), middleAt) << "the views move over time";
  rt->RunFor(0.3);
  EXPECT_EQ(last->GetNode().WorldPosition(), middleAt);
  EXPECT_EQ(middle->GetNode().WorldPosition(), lastAt);
  EXPECT_EQ(other.LeftCardValue_->text, "9");
}

TEST_F(HandTest, AnotherSeatsHandIsThrownBackToTheDealerAndItsCardsComeHome) {
  DMQHand& hand = Hand(false, 5);
  for (int32_t t : {k01, k02, k03}) {
    hand.AddCard(t);
    hand.DrawFacedownCard(false);
  }
  const Vec2 home = hand.facedownContainer_->WorldPosition();
  EXPECT_EQ(hand.facedownContainer_->rect.position, (Vec2{98, -24}));
  hand.Discard(true);
  rt->RunFor(0.6);
  EXPECT_EQ(hand.CardCount(), 0) << "the tiles go first";
  bool nearDealer = false;
  // The stack returns home after it reaches the dealer, so it is looked at frame by frame and the
  // loop stops once it is within 20 units. A single look at a fixed time could miss it.
  for (int frame = 0; frame < 120 && !nearDealer; ++frame) {
    nearDealer = ui::Distance(hand.facedownContainer_->WorldPosition(), dealer->WorldPosition()) < 20;
    Frames();
  }
  EXPECT_TRUE(nearDealer) << "the stack flies to the dealer";
  rt->RunFor(1);
  EXPECT_EQ(hand.facedownContainer_->WorldPosition(), home);
  for (size_t c = 0; c < DMQHand::kCards; ++c) {
    const ui::Node& card = hand.facedownCards_[c]->GetNode();
    EXPECT_FALSE(card.ActiveSelf());
    EXPECT_EQ(card.rect.size, DMQHand::kTileSize);
  }
  EXPECT_FALSE(hand.isDiscardAnimationRunning_);
}

TEST_F(HandTest, AResetDuringTheThrowPutsTheStackBackInItsPlace) {
  DMQHand& hand = Hand(false, 5);
  // No tile is added: the throw moves the stack of cards and does not need tiles in the list.
  hand.DrawFacedownCard(false);
  const Vec2 home = hand.facedownContainer_->WorldPosition();
  hand.Discard(true);
  rt->RunFor(0.3);
  // Without this the checks below would also pass for a throw that never started.
  ASSERT_GT(ui::Distance(hand.facedownContainer_->WorldPosition(), home), 50) << "on its way to the dealer";
  widget->reset();
  EXPECT_EQ(hand.facedownContainer_->WorldPosition(), home);
  rt->RunFor(1);
  EXPECT_EQ(hand.facedownContainer_->WorldPosition(), home) << "the stopped throw does not move it again";
  EXPECT_FALSE(hand.facedownCards_[0]->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace qiuqiu::test

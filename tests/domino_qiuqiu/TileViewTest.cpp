// The tile view and the open hands on a small scene and the manual clock:
// tile indexes to pips and pictures, the anchors tiles take, the best-pair
// order, a second report of the round, growing into view and the discard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_qiuqiu/DMQDominoDisplay.h"
#include "domino_qiuqiu/DMQOpenHand.h"
#include "domino/Domino.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace qiuqiu::test {
namespace {

namespace ui = platform::ui;

class TileViewTest : public ::test::TestWorld {
 protected:
  static constexpr ui::Vec2 kTileSize{40, 70};

  void SetUp() override {
    TestWorld::SetUp();
    rt->RegisterScene("Table", [this](platform::Scene& scene) {
      ui::Node& seat = scene.AddObject("Seat");
      for (int i = 0; i < 4; ++i) {
        ui::Node& anchor = seat.AddChild("openCardPos" + std::to_string(i));
        anchor.rect.position = {100.0f * static_cast<float>(i), 10};
        anchors.push_back(&anchor);
      }
      hand = &DMQOpenHand::Create(scene.AddObject("Table"), "openHand_2", kTileSize);
      tile = &DMQDominoDisplay::Create(scene.AddObject("Tiles"), "tile", kTileSize);
    });
    rt->LoadScene("Table");
    Frames();
  }
  // The open hand's tiles as pip pairs, in order.
  std::vector<std::string> Held() const {
    std::vector<std::string> held;
    for (const DMQDominoDisplay* d : hand->dominos) held.push_back(d->GetNode().Name());
    return held;
  }
  ui::Vec2 WorldOf(size_t i) const { return hand->dominos[i]->GetNode().WorldPosition(); }

  std::vector<ui::Node*> anchors;
  DMQOpenHand* hand = nullptr;
  DMQDominoDisplay* tile = nullptr;
};

TEST_F(TileViewTest, InitDominoSetsThePipsAndTheFaceUpPictureOfAValidIndexOnly) {
  EXPECT_EQ(tile->image->SpriteName(), "domino_back");
  tile->InitDomino(27);
  EXPECT_EQ(tile->Value1(), 6);
  EXPECT_EQ(tile->Value2(), 6);
  EXPECT_TRUE(tile->IsBallak());
  EXPECT_EQ(tile->image->SpriteName(), "domino_back") << "the face shows only when turned";
  tile->FaceUp();
  EXPECT_EQ(tile->image->SpriteName(), "domino_6_6");
  for (int32_t past : {28, 55}) {
    tile->InitDomino(past);
    EXPECT_EQ(tile->Value1(), 6) << past;
    EXPECT_EQ(tile->image->SpriteName(), "domino_6_6") << past;
  }
  tile->InitDomino(-1);
  EXPECT_EQ(tile->Value1(), -1);
  EXPECT_EQ(tile->Value2(), -1);
  EXPECT_EQ(tile->Index(), -1);
  EXPECT_EQ(tile->image->SpriteName(), "domino_6_6") << "keeps its picture";
  tile->Darken();
  EXPECT_EQ(tile->image->color, (ui::Color{0.5f, 0.5f, 0.5f, 1}));
  tile->Reset();
  EXPECT_EQ(tile->image->color, ui::Color{});
  EXPECT_EQ(tile->image->SpriteName(), "domino_back");
}

TEST_F(TileViewTest, FourReportedTilesTakeTheAnchorsInBestPairOrder) {
  // (1,2), (3,4), (0,5), (2,6): the pair (1,2)+(0,5) makes 8 and goes left.
  const std::vector<int32_t> cards = {Domino::IndexOf(1, 2), Domino::IndexOf(3, 4), Domino::IndexOf(0, 5),
                                      Domino::IndexOf(2, 6)};
  hand->initCards(cards, anchors);
  EXPECT_EQ(Held(), (std::vector<std::string>{"12", "05", "34", "26"}));
  EXPECT_EQ(hand->cardNum, 4);
  EXPECT_EQ(hand->dominos[0]->image->SpriteName(), "domino_1_2");
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(WorldOf(i), anchors[i]->WorldPosition()) << i;
    EXPECT_EQ(hand->dominos[i]->image->SpriteName(), DMQDominoDisplay::FaceUpSprite(hand->dominos[i]->Index())) << i;
  }

  // Moving follows the seat; sorting again lays out on the stored anchors.
  std::vector<ui::Node*> moved;
  for (ui::Node* anchor : anchors) {
    moved.push_back(&anchor->Parent()->AddChild("moved"));
    moved.back()->rect.position = anchor->rect.position + ui::Vec2{0, 300};
  }
  hand->MoveCards(moved);
  EXPECT_EQ(WorldOf(1), moved[1]->WorldPosition());
  EXPECT_EQ(hand->dominoPos, anchors);
  hand->SortHand();
  EXPECT_EQ(WorldOf(1), anchors[1]->WorldPosition());
}

TEST_F(TileViewTest, AReportOfTheHeldTilesAddsOnlyTheNewOnesAndDropsOnePastTheLastAnchor) {
  // The second report used to place a held tile again and fail past the
  // last anchor, leaving the hand unsorted.
  const int32_t a = Domino::IndexOf(4, 5), b = Domino::IndexOf(0, 0), c = Domino::IndexOf(1, 2),
                d = Domino::IndexOf(3, 3);
  hand->initCards({b, c, a}, anchors);
  ASSERT_EQ(hand->cardNum, 3);
  hand->initCards({b, c, a, d}, anchors);
  EXPECT_EQ(hand->cardNum, 4);
  // (0,0)+(4,5) makes 9 first: it goes left, (1,2)+(3,3) make the other 9.
  EXPECT_EQ(Held(), (std::vector<std::string>{"00", "45", "12", "33"}));
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(WorldOf(i), anchors[i]->WorldPosition()) << i;
  EXPECT_TRUE(errors.empty());

  // A tile with no anchor left is logged and dropped; the rest still sort.
  hand->ResetOpenHand();
  Frames();
  const std::vector<ui::Node*> three(anchors.begin(), anchors.begin() + 3);
  hand->initCards({Domino::IndexOf(0, 1), Domino::IndexOf(0, 2), Domino::IndexOf(0, 3), Domino::IndexOf(0, 6)}, three);
  EXPECT_EQ(Held(), (std::vector<std::string>{"03", "02", "01"}));
  EXPECT_TRUE(Logged("initCards: no anchor left for tile 6; dropped. cardNum 3")) << LogText();
}

TEST_F(TileViewTest, ShownTilesGrowOneAfterAnotherAndADiscardShrinksThemAway) {
  hand->initCards({1, 2, 3}, anchors);
  hand->ShowHand();
  for (const DMQDominoDisplay* d : hand->dominos) EXPECT_EQ(d->GetNode().rect.size, (ui::Vec2{0, 0}));
  // 80.6 units at 700 a second: the first tile takes about 0.115 s.
  rt->RunFor(0.1);
  EXPECT_GT(hand->dominos[0]->GetNode().rect.size.y, 0);
  EXPECT_EQ(hand->dominos[1]->GetNode().rect.size, (ui::Vec2{0, 0}));
  rt->RunFor(0.5);
  for (const DMQDominoDisplay* d : hand->dominos) EXPECT_EQ(d->GetNode().rect.size, kTileSize);

  hand->DiscardHand();
  rt->RunFor(0.6);
  EXPECT_TRUE(hand->dominos.empty());
  EXPECT_EQ(hand->cardNum, 0);
  Frames();
  EXPECT_EQ(hand->GetNode().ChildCount(), 0u);

  // Nothing to discard leaves the count where it is.
  hand->cardNum = 2;
  hand->DiscardHand();
  rt->RunFor(1);
  EXPECT_EQ(hand->cardNum, 2);
}

TEST_F(TileViewTest, AResetDuringTheGrowthEmptiesTheHandAndStopsIt) {
  hand->initCards({1, 2, 3, 4}, anchors);
  hand->ShowHand();
  Frames(2);
  hand->ResetOpenHand();
  EXPECT_TRUE(hand->dominos.empty());
  EXPECT_EQ(hand->cardNum, 0);
  rt->RunFor(1);
  EXPECT_EQ(hand->GetNode().ChildCount(), 0u);
}

}  // namespace
}  // namespace qiuqiu::test

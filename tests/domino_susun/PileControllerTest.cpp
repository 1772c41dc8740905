// The line of play in the table scene: reported plays laid in index order with
// their flights, the held plays, the reset, the rebuild, and the clue tiles
// with their hit zones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_susun/DMSDominoPile.h"
#include "domino_susun/SusunTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectModel.h"

namespace susun::test {
namespace {

using platform::Json;
using platform::ui::Vec2;
using Pairs = std::vector<TilePair>;

class PileControllerTest : public SusunTable {
 protected:
  // The table with an empty line on the user's turn; the line on a screen
  // wider than 1.8 : 1, where tile lengths are their layout sizes. Places
  // are read in the line's own units.
  void JoinEmpty() {
    Json room = RoomState();
    room.erase("dominoPiles");
    Join(room);
    Line().screenSize = {2000, 1000};
    Line().Reset();
  }
  std::vector<float> Xs() {
    std::vector<float> xs;
    for (const DMSDominoPile* tile : Line().dominos_) xs.push_back(At(*tile).x);
    return xs;
  }
  Vec2 At(const DMSDominoPile& tile) { return Line().LinePosition(tile.GetNode()); }
  static constexpr Vec2 kFrom{0, -300};
  // A clue's zone is its own picture, turned with it: no wider, so it lies
  // over neither the hand nor the other clue.
  static void ExpectZoneIsPicture(const DMSDominoPile& clue) {
    ASSERT_NE(clue.HitZone(), nullptr);
    const platform::ui::Quad zone = platform::ui::WorldQuad(*clue.HitZone());
    const platform::ui::Quad picture = platform::ui::WorldQuad(clue.GetNode());
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(zone.corner[i].x, picture.corner[i].x, 0.01f) << i;
      EXPECT_NEAR(zone.corner[i].y, picture.corner[i].y, 0.01f) << i;
    }
  }
};

TEST_F(PileControllerTest, PlaysReportedDuringAFlightWaitAndLandInIndexOrder) {
  JoinEmpty();
  DMSPileController& line = Line();
  line.SnapDomino(0, {3, 5}, 0, kFrom);
  EXPECT_TRUE(line.processDomino);
  EXPECT_LT(line.dominos_[0]->GetNode().WorldPosition().y, -250) << "the tile flies from where it was played";
  Frames(3);
  line.SnapDomino(1, {1, 3}, 2, kFrom);
  line.SnapDomino(1, {3, 3}, 1, kFrom);
  EXPECT_EQ(line.DominoCount(), 1) << "both wait while the first flies";
  ASSERT_TRUE(RunUntil([&] { return !line.processDomino; }, 3));
  EXPECT_EQ(line.GetCountPile(), (Pairs{{3, 5}, {3, 3}, {1, 3}}));
  EXPECT_EQ(line.currentDominoIndex, 3);
  EXPECT_EQ(line.LeftSideVal, 1);
  EXPECT_EQ(line.RightSideVal, 5);
  EXPECT_TRUE(line.dominos_[0]->ReachedTarget);
  EXPECT_TRUE(Logged("Card Delayed 2"));
  // The worked example: the line centred about x 0 at y 50.
  const std::vector<float> xs = Xs();
  const std::vector<float> want = {97.5f, 0, -97.5f};
  const float angles[] = {90, 0, 90};
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(xs[i], want[i], 0.01f) << i;
    EXPECT_NEAR(At(*line.dominos_[i]).y, 50, 0.01f) << i;
    EXPECT_EQ(line.dominos_[i]->GetNode().rect.rotation, angles[i]) << i;
    EXPECT_EQ(line.dominos_[i]->GetNode().rect.size, (Vec2{65, 130}));
  }
  EXPECT_EQ(SpriteAt("DMSCanvas/DMSPileController/35"), "domino_3_5");
}

TEST_F(PileControllerTest, APlayAheadOfTheNextWaitsForItAndTheResetCountsFromZero) {
  JoinEmpty();
  DMSPileController& line = Line();
  line.SnapDomino(0, {2, 5}, 0, kFrom);
  ASSERT_TRUE(RunUntil([&] { return !line.processDomino; }, 3));
  // n + 1 before n on an idle line: nothing lands until n comes.
  line.SnapDomino(2, {5, 6}, 2, kFrom);
  Frames(60);
  EXPECT_EQ(line.DominoCount(), 1);
  EXPECT_FALSE(line.processDomino);
  line.SnapDomino(1, {1, 2}, 1, kFrom);
  EXPECT_EQ(line.GetCountPile(), (Pairs{{2, 5}, {1, 2}, {5, 6}})) << "n, then n + 1, without flights";
  EXPECT_FALSE(line.processDomino);
  EXPECT_EQ(line.LeftSideVal, 1);
  EXPECT_EQ(line.RightSideVal, 6);

  line.Reset();
  EXPECT_EQ(line.DominoCount(), 0);
  EXPECT_EQ(line.currentDominoIndex, 0);
  EXPECT_TRUE(line.cardPiles.empty());
  EXPECT_EQ(line.LeftSideVal, -1);
  EXPECT_EQ(line.RightSideVal, -1);
  EXPECT_EQ(line.LeftSideDomino, nullptr);
  // The new round's first play carries 0 and flies in.
  line.SnapDomino(0, {4, 4}, 0, kFrom);
  EXPECT_EQ(line.DominoCount(), 1);
  EXPECT_TRUE(line.processDomino);
  ASSERT_TRUE(RunUntil([&] { return !line.processDomino; }, 3));
  EXPECT_EQ(line.dominos_[0]->GetNode().rect.rotation, 0) << "a first double stands";
}

TEST_F(PileControllerTest, ARebuildWithAPlayHeldReLaysEachPairAsLaid) {
  JoinEmpty();
  DMSPileController& line = Line();
  line.AddDomino(0, {5, 5}, 0, {}, false);
  line.AddDomino(1, {5, 2}, 1, {}, false);
  line.AddDomino(2, {5, 6}, 2, {}, false);
  ASSERT_EQ(line.cardOnTableIndex[1], -1) << "a pair given higher first is in no row of the table";
  line.SnapDomino(2, {6, 1}, 4, kFrom);
  ASSERT_EQ(line.DominoCount(), 3);

  line.ReorganizeCard();
  EXPECT_TRUE(Logged("FIX CARD POSITION"));
  EXPECT_FLOAT_EQ(line.MAX_LEFT_POS, -450);
  EXPECT_FLOAT_EQ(line.MAX_RIGHT_POS, 450);
  EXPECT_EQ(line.GetCountPile(), (Pairs{{5, 5}, {5, 2}, {5, 6}}));
  EXPECT_EQ(line.cardOnTableSide, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(line.currentDominoIndex, 3);
  EXPECT_EQ(line.dominos_[1]->image->SpriteName(), "domino_5_2") << "no tile comes back faceless";
  EXPECT_EQ(line.LeftSideVal, 2);
  EXPECT_EQ(line.RightSideVal, 6);
  // The held play still waits for the one it follows.
  line.SnapDomino(1, {2, 3}, 3, kFrom);
  EXPECT_EQ(line.GetCountPile(), (Pairs{{5, 5}, {5, 2}, {5, 6}, {2, 3}, {6, 1}}));
  EXPECT_EQ(line.currentDominoIndex, 5);
}

TEST_F(PileControllerTest, ARebuildAskedDuringAFlightWaitsForTheIdleLine) {
  JoinEmpty();
  DMSPileController& line = Line();
  line.SnapDomino(0, {3, 5}, 0, kFrom);
  line.SnapDomino(1, {3, 4}, 1, kFrom);
  line.ReorganizeCard();
  EXPECT_FALSE(Logged("FIX CARD POSITION"));
  ASSERT_TRUE(RunUntil([&] { return Logged("FIX CARD POSITION"); }, 3));
  EXPECT_EQ(line.GetCountPile(), (Pairs{{3, 5}, {3, 4}}));
  EXPECT_EQ(line.currentDominoIndex, 2);
  EXPECT_FALSE(line.processDomino);
}

TEST_F(PileControllerTest, ASidePlayOnAnEmptyLineIsLaidAsTheFirstTile) {
  JoinEmpty();
  DMSPileController& line = Line();
  line.AddDomino(2, {2, 5}, 0, {}, false);
  EXPECT_TRUE(Logged("side 2 on an empty line: laid as the first tile"));
  EXPECT_EQ(line.cardOnTableSide, (std::vector<int32_t>{0}));
  EXPECT_EQ(line.LeftSideVal, 2);
  EXPECT_EQ(line.RightSideVal, 5);
  EXPECT_EQ(line.dominos_[0]->GetNode().rect.rotation, 90);
  EXPECT_NEAR(At(*line.dominos_[0]).y, 50, 0.01f);
}

TEST_F(PileControllerTest, CluesStandWhereTheTileWouldGoAndATapOnOnePlaysIt) {
  JoinEmpty();
  DMSPileController& line = Line();
  // The empty line: one clue where the first tile settles, across unless a double.
  line.ShowClue({2, 5});
  ASSERT_EQ(line.dominoclues_.size(), 1u);
  const DMSDominoPile& first = *line.dominoclues_[0];
  EXPECT_EQ(first.GetNode().Parent(), line.cluePos);
  EXPECT_NEAR(At(first).x, 0, 0.01f);
  EXPECT_NEAR(At(first).y, 50, 0.01f);
  EXPECT_EQ(first.GetNode().rect.rotation, 90);
  EXPECT_EQ(first.PileSide(), 0);
  EXPECT_FLOAT_EQ(first.image->color.a, 0.35f);
  ASSERT_NE(first.HitZone(), nullptr);
  ExpectZoneIsPicture(first);
  line.ShowClue({4, 4});
  ASSERT_EQ(line.dominoclues_.size(), 1u) << "new clues replace the old";
  Frames();
  EXPECT_EQ(line.cluePos->ChildCount(), 1u);
  EXPECT_EQ(line.dominoclues_[0]->GetNode().rect.rotation, 0);

  line.AddDomino(0, {2, 6}, 0, {}, false);
  EXPECT_TRUE(line.dominoclues_.empty()) << "a laid tile takes the clues away";
  EXPECT_EQ(line.dominos_[0]->HitZone(), nullptr) << "and has no hit zone";
  line.ShowClue({2, 6});
  ASSERT_EQ(line.dominoclues_.size(), 2u);
  EXPECT_EQ(line.dominoclues_[0]->PileSide(), 1);
  EXPECT_EQ(line.dominoclues_[1]->PileSide(), 2);
  EXPECT_EQ(line.CheckLeftTurn, 0);
  line.ShowClue({1, 3});
  EXPECT_TRUE(line.dominoclues_.empty());

  // A tap on a clue plays its pair on its side; a script names the clue by
  // its path, one word a step.
  line.ShowClue({6, 1});
  ASSERT_EQ(line.dominoclues_.size(), 1u);
  Frames();
  ASSERT_TRUE(rt->Press("DMSCanvas/DMSPileController/cluePos/clueRight/ButtonHitZone"));
  ASSERT_EQ(Count("player_action"), 1u);
  EXPECT_EQ(Socket().LastEmit("player_action")->text, R"({"side":2,"card":[6,1],"isauto":false})");
  EXPECT_TRUE(Game().actionCheck);
}

TEST_F(PileControllerTest, APileTileWithoutATableControllerKeepsItsZoneOnItsPictureAndPlaysNothing) {
  Enter();
  DMSPileController& line = DMSPileController::Create(rt->CurrentScene().AddObject("bare"));
  line.ShowClue({3, 3});
  ASSERT_EQ(line.dominoclues_.size(), 1u);
  ExpectZoneIsPicture(*line.dominoclues_[0]);
  Frames();
  ASSERT_TRUE(rt->Press(line.dominoclues_[0]->HitZone()->Path()));
  EXPECT_EQ(Count("player_action"), 0u);
}

}  // namespace
}  // namespace susun::test

// A seat's hand and its tile views in the table scene: the rows, the stack,
// the flip, the removal of a played tile, the dimming, and the local player's
// taps and drags onto the clues of the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSDominoDisplay.h"
#include "domino_susun/DMSDominoPile.h"
#include "domino_susun/DMSHand.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/SusunTable.h"
#include "platform/ui/AudioSource.h"
#include "platform/Pointer.h"
#include "platform/ui/Image.h"

namespace susun::test {
namespace {

using platform::Json;
using platform::ui::Color;
using platform::ui::Vec2;
using Pairs = std::vector<TilePair>;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

class HandTest : public SusunTable {
 protected:
  // The table (the line's ends 2 and 6) with the turn on `turnSeat` (1 is
  // the user's), and a hand of `pairs` below the line.
  DMSHand& HandAtTable(const Pairs& pairs, bool local = true, int turnSeat = 1) {
    Json room = RoomState();
    room["currentTurnSeatid"] = turnSeat;
    Join(room);
    // The clips of the join (the resumed turn's) are not the hand's.
    joinClips_.clear();
    for (const platform::ui::AudioSource* s : rt->FindComponent<DMSAudioManager>()->audioSourceList)
      joinClips_.push_back(s->Played().size());
    DMSHand& hand = DMSHand::Create(*rt->Find("DMSCanvas"), "hand", {&Game(), rt->FindComponent<DMSAudioManager>()});
    hand.GetNode().rect.position = {-300, -250};
    hand.SetLocal(local);
    for (const TilePair& pair : pairs) hand.AddCard(pair, local);
    return hand;
  }
  static std::vector<float> Xs(const DMSHand& hand) {
    std::vector<float> xs;
    for (const DMSDominoDisplay* tile : hand.dominos_) xs.push_back(tile->GetNode().rect.position.x);
    return xs;
  }
  static Pairs Held(const DMSHand& hand) {
    Pairs pairs;
    for (const DMSDominoDisplay* tile : hand.dominos_) pairs.push_back(tile->Value());
    return pairs;
  }
  float Y(const DMSDominoDisplay* tile) const { return tile->GetNode().rect.position.y; }
  size_t Clues() { return Line().dominoclues_.size(); }
  std::vector<std::string> Played() {
    std::vector<std::string> clips;
    const auto& sources = rt->FindComponent<DMSAudioManager>()->audioSourceList;
    for (size_t i = 0; i < sources.size(); ++i) {
      const auto& played = sources[i]->Played();
      const size_t skip = i < joinClips_.size() ? joinClips_[i] : 0;
      clips.insert(clips.end(), played.begin() + static_cast<std::ptrdiff_t>(skip), played.end());
    }
    return clips;
  }
  // The user's own hand at the table, dealt as the server deals it, on the
  // own turn with the line `piles`; returns the hand's tile `pair`.
  DMSDominoDisplay* Dealt(Json piles, const std::vector<int>& cards, const TilePair& pair) {
    Json room = RoomState();
    room["dominoPiles"] = std::move(piles);
    Join(room);
    Frames(40);
    Deliver("gamestate_drawcard", Json::object());
    Deliver("player_card", {{"seatid", 1}, {"cards", cards}});
    Deliver("gamestate_playerturn", {{"currentTurnSeatID", 1}, {"side", -1}, {"card", Json::array()}, {"index", 0},
                                     {"nextTurnSeatID", 1}, {"randomDomino", false}, {"payToSeatid", -1}});
    Frames(60);
    return DMSGameManager::TileInHand(Game().LocalPlayer(), pair);
  }
  std::vector<size_t> joinClips_;
  static const Pairs kSeven;
};

const Pairs HandTest::kSeven = {{0, 1}, {1, 1}, {2, 4}, {3, 5}, {0, 6}, {4, 4}, {2, 2}};

TEST_F(HandTest, RowsStepByTheTileWidthAndTheOtherSeatsStackFaceDown) {
  const struct {
    bool local;
    float step;
    Vec2 size;
  } rows[] = {{true, 125, {115, 230}}, {false, 75, {65, 130}}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.local ? "local" : "other seat");
    Restart();
    DMSHand& hand = HandAtTable(kSeven, r.local);
    hand.FaceUp(false, false);
    for (size_t i = 0; i < hand.dominos_.size(); ++i) {
      const DMSDominoDisplay* tile = hand.dominos_[i];
      EXPECT_EQ(tile->GetNode().rect.position, (Vec2{r.step * static_cast<float>(i), 0})) << i;
      EXPECT_EQ(tile->CardPos(), tile->GetNode().rect.position);
      EXPECT_EQ(tile->GetNode().rect.size, r.size);
      EXPECT_EQ(tile->image->SpriteName(), DMSDominoPile::FaceSprite(kSeven[i][0], kSeven[i][1]));
    }
    EXPECT_TRUE(hand.isFaceUp_);
  }
  // Seven hidden tiles of another seat, one on top of the other, backs shown.
  Restart();
  DMSHand& stack = HandAtTable(Pairs(7, kHiddenTile), false);
  stack.FaceDown(false);
  EXPECT_EQ(stack.CardCount(), 7);
  for (const DMSDominoDisplay* tile : stack.dominos_) {
    EXPECT_EQ(tile->GetNode().rect.position, (Vec2{0, 0}));
    EXPECT_EQ(tile->GetNode().rect.size, (Vec2{65, 130}));
    EXPECT_EQ(tile->image->SpriteName(), "domino_back");
    EXPECT_EQ(tile->GetNode().Name(), "-1-1");
  }
  stack.FaceUp(false, false);
  EXPECT_EQ(stack.dominos_[0]->image->SpriteName(), "domino_back") << "a hidden tile has no face";
  EXPECT_TRUE(Logged("image:null"));
}

TEST_F(HandTest, TheEndOfRoundRowRunsRightForPlacesZeroAndOneAndLeftForTwoAndThree) {
  const struct {
    int place;
    std::vector<float> xs;
  } cases[] = {{1, {0, 68, 136, 204, 272}}, {2, {0, -68, -136, -204, -272}}, {7, {0, 0, 0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    Restart();
    DMSHand& hand = HandAtTable({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}, false);
    hand.FaceDown(false);
    hand.FaceUpFinal(true, c.place);
    EXPECT_EQ(Xs(hand), c.xs);
    EXPECT_TRUE(hand.isFaceUp_);
    EXPECT_EQ(hand.dominos_[4]->image->SpriteName(), "domino_4_5");
  }
}

TEST_F(HandTest, TheFlipTurnsTheTilesOneAfterAnotherAndTakesTheCoversAway) {
  DMSHand& hand = HandAtTable({{1, 2}, {3, 4}, {5, 6}});
  hand.FaceUp(true, true);
  ASSERT_EQ(hand.dominoFacedown_.size(), 3u);
  EXPECT_TRUE(hand.isFaceUp_) << "at once, before the flip is over";
  Frames(9);  // 0.15 s: the first cover has narrowed away, its tile widens
  EXPECT_EQ(hand.dominoFacedown_[0]->rect.size.x, 0);
  EXPECT_GT(hand.dominos_[0]->GetNode().rect.size.x, 0);
  EXPECT_EQ(hand.dominos_[1]->GetNode().rect.size.x, 0);
  EXPECT_EQ(hand.dominoFacedown_[1]->rect.size.x, 115);
  rt->RunFor(1);
  for (const DMSDominoDisplay* tile : hand.dominos_) EXPECT_EQ(tile->GetNode().rect.size, (Vec2{115, 230}));
  EXPECT_TRUE(hand.dominoFacedown_.empty());
  EXPECT_EQ(hand.facedownContainer_->ChildCount(), 0u);
  EXPECT_EQ(Played(), (std::vector<std::string>(3, "openCardClip")));

  // A discard during a flip ends it with its tiles.
  hand.FaceUp(true, true);
  Frames(5);
  hand.Discard(true);
  Frames(60);
  EXPECT_EQ(hand.CardCount(), 0);
  EXPECT_FALSE(hand.isFaceUp_);
  EXPECT_EQ(hand.facedownContainer_->ChildCount(), 0u);
}

TEST_F(HandTest, ThePlayedPairLeavesOnlyInItsOrderAndTheRowClosesUp) {
  DMSHand& hand = HandAtTable({{2, 5}, {1, 3}, {4, 6}, {0, 0}});
  hand.FaceUp(false, false);
  hand.RemoveCard({5, 2});
  Frames(2);
  EXPECT_EQ(Held(hand), (Pairs{{2, 5}, {1, 3}, {4, 6}, {0, 0}})) << "[5, 2] is not [2, 5]";
  hand.RemoveCard({2, 5});
  EXPECT_EQ(hand.dominos_[0]->GetNode().rect.size, (Vec2{0, 0})) << "gone from sight at once";
  Frames();
  EXPECT_EQ(Held(hand), (Pairs{{1, 3}, {4, 6}, {0, 0}}));
  EXPECT_EQ(Xs(hand), (std::vector<float>{0, 125, 250}));
  EXPECT_EQ(hand.dominos_[2]->CardPos(), (Vec2{250, 0}));
  hand.RemoveLastCard();
  EXPECT_EQ(Held(hand), (Pairs{{1, 3}, {4, 6}}));
  hand.Discard(false);
  EXPECT_EQ(hand.CardCount(), 0);
  hand.RemoveLastCard();
  hand.SetCard(0, {1, 1});
  EXPECT_EQ(hand.CardCount(), 0);
}

TEST_F(HandTest, TilesThatFitNeitherEndAreDimmed) {
  DMSHand& hand = HandAtTable({{3, 5}, {1, 6}, {1, 2}, {4, 4}});
  hand.FaceUp(false, false);
  hand.disableCard(3, 6);
  const struct {
    Color colour;
    bool disabled;
  } ends[] = {{kWhite, false}, {kWhite, false}, {kGrey, true}, {kGrey, true}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(hand.dominos_[i]->image->color, ends[i].colour) << i;
    EXPECT_EQ(hand.dominos_[i]->cardDisabled, ends[i].disabled) << i;
  }
  hand.disableBalakCard();
  EXPECT_EQ(hand.dominos_[3]->image->color, kWhite);
  EXPECT_EQ(hand.dominos_[0]->image->color, kGrey);
  hand.resetDisableCard();
  for (const DMSDominoDisplay* tile : hand.dominos_) EXPECT_FALSE(tile->cardDisabled);
  EXPECT_TRUE(hand.ExistsValue(6));
  EXPECT_FALSE(hand.ExistsValue(0));
  EXPECT_TRUE(hand.ExistsBalak());
}

TEST_F(HandTest, ATapRaisesATileAndShowsItsCluesOnlyOnTheOwnTurn) {
  DMSHand& hand = HandAtTable({{2, 6}, {0, 6}, {1, 3}});
  hand.FaceUp(false, false);
  hand.disableCard(2, 6);
  DMSDominoDisplay* first = hand.dominos_[0];
  DMSDominoDisplay* second = hand.dominos_[1];
  DMSDominoDisplay* dimmed = hand.dominos_[2];

  ASSERT_TRUE(rt->Press(first->GetNode()));
  EXPECT_EQ(Y(first), 50);
  EXPECT_EQ(Clues(), 2u) << "[2, 6] fits both ends";
  ASSERT_TRUE(rt->Press(second->GetNode()));
  EXPECT_EQ(Y(first), 0);
  EXPECT_EQ(Y(second), 50);
  EXPECT_EQ(Clues(), 1u);
  ASSERT_TRUE(rt->Press(second->GetNode()));
  EXPECT_EQ(Y(second), 0);
  EXPECT_EQ(Clues(), 0u);
  ASSERT_TRUE(rt->Press(dimmed->GetNode()));
  EXPECT_EQ(Y(dimmed), 50) << "raised on the own turn";
  EXPECT_EQ(Clues(), 0u) << "but a dimmed tile shows no clue";
  EXPECT_EQ(Played(), (std::vector<std::string>(4, "playCardClip")));

  // Another seat's turn: a tap lowers the hand and raises nothing.
  Restart();
  DMSHand& other = HandAtTable({{2, 6}, {0, 6}}, true, 3);
  other.FaceUp(false, false);
  other.dominos_[1]->GetNode().rect.position.y = 50;
  ASSERT_TRUE(rt->Press(other.dominos_[0]->GetNode()));
  EXPECT_EQ(Y(other.dominos_[0]), 0);
  EXPECT_EQ(Y(other.dominos_[1]), 0);
  EXPECT_EQ(Clues(), 0u);

  // A face-down tile or another seat's only makes its sound.
  Restart();
  DMSHand& down = HandAtTable({{2, 6}});
  down.FaceDown(false);
  ASSERT_TRUE(rt->Press(down.dominos_[0]->GetNode()));
  EXPECT_EQ(Y(down.dominos_[0]), 0);
  EXPECT_EQ(Clues(), 0u);
  EXPECT_EQ(Played(), (std::vector<std::string>{"playCardClip"}));
}

TEST_F(HandTest, ADraggedTileThatLandsOnAClueIsPlayedAndOneThatMissesGoesBack) {
  DMSHand& hand = HandAtTable({{2, 6}, {0, 6}, {1, 3}});
  hand.FaceUp(false, false);
  hand.disableCard(2, 6);
  DMSDominoDisplay* tile = hand.dominos_[0];
  DMSDominoDisplay* other = hand.dominos_[1];
  platform::Pointer& pointer = rt->GetPointer();
  // Taken 10 units right of its middle; the drag starts 10 units higher.
  const Vec2 rest = tile->GetNode().WorldPosition();
  pointer.Down(*rt, rest + Vec2{10, 0});
  pointer.Move(*rt, rest + Vec2{10, 10});
  EXPECT_EQ(Clues(), 2u);
  EXPECT_EQ(tile->GetNode().WorldPosition(), rest) << "the tile keeps the place where the pointer took it";
  EXPECT_EQ(other->draggedDomino, tile) << "the hand is held by the dragged tile";
  pointer.Move(*rt, {0, -100});
  EXPECT_EQ(tile->GetNode().WorldPosition(), (Vec2{-10, -110})) << "the pointer minus the grab offset";
  EXPECT_EQ(tile->DragPos, (Vec2{-10, -110}));
  const Vec2 rightClue = Line().dominoclues_[1]->GetNode().WorldPosition();
  pointer.Move(*rt, rightClue);
  pointer.Up(*rt, rightClue);
  ASSERT_EQ(Count("player_action"), 1u);
  EXPECT_EQ(Socket().LastEmit("player_action")->text, R"({"side":2,"card":[2,6],"isauto":false})");
  EXPECT_NE(tile->GetNode().rect.position, tile->CardPos()) << "it stays where it was dropped";
  EXPECT_EQ(other->draggedDomino, nullptr);

  // A drop away from the clues: back to its place, the clues gone.
  Restart();
  DMSHand& again = HandAtTable({{2, 6}, {1, 3}});
  again.FaceUp(false, false);
  again.disableCard(2, 6);
  DMSDominoDisplay* missing = again.dominos_[0];
  rt->Drag(missing->GetNode().WorldPosition(), {500, -300});
  EXPECT_EQ(missing->GetNode().rect.position, missing->CardPos());
  EXPECT_EQ(Clues(), 0u);
  EXPECT_EQ(Count("player_action"), 0u);

  // A dimmed tile shows no clue and goes back even from a clue.
  DMSDominoDisplay* dimmed = again.dominos_[1];
  Line().ShowClue({2, 6});
  const Vec2 clue = Line().dominoclues_[0]->GetNode().WorldPosition();
  rt->GetPointer().Down(*rt, dimmed->GetNode().WorldPosition());
  rt->GetPointer().Move(*rt, clue);
  EXPECT_EQ(dimmed->draggedDomino, nullptr) << "a dimmed tile holds no other tile";
  rt->GetPointer().Up(*rt, clue);
  EXPECT_EQ(dimmed->GetNode().rect.position, dimmed->CardPos());
  EXPECT_EQ(Count("player_action"), 0u);
}

TEST_F(HandTest, ADragThatEndsOnAnotherSeatsTurnGoesBackAndLeavesTheClues) {
  DMSHand& hand = HandAtTable({{2, 6}}, true, 3);
  hand.FaceUp(false, false);
  DMSDominoDisplay* tile = hand.dominos_[0];
  platform::Pointer& pointer = rt->GetPointer();
  const Vec2 rest = tile->GetNode().WorldPosition();
  pointer.Down(*rt, rest);
  pointer.Move(*rt, rest + Vec2{0, 20});
  EXPECT_EQ(Clues(), 0u) << "no clues off the own turn";
  Line().ShowClue({2, 6});
  const Vec2 clue = Line().dominoclues_[0]->GetNode().WorldPosition();
  pointer.Move(*rt, clue);
  pointer.Up(*rt, clue);
  EXPECT_EQ(tile->GetNode().rect.position, tile->CardPos());
  EXPECT_EQ(Clues(), 2u);
  EXPECT_EQ(Count("player_action"), 0u);
  EXPECT_TRUE(Logged("ACTION_ERROR: local_player_action: not_your_turn"));
}

TEST_F(HandTest, ADropOnEitherClueOfADoublePlaysThatEnd) {
  // The clues of (3,4) stand 195 apart (in the line's units) on either side
  // of (3,3); a drop on
  // one used to go to whichever zone lay on top, often the other end.
  const struct {
    float x;
    int side;
  } drops[] = {{-40, 1}, {-90, 1}, {40, 2}, {90, 2}};
  for (const auto& d : drops) {
    SCOPED_TRACE(d.x);
    Restart();
    Json room = RoomState();
    room["dominoPiles"] = {{{"dominoIndex", 18}, {"pileSide", 0}}};  // [3, 3] alone, upright
    Join(room);
    Line().screenSize = {2000, 1000};
    Line().Reset();
    Line().AddDomino(0, {3, 3}, 0, {}, false);
    DMSHand& hand = DMSHand::Create(*rt->Find("DMSCanvas"), "hand", {&Game(), nullptr});
    hand.GetNode().rect.position = {0, -250};
    hand.SetLocal(true);
    hand.AddCard({3, 4}, true);
    hand.FaceUp(false, false);
    DMSDominoDisplay* tile = hand.dominos_[0];
    platform::Pointer& pointer = rt->GetPointer();
    pointer.Down(*rt, tile->GetNode().WorldPosition());
    pointer.Move(*rt, {0, -200});
    ASSERT_EQ(Clues(), 2u);
    const Vec2 left = Line().dominoclues_[0]->GetNode().WorldPosition();
    const Vec2 right = Line().dominoclues_[1]->GetNode().WorldPosition();
    ASSERT_NEAR(Line().LinePosition(Line().dominoclues_[1]->GetNode()).x -
                    Line().LinePosition(Line().dominoclues_[0]->GetNode()).x,
                195, 0.01f);
    ASSERT_LT(left.x, -40);
    ASSERT_GT(right.x, 40);
    const Vec2 drop{d.x, left.y};
    pointer.Move(*rt, drop);
    pointer.Up(*rt, drop);
    ASSERT_EQ(Count("player_action"), 1u);
    EXPECT_EQ(Socket().LastEmit("player_action")->body["side"], d.side);
  }
}

TEST_F(HandTest, APressGoesToTheTileOrTheClueUnderThePointer) {
  // The empty line: the first clue stands over the middle of the hand's row.
  // Pressed again on its upper half, the raised (6,6) comes down and nothing
  // is laid.
  DMSDominoDisplay* tile = Dealt(Json::array(), {1, 8, 2, 9, 27}, {6, 6});
  ASSERT_NE(tile, nullptr);
  ASSERT_TRUE(rt->Press(tile->GetNode()));
  ASSERT_EQ(Y(tile), 50);
  ASSERT_EQ(Clues(), 1u);
  rt->PressAt(tile->GetNode().WorldPosition() + Vec2{0, 50});
  EXPECT_EQ(Y(tile), 0);
  EXPECT_EQ(Clues(), 0u);
  EXPECT_EQ(Count("player_action"), 0u);

  // (3,3) alone on the line: each clue of (3,4) takes the press on its
  // picture and lays on its own end.
  for (int side : {1, 2}) {
    SCOPED_TRACE(side);
    Restart();
    tile = Dealt({{{"dominoIndex", 18}, {"pileSide", 0}}}, {19, 1, 8}, {3, 4});
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(rt->Press(tile->GetNode()));
    ASSERT_EQ(Clues(), 2u);
    Frames();
    const DMSDominoPile* clue = Line().dominoclues_[side == 1 ? 0 : 1];
    ASSERT_EQ(clue->PileSide(), side);
    ASSERT_NE(rt->PressAt(clue->GetNode().WorldPosition()), nullptr);
    ASSERT_EQ(Count("player_action"), 1u);
    EXPECT_EQ(Socket().LastEmit("player_action")->body["side"], side);
  }
}

TEST_F(HandTest, OnlyTheOwnTilesTakePressesAnotherSeatsStackTakesNone) {
  // Seated mid-round, the user's tiles are still hidden: none takes a press.
  Join();
  ASSERT_FALSE(Game().LocalPlayer()->hand_->dominos_.empty());
  for (DMSDominoDisplay* hidden : Game().LocalPlayer()->hand_->dominos_) EXPECT_FALSE(rt->Press(hidden->GetNode()));
  Restart();

  DMSDominoDisplay* own = Dealt(Json::array(), {1, 8, 2, 9, 27}, {6, 6});
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(rt->Press(own->GetNode()));
  // Rina's hidden tiles lie stacked face down at her seat.
  const DMSPlayerTemplate* rina = Game().PlayerBySeat(3);
  ASSERT_NE(rina, nullptr);
  ASSERT_FALSE(rina->hand_->dominos_.empty());
  for (DMSDominoDisplay* tile : rina->hand_->dominos_) EXPECT_FALSE(rt->Press(tile->GetNode()));
  EXPECT_EQ(Count("player_action"), 0u);
}

TEST_F(HandTest, ATapWhereTwoCluesOverlapGoesToTheNearerAsADropDoes) {
  // The two clues of (3,4) drawn over each other, as where the line's ends
  // come near: the right one lies on top, shifted half a tile onto the left.
  const struct {
    float fromLeft;  // of the shared width, from the left clue's centre
    int side;
  } taps[] = {{0.2f, 1}, {0.8f, 2}};
  for (const auto& t : taps) {
    SCOPED_TRACE(t.fromLeft);
    Restart();
    DMSDominoDisplay* tile = Dealt({{{"dominoIndex", 18}, {"pileSide", 0}}}, {19, 1, 8}, {3, 4});
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(rt->Press(tile->GetNode()));
    ASSERT_EQ(Clues(), 2u);
    DMSDominoPile& left = *Line().dominoclues_[0];
    DMSDominoPile& right = *Line().dominoclues_[1];
    ASSERT_EQ(left.PileSide(), 1);
    const Vec2 l = left.GetNode().WorldPosition();
    const float width = platform::ui::WorldQuad(left.GetNode()).Bounds().width;
    right.GetNode().SetWorldPosition(l + Vec2{width / 2, 0});
    Frames();
    const Vec2 at = l + Vec2{width / 2 * t.fromLeft, 0};
    ASSERT_TRUE(platform::ui::WorldQuad(*right.HitZone()).Contains(at));
    ASSERT_NE(rt->PressAt(at), nullptr);
    ASSERT_EQ(Count("player_action"), 1u);
    EXPECT_EQ(Socket().LastEmit("player_action")->body["side"], t.side);
  }
}

}  // namespace
}  // namespace susun::test

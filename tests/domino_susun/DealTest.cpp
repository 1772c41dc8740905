// The Susun deal on the manual clock: the backs drop into one column per
// playing seat, then fly to the round's seats in turn; the pool of backs;
// the frames of a flying chip.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSCardController.h"
#include "domino_susun/DMSChipAnimation.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace susun::test {
namespace {

namespace ui = platform::ui;

// Builds a one-scene table and runs the deal frame by frame at 60 frames a second, so timings are
// given in frame counts. The base SetUp must come first, since it is followed by registering the
// scene whose builder fills the raw pointers below. A test then adds views with Seat, hands the
// list to InitPlayers and names the round's seats to CardToMidTable. Results are read from the
// positions and parents of the backs, not from callbacks.
class DealTest : public ::test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    rt->RegisterScene("Table", [this](platform::Scene& scene) {
      audio = &DMSAudioManager::Create(scene);
      canvas = &scene.AddObject("DMSCanvas");
      deal = &DMSCardController::Create(*canvas, audio);
    });
    rt->LoadScene("Table");
    Frames();
    // Targets apart from each other and from the middle.
    for (size_t i = 0; i < deal->localPlayerCardPos_.size(); ++i)
      deal->localPlayerCardPos_[i]->rect.position = {-300 + 100 * static_cast<float>(i), -250};
    // Place 0 gets the same coordinates as local slot 3 (-300 + 3 * 100 = 0), so the tests count
    // backs only at places 1 to 3 and at the local slots.
    const ui::Vec2 places[] = {{0, -250}, {500, 0}, {0, 250}, {-500, 0}};
    for (size_t i = 0; i < 4; ++i) {
      deal->otherPlayerCardPos_[i]->rect.position = places[i];
      deal->otherPlayerCardPos_[i]->rect.size = {65, 130};
    }
  }
  // A seat view as the controller makes one, listed in seating order.
  void Seat(int seat, int place, bool local) {
    DMSPlayerTemplate& view =
        DMSPlayerTemplate::Create(*canvas, "seat" + std::to_string(seat), local, {nullptr, audio});
    // Every test passes equal seat and place numbers, so a mix-up between the two would go
    // unnoticed here.
    view.InitPlayer(100 + seat, "p" + std::to_string(seat), 5000, seat, place, 1, "", true, local);
    players.push_back(&view);
  }
  ui::Node& Middle() { return *deal->cardMidTableRT_; }
  // How many backs stand on the target.
  size_t BacksAt(const ui::Node* target) {
    size_t n = 0;
    // Backs stay children of the middle node even after flying to a seat, so the search starts
    // there and compares world positions. The small tolerance absorbs float rounding.
    for (const auto& back : Middle().Children())
      n += ui::Distance(back->WorldPosition(), target->WorldPosition()) < 0.01f ? 1 : 0;
    return n;
  }

  DMSAudioManager* audio = nullptr;
  ui::Node* canvas = nullptr;
  DMSCardController* deal = nullptr;
  std::vector<DMSPlayerTemplate*> players;
};

TEST_F(DealTest, TwoSeatsDropFourteenBacksInTwoColumns) {
  Seat(0, 0, true);
  Seat(2, 2, false);
  deal->InitPlayers(players);
  deal->CardToMidTable({0, 2});
  // One back a frame; each lands 0.2 s after it leaves.
  Frames(14);
  EXPECT_EQ(Middle().ChildCount(), 14u);
  // A flight of 0.2 s is 12 frames, so after 14 frames about two backs have landed and the rest
  // still count as moving.
  EXPECT_GE(deal->cardMoving_, 12);
  Frames(10);
  std::set<float> columns;
  // Stops at index 12: that back leaves around frame 12 and is down by frame 24, while the last of
  // the fourteen would land a frame later.
  for (size_t x = 0; x < 13; ++x) {
    SCOPED_TRACE(x);
    const ui::Node* back = Middle().Child(x);
    EXPECT_EQ(back->rect.size, (ui::Vec2{80, 160}));
    EXPECT_EQ(back->rect.position, DMSCardController::StackDrop(static_cast<int>(x)).end);
    columns.insert(back->rect.position.x);
  }
  EXPECT_EQ(columns, (std::set<float>{0, 85}));
}

TEST_F(DealTest, FourSeatsUseTheWholePoolWhichThenGrowsOneByOne) {
  for (int seat = 0; seat < 4; ++seat) Seat(seat, seat, seat == 0);
  deal->InitPlayers(players);
  // Four seats of seven backs take exactly 28.
  EXPECT_EQ(deal->cardPool.Size(), 28u);
  EXPECT_EQ(deal->cardPool.Items()[27]->Name(), "27");
  deal->CardToMidTable({0, 1, 2, 3});
  Frames(28);
  EXPECT_EQ(Middle().ChildCount(), 28u);
  // With all 28 backs out on the table, the next request has to make a new one. It takes no part
  // in the deal, so the counts below stay at seven.
  EXPECT_EQ(deal->GetCardFromPool()->Name(), "");
  EXPECT_EQ(deal->cardPool.Size(), 29u);
  // Four seconds, enough for the drop and every flight to the seats to finish.
  Frames(240);
  // Seven backs at each place, the local ones one to a slot.
  for (size_t slot = 0; slot < 7; ++slot) EXPECT_EQ(BacksAt(deal->localPlayerCardPos_[slot]), 1u) << slot;
  for (size_t place = 1; place < 4; ++place) EXPECT_EQ(BacksAt(deal->otherPlayerCardPos_[place]), 7u) << place;

  deal->ClearCard();
  EXPECT_EQ(Middle().ChildCount(), 0u);
  EXPECT_EQ(deal->cardMoving_, 0);
  // Clearing keeps the backs in the pool and only switches them off, the extra 29th included.
  for (const ui::Node* back : deal->cardPool.Items()) EXPECT_FALSE(back->ActiveSelf());
}

TEST_F(DealTest, TheBacksGoToTheRoundsSeatsNotToTheFirstSeatViews) {
  // Three seated, the middle one sits the round out.
  Seat(0, 0, true);
  Seat(1, 1, false);
  Seat(2, 2, false);
  deal->InitPlayers(players);
  deal->CardToMidTable({0, 2});
  Frames(240);
  // Seat 1 has a view but is not in the round; dealing by position in the view list would send its
  // seven backs to place 1.
  EXPECT_EQ(BacksAt(deal->otherPlayerCardPos_[2]), 7u);
  EXPECT_EQ(BacksAt(deal->otherPlayerCardPos_[1]), 0u);
  for (size_t slot = 0; slot < 7; ++slot) EXPECT_EQ(BacksAt(deal->localPlayerCardPos_[slot]), 1u) << slot;
}

TEST_F(DealTest, ASeatWithoutASeatViewGetsNoBacksAndIsLogged) {
  Seat(0, 0, true);
  deal->InitPlayers(players);
  deal->CardToMidTable({0, 3});
  Frames(240);
  // The missing view costs only that seat its backs; the local seat still gets its full seven.
  EXPECT_TRUE(Logged("no seat view at seat 3"));
  EXPECT_EQ(BacksAt(deal->otherPlayerCardPos_[3]), 0u);
  for (size_t slot = 0; slot < 7; ++slot) EXPECT_EQ(BacksAt(deal->localPlayerCardPos_[slot]), 1u) << slot;
}

TEST_F(DealTest, AFlyingChipCyclesItsFirstFramesAndRunsOnOnceItHasLanded) {
  ui::Image& chip = ui::AddImage(*canvas, "chip");
  auto& frames = chip.GetNode().AddComponent<DMSChipAnimation>();
  frames.ChipSpriteSheet({"f0", "f1", "f2", "f3"});
  // With a hit frame of 1 the flight loops f0 to f2, one past it, and f3 shows only after landing.
  frames.frameHit = 1;
  frames.AnimateChip();
  EXPECT_EQ(chip.GetNode().rect.size, (ui::Vec2{54, 54}));
  std::vector<std::string> shown;
  for (int i = 0; i < 7; ++i) {
    Frames(6);  // 0.1 s
    shown.push_back(chip.SpriteName());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2", "f0", "f1", "f2", "f0"}));
  // The flag does not restart the cycle: from f0, two steps of 0.1 s reach f2, and the third goes
  // on to f3 instead of wrapping.
  frames.hasHitPlayer = true;
  Frames(12);
  EXPECT_EQ(chip.SpriteName(), "f2");
  Frames(6);
  EXPECT_EQ(chip.SpriteName(), "f3");
  frames.isAnimating = false;
  Frames(12);
  EXPECT_EQ(chip.SpriteName(), "f3");
}

}  // namespace
}  // namespace susun::test

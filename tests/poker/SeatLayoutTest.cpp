/*
 * Checks how the seats turn around the table so that the local player's seat comes to place 4, and
 * which static offsets belong to a place. A seat is the fixed index of a player, while a place is
 * a spot on the screen; the turn maps one to the other and carries the seat's button, chat bubble
 * and cards along. The turn runs as a step over several frames and holds back while cards are
 * being dealt.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ViewTable.h"
#include "platform/ui/Image.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKObjPosition.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKSeatPosition.h"
#include "poker/TPKUIManager.h"

namespace poker {
namespace {

class SeatLayoutTest : public test::ViewTable {};

TEST_F(SeatLayoutTest, SeatsTurnSoTheLocalSeatIsAtTheBottomCentre) {
  constexpr int kUnused = -1;
  struct Case {
    const char* name;
    int maxplayer;
    int localSeat;
    std::array<int, 9> placeOfSeat;  // kUnused: a five-seat table's hidden seat
  };
  // With local seat 0 at nine seats, each seat moves on by four and wraps after 8: seat 0 goes to
  // place 4 and seat 5 to place 0. Five-seat tables use the even seats only, so there seat 6 wraps
  // to 0 and seat 8 to 2. A watcher, local seat -1, turns nothing.
  const std::vector<Case> cases = {
      {"nine seats, watching", 9, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"nine seats, local seat 0", 9, 0, {4, 5, 6, 7, 8, 0, 1, 2, 3}},
      {"nine seats, local seat 4", 9, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"five seats, watching", 5, -1, {0, kUnused, 2, kUnused, 4, kUnused, 6, kUnused, 8}},
      {"five seats, local seat 4", 5, 4, {0, kUnused, 2, kUnused, 4, kUnused, 6, kUnused, 8}},
      {"five seats, local seat 0", 5, 0, {4, kUnused, 6, kUnused, 8, kUnused, 0, kUnused, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    LoadTable(c.maxplayer);
    // Move the hidden seats' buttons off their places, so a move of them shows.
    for (int seat = 0; seat < 9; ++seat)
      if (c.placeOfSeat[static_cast<size_t>(seat)] == kUnused)
        view->RectButtonSit[static_cast<size_t>(seat)]->rect.position = {7, 7};
    Rotate(c.localSeat);

    for (int seat = 0; seat < 9; ++seat) {
      SCOPED_TRACE("seat " + std::to_string(seat));
      const auto s = static_cast<size_t>(seat);
      const int place = c.placeOfSeat[s];
      platform::ui::Node& button = *view->RectButtonSit[s];
      if (place == kUnused) {
        // A hidden seat keeps its own number as its place, and its button stays where the test put
        // it.
        EXPECT_EQ(PlaceOf(seat), seat);
        EXPECT_EQ(button.rect.position, (platform::ui::Vec2{7, 7}));
        continue;
      }
      EXPECT_EQ(PlaceOf(seat), place);
      // The same zero is expected at every place, so this position cannot tell places apart;
      // PlaceOf does that.
      EXPECT_EQ(button.rect.position, (platform::ui::Vec2{0, 0})) << "the glide ends exactly on the place";
      EXPECT_EQ(Seat(seat).tarPos, place);
      EXPECT_EQ(view->Bubble[s]->Parent(), view->BubbleChatPos[static_cast<size_t>(place)]);
      EXPECT_EQ(view->pCard[s]->Parent(), view->posCardPlayer[static_cast<size_t>(place)]);
      EXPECT_EQ(view->imgButtonSit[s]->SpriteName(), c.localSeat < 0 ? view->imgButtonSeat : view->imgButtonInvite);
      // For a watcher localSeat is -1 and matches no seat, so all profiles have the small size.
      const bool large = seat == c.localSeat;
      EXPECT_EQ(Seat(seat).RectBgProfile->rect.size, large ? (platform::ui::Vec2{195, 199}) : (platform::ui::Vec2{155, 158}));
    }
  }
}

TEST_F(SeatLayoutTest, MovingWaitsForTheDealToEnd) {
  LoadTable();
  game->mySeatID = 0;
  game->cardAnimation = true;
  seats->StartStep(seats->MovingPosition(0));
  Frames(30);
  EXPECT_EQ(PlaceOf(0), 0) << "nothing moves during the deal";
  // The step started above is still waiting; clearing the flag lets it go on without a second
  // start.
  game->cardAnimation = false;
  Frames(30);
  EXPECT_EQ(PlaceOf(0), 4);
  EXPECT_EQ(PlaceOf(5), 0);
}

TEST(SeatLayoutTableTest, PlacesOutsideTheTableSetOnlyTheSideValues) {
  // The offsets are statics that outlive a call. Place 6 fills them with known values first, so
  // the later calls can be shown to leave dcardx and actposy alone.
  TPKObjPosition::SetRelativePos(6);
  const float dcardx = TPKObjPosition::dcardx;
  const float actposy = TPKObjPosition::actposy;
  TPKObjPosition::SetRelativePos(-1);
  EXPECT_EQ(TPKObjPosition::giftx, 85);
  EXPECT_EQ(TPKObjPosition::icnact, 60);
  EXPECT_EQ(TPKObjPosition::poschip, -54);
  EXPECT_EQ(TPKObjPosition::posbubble, 1);
  EXPECT_EQ(TPKObjPosition::dcardx, dcardx);
  EXPECT_EQ(TPKObjPosition::actposy, actposy);
  // 9 is the first place past 8. It takes the opposite side from -1: giftx is -85 instead of 85.
  TPKObjPosition::SetRelativePos(9);
  EXPECT_EQ(TPKObjPosition::giftx, -85);
  EXPECT_EQ(TPKObjPosition::posbubble, 0);
  EXPECT_EQ(TPKObjPosition::dcardx, dcardx);
  EXPECT_EQ(TPKObjPosition::poslblwinner, (platform::ui::Vec2{0, -3}));
}

}  // namespace
}  // namespace poker

// A seat's place on the table, its seat view's parts at each place, the
// fitted name, the counters and marks, the waiting and playing states, the
// chat bubbles, and the seats the join reply builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSDominoDisplay.h"
#include "domino_susun/DMSDominoPile.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/DMSUIManager.h"
#include "domino_susun/SeatPlaces.h"
#include "domino_susun/SusunTable.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/ChatBubblePlayer.h"

namespace susun::test {
namespace {

namespace ui = platform::ui;
using platform::Decimal;
using ui::Vec2;

// PlaceOf counts round the table from the local player's seat, so that seat comes out as place 0.
// With the local seat at 2, seat 0 is two steps on and gets place 2, and seat 3 gets place 1. A
// local seat that is not on the table, here -1 or 7, turns nothing and each seat keeps its own
// number.
TEST(SeatPlaces, EachSeatTurnsRoundTheLocalPlayersSeatAndAWatcherSeesTheServersNumbers) {
  const struct {
    int localSeat;
    std::vector<int> places;  // of seats 0 to 3
  } cases[] = {{-1, {0, 1, 2, 3}}, {0, {0, 1, 2, 3}}, {2, {2, 3, 0, 1}}, {3, {1, 2, 3, 0}}, {7, {0, 1, 2, 3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.localSeat);
    std::vector<int> places;
    for (int seat = 0; seat < 4; ++seat) places.push_back(SeatPlaces::PlaceOf(seat, c.localSeat));
    EXPECT_EQ(places, c.places);
  }
  // A seat number outside 0 to 3 has no place and gives -1, even though the local seat 1 is valid.
  // Wrapping modulo four with no range check would turn seat 4 into place 3 and hide the bad
  // number.
  for (int off : {-1, 4, 1 << 30}) EXPECT_EQ(SeatPlaces::PlaceOf(off, 1), -1) << off;
}

// The helpers here look components up in the running scene, so a test calls Join before it uses
// them.
class SeatViewTest : public SusunTable {
 protected:
  void SetUp() override {
    SusunTable::SetUp();
    // Ten units a code unit: the name widths below count characters.
    ui::Text::SetMeasurer([](std::string_view t, float) { return 10.f * static_cast<float>(t.size()); });
  }
  void TearDown() override {
    // The measurer is set on the class and not on one label, so it would outlast this fixture and
    // change text widths in later tests of the same run.
    ui::Text::SetMeasurer(nullptr);
    SusunTable::TearDown();
  }
  DMSUIManager& View() { return *rt->FindComponent<DMSUIManager>(); }
  // A seat view made as the controller makes one, under seat 0's group.
  DMSPlayerTemplate& MakeSeat(bool local, int place, const std::string& name = "Sari", bool init = true) {
    DMSPlayerTemplate& seat = DMSPlayerTemplate::Create(*View().playerSeats_[0], name, local,
                                                        {&Game(), rt->FindComponent<DMSAudioManager>()});
    if (init) seat.InitPlayer(5001, name, Decimal(12500), 0, place, 2, "", true, local);
    return seat;
  }
  // The table's layer is drawn at 2/3: world positions meet within a float's rounding.
  static void ExpectAt(const ui::Node& node, const ui::Node& place) {
    EXPECT_NEAR(node.WorldPosition().x, place.WorldPosition().x, 0.01f) << node.Name();
    EXPECT_NEAR(node.WorldPosition().y, place.WorldPosition().y, 0.01f) << node.Name();
  }
  static std::string Label(const ui::Text* text) { return text ? text->text : "<none>"; }
};

// The parts of a seat view, read in the layout's order.
struct SeatParts {
  // The order matters: PartsOf and the tables of expected positions fill these fields by position,
  // with no names. A field that is added or moved has to be changed there and in the printer too.
  Vec2 hand, gift, turnIcon, passGroup, tileCounter, passMark;
  friend bool operator==(const SeatParts&, const SeatParts&) = default;
};
std::ostream& operator<<(std::ostream& os, const SeatParts& p) {
  const auto v = [&os](const char* n, Vec2 x) { os << n << "(" << x.x << ", " << x.y << ") "; };
  v("hand", p.hand), v("gift", p.gift), v("turn", p.turnIcon), v("pass", p.passGroup), v("tiles", p.tileCounter),
      v("mark", p.passMark);
  return os;
}

// The positions are relative to each part's parent, so moving the seat group or the view itself
// doesn't change them. That is why the view's own position is checked apart from these.
SeatParts PartsOf(const DMSPlayerTemplate& s) {
  return {s.hand_->GetNode().rect.position, s.giftButton->GetNode().rect.position, s.turnIcon_->GetNode().rect.position,
          s.passCollection_->rect.position, s.cardCounterCollection_->rect.position, s.passObj_->rect.position};
}

// Runs each place through two layouts: the one InitPlayer applies and the one ChangeSeat applies
// afterwards. At place 1 the hand goes from (147, 0) to (147, 9) and the tile counter from (144,
// 8) to (147, 9); at place 2 the counter's y goes from 5 to 6. The other rows hold the same values
// twice, which shows that ChangeSeat leaves those places as they are.
TEST_F(SeatViewTest, EachPlaceLaysThePartsOutAndLayingTheSeatsAgainMovesPlacesOneAndTwo) {
  Join();
  // The local player's tile counter keeps the template's spot (it is hidden).
  const Vec2 kept{-60, 120};
  const struct {
    int place;
    bool local;
    SeatParts init, change;
    Vec2 self;
  } cases[] = {
      {0, true, {{211, 0}, {-104, 3}, {-120, 80}, {118, 79}, kept, {80, 125}}, {{211, 0}, {-104, 3}, {-120, 80}, {118, 79}, kept, {80, 125}}, {10, -17}},
      {0, false, {{147, 9}, {-86, 0}, {211, 8}, {147, -91}, {147, 9}, {147, -135}}, {{147, 9}, {-86, 0}, {211, 8}, {147, -91}, {147, 9}, {147, -135}}, {0, 0}},
      {1, false, {{147, 0}, {-86, 0}, {211, 8}, {147, -91}, {144, 8}, {110, -135}}, {{147, 9}, {-86, 0}, {211, 8}, {147, -91}, {147, 9}, {110, -135}}, {0, 0}},
      {2, false, {{146, 0}, {-86, 0}, {211, 5}, {146, -93}, {146, 5}, {250, -92}}, {{146, 0}, {-86, 0}, {211, 5}, {146, -93}, {146, 6}, {250, -92}}, {0, 0}},
      {3, false, {{-150, 9}, {86, 0}, {-220, 5}, {-150, -93}, {-150, 6}, {-115, -135}}, {{-150, 9}, {86, 0}, {-220, 5}, {-150, -93}, {-150, 6}, {-115, -135}}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.place) + (c.local ? " local" : " other"));
    DMSPlayerTemplate& seat = MakeSeat(c.local, c.place);
    // A view that is not at place 0 is placed by its seat group: it stays put.
    seat.GetNode().rect.position = {0, 0};
    // The position was cleared and the hand is turned on purpose, so the second InitPlayer has
    // something to put right: the local view must come to (10, -17) and the rotation to 0.
    seat.hand_->GetNode().rect.rotation = 30;
    seat.InitPlayer(5001, "Sari", Decimal(12500), 0, c.place, 2, "", true, c.local);
    EXPECT_EQ(PartsOf(seat), c.init);
    EXPECT_EQ(seat.GetNode().rect.position, c.self);
    EXPECT_EQ(seat.hand_->GetNode().rect.rotation, 0);
    seat.ChangeSeat(c.place);
    EXPECT_EQ(PartsOf(seat), c.change);
    EXPECT_EQ(seat.LocalPlayerPerspectiveSeatID(), c.place);
    seat.GetNode().Destroy();
    Frames();
  }
  // A place off the table moves nothing and is still stored.
  DMSPlayerTemplate& seat = MakeSeat(false, 1);
  // ChangeSeat stores the off-table place, so ResetHandPos, which takes no argument, works from an
  // invalid place here. Both it and AdjustShowHand have to leave the parts where they are instead
  // of picking some default position.
  const SeatParts before = PartsOf(seat);
  for (int off : {5, -1}) {
    seat.ChangeSeat(off);
    EXPECT_EQ(PartsOf(seat), before) << off;
    EXPECT_EQ(seat.LocalPlayerPerspectiveSeatID(), off);
    seat.AdjustShowHand(off);
    seat.ResetHandPos();
    EXPECT_EQ(PartsOf(seat), before) << off;
  }
}

// HandFaceUpFinal moves the hand to the spot for its place, and ResetHandPos brings it back from
// the place the view has stored. The way back ends at the ChangeSeat position: at place 1 that is
// (147, 9), not the (147, 0) that InitPlayer gave.
TEST_F(SeatViewTest, TheHandGoesToItsEndOfRoundOriginAndBack) {
  Join();
  const struct {
    int place;
    bool local;
    Vec2 shown, normal;
  } cases[] = {{0, true, {146, -36}, {211, 0}},  {0, false, {250, -55}, {147, 9}}, {1, false, {-50, -215}, {147, 9}},
               {2, false, {518, 20}, {146, 0}}, {3, false, {50, -215}, {-150, 9}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.place) + (c.local ? " local" : " other"));
    DMSPlayerTemplate& seat = MakeSeat(c.local, c.place);
    seat.SetHand({3, 9, 14});
    seat.HandFaceUpFinal(false, c.place);
    EXPECT_EQ(seat.hand_->GetNode().rect.position, c.shown);
    seat.hand_->GetNode().rect.rotation = 90;
    seat.ResetHandPos();
    EXPECT_EQ(seat.hand_->GetNode().rect.position, c.normal);
    EXPECT_EQ(seat.hand_->GetNode().rect.rotation, 0);
    seat.GetNode().Destroy();
    Frames();
  }
}

// With ten units a character, 130 units hold 13 characters and 180 hold 18. The two dots come
// after the cut and don't count towards the limit: a 14-letter name keeps 13 letters and is drawn
// with 15 characters, or 150 units. A name that fits exactly is not cut.
TEST_F(SeatViewTest, NamesAreFittedTo130UnitsAtOtherSeatsAnd180AtTheLocalOne) {
  Join();
  const struct {
    bool local;
    std::string name, shown;
  } cases[] = {
      {false, "Abcdefghijklm", "Abcdefghijklm"},                 // 130 units: fits
      {false, "Abcdefghijklmn", "Abcdefghijklm.."},              // the 14th character overflows
      {true, "Abcdefghijklmn", "Abcdefghijklmn"},                // the local seat has 180
      {true, "Abcdefghijklmnopqrs", "Abcdefghijklmnopqr.."},
      {false, "<b>Bold</b> [u]x", "<b>Bold</b> [.."},            // plain text, cut like any other
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DMSPlayerTemplate& seat = MakeSeat(c.local, c.local ? 0 : 3, c.name);
    EXPECT_EQ(Label(seat.usernameText_), c.shown);
    EXPECT_EQ(seat.Username(), c.name) << "the full name is kept";
    seat.Username("");
    EXPECT_EQ(Label(seat.usernameText_), c.shown) << "an empty name leaves the label";
  }
}

TEST_F(SeatViewTest, TheCountersFollowTheHandThePassesAndTheDiscard) {
  Join();
  DMSPlayerTemplate& seat = MakeSeat(false, 3);
  seat.SetHand(std::vector<int32_t>(7, -1));
  EXPECT_EQ(seat.CardCount(), 7);
  EXPECT_EQ(Label(seat.cardCounterTMP_), "7");
  for (const auto* tile : seat.hand_->dominos_) EXPECT_EQ(tile->Value(), (TilePair{-1, -1}));
  // No tile in this hand has the values (2, 5), so a search by value would find nothing. For
  // another seat the call takes a tile off the end, which is why doing it twice gives 7 - 2 = 5.
  seat.RemoveCard({2, 5});
  seat.RemoveCard({2, 5});
  Frames();
  EXPECT_EQ(Label(seat.cardCounterTMP_), "5");
  EXPECT_EQ(seat.CardCount(), 5) << "another seat loses its last tile, whatever was played";

  for (int i = 0; i < 3; ++i) seat.Pass();
  EXPECT_EQ(Label(seat.passCounterTMP_), "x 3");
  EXPECT_TRUE(seat.passObj_->ActiveSelf());
  // Discard zeroes the passes and hides the tile counter at once. The tiles are counted after some
  // frames, when their removal has gone through.
  seat.Discard(false);
  EXPECT_EQ(Label(seat.passCounterTMP_), "x 0");
  EXPECT_FALSE(seat.cardCounterCollection_->ActiveSelf());
  Frames();
  EXPECT_EQ(seat.CardCount(), 0);

  // A new round counts seven again once the labels are refreshed.
  seat.ResetCardCount();
  // ResetCardCount leaves the label alone, so the text still says 5 from before the discard.
  // UpdateCardCounter is the step that writes the 7; calling just the first would show an old
  // number.
  EXPECT_EQ(Label(seat.cardCounterTMP_), "5");
  seat.UpdateCardCounter();
  EXPECT_EQ(Label(seat.cardCounterTMP_), "7");

  // The local seat removes the tile it played, and shows no tile counter.
  DMSPlayerTemplate& local = MakeSeat(true, 0);
  EXPECT_FALSE(local.cardCounterCollection_->ActiveSelf());
  // A tile number counts through the pairs in order, low value first: (0,0) to (0,6) are 0 to 6,
  // (1,1) to (1,6) are 7 to 12, (2,2) to (2,6) are 13 to 17, and (3,3) is 18. So 9 is (1,3) and 19
  // is (3,4).
  local.SetHand({1, 9, 19});  // (0,1), (1,3), (3,4)
  local.RemoveCard({1, 3});
  Frames();
  ASSERT_EQ(local.CardCount(), 2);
  EXPECT_EQ(local.hand_->dominos_[0]->Value(), (TilePair{0, 1}));
  EXPECT_EQ(local.hand_->dominos_[1]->Value(), (TilePair{3, 4}));
}

// The covers are children of a container that belongs to the hand. ResetHand has to remove the
// covers and keep the container, because the next HandFaceUp puts its covers into it again; the
// two rounds here run that path twice.
TEST_F(SeatViewTest, ResettingTheHandKeepsItsCoverContainerForTheNextRoundsFlip) {
  Join();
  DMSPlayerTemplate& seat = MakeSeat(true, 0);
  seat.SetHand({1, 9, 19});
  seat.HandFaceUp(true, true);
  seat.ResetHand();
  Frames();
  EXPECT_EQ(seat.CardCount(), 0);
  ASSERT_NE(seat.hand_->facedownContainer_, nullptr);
  EXPECT_EQ(seat.hand_->facedownContainer_->ChildCount(), 0u) << "the covers went with the tiles";
  // The next round deals and flips again under covers.
  seat.SetHand({2, 3});
  seat.HandFaceUp(true, true);
  EXPECT_EQ(seat.hand_->facedownContainer_->ChildCount(), 2u);
  rt->RunFor(1);
  EXPECT_EQ(seat.hand_->dominos_[1]->GetNode().rect.size, (Vec2{115, 230}));
}

TEST_F(SeatViewTest, WaitingGreysTheFrameAndHidesTheChipsAndPlayingBringsThemBack) {
  Join();
  DMSPlayerTemplate& seat = MakeSeat(false, 2);
  seat.InitCardCount();
  seat.WaitNewRound();
  EXPECT_TRUE(seat.waitNewRoundPanel_->ActiveSelf());
  EXPECT_EQ(Label(ui::ChildText(seat.waitNewRoundPanel_)), "Waiting");
  for (const ui::Node* hidden : {seat.chipPanel_, seat.chipIcon_, seat.cardCounterCollection_, &seat.passCountBg_->GetNode()})
    EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Name();
  EXPECT_EQ(seat.playerFrame_->color, (ui::Color{0.5f, 0.5f, 0.5f, 1}));

  seat.StartNewRound();
  EXPECT_FALSE(seat.waitNewRoundPanel_->ActiveSelf());
  for (const ui::Node* shown : {seat.usernamePanel_, seat.chipPanel_, seat.chipIcon_, &seat.passCountBg_->GetNode()})
    EXPECT_TRUE(shown->ActiveSelf()) << shown->Name();
  EXPECT_EQ(seat.playerFrame_->color, (ui::Color{1, 1, 1, 1}));

  // The pass mark is switched on first, so that EndRound has something to hide and the check can't
  // pass on a mark that was off all along.
  seat.ShowPass(true);
  seat.EndRound();
  for (const ui::Node* hidden : {&seat.passCountBg_->GetNode(), seat.cardCounterCollection_, seat.passObj_})
    EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Name();
}

// Each view has two bubbles, one the mirror of the other. At place 0 the local player's opens
// mirrored and another player's doesn't, so the place alone is not enough to choose between them.
TEST_F(SeatViewTest, ChatBubblesOpenOnTheTablesSideAndCloseAfterEightSeconds) {
  Join();
  const struct {
    int place;
    bool local, mirrored;
  } cases[] = {{0, true, true}, {0, false, false}, {1, false, true}, {2, false, true}, {3, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.place) + (c.local ? " local" : " other"));
    DMSPlayerTemplate& seat = MakeSeat(c.local, c.place);
    Frames();
    seat.AddChatBubbleOnPlayer("halo <i>x</i>");
    const table_common::ChatBubblePlayer* open = c.mirrored ? seat.chatBubbleOnPlayerReversed_ : seat.chatBubbleOnPlayer_;
    const table_common::ChatBubblePlayer* closed = c.mirrored ? seat.chatBubbleOnPlayer_ : seat.chatBubbleOnPlayerReversed_;
    EXPECT_TRUE(open->Bubble->ActiveSelf());
    EXPECT_EQ(open->Message->text, "halo <i>x</i>");
    EXPECT_FALSE(closed->Bubble->ActiveSelf());
    // The two waits end at 7.9 and 8.1 seconds and so bracket the closing time: open just before
    // eight seconds, closed just after.
    rt->RunFor(7.9);
    EXPECT_TRUE(open->Bubble->ActiveSelf());
    rt->RunFor(0.2);
    EXPECT_FALSE(open->Bubble->ActiveSelf());
    seat.GetNode().Destroy();
    Frames();
  }
}

// The user sits at seat 1, so the places count from there: seat 1 is place 0 and seat 3 is place
// 2. Lists such as playerSeats_ and playerAvatar are indexed by seat number, while seatPositions_
// is indexed by place.
TEST_F(SeatViewTest, TheJoinReplySeatsEachPlayerWithNameChipsCountersAndState) {
  Join();
  rt->RunFor(1);  // the seats turn round the user at seat 1
  DMSUIManager& view = View();
  ASSERT_EQ(Game().players_.size(), 2u);
  const struct {
    int seat, place;
    const char* name;
    const char* chips;
    bool local;
  } cases[] = {{1, 0, "me", "250K", true}, {3, 2, "Rina", "40K", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Node* node = view.playerSeats_[c.seat]->Find(c.name);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(view.playerSeats_[c.seat]->Child(3), node) << "the group's fourth child";
    const DMSPlayerTemplate& seat = *node->GetComponent<DMSPlayerTemplate>();
    EXPECT_EQ(seat.SeatID(), c.seat);
    EXPECT_EQ(seat.IsLocal(), c.local);
    EXPECT_EQ(seat.LocalPlayerPerspectiveSeatID(), c.place);
    EXPECT_EQ(Label(seat.usernameText_), c.name);
    EXPECT_EQ(Label(seat.playerChipTxt_), c.chips);
    EXPECT_EQ(Label(seat.passCounterTMP_), "x 1");
    EXPECT_EQ(seat.CardCount(), 5);
    EXPECT_EQ(Label(seat.cardCounterTMP_), "5");
    EXPECT_EQ(seat.cardCounterCollection_->ActiveSelf(), !c.local) << "the own seat counts no tiles over its avatar";
    EXPECT_TRUE(seat.IsPlay());
    EXPECT_FALSE(seat.waitNewRoundPanel_->ActiveSelf()) << "in the round";
    EXPECT_TRUE(seat.chipPanel_->ActiveSelf());
    EXPECT_TRUE(view.playerAvatar[c.seat]->ActiveSelf());
    EXPECT_FALSE(view.seatBtn_[c.seat]->GetNode().ActiveSelf());
    ExpectAt(*view.playerSeats_[c.seat], *view.seatPositions_[c.place]);
  }
  EXPECT_EQ(view.playerAvatar[1]->rect.size, (Vec2{185, 185}));
  EXPECT_EQ(view.playerAvatar[3]->rect.size, (Vec2{150, 150}));
  // The seated user invites to the empty seats.
  for (int empty : {0, 2}) {
    EXPECT_FALSE(view.seatBtn_[empty]->GetNode().ActiveSelf()) << empty;
    EXPECT_TRUE(view.invBtn_[empty]->GetNode().ActiveSelf()) << empty;
  }
  EXPECT_EQ(view.prizeText_->text, "2K");
  EXPECT_TRUE(Shown("DMSCanvas/DMSUIManager/prizePool"));
  EXPECT_EQ(view.roomStakeText_->text, "500");
  EXPECT_EQ(view.difficultyText_->text, "Meja Susun");
  // The first turn is the user's, at place 0.
  ExpectAt(*view.dealerIcon_, *view.dealerIconPos_[0]);
}

// None of the listed players is the user, so there is no local seat and seats keep the server's
// numbers. Seat 0 still needs the layout for another player: its hand goes to (147, 9), where the
// local player's would go to (211, 0).
TEST_F(SeatViewTest, AWatcherSeesTheSeatsAtTheServersNumbersAndSeatZeroWithTheOthersLayout) {
  platform::Json room = RoomState();
  room["players"] = {Player(7001, "Rina", 0), Player(7002, "Tono", 2)};
  room["players"][1]["isplay"] = false;
  Join(room);
  rt->RunFor(1);
  DMSUIManager& view = View();
  const DMSPlayerTemplate& rina = *view.playerSeats_[0]->Find("Rina")->GetComponent<DMSPlayerTemplate>();
  EXPECT_EQ(rina.LocalPlayerPerspectiveSeatID(), 0);
  EXPECT_EQ(rina.hand_->GetNode().rect.position, (Vec2{147, 9}));
  const DMSPlayerTemplate& tono = *view.playerSeats_[2]->Find("Tono")->GetComponent<DMSPlayerTemplate>();
  EXPECT_EQ(tono.LocalPlayerPerspectiveSeatID(), 2);
  // Tono is seated but not in the round, as isplay is false. Such a seat has no tiles and starts
  // with the same panel and grey frame that WaitNewRound gives.
  EXPECT_EQ(tono.CardCount(), 0);
  EXPECT_TRUE(tono.waitNewRoundPanel_->ActiveSelf()) << "waiting for the next round";
  EXPECT_EQ(tono.playerFrame_->color, (ui::Color{0.5f, 0.5f, 0.5f, 1}));
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    ExpectAt(*view.playerSeats_[s], *view.seatPositions_[s]);
  }
}


// The drawn parts under `root` (pictures and labels with a size), shown.
void DrawnParts(const ui::Node& root, std::vector<const ui::Node*>& out) {
  if (!root.ActiveInHierarchy()) return;
  const ui::Rect box = ui::WorldQuad(root).Bounds();
  // Parts that measure half a unit or less in either direction are left out, as they leave nothing
  // to see. A node without a picture or label isn't collected, but the walk goes on into its
  // children, so a plain group doesn't hide what it holds.
  if ((root.PartBits() & (ui::kImagePart | ui::kTextPart)) && box.width > 0.5f && box.height > 0.5f) out.push_back(&root);
  for (const auto& child : root.Children()) DrawnParts(*child, out);
}

// Shared edges count as inside, so a part that ends exactly at the canvas border passes.
bool Inside(const ui::Rect& a, const ui::Rect& b) {
  return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
}

// Strict comparisons make boxes that merely touch count as apart: one from x 0 to 10 and one from
// 10 to 20 don't meet, because 10 < 10 is false.
bool Meet(const ui::Rect& a, const ui::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string BoxText(const ui::Rect& r) {
  return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
}

// Seats four players, seen once by a watcher and once from the user's seat 2, and checks boxes in
// world space at two moments: in play with the pass marks up, and after the hands are revealed.
TEST_F(SeatViewTest, EveryTileAndMarkOfEachPlaceLiesOnTheCanvasAndTheRevealedRowsKeepClearOfTheTablesParts) {
  const ui::Rect canvas{-640, -360, 1280, 720};
  const struct {
    const char* who;
    std::vector<int> seats;  // seated, the user at the first when it sits
    bool userSits;
  } cases[] = {{"a watcher", {0, 1, 2, 3}, false}, {"the user at seat 2", {2, 3, 0, 1}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    platform::Json room = RoomState();
    room["players"] = platform::Json::array();
    const char* names[] = {"Sari", "Rina", "Tono", "Dewi"};
    for (size_t i = 0; i < c.seats.size(); ++i) {
      platform::Json p = Player(c.userSits && i == 0 ? kUserId : 7001 + static_cast<int>(i), names[i], c.seats[i]);
      p["cardCount"] = 7;
      p["passCount"] = 0;
      room["players"].push_back(p);
    }
    room["currentTurnSeatid"] = c.seats[0];
    room["dominoPiles"] = platform::Json::array();
    Join(room);
    rt->RunFor(1);
    // Each seat passes once, in the table's order: its PASS mark shows
    // (the first seat's goes again as its turn comes back).
    for (size_t i = 0; i < c.seats.size(); ++i)
      Deliver("gamestate_playerturn", {{"currentTurnSeatID", c.seats[i]}, {"side", -2}, {"card", platform::Json::array()},
                                       {"index", 0}, {"nextTurnSeatID", c.seats[(i + 1) % c.seats.size()]},
                                       {"randomDomino", false}, {"payToSeatid", -1}});
    // The last pass hands the turn back to the first seat, so three of the four marks are up when
    // the boxes are measured.
    rt->RunFor(1);
    DMSUIManager& view = View();
    const auto seatView = [&view](int seat) {
      return view.playerSeats_[seat]->GetComponentInChildren<DMSPlayerTemplate>();
    };
    for (int seat : c.seats) {
      SCOPED_TRACE("seat " + std::to_string(seat) + ", during the round");
      DMSPlayerTemplate* p = seatView(seat);
      ASSERT_NE(p, nullptr);
      if (!p->IsLocal()) {
        EXPECT_EQ(p->CardCount(), 7);
        EXPECT_EQ(p->passObj_->ActiveInHierarchy(), seat != c.seats[0]);
      }
      std::vector<const ui::Node*> parts;
      DrawnParts(p->GetNode(), parts);
      for (const ui::Node* part : parts)
        EXPECT_TRUE(Inside(ui::WorldQuad(*part).Bounds(), canvas)) << part->Name() << " at " << BoxText(ui::WorldQuad(*part).Bounds());
    }

    // The reveal: each other seat's row lies on the canvas, apart from the
    // room strip, the log's button, the prize pool and every seat's avatar,
    // name and chips.
    Deliver("gamestate_actiondone");
    rt->RunFor(3);
    std::vector<std::pair<std::string, ui::Rect>> keepClear;
    for (const char* path : {"DMSCanvas/DMSUIManager/roomStrip", "DMSCanvas/DMSGameLog/gamelog/popupBtn",
                             "DMSCanvas/DMSUIManager/prizePool/bg_prize"})
      keepClear.emplace_back(path, ui::WorldQuad(*rt->Find(path)).Bounds());
    // The first-turn icon at any of its spots.
    for (const ui::Node* spot : {view.dealerIconPos_[0], view.dealerIconPos_[1], view.dealerIconPos_[2],
                                 view.dealerIconPos_[3], view.localDealerIconPos_}) {
      const ui::Vec2 at = spot->WorldPosition();
      // Half of a side at a scale of 2/3 is a third of the full side: an icon 60 units wide would
      // be drawn 40 wide and reach 20 to each side of its centre.
      const ui::Vec2 half = DMSUIManager::kDealerIconSize * (1.f / 3);  // the table layer is at 2/3
      keepClear.emplace_back("first-turn icon at " + spot->Name(), ui::Rect{at.x - half.x, at.y - half.y, 2 * half.x, 2 * half.y});
    }
    for (int seat : c.seats) {
      const DMSPlayerTemplate* p = seatView(seat);
      // The boxes are collected for all four seats before a row is tested, so a row is compared
      // with its neighbours' parts as well as its own.
      for (const ui::Node* part : {view.playerAvatar[seat], p->usernamePanel_, p->chipPanel_})
        keepClear.emplace_back(std::to_string(seat) + "/" + part->Name(), ui::WorldQuad(*part).Bounds());
    }
    for (int seat : c.seats) {
      SCOPED_TRACE("seat " + std::to_string(seat) + ", revealed");
      DMSPlayerTemplate* p = seatView(seat);
      if (p->IsLocal()) continue;
      ASSERT_EQ(p->hand_->dominos_.size(), 7u);
      for (const DMSDominoDisplay* tile : p->hand_->dominos_) {
        const ui::Rect box = ui::WorldQuad(tile->GetNode()).Bounds();
        EXPECT_TRUE(Inside(box, canvas)) << BoxText(box);
        for (const auto& [name, other] : keepClear) EXPECT_FALSE(Meet(box, other)) << BoxText(box) << " meets " << name;
      }
    }
    Restart();
  }
}

// Lays the complete set of 28 tiles in four ways and checks after the last one where each tile
// lies. An arm of 27 tiles is the longest that the line can have, so three of the cases put them
// all on one side.
TEST_F(SeatViewTest, ALongLineKeepsClearOfEverySeatsStackAndTheRoomStrip) {
  // A walk through all 28 tiles, each step sharing a value with the next:
  // tile i joins walk[i] and walk[i + 1]. The first tile (0,6) leaves the
  // path (6,6) .. (0,0) to grow from its right end forward and from its left
  // end backward.
  constexpr int kWalk[] = {0, 6, 6, 5, 5, 4, 4, 6, 3, 5, 2, 4, 3, 3, 2, 2, 6, 1, 5, 0, 4, 1, 3, 0, 2, 1, 1, 0, 0};
  const auto tile = [&kWalk](int i) {
    return platform::Json::array({std::min(kWalk[i], kWalk[i + 1]), std::max(kWalk[i], kWalk[i + 1])});
  };
  enum class Arms { Left, Right, Both };
  const struct {
    const char* who;
    int userSeat;  // -1: watching
    Arms arms;
  } cases[] = {{"a watcher, every tile on the left", -1, Arms::Left},
               {"a watcher, every tile on the right", -1, Arms::Right},
               {"the user at seat 2, both arms in turn", 2, Arms::Both},
               {"the user at seat 1, every tile on the left", 1, Arms::Left}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    platform::Json room = RoomState();
    room["players"] = platform::Json::array();
    const char* names[] = {"Sari", "Rina", "Tono", "Dewi"};
    for (int seat = 0; seat < 4; ++seat) {
      platform::Json p = Player(seat == c.userSeat ? kUserId : 7001 + seat, names[seat], seat);
      p["cardCount"] = 7;
      p["passCount"] = 0;
      room["players"].push_back(p);
    }
    room["currentTurnSeatid"] = 0;
    room["dominoPiles"] = platform::Json::array();
    Join(room);
    rt->RunFor(1);

    // What the line must keep clear of: each seat's stack with its seven
    // tiles (a seat may hold them while the others lay), and the strip.
    std::vector<std::pair<std::string, ui::Rect>> keepClear;
    keepClear.emplace_back("the room strip", ui::WorldQuad(*rt->Find("DMSCanvas/DMSUIManager/roomStrip")).Bounds());
    // The boxes are taken once, while each hand holds seven tiles. The plays below may shorten the
    // hands, but the line is still tested against the full stacks.
    for (const DMSPlayerTemplate* p : Game().players_) {
      ASSERT_EQ(p->hand_->dominos_.size(), 7u) << p->Username();
      for (const DMSDominoDisplay* t : p->hand_->dominos_)
        keepClear.emplace_back(p->Username() + "'s stack", ui::WorldQuad(t->GetNode()).Bounds());
    }
    const ui::Rect seatTile = ui::WorldQuad(Game().players_[c.userSeat == 0 ? 1 : 0]->hand_->dominos_[0]->GetNode()).Bounds();

    // The server's turns, one play a second, round the table.
    int left = 27, right = 1;
    for (int i = 0; i < 28; ++i) {
      int side = 0, step = 0;
      if (i > 0) {
        // The right arm takes steps 1, 2, 3 and on from the walk, the left arm 27, 26, 25 and
        // down. With both arms, odd turns go right and even ones left: turn 1 lays step 1, (6,6),
        // and turn 2 lays step 27, (0,0). The counters close in on each other, with 14 tiles on
        // the right and 13 on the left, so no tile is laid twice.
        const bool onLeft = c.arms == Arms::Left || (c.arms == Arms::Both && i % 2 == 0);
        side = onLeft ? 1 : 2;
        step = onLeft ? left-- : right++;
      }
      Deliver("gamestate_playerturn", {{"currentTurnSeatID", i % 4}, {"side", side}, {"card", tile(step)}, {"index", i},
                                       {"nextTurnSeatID", (i + 1) % 4}, {"randomDomino", false}, {"payToSeatid", -1}});
      rt->RunFor(1);
    }
    DMSPileController& line = Line();
    // A refused tile would leave the line short and make the box checks below easier to pass, so
    // the count is settled first.
    ASSERT_EQ(line.DominoCount(), 28);
    for (const DMSDominoPile* laid : line.dominos_) {
      const ui::Rect box = ui::WorldQuad(laid->GetNode()).Bounds();
      EXPECT_TRUE(Inside(box, {-640, -360, 1280, 720})) << laid->GetNode().Name() << " at " << BoxText(box);
      for (const auto& [name, other] : keepClear)
        EXPECT_FALSE(Meet(box, other)) << laid->GetNode().Name() << " at " << BoxText(box) << " meets " << name;
    }
    // Drawn at a seat's tile size.
    const ui::Quad first = ui::WorldQuad(line.dominos_[0]->GetNode());
    // The product of two neighbouring sides is the tile's area, which is the same whether the tile
    // lies along the line or across it. Widths alone would differ when the tile is turned.
    EXPECT_NEAR(ui::Distance(first.corner[0], first.corner[1]) * ui::Distance(first.corner[1], first.corner[2]),
                seatTile.width * seatTile.height, 1.f);
    Restart();
  }
}

}  // namespace
}  // namespace susun::test

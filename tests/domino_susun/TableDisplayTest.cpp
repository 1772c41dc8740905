// The Susun table's display on the manual clock: the seat groups turning
// round the local player and back, the first-turn icon's flights, the
// buttons reaching the controller's slots, the auto-play panel, the strip's
// texts, and seats or places off the table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "domino_susun/DMSUIManager.h"
#include "domino_susun/SusunTable.h"
#include "platform/Pointer.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dump.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace susun::test {
namespace {

namespace ui = platform::ui;
using platform::Json;
using ui::Vec2;

// Checks what the table's view shows by calling its methods, delivering server events or pressing
// buttons, then stepping a manual clock and reading positions, sizes, texts and visibility. Seat
// groups and places are two separate lists indexed 0 to 3: a turning sends groups to other places,
// and moveSeat counts the movements still running. Glides and icon flights take about half a
// second, so the frame counts and run times in the tests are chosen to fall just before or just
// after that moment.
constexpr const char* kView = "DMSCanvas/DMSUIManager/";

// Adds to the table fixture a join without a seat for the user and measures of how far each seat
// group stands from a place.
class TableDisplayTest : public SusunTable {
 protected:
  // Looked up on each call; the component must exist, so a test enters the scene first.
  DMSUIManager& View() { return *rt->FindComponent<DMSUIManager>(); }
  // A table the user came to watch: nothing turns until the test asks.
  void JoinWatching() {
    // Set before Join, since entering and applying the room both happen inside it. The player list
    // then leaves out kUserId, with seats 1 and 2 empty.
    foundation::GlobalVariable::buyIn = platform::Decimal(-2);
    Json room = RoomState();
    room["players"] = {Player(7001, "Rina", 0), Player(7003, "Tono", 3)};
    Join(room);
  }
  // World positions are compared because group and place are different nodes; 0 means the group of
  // `seat` stands exactly on `place`.
  float Off(int seat, int place) {
    return ui::Distance(View().playerSeats_[seat]->WorldPosition(), View().seatPositions_[place]->WorldPosition());
  }
  // Every group on the place `placeOf` gives it.
  template <class F>
  void ExpectGroupsOn(F placeOf) {
    // Distances under 0.01 count as arrived, which leaves room for float rounding.
    for (int seat = 0; seat < 4; ++seat) EXPECT_LT(Off(seat, placeOf(seat)), 0.01f) << "seat " << seat;
  }
};

// The seat turned for lands on place 0 and the others keep their order round the table: for seat
// 2, seat 0 goes to place 2, seat 1 to 3, seat 2 to 0 and seat 3 to 1.
TEST_F(TableDisplayTest, TurningForSeatTwoGlidesEveryGroupToItsPlaceInHalfASecond) {
  JoinWatching();
  DMSUIManager& view = View();
  const Vec2 start = view.playerSeats_[0]->WorldPosition();
  const Vec2 end = view.seatPositions_[2]->WorldPosition();
  view.movePlayerSeat(2);
  // One movement per group, counted as soon as the call returns and before any frame has run.
  EXPECT_EQ(view.moveSeat, 4);
  // A frame is 1/60 s, so 14 frames and the first step's make 15/60 = 0.25 s, the midpoint of the
  // glide.
  Frames(14);  // a quarter of a second with the first step's frame
  const Vec2 now = view.playerSeats_[0]->WorldPosition();
  EXPECT_NEAR(now.x, (start.x + end.x) / 2, 0.5f);
  EXPECT_NEAR(now.y, (start.y + end.y) / 2, 0.5f);
  int frames = 14;
  // The limit of 60 frames makes a glide that never arrives fail the check below instead of
  // looping for ever.
  while (Off(0, 2) > 0.01f && frames < 60) {
    Frames();
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 1) << "half a second";
  ExpectGroupsOn([](int seat) { return (seat + 2) % 4; });
  EXPECT_EQ(view.moveSeat, 4) << "the movements end on the frame after they arrive";
  Frames();
  EXPECT_EQ(view.moveSeat, 0);

  // A frame longer than the glide ends it in one frame, exactly on its place.
  view.movePlayerSeat(1);
  // One frame of about 1.67 s, over three times the glide, must not overshoot. Places are
  // absolute, not added to the last turning: seat 0 stood on place 2 and now goes to (0 + 3) % 4 =
  // 3.
  Frames(1, 1 / 0.6);
  ExpectGroupsOn([](int seat) { return (seat + 3) % 4; });
}

// Turnings queue up: a call made while groups are gliding neither redirects them nor adds to
// moveSeat until the running ones are done.
TEST_F(TableDisplayTest, ASecondTurningWaitsForTheFirstsMovementsToEnd) {
  JoinWatching();
  DMSUIManager& view = View();
  view.movePlayerSeat(2);
  Frames(6);
  view.movePlayerSeat(3);
  EXPECT_EQ(view.moveSeat, 4) << "the second starts nothing yet";
  // Seat 0 goes to place 2 for the first turning and to place 1 for the second.
  float closest = Off(0, 2);
  int framesRunning = 0;
  for (int i = 0; i < 60; ++i) {
    Frames();
    // Sampled every frame because the group rests on place 2 only briefly before the second
    // turning takes it on to place 1.
    closest = std::min(closest, Off(0, 2));
    if (view.moveSeat > 0) ++framesRunning;
  }
  EXPECT_LT(closest, 0.01f) << "the first turning's glide ran to its end";
  // About 24 frames of the first glide remain and the second takes about 30, so more than 50 of
  // the 60 frames must be busy; a longer pause between the two would fail here.
  EXPECT_GT(framesRunning, 50) << "the second's movements followed at once";
  rt->RunFor(1);
  EXPECT_EQ(view.moveSeat, 0);
  ExpectGroupsOn([](int seat) { return (seat + 1) % 4; });
}

TEST_F(TableDisplayTest, StandingDuringATurningBringsEveryGroupBackToItsOwnPlace) {
  JoinWatching();
  DMSUIManager& view = View();
  view.movePlayerSeat(3);
  Frames(12);
  // Called 0.2 s into the turning. The check 0.2 s later falls at 0.4 s, still inside the first
  // glide, so the way back has to wait for it like a second turning.
  view.resetSeat();
  rt->RunFor(0.2);
  EXPECT_EQ(view.moveSeat, 4) << "the turning's glides go on for their half second";
  rt->RunFor(2);
  EXPECT_EQ(view.moveSeat, 0);
  ExpectGroupsOn([](int seat) { return seat; });
}

// The icon has size zero at the centre and 42 by 45 on a spot. MoveDIcon's second argument picks
// the local player's spot over the indexed one, and its third chooses between flying and standing
// there at once.
TEST_F(TableDisplayTest, TheFirstTurnIconFliesGrowingToItsSpotAndShrinksHomeToTheCentre) {
  JoinWatching();
  DMSUIManager& view = View();
  ui::Node& icon = *view.dealerIcon_;
  // Sends the icon home first, so that the flight below starts at the centre with no size.
  view.ReturnDIcon();
  rt->RunFor(1);
  ASSERT_EQ(icon.rect.size, (Vec2{0, 0}));

  view.MoveDIcon(1, false, true);
  // At 0.45 s the icon must still be under way and at 0.55 s it must have arrived, which brackets
  // the half-second flight.
  rt->RunFor(0.45);
  EXPECT_GT(ui::Distance(icon.WorldPosition(), view.dealerIconPos_[1]->WorldPosition()), 0.1f);
  EXPECT_GT(icon.rect.size.x, 0);
  rt->RunFor(0.1);
  EXPECT_LT(ui::Distance(icon.WorldPosition(), view.dealerIconPos_[1]->WorldPosition()), 0.01f);
  EXPECT_EQ(icon.rect.size, (Vec2{42, 45}));

  // Given a real seat first so that the reset to -1 can be seen; the reset happens in the call
  // itself, before the icon has flown home.
  Game().FirstTurnSeatId = 2;
  view.ReturnDIcon();
  EXPECT_EQ(Game().FirstTurnSeatId, -1);
  rt->RunFor(0.6);
  EXPECT_LT(ui::Distance(icon.WorldPosition(), {0, 0}), 0.01f);
  EXPECT_EQ(icon.rect.size, (Vec2{0, 0}));

  // Without the flight it stands on its spot at once, the local one too.
  view.MoveDIcon(3, false, false);
  EXPECT_LT(ui::Distance(icon.WorldPosition(), view.dealerIconPos_[3]->WorldPosition()), 0.01f);
  EXPECT_EQ(icon.rect.size, (Vec2{42, 45}));
  // The index is still 3, but with the local flag set the icon stands on localDealerIconPos_
  // instead of dealerIconPos_[3].
  view.MoveDIcon(3, true, false);
  EXPECT_LT(ui::Distance(icon.WorldPosition(), view.localDealerIconPos_->WorldPosition()), 0.01f);
}

TEST_F(TableDisplayTest, TheFirstTurnIconStaysHomeWhenAWatcherSitsAtATableThatEmptied) {
  foundation::GlobalVariable::buyIn = platform::Decimal(-2);
  Json room = RoomState();
  room["players"] = {Player(7001, "Rina", 0), Player(7003, "Tono", 3)};
  // Names an occupied seat, so the icon is already out at full size once the room is applied;
  // without that the later checks for size zero would prove nothing.
  room["firstTurnSeatid"] = 3;
  Join(room);
  ui::Node& icon = *View().dealerIcon_;
  ASSERT_EQ(icon.rect.size, (Vec2{42, 45}));
  Deliver("player_stand", {{"uid", 7003}, {"seatid", 3}});
  Deliver("gamestate_none", Json::object());
  rt->RunFor(1);
  ASSERT_EQ(icon.rect.size, (Vec2{0, 0}));
  // The watcher sits down: no round names a first seat any more.
  Deliver("player_join", {{"uid", kUserId}, {"username", "me"}, {"avatar", 3}, {"oauthid", ""}, {"seatid", 1},
                          {"chip", "20000"}});
  // Twice the length of a flight, so an icon sent out again by the sitting down would be at full
  // size by now.
  rt->RunFor(1);
  EXPECT_EQ(icon.rect.size, (Vec2{0, 0}));
  EXPECT_LT(ui::Distance(icon.WorldPosition(), {0, 0}), 0.01f);
}

TEST_F(TableDisplayTest, AnIconThatHasNotArrivedAfterOneAndAHalfSecondsJumpsOntoItsSpot) {
  JoinWatching();
  DMSUIManager& view = View();
  ui::Node& icon = *view.dealerIcon_;
  ui::Node& spot = *view.dealerIconPos_[2];
  view.MoveDIcon(2, false, true);
  // The spot runs away faster than the icon flies.
  double t = 0;
  // The spot moves 40 units before each frame, 2400 a second. The loop makes 90 passes, because
  // 89/60 is about 1.483 and still below 1.49, so the last check that the icon is behind falls at
  // about 1.5 s.
  while (t < 1.49) {
    spot.rect.position.x += 40;
    Frames();
    t += 1.0 / 60;
    ASSERT_GT(ui::Distance(icon.WorldPosition(), spot.WorldPosition()), 0.1f) << t;
  }
  spot.rect.position.x += 40;
  // Two more frames bring the clock to about 1.53 s, past the limit; the icon must land where the
  // spot is now, not where it was when the flight began.
  Frames(2);
  EXPECT_LT(ui::Distance(icon.WorldPosition(), spot.WorldPosition()), 0.01f) << "on the spot past 1.5 s";
  EXPECT_EQ(icon.rect.size, (Vec2{42, 45}));
}

TEST_F(TableDisplayTest, TheSitInviteGiftAutoPlayAndChatButtonsReachTheSlotsTheControllerFills) {
  const std::string seats = std::string(kView) + "playerSeats/";
  std::map<std::string, int> pressed;
  // Makes a handler that adds one to the counter of its own name; the name is copied into it,
  // while the counters are shared by reference.
  const auto count = [&pressed](std::string name) { return [&pressed, name] { ++pressed[name]; }; };
  const auto pressEach = [&](std::initializer_list<std::pair<std::string, std::string>> presses) {
    for (const auto& [path, slot] : presses) {
      SCOPED_TRACE(path);
      // The whole map is compared before and after, so a press that also reaches another slot
      // fails, not just one that misses its own.
      const std::map<std::string, int> before = pressed;
      ASSERT_TRUE(rt->Press(path));
      std::map<std::string, int> expected = before;
      ++expected[slot];
      EXPECT_EQ(pressed, expected) << "that slot alone";
    }
  };

  // A watcher sees the empty seats' sit buttons; the controller's own slot
  // opens the buy-in panel, which covers the table until it is closed.
  JoinWatching();
  ASSERT_TRUE(rt->Press(seats + "seat2/seatBtn"));
  EXPECT_TRUE(Shown("Buyin/buyinCanvas"));
  // The open buy-in panel lies over the seats, so this press must find no way through to the
  // button.
  EXPECT_FALSE(rt->Press(seats + "seat1/seatBtn"));
  ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/closeBtn"));
  EXPECT_FALSE(Shown("Buyin/buyinCanvas"));
  DMSUIManager& watched = View();
  // Replaces the controller's handlers, so from here on a seat press only counts and no panel
  // opens to block the next one.
  watched.OnSeat1ButtonEvent = count("seat1");
  watched.OnSeat2ButtonEvent = count("seat2");
  pressEach({{seats + "seat2/seatBtn", "seat2"}, {seats + "seat1/seatBtn", "seat1"}});

  // After a stand the seat buttons take no press for 2 s; they stay shown.
  watched.DelaySeat();
  EXPECT_FALSE(rt->Press(seats + "seat1/seatBtn"));
  EXPECT_TRUE(Shown(seats + "seat1/seatBtn"));
  rt->RunFor(1.9);
  EXPECT_FALSE(rt->Press(seats + "seat1/seatBtn"));
  rt->RunFor(0.2);
  EXPECT_TRUE(rt->Press(seats + "seat1/seatBtn"));
  // One press from pressEach and one after the delay; the two refused presses in between must not
  // have been stored and played later.
  EXPECT_EQ(pressed["seat1"], 2);

  // A seated player sees invite buttons on the empty seats, no sit button.
  Restart();
  Join();
  pressed.clear();
  DMSUIManager& view = View();
  // In RoomState the user holds seat 1 and Rina seat 3, which leaves 0 and 2 empty.
  for (int seat : {0, 2}) {
    EXPECT_FALSE(Shown(seats + "seat" + std::to_string(seat) + "/seatBtn")) << seat;
    EXPECT_TRUE(Shown(seats + "seat" + std::to_string(seat) + "/invBtn")) << seat;
  }
  view.OnInvite2ButtonEvent = count("invite2");
  view.OnAutoPlayButtonEvent = count("autoplay");
  view.OnChatButtonClickEvent = count("chat");
  // The auto-play panel and the chat button start hidden, and a hidden control takes no press, so
  // both are brought up first.
  view.AutoPlayOn(false);
  view.chatPanelActive();
  pressEach({{seats + "seat2/invBtn", "invite2"},
             {std::string(kView) + "autoPlayPanel/autoPlayBtn", "autoplay"},
             {std::string(kView) + "chatPanel", "chat"}});
  // A seated player's avatar takes the profile's press over its whole face;
  // the gift's is the gift button's beside it.
  for (int seat : {1, 3}) {
    const std::string avatar = seats + "seat" + std::to_string(seat) + "/playerAvatar";
    const platform::ui::Vec2 centre = rt->Find(avatar)->WorldPosition();
    // Asks which control a touch at the centre of the face would reach, so a gift button
    // overlapping it would be caught even though both are shown.
    const platform::ui::Node* taker = platform::NearestControl(rt->HitTest(centre));
    EXPECT_EQ(taker, rt->Find(avatar + "/profileButton")) << seat << ": " << (taker ? taker->Path() : "none");
  }
}

// The panel's visibility and its on or off look are separate: the first follows the setting and
// the table's state, the second AutoPlayOn and AutoPlayOff.
TEST_F(TableDisplayTest, TheAutoPlayPanelFollowsTheStoredSwitchTheSeatAndTheServersReports) {
  const std::string panel = std::string(kView) + "autoPlayPanel";
  prefs->SetInt("auto_play", 1);
  Join();  // the user sits at seat 1
  DMSUIManager& view = View();
  EXPECT_FALSE(Shown(panel)) << "hidden when the table starts";
  EXPECT_EQ(view.autoPlayTxt_->text, "Auto Play");
  // With the stored switch at 1 this call shows the panel; joining with the same switch did not.
  view.AutoPlayOption();
  EXPECT_TRUE(Shown(panel));
  prefs->SetInt("auto_play", 0);
  view.OnSettingSliderClick();
  EXPECT_FALSE(Shown(panel)) << "switched off in the settings, even while seated";
  // The stored switch is still 0 here, so it is StateNone that brings the panel back.
  view.StateNone();
  EXPECT_TRUE(Shown(panel));

  view.AutoPlayOn(true);
  EXPECT_EQ(view.autoPlayImg_->SpriteName(), "dms_autoplay_on");
  EXPECT_TRUE(Shown(panel + "/autoPlayTextOn"));
  EXPECT_FALSE(Shown(panel + "/autoPlayTextOff"));
  EXPECT_TRUE(Shown(panel + "/autoAutoplay")) << "the player was away";
  view.AutoPlayOff();
  EXPECT_EQ(view.autoPlayImg_->SpriteName(), "dms_autoplay_off");
  EXPECT_FALSE(Shown(panel + "/autoPlayTextOn"));
  EXPECT_TRUE(Shown(panel + "/autoPlayTextOff"));
  EXPECT_FALSE(Shown(panel + "/autoAutoplay"));
  EXPECT_TRUE(Shown(panel)) << "switching off leaves the panel";
  // Auto play is on again, but with false the away mark stays hidden, so the mark follows the
  // argument and not the on state.
  view.AutoPlayOn(false);
  EXPECT_FALSE(Shown(panel + "/autoAutoplay"));
}

TEST_F(TableDisplayTest, TheStripShowsTheStakeOnBothLabelsAndThePanelsComeAndGoWithTheRound) {
  Enter();
  DMSUIManager& view = View();
  EXPECT_TRUE(device->KeepAwake()) << "the screen stays awake at the table";
  for (const char* hidden : {"chatPanel", "domCount", "autoPlayPanel", "prizePool"})
    EXPECT_FALSE(Shown(std::string(kView) + hidden)) << hidden;
  // The two amounts differ so the labels reveal which one they use: both show the first, 1000
  // shortened to 1K.
  view.roomStake(1000, 500);
  EXPECT_EQ(view.roomStakeText_->text, "1K");
  EXPECT_EQ(view.roomStakePassText_->text, "1K");
  // Sets the text only; the panel stays hidden until PrizePoolActive(true).
  view.prizePool(2500000);
  view.PrizePoolActive(true);
  EXPECT_EQ(view.prizeText_->text, "2.5M");
  EXPECT_TRUE(Shown(std::string(kView) + "prizePool"));
  view.NewRound();
  EXPECT_TRUE(Shown(std::string(kView) + "domCount"));
  EXPECT_TRUE(Shown(std::string(kView) + "chatPanel"));
  view.ShowCard();
  EXPECT_FALSE(Shown(std::string(kView) + "domCount"));
  // Read just before the call, because the shift is relative: an inset of 30 lowers the panel by
  // 30 from where it stands.
  const float y = view.chatPanel_->rect.position.y;
  view.AdjustSafeArea(30);
  EXPECT_EQ(view.chatPanel_->rect.position.y, y - 30);
}

TEST_F(TableDisplayTest, SeatsAndPlacesOffTheTableAreIgnored) {
  JoinWatching();
  DMSUIManager& view = View();
  const std::string before = platform::ui::Dump(*rt->Find("DMSCanvas/DMSUIManager"));
  // One below the first seat, one past the last, and an index so far out that using it unchecked
  // would reach well beyond the lists.
  for (int off : {-1, 4, 1 << 30}) {
    SCOPED_TRACE(off);
    view.invBtnActive(off);
    view.invBtnInactive(off);
    view.seatBtnActive(off);
    view.seatBtnInactive(off);
    view.AvatarWait(off, true);
    view.EnlargeAvatar(off);
    view.MinimizeAvatar(off);
    view.MoveDIcon(off, false, false);
    view.MoveDIcon(off, false, true);
    view.movePlayerSeat(off);
  }
  // 40 frames are about 0.67 s, longer than a glide or a flight, so a movement started by a bad
  // index would show in the dump.
  Frames(40);
  EXPECT_EQ(platform::ui::Dump(*rt->Find("DMSCanvas/DMSUIManager")), before);
  EXPECT_EQ(view.moveSeat, 0);
  EXPECT_TRUE(Logged("movePlayerSeat: seat 4 is not at this table; dropped"));
}

}  // namespace
}  // namespace susun::test

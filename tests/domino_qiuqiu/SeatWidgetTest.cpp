// The QiuQiu seat widget and its turn ring on a small scene and the manual
// clock: names fitted to the label, chips, the waiting and folded looks,
// badges, chat bubbles, and the ring's count-down, colours, warnings and
// vibration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQBetContainer.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/DMQOnTurnTimer.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "domino_qiuqiu/SmallTable.h"
#include "domino_qiuqiu/Vec2Printer.h"
#include "table_common/ChatBubblePlayer.h"

namespace qiuqiu::test {
namespace {

namespace ui = platform::ui;

// Drives one seat widget and its turn ring and reads back what the scene then shows. The fixture
// loads the small scene with an empty seat node; Widget puts a seat on that node, and Ring hangs a
// started timer under the seat. The clock moves only as a test runs frames or seconds, so the
// timed checks stand shortly before and shortly after the moment of a change. Warning sounds and
// vibrations are counted on the audio player and the device, which outlive a single ring, so their
// counts carry on from one ring to the next within a test.
class SeatWidgetTest : public SmallTable {
 protected:
  void SetUp() override {
    SmallTable::SetUp();
    // Build also loads the scene, so this callback has run and `seat` is set before a test body
    // starts.
    Build([this](ui::Node& table) {
      seat = &table.AddChild("seat");
      seat->rect.position = {-500, 130};
    });
  }
  // `local` picks the template here, while InitPlayer takes a flag of its own. A second call adds
  // another widget to the same seat node; an earlier one goes only when a test calls DestroySelf.
  DMQPlayerTemplate& Widget(bool local, const std::string& name = "Rina") {
    DMQPlayerTemplate& w = DMQPlayerTemplate::Create(*seat, name, local, dealer);
    Frames();
    return w;
  }
  // `millis` is the length of the whole turn. InitTimer has to set it before StartTimer begins the
  // count-down.
  DMQOnTurnTimer& Ring(DMQPlayerTemplate& w, float millis, bool local) {
    DMQOnTurnTimer& timer = DMQOnTurnTimer::Create(w.GetNode(), w.Username() + " timer", local);
    timer.GetNode().SetSiblingIndex(3);
    timer.InitTimer(millis, local);
    timer.StartTimer();
    return timer;
  }
  // Counts starts, not sounds now playing: a stopped warning stays in the list, so tests with
  // several rings compare against a count taken earlier.
  size_t Warnings() const { return audio->timerAudioSource_->Played().size(); }
  static bool Shown(const ui::Image* badge) { return badge->GetNode().ActiveSelf(); }

  ui::Node* seat = nullptr;
};

TEST_F(SeatWidgetTest, NamesAreFittedToTheLocalAndTheOtherLabelAndAnEmptyNameKeepsTheLabel) {
  // 11.5 a letter, but 13 letters measure 151.
  ui::Text::SetMeasurer([](std::string_view t, float) {
    // Plain multiplication would give 13 letters 149.5; 12 letters measure 138 and 15 measure
    // 172.5.
    return t.size() == 13 ? 151.f : 11.5f * static_cast<float>(t.size());
  });
  const std::string name = "abcdefghijklmnopqrstuvwxyz";
  DMQPlayerTemplate& other = Widget(false);
  DMQPlayerTemplate& local = Widget(true, "me");
  other.InitPlayer(7001, name, 250000, 3, "", 2, 2, 7, false);
  // The last argument is false for this widget too, so its longer text comes from the template
  // chosen in Create, not from InitPlayer.
  local.InitPlayer(16777217, name, 250000, 3, "", 3, 3, 7, false);
  EXPECT_EQ(other.playerNameTxt_->text, "abcdefghijkl..");
  EXPECT_EQ(local.playerNameTxt_->text, "abcdefghijklmno..") << "the local template's wider label";
  EXPECT_EQ(other.Username(), name) << "the whole name is kept";
  // The stored name and the label part ways here: the name becomes empty while the label goes on
  // showing the earlier, shortened one.
  other.Username("");
  EXPECT_EQ(other.playerNameTxt_->text, "abcdefghijkl..");
  EXPECT_EQ(other.Username(), "");
}

TEST_F(SeatWidgetTest, InitPlayerStoresTheSeatAndItsPlaceAndTheLooksFollowTheRound) {
  DMQPlayerTemplate& w = Widget(false);
  w.InitPlayer(7001, "Rina", platform::Decimal::FromText("250000"), 3, "fb-1", 1, 0, 4, false);
  EXPECT_EQ(w.UID(), 7001);
  EXPECT_EQ(w.SeatID(), 1);
  EXPECT_EQ(w.LocalPlayerPerspectiveSeatID(), 1) << "perspective 0 of another player at four seats";
  EXPECT_EQ(w.playerChipTxt_->text, "250K");
  // A player just seated counts as done and folded, before any round has dealt them in.
  EXPECT_TRUE(w.IsDone());
  EXPECT_TRUE(w.IsFold());
  // The widget hands its seat number on to its hand and its bet container, so the three must
  // agree.
  EXPECT_EQ(w.hand_->SeatID(), 1);
  EXPECT_EQ(w.betContainer_->SeatID(), 1);
  EXPECT_EQ(w.betContainer_->GetNode().rect.position, (ui::Vec2{130, -191}));

  EXPECT_EQ(ui::ChildText(w.waitNewRoundObj_)->text, "Waiting");
  // Waiting swaps the chips for the notice and greys the frame; NewRoundStart has to undo all
  // three, down to the default colour.
  w.WaitNewRound();
  EXPECT_TRUE(w.waitNewRoundObj_->ActiveSelf());
  EXPECT_FALSE(w.playerChipObj_->ActiveSelf());
  EXPECT_EQ(w.profileFrame_->color, DMQPlayerTemplate::kGrey);
  w.NewRoundStart();
  EXPECT_FALSE(w.waitNewRoundObj_->ActiveSelf());
  EXPECT_TRUE(w.playerChipObj_->ActiveSelf());
  EXPECT_EQ(w.profileFrame_->color, ui::Color{});

  // Showing one badge does not hide another, so call and raise stand together until the hand's
  // reset clears the whole set, including badges that were never shown.
  w.ShowActionCall();
  w.ShowActionRaise();
  EXPECT_TRUE(Shown(w.actionCall));
  EXPECT_TRUE(Shown(w.actionRaise));
  EXPECT_FALSE(Shown(w.actionFold));
  w.hand_->ResetActionFunction();
  for (const ui::Image* badge : {w.actionCheck, w.actionCall, w.actionFold, w.actionRaise, w.actionAllIn})
    EXPECT_FALSE(Shown(badge)) << badge->GetNode().Name();

  // 250000 + 1500000 = 1750000, and the setter refreshes the label at once.
  w.Chip(w.Chip() + 1500000);
  EXPECT_EQ(w.playerChipTxt_->text, "1.75M");
}

TEST_F(SeatWidgetTest, ChatBubblesOpenOnTheSideTowardTheTable) {
  // Places 4 and 6 use the plain bubble, 3 and 0 the inverse one; the local seat has its own
  // bubble whatever its place.
  const struct {
    bool local;
    int32_t place;
    const char* bubble;
  } cases[] = {{false, 4, "chatBubblePlayer"},
               {false, 6, "chatBubblePlayer"},
               {false, 3, "chatBubblePlayerInverse"},
               {false, 0, "chatBubblePlayerInverse"},
               {true, 5, "chatBubblePlayerLocal"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bubble + std::to_string(c.place));
    DMQPlayerTemplate& w = Widget(c.local);
    w.InitPlayer(7001, "Rina", 1000, 3, "", c.place, c.place, 7, c.local);
    // An older message is left open in the plain bubble. When the new one goes to the inverse
    // bubble the old one must close, but at the local seat it stays open beside the new one.
    w.chatBubblePlayer->NewChat("old", 8);
    w.AddChatBubbleOnPlayer("halo <b>");
    for (table_common::ChatBubblePlayer* b : {w.chatBubblePlayer, w.chatBubblePlayerInverse, w.chatBubblePlayerLocal}) {
      const bool chosen = b->GetNode().Name() == c.bubble;
      EXPECT_EQ(b->Bubble->ActiveSelf(), chosen || (c.local && b == w.chatBubblePlayer)) << b->GetNode().Name();
      if (chosen) {
        // The markup arrives as typed: it is neither stripped nor cut.
        EXPECT_EQ(b->Message->text, "halo <b>");
      }
    }
    w.DestroySelf();
    Frames();
  }
  DMQPlayerTemplate& w = Widget(false);
  w.InitPlayer(7001, "Rina", 1000, 3, "", 2, 2, 7, false);
  w.AddChatBubbleOnPlayer("sebentar");
  // At 60 frames a second this is 470 frames, about 7.8 s; the 20 that follow pass the 8 s mark.
  Frames(60 * 8 - 10);
  EXPECT_TRUE(w.chatBubblePlayerInverse->Bubble->ActiveSelf());
  Frames(20);
  EXPECT_FALSE(w.chatBubblePlayerInverse->Bubble->ActiveSelf()) << "gone after 8 s";
}

TEST_F(SeatWidgetTest, AFifteenSecondRingTurnsYellowAtHalfRedAtAQuarterAndWarnsInItsLastFourSeconds) {
  prefs->SetInt("vibrate", 1);
  DMQPlayerTemplate& w = Widget(true, "me");
  DMQOnTurnTimer& ring = Ring(w, 15000, true);
  EXPECT_EQ(w.GetNode().Child(3), &ring.GetNode()) << "the widget's fourth child";
  // The ring counts from 100 down to 0, so a 15 s turn loses 100 / 15 = 6.667 a second.
  EXPECT_NEAR(ring.spd_, 6.667f, 0.001f);
  EXPECT_EQ(ring.back_->GetNode().rect.size, (ui::Vec2{195, 195}));
  EXPECT_EQ(ring.timerKnob->GetNode().rect.position, (ui::Vec2{0, 90}));
  EXPECT_TRUE(ring.IsStart());

  // Half the turn is 7.5 s. Until then red rises while green stays full; afterwards red is full
  // and green falls.
  rt->RunFor(7.4);
  EXPECT_LT(ring.back_->color.r, 1);
  EXPECT_FLOAT_EQ(ring.back_->color.g, 1);
  rt->RunFor(0.2);  // 7.6 s
  EXPECT_FLOAT_EQ(ring.back_->color.r, 1);
  EXPECT_GT(ring.back_->color.g, 0.9f);
  // The warnings begin at 15 - 4 = 11 s, just before the ring is fully red at 11.25 s, so the
  // checks at 10.9, 11.1 and 11.4 s tell the two moments apart.
  rt->RunFor(3.3);  // 10.9 s
  EXPECT_GT(ring.back_->color.g, 0);
  EXPECT_EQ(Warnings(), 0u);
  EXPECT_EQ(device->VibrateCount(), 0);
  rt->RunFor(0.2);  // 11.1 s
  EXPECT_EQ(Warnings(), 1u) << "the first warning at once";
  EXPECT_EQ(device->VibrateCount(), 1);
  rt->RunFor(0.3);  // 11.4 s
  EXPECT_FLOAT_EQ(ring.back_->color.g, 0) << "red from 11.25 s";
  // Runs past the end of the turn: an eighth warning would be due at about 15.3 s, when the ring
  // has already stopped.
  rt->RunFor(3.8);  // 15.2 s
  // One warning every 0.6 s and a frame: at 11, 11.62, 12.23 ... 14.70.
  EXPECT_EQ(Warnings(), 7u);
  EXPECT_EQ(device->VibrateCount(), 1) << "one vibration a ring";
  EXPECT_TRUE(ring.IsDone());
  EXPECT_FALSE(ring.IsStart());
  EXPECT_EQ(ring.timerVal, 0);
  EXPECT_FALSE(audio->timerAudioSource_->IsPlaying()) << "the warning stops with the ring";
}

TEST_F(SeatWidgetTest, OnlyTheLocalRingWarnsAndOnlyWithVibrationOnDoesItVibrate) {
  const struct {
    bool local;
    int vibrate;
    bool warns;
    int vibrations;
  } cases[] = {{true, 0, true, 0}, {false, 1, false, 0}, {true, 1, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.local) + std::to_string(c.vibrate));
    prefs->SetInt("vibrate", c.vibrate);
    // The audio player and the device are shared by the three cases, so each case looks only at
    // what it has added.
    const size_t warnings = Warnings();
    const int vibrations = device->VibrateCount();
    DMQPlayerTemplate& w = Widget(c.local);
    DMQOnTurnTimer& ring = Ring(w, 5000, c.local);
    EXPECT_EQ(ring.back_->GetNode().rect.size.x, c.local ? 195 : 155);
    // Runs the 5 s ring to its end, through the last four seconds in which a local ring warns.
    rt->RunFor(5.2);
    EXPECT_TRUE(ring.IsDone());
    EXPECT_EQ(Warnings() > warnings, c.warns);
    EXPECT_EQ(device->VibrateCount() - vibrations, c.vibrations);
  }
}

TEST_F(SeatWidgetTest, AResumedTurnWarnsInTheLastFourSecondsOfTheTimeLeft) {
  DMQPlayerTemplate& w = Widget(true, "me");
  DMQOnTurnTimer& ring = Ring(w, 15000, true);
  // 6000 of 15000 ms leaves 40 of 100, which at 6.667 a second lasts 6 s. The speed stays that of
  // the whole turn.
  ring.SetTimerVal(6000);
  EXPECT_FLOAT_EQ(ring.timerVal, 40);
  rt->RunFor(1.9);
  EXPECT_EQ(Warnings(), 0u);
  rt->RunFor(0.2);
  EXPECT_EQ(Warnings(), 1u) << "6 s left: the warning after 2 s";
  rt->RunFor(4);
  EXPECT_TRUE(ring.IsDone()) << "the ring ends with the time left";

  DMQOnTurnTimer& other = Ring(w, 15000, true);
  rt->RunFor(1);
  const float before = other.timerVal;
  // 16000 ms exceeds the 15000 ms turn, so the call is ignored rather than cut down to a full
  // ring.
  other.SetTimerVal(16000);
  EXPECT_EQ(other.timerVal, before) << "more than the turn changes nothing";
}

}  // namespace
}  // namespace qiuqiu::test

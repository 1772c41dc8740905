// The Susun turn ring on the manual clock: how it runs down, when the local
// player is warned and vibrated, and a ring that starts part-way for a
// player who joins during a turn.
#include <gtest/gtest.h>

#include <vector>

#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSOnTurnTimer.h"
#include "platform/Runtime.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace susun::test {
namespace {

namespace ui = platform::ui;

// The scene holds one seat and the sounds. Each test puts a ring on the seat and steps frames,
// then reads the ring's fields, the sounds played and the vibrate count.
class TurnTimerTest : public ::test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The callback fills audio and seat while the scene is built, so neither may be used before
    // LoadScene below.
    rt->RegisterScene("Table", [this](platform::Scene& scene) {
      audio = &DMSAudioManager::Create(scene);
      seat = &scene.AddObject("seat");
    });
    rt->LoadScene("Table");
    Frames();
  }
  DMSOnTurnTimer& Ring(float millis, bool local) {
    DMSOnTurnTimer& ring = DMSOnTurnTimer::Create(*seat);
    ring.InitTimer(millis, local);
    ring.StartTimer();
    return ring;
  }
  // Runs `seconds` at 60 frames a second, noting the game time of each warning.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none:
    // 2.9 s gives 174 frames, 0.15 s gives 9.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      const size_t before = Warnings();
      Frames();
      elapsed += 1.0 / 60;
      if (Warnings() > before) warnedAt.push_back(elapsed);
    }
  }
  size_t Warnings() const { return audio->timerAudioSource_->Played().size(); }
  // Counted by clip over the whole list, so it does not matter which source played it.
  size_t TurnSounds() const {
    size_t n = 0;
    for (const ui::AudioSource* s : audio->audioSourceList)
      for (const auto& clip : s->Played()) n += clip == audio->playerTurnClip_ ? 1 : 0;
    return n;
  }

  DMSAudioManager* audio = nullptr;
  ui::Node* seat = nullptr;
  // Counts only frames stepped by Run and is not reset with warnedAt.
  double elapsed = 0;
  std::vector<double> warnedAt;
};

TEST_F(TurnTimerTest, ATenSecondTurnRunsDownWarnsAndVibratesOnce) {
  prefs->SetInt("vibrate", 1);
  DMSOnTurnTimer& ring = Ring(10000, true);
  // Percent a second: 100 over 10 s.
  EXPECT_FLOAT_EQ(ring.spd_, 10);
  EXPECT_EQ(ring.GetNode().rect.size, (ui::Vec2{200, 200}));
  EXPECT_EQ(ring.timerKnob->GetNode().rect.position, (ui::Vec2{0, 92}));
  EXPECT_EQ(TurnSounds(), 1u);

  Run(5);
  EXPECT_NEAR(ring.timerVal, 50, 0.2);
  EXPECT_NEAR(ring.back_->fillAmount, 0.5, 0.002);
  EXPECT_NEAR(ring.back_->color.r, 1, 0.01);
  EXPECT_NEAR(ring.back_->color.g, 1, 0.01);
  EXPECT_TRUE(warnedAt.empty());
  EXPECT_EQ(device->VibrateCount(), 0);

  Run(2.5);
  EXPECT_NEAR(ring.timerVal, 25, 0.2);
  // Green falls from 1 at 50 percent to 0 at 25 while red stays full.
  EXPECT_NEAR(ring.back_->color.g, 0, 0.01);

  Run(3);
  EXPECT_TRUE(ring.IsDone());
  EXPECT_FALSE(ring.IsStart());
  // Half a second past the end the value rests at exactly 0, not at -5.
  EXPECT_EQ(ring.timerVal, 0);
  // From 4 s left, then at the first frame past each further 0.6 s.
  ASSERT_EQ(warnedAt.size(), 7u);
  EXPECT_NEAR(warnedAt[0], 6.0, 0.04);
  for (size_t i = 1; i < warnedAt.size(); ++i) {
    SCOPED_TRACE(i);
    // 0.6 s is 36 frames; the bounds leave room for a frame or two more. Seven warnings fit
    // between 6 s and 10 s, as an eighth would fall after 10.2 s.
    EXPECT_GT(warnedAt[i] - warnedAt[i - 1], 0.59);
    EXPECT_LT(warnedAt[i] - warnedAt[i - 1], 0.64);
  }
  EXPECT_EQ(device->VibrateCount(), 1);
  EXPECT_FALSE(audio->timerAudioSource_->IsPlaying());
}

TEST_F(TurnTimerTest, NoVibrationWithTheSwitchOffAndNothingAtAnotherSeat) {
  prefs->SetInt("vibrate", 0);
  Ring(10000, true);
  Run(10.5);
  EXPECT_EQ(warnedAt.size(), 7u);
  EXPECT_EQ(device->VibrateCount(), 0);

  prefs->SetInt("vibrate", 1);
  warnedAt.clear();
  // The first ring's 10 s are over, so any new warning would come from this one.
  DMSOnTurnTimer& other = Ring(10000, false);
  EXPECT_EQ(other.GetNode().rect.size, (ui::Vec2{160, 160}));
  EXPECT_EQ(other.timerKnob->GetNode().rect.position, (ui::Vec2{0, 77}));
  Run(10.5);
  EXPECT_TRUE(other.IsDone());
  EXPECT_TRUE(warnedAt.empty());
  EXPECT_EQ(device->VibrateCount(), 0);
  // The one sound is from the local ring before; this ring added none.
  EXPECT_EQ(TurnSounds(), 1u);
}

TEST_F(TurnTimerTest, AJoinerWithThreeSecondsLeftSeesThirtyPercentAndNoWarning) {
  prefs->SetInt("vibrate", 1);
  DMSOnTurnTimer& ring = Ring(10000, true);
  ring.SetTimerVal(3000);
  Run(1.0 / 60);
  // 3000 of 10000 ms is 30 percent, less 10/60 for the one frame run: about 29.83.
  EXPECT_NEAR(ring.back_->fillAmount, 0.3, 0.003);
  EXPECT_NEAR(ring.back_->color.r, 1, 1e-4);
  // (29.83 - 25) / 25 is about 0.19.
  EXPECT_NEAR(ring.back_->color.g, 0.2, 0.01);
  EXPECT_NEAR(ring.back_->color.b, 0, 1e-4);
  // A time above the turn is refused.
  ring.SetTimerVal(20000);
  EXPECT_LT(ring.timerVal, 30);

  // 175 frames so far, about 2.92 s of the 3 s; the nine below bring it to 3.07 s.
  Run(2.9);
  EXPECT_FALSE(ring.IsDone());
  Run(0.15);
  EXPECT_TRUE(ring.IsDone());
  // The ring began inside the last 4 s, and such a start stays silent to the end.
  EXPECT_TRUE(warnedAt.empty());
  EXPECT_EQ(device->VibrateCount(), 0);
}

}  // namespace
}  // namespace susun::test

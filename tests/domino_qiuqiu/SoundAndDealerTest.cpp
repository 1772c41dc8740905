// The QiuQiu sound player under its switches, the dealer figure's frames and
// the developer log, on a small scene and the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQDealerAnimation.h"
#include "domino_qiuqiu/DMQGameLogController.h"
#include "platform/Runtime.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace qiuqiu::test {
namespace {

namespace ui = platform::ui;

// Plays sounds, runs the dealer's frames and writes log lines, then reads the audio sources, the
// sprite name and the log's nodes. One scene holds the three components, but the tests use them
// separately. Effects go through a pool of sources that starts empty and grows on demand, while
// the timer warning and the music each have a source of their own. The switches are passed as
// "disabled", so true turns a sound off.
class SoundAndDealerTest : public ::test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    rt->RegisterScene("Table", [this](platform::Scene& scene) {
      audio = &DMQAudioManager::Create(scene);
      ui::Node& canvas = scene.AddObject("DMQCanvas");
      dealer = &DMQDealerAnimation::Create(canvas);
      log = &DMQGameLogController::Create(canvas);
    });
    rt->LoadScene("Table");
    Frames();
  }
  // Every clip the effect pool has played, in pool order.
  std::vector<std::string> Played() const {
    // The order is by source, then by start within a source, so it is not the order in time once
    // several sources are in use.
    std::vector<std::string> played;
    for (const ui::AudioSource* s : audio->audioSourceList)
      for (const std::string& clip : s->Played()) played.push_back(clip);
    return played;
  }
  std::string Frame() const { return dealer->dealerImg->SpriteName(); }

  DMQAudioManager* audio = nullptr;
  DMQDealerAnimation* dealer = nullptr;
  DMQGameLogController* log = nullptr;
};

TEST_F(SoundAndDealerTest, EffectsOffStartNothingButStopsStillStop) {
  // These two start before the switch goes off, giving the stop calls below something to stop: one
  // on the timer's own source, one in the pool.
  audio->PlayTimerWarningClip();
  audio->PlayCheckClip();
  ASSERT_TRUE(audio->timerAudioSource_->IsPlaying());
  EXPECT_EQ(audio->timerAudioSource_->clip, "timerWarningClip");
  audio->IsAudioDisabled(true);
  // Through a local: with -fsanitize=undefined, g++ 12 loads `this` for a
  // member used as the object of ->* only on the virtual-function branch,
  // so a call to a non-virtual member runs on a stale `this`.
  DMQAudioManager& sound = *audio;
  for (auto play :
       {&DMQAudioManager::PlayChipFromPlayerClip, &DMQAudioManager::PlayChipToDealerClip,
        &DMQAudioManager::PlayDealCardClip, &DMQAudioManager::PlayOpenCardClip, &DMQAudioManager::PlayPlayerTurnClip,
        &DMQAudioManager::PlayLevelUpClip, &DMQAudioManager::PlayFoldClip, &DMQAudioManager::PlayAllInClip,
        &DMQAudioManager::PlayWinClip, &DMQAudioManager::PlayJackpotClip, &DMQAudioManager::PlayTimerWarningClip})
    (sound.*play)();
  // The pool still holds only the clip from before the switch. The warning never shows up here, so
  // its own source is checked separately.
  EXPECT_EQ(Played(), (std::vector<std::string>{"checkClip"}));
  EXPECT_EQ(audio->timerAudioSource_->Played().size(), 1u);
  audio->StopTimerWarningClip();
  EXPECT_FALSE(audio->timerAudioSource_->IsPlaying());
  audio->StopAllSFX();
  EXPECT_FALSE(audio->audioSourceList[0]->IsPlaying());
}

TEST_F(SoundAndDealerTest, TheChatSoundFollowsItsOwnSwitchAlone) {
  const struct {
    bool effectsOff;
    bool chatOff;
    bool plays;
  } cases[] = {{true, false, true}, {false, true, false}, {false, false, true}, {true, true, false}};
  // The chat clip goes through the effect pool, yet only the second flag decides: with effects off
  // and chat on it still plays.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.effectsOff) + std::to_string(c.chatOff));
    const size_t before = Played().size();
    audio->IsAudioDisabled(c.effectsOff);
    audio->IsChatSoundDisabled(c.chatOff);
    audio->PlayChatClip();
    EXPECT_EQ(Played().size(), before + (c.plays ? 1 : 0));
  }
}

TEST_F(SoundAndDealerTest, TheStakeSoundComesASecondLaterIfEffectsAreOnThen) {
  audio->PlayRoomStakeClip();
  // 0.95 s is just short of the delay; the 0.1 s that follow reach 1.05 s.
  rt->RunFor(0.95);
  EXPECT_TRUE(Played().empty());
  rt->RunFor(0.1);
  EXPECT_EQ(Played(), (std::vector<std::string>{"roomStakeClip"}));

  audio->PlayRoomStakeClip();
  rt->RunFor(0.5);
  // The switch is read when the second is over, not when the sound is asked for, so turning
  // effects off halfway silences a request made while they were on.
  audio->IsAudioDisabled(true);
  rt->RunFor(1);
  EXPECT_EQ(Played().size(), 1u) << "switched off meanwhile";

  // The reverse case: effects are still off at the request, but on again by the time the clip is
  // due.
  audio->PlayRoomStakeClip();
  rt->RunFor(0.5);
  audio->IsAudioDisabled(false);
  rt->RunFor(1);
  EXPECT_EQ(Played().size(), 2u) << "switched on meanwhile";
  // The bets flying to the pot sound the same.
  audio->PlayChipToDealerClip();
  EXPECT_EQ(Played().back(), "roomStakeClip");
}

TEST_F(SoundAndDealerTest, OverlappingEffectsGrowThePoolWhichLaterEffectsReuse) {
  ASSERT_TRUE(audio->audioSourceList.empty());
  // None of these clips has ended when the next one starts, so each needs a new source and the
  // pool grows to four.
  audio->PlayCheckClip();
  audio->PlayFoldClip();
  audio->PlayAllInClip();
  audio->PlayWinClip();
  ASSERT_EQ(audio->audioSourceList.size(), 4u);
  for (const ui::AudioSource* s : audio->audioSourceList) EXPECT_TRUE(s->IsPlaying());
  // By now the four clips have ended. The two deal sounds take the first free sources, 0 and 1,
  // and the pool does not grow.
  rt->RunFor(1.1);
  audio->PlayDealCardClip();
  audio->PlayDealCardClip();
  EXPECT_EQ(audio->audioSourceList.size(), 4u);
  EXPECT_EQ(audio->audioSourceList[0]->clip, "dealCardClip");
  EXPECT_EQ(audio->audioSourceList[1]->clip, "dealCardClip");
  // The deal sounds did not reach source 3, so this is the volume the win sound was given.
  EXPECT_FLOAT_EQ(audio->audioSourceList[3]->volume, 0.3f);
}

TEST_F(SoundAndDealerTest, MusicPlaysOnlyOnceTheTableHasIt) {
  audio->ToogleBgMusic(true);
  EXPECT_FALSE(audio->bgAudioSource_->IsPlaying()) << "no room state yet";
  // The flag alone starts nothing; the music begins with the next call that asks for it.
  audio->playBgm = true;
  audio->ToogleBgMusic(true);
  EXPECT_TRUE(audio->bgAudioSource_->IsPlaying());
  EXPECT_EQ(audio->bgAudioSource_->clip, "BgmClip");
  EXPECT_FLOAT_EQ(audio->bgAudioSource_->volume, 0.2f);
  audio->ToogleBgMusic(true);
  EXPECT_EQ(audio->bgAudioSource_->Played().size(), 1u) << "not started twice";
  audio->ToogleBgMusic(false);
  EXPECT_FALSE(audio->bgAudioSource_->IsPlaying());
}

TEST_F(SoundAndDealerTest, TheDealerLoopsAtMostAFrameAFrameAndRestsHalfASecondAfterItStops) {
  EXPECT_EQ(Frame(), "dmq_dealer_0");
  EXPECT_EQ(dealer->GetNode().rect.size, (ui::Vec2{200, 300}));
  // With no time to wait between sprites, the limit of one sprite a frame is what sets the pace.
  dealer->TimePerFrame = 0;
  dealer->AnimateDealer(true);
  std::vector<std::string> shown;
  // The first frame still shows sprite 0, so five frames give 0 to 4 and not 1 to 5.
  for (int i = 0; i < 5; ++i) {
    Frames();
    shown.push_back(Frame());
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"dmq_dealer_0", "dmq_dealer_1", "dmq_dealer_2", "dmq_dealer_3", "dmq_dealer_4"}));
  // A start while already running must not go back to sprite 0; the next frame goes on to 5.
  dealer->AnimateDealer(true);
  Frames();
  EXPECT_EQ(Frame(), "dmq_dealer_5") << "starting again changes nothing";

  // The last sprite is held for half a second: it is still there at 0.45 s and replaced by sprite
  // 0 at 0.55 s. The further second shows that the loop has ended and not merely begun again.
  dealer->AnimateDealer(false);
  rt->RunFor(0.45);
  EXPECT_EQ(Frame(), "dmq_dealer_5");
  rt->RunFor(0.1);
  EXPECT_EQ(Frame(), "dmq_dealer_0");
  rt->RunFor(1);
  EXPECT_EQ(Frame(), "dmq_dealer_0");
  EXPECT_FALSE(dealer->IsAnimating);
}

TEST_F(SoundAndDealerTest, TheLogCutsLongTextsAndKeepsFiftyLines) {
  const std::string a(100, 'a'), b(100, 'b'), c(50, 'c');
  // 250 letters become lines of 100, 100 and 50.
  log->AddLog(a + b + c);
  ASSERT_EQ(log->logs_.size(), 3u);
  EXPECT_EQ(log->logs_[2]->text, c);
  EXPECT_EQ(log->logs_[0]->GetNode().rect.position.y, 100);
  log->ResetLog();
  // An exact multiple of 100 must not leave an empty third line.
  log->AddLog(a + b);
  EXPECT_EQ(log->logs_.size(), 2u);
  log->ResetLog();
  for (int i = 0; i < 51; ++i) log->AddLog("line " + std::to_string(i));
  ASSERT_EQ(log->logs_.size(), 50u);
  EXPECT_EQ(log->logs_.front()->text, "line 1");
  EXPECT_EQ(log->logs_.back()->GetNode().Name(), "line_50");
  // Closed, the panel is put away, its button left to open it.
  EXPECT_FALSE(log->gamelog->ActiveInHierarchy());
  // The same button opens and closes the panel, and it must stay reachable while the panel is
  // hidden.
  ASSERT_TRUE(rt->Press("DMQCanvas/DMQGameLog/popupBtn"));
  EXPECT_EQ(log->gamelog->rect.position.x, -450);
  EXPECT_TRUE(log->gamelog->ActiveInHierarchy());
  ASSERT_TRUE(rt->Press("DMQCanvas/DMQGameLog/popupBtn"));
  EXPECT_FALSE(log->gamelog->ActiveInHierarchy());
}

}  // namespace
}  // namespace qiuqiu::test

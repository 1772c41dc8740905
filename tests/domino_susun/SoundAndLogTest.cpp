// The Susun sound player under the stored switches and its growing pool, and
// where the developer log panel stands open and closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSGameLogController.h"
#include "platform/Runtime.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "table_common/ChatReceive.h"
#include "domino_susun/SusunTable.h"

namespace susun::test {
namespace {

namespace ui = platform::ui;

// The table's own sound player and log panel, where the scene puts them.
class SoundAndLogTest : public SusunTable {
 protected:
  void SetUp() override {
    SusunTable::SetUp();
    Enter();
    audio = rt->FindComponent<DMSAudioManager>();
    log = rt->FindComponent<DMSGameLogController>();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(log, nullptr);
  }
  void Switches(int fx, int music, int chat) {
    prefs->SetInt("fx", fx);
    prefs->SetInt("music", music);
    prefs->SetInt("chat_sound", chat);
    audio->SwitchAudioEvent();
  }
  size_t PlayingEffects() const {
    size_t n = 0;
    for (const ui::AudioSource* s : audio->audioSourceList) n += s->IsPlaying() ? 1 : 0;
    return n;
  }

  DMSAudioManager* audio = nullptr;
  DMSGameLogController* log = nullptr;
};

TEST_F(SoundAndLogTest, TheStoredSwitchesGovernEffectsChatAndMusic) {
  Switches(1, 1, 1);
  audio->PlayCardClip();
  audio->PlayTimerWarningClip();
  ASSERT_EQ(PlayingEffects(), 1u);
  ASSERT_TRUE(audio->timerAudioSource_->IsPlaying());

  // Effects off: what plays stops, nothing new starts, the chat sound still
  // plays under its own switch.
  Switches(0, 1, 1);
  EXPECT_EQ(PlayingEffects(), 0u);
  EXPECT_FALSE(audio->timerAudioSource_->IsPlaying());
  // Through a local: with -fsanitize=undefined, g++ 12 loads `this` for a
  // member used as the object of ->* only on the virtual-function branch,
  // so a call to a non-virtual member runs on a stale `this`.
  DMSAudioManager& sound = *audio;
  for (auto play :
       {&DMSAudioManager::PlayCountdownClip, &DMSAudioManager::PlayDealCardClip, &DMSAudioManager::PlayOpenCardClip,
        &DMSAudioManager::PlayPlayerTurnClip, &DMSAudioManager::PlayCardClip, &DMSAudioManager::PlayPassChipClip,
        &DMSAudioManager::PlayWinChipClip, &DMSAudioManager::PlayPopUpResultClip, &DMSAudioManager::PlayLevelUpClip,
        &DMSAudioManager::PlayTimerWarningClip})
    (sound.*play)();
  EXPECT_EQ(PlayingEffects(), 0u);
  EXPECT_FALSE(audio->timerAudioSource_->IsPlaying());
  audio->PlayChatClip();
  EXPECT_EQ(PlayingEffects(), 1u);
  EXPECT_EQ(audio->audioSourceList[0]->clip, "chatClip");
  Switches(1, 1, 0);
  audio->PlayChatClip();
  EXPECT_EQ(PlayingEffects(), 1u) << "chat sound off";

  // Music: only when asked and the table has music.
  EXPECT_FALSE(audio->audioBGMSource_->IsPlaying());
  audio->playBgm = true;
  Switches(1, 1, 1);
  EXPECT_TRUE(audio->audioBGMSource_->IsPlaying());
  EXPECT_FLOAT_EQ(audio->audioBGMSource_->volume, 0.2f);
  Switches(1, 0, 1);
  EXPECT_FALSE(audio->audioBGMSource_->IsPlaying());
}

TEST_F(SoundAndLogTest, EffectsOverlapOnAPoolThatReusesSilentSources) {
  Switches(1, 0, 1);
  audio->PlayDealCardClip();
  audio->PlayDealCardClip();
  audio->PlayCardClip();
  ASSERT_EQ(audio->audioSourceList.size(), 3u);
  EXPECT_EQ(PlayingEffects(), 3u);
  EXPECT_FLOAT_EQ(audio->audioSourceList[0]->volume, 0.3f);
  rt->RunFor(1.1);
  audio->PlayPassChipClip();
  EXPECT_EQ(audio->audioSourceList.size(), 3u) << "a silent source is reused";
  EXPECT_EQ(audio->audioSourceList[0]->clip, "passChipClip");
  audio->PlayClip("", false);
  EXPECT_EQ(PlayingEffects(), 1u) << "no clip, no sound";
}

TEST_F(SoundAndLogTest, TheLogPanelOpensToTheRightAndClosesToTheLeft) {
  Deliver("join_room", RoomState());  // the loading overlay lifts
  ASSERT_NE(log->gamelog, nullptr);
  EXPECT_EQ(log->gamelog->rect.position, (ui::Vec2{-450, 0}));
  ASSERT_TRUE(rt->Press("DMSCanvas/DMSGameLog/gamelog/popupBtn"));
  EXPECT_EQ(log->gamelog->rect.position, (ui::Vec2{450, 0}));
  ASSERT_TRUE(rt->Press("DMSCanvas/DMSGameLog/gamelog/popupBtn"));
  EXPECT_EQ(log->gamelog->rect.position, (ui::Vec2{-450, 0}));
  log->AddLog(std::string(250, 'a'), 20);
  EXPECT_EQ(log->logs_.size(), 3u);
  EXPECT_EQ(log->logs_[2]->text.size(), 50u);
}

// The log's parts drawn (pictures shown, labels with text, the scroll view)
// that lie beyond the canvas.
void OffCanvas(const ui::Node& n, std::vector<std::string>& out) {
  if (!n.ActiveInHierarchy()) return;
  const ui::Image* image = n.Get<ui::Image>();
  const ui::Rect b = ui::WorldQuad(n).Bounds();
  const bool drawn = (image && image->enabled) || n.Get<ui::ScrollView>();
  if (drawn && b.width > 0 && (b.x < -640 || b.y < -360 || b.x + b.width > 640 || b.y + b.height > 360))
    out.push_back(n.Name());
  for (const auto& child : n.Children()) OffCanvas(*child, out);
}

TEST_F(SoundAndLogTest, TheClosedLogDrawsNothingButItsOpenButtonOnTheCanvasAndTheOpenOneLiesOnIt) {
  Deliver("join_room", RoomState());
  const auto offCanvas = [this] {
    std::vector<std::string> out;
    OffCanvas(*log->gamelog, out);
    return out;
  };
  EXPECT_EQ(offCanvas(), std::vector<std::string>{}) << "closed";
  ASSERT_TRUE(rt->Press("DMSCanvas/DMSGameLog/gamelog/popupBtn"));
  EXPECT_EQ(offCanvas(), std::vector<std::string>{}) << "open";
  EXPECT_TRUE(Shown("DMSCanvas/DMSGameLog/gamelog/scroll"));
  EXPECT_TRUE(rt->Press("DMSCanvas/DMSGameLog/gamelog/clearLogBtn"));
  ASSERT_TRUE(rt->Press("DMSCanvas/DMSGameLog/gamelog/popupBtn"));
  EXPECT_EQ(offCanvas(), std::vector<std::string>{}) << "closed again";
  EXPECT_FALSE(rt->Press("DMSCanvas/DMSGameLog/gamelog/clearLogBtn"));
}

TEST_F(SoundAndLogTest, TheTableLogShowsTheJoinsLine) {
  Deliver("join_room", RoomState());
  const auto* chat = rt->FindComponent<table_common::ChatReceive>();
  ASSERT_NE(chat->layout.tableLog, nullptr);
  EXPECT_NE(chat->layout.tableLog->text.find("Rina in room"), std::string::npos) << chat->layout.tableLog->text;
}

}  // namespace
}  // namespace susun::test

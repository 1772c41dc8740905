/*
 * Plays clips and music through the audio manager of a loaded table, then reads back what its
 * sources played and at what volume. Effects and chat go into one list in playing order, with a
 * switch for each kind, while the music has its own source. A setting meant to hold from the
 * start, such as music off, is stored before LoadTable.
 */
#include <gtest/gtest.h>

#include "ViewTable.h"
#include "foundation/SettingKeys.h"
#include "platform/ui/AudioSource.h"
#include "poker/TPKAudioManager.h"

namespace poker {
namespace {

class TableSoundTest : public test::ViewTable {};

TEST_F(TableSoundTest, EffectsAndChatFollowTheirOwnSwitches) {
  LoadTable();
  // True lets the effects play and false silences them; the chat flag below works the same way.
  audio->isAudioDisabled_ = false;  // "fx" off
  audio->PlayFoldClip();
  audio->PlayChatClip();
  EXPECT_EQ(Effects(), std::vector<std::string>{audio->chatClip_});
  EXPECT_FLOAT_EQ(audio->audioSource_->volume, 0.3f);
  audio->isChatSoundDisabled_ = false;
  audio->isAudioDisabled_ = true;
  audio->PlayChatClip();
  audio->PlayCheckClip();
  EXPECT_EQ(Effects(), (std::vector<std::string>{audio->chatClip_, audio->checkClip_}));
}

TEST_F(TableSoundTest, MusicOffAtStartRunsSilentlyUntilSwitchedOn) {
  prefs->SetInt(foundation::SettingKeys::music, 0);
  LoadTable();
  platform::ui::AudioSource& music = *audio->audioBGMSource_;
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(music.loop);
  EXPECT_EQ(music.volume, 0);
  audio->VolumeUpdate(1);
  EXPECT_FLOAT_EQ(music.volume, 0.2f);
  EXPECT_EQ(music.Played().size(), 1u) << "not restarted";
}

TEST_F(TableSoundTest, StoppedMusicStaysStoppedWhileEffectsGoOn) {
  LoadTable();
  audio->StopAudio();
  audio->VolumeUpdate(0);
  audio->VolumeUpdate(1);
  EXPECT_FALSE(audio->audioBGMSource_->IsPlaying());
  audio->PlayRaiseCallClip();
  EXPECT_EQ(Effects(), std::vector<std::string>{audio->raiseCallClip_});
}

}  // namespace
}  // namespace poker

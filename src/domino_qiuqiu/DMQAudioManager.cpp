/*
 * Sets up the table's sound player and handles the sounds that need more than a plain effect call.
 * Create adds the scene object, gives each of three child nodes an audio source and names the
 * clips; Start then copies the global volumes and hands the music source its clip, skipping a
 * source that is null. Music goes through the shared ToggleMusic, and the stake sound through a
 * step that waits first.
 */
#include "domino_qiuqiu/DMQAudioManager.h"

#include "foundation/GlobalVariable.h"
#include "platform/Runtime.h"
#include "platform/ui/AudioSource.h"
#include "table_common/SoundSources.h"

namespace qiuqiu {

using foundation::GlobalVariable;
using platform::ui::AudioSource;

DMQAudioManager& DMQAudioManager::Create(platform::Scene& scene) {
  platform::ui::Node& node = scene.AddObject(kObjectName);
  auto& audio = node.AddComponent<DMQAudioManager>();
  audio.audioSource_ = &node.AddChild("audioSource").Add<AudioSource>();
  audio.bgAudioSource_ = &node.AddChild("bgAudioSource").Add<AudioSource>();
  audio.bgAudioSource_->loop = true;
  audio.timerAudioSource_ = &node.AddChild("timerAudioSource").Add<AudioSource>();
  audio.chipFromPlayerClip_ = "chipFromPlayerClip";
  audio.roomStakeClip_ = "roomStakeClip";
  audio.dealCardClip_ = "dealCardClip";
  audio.openCardClip_ = "openCardClip";
  audio.playerTurnClip_ = "playerTurnClip";
  audio.timerWarningClip_ = "timerWarningClip";
  audio.checkClip_ = "checkClip";
  audio.foldClip_ = "foldClip";
  audio.allinClip_ = "allinClip";
  audio.playerWinClip_ = "playerWinClip";
  audio.jackpotClip_ = "jackpotClip";
  audio.BgmClip_ = "BgmClip";
  audio.chatClip_ = "chatClip";
  audio.levelupClip_ = "levelupClip";
  return audio;
}

void DMQAudioManager::Start() {
  if (audioSource_) audioSource_->volume = GlobalVariable::audioVolume;
  if (bgAudioSource_) {
    // The volumes are read once, here; a later change to the globals does not reach the sources
    // through this class.
    bgAudioSource_->volume = GlobalVariable::bgmVolume;
    bgAudioSource_->clip = BgmClip_;
  }
}

void DMQAudioManager::ToogleBgMusic(bool play) { table_common::ToggleMusic(bgAudioSource_, play, playBgm); }

void DMQAudioManager::ClearReference() {
  for (std::string* clip :
       {&chipFromPlayerClip_, &roomStakeClip_, &dealCardClip_, &openCardClip_, &playerTurnClip_, &timerWarningClip_,
        &checkClip_, &foldClip_, &allinClip_, &playerWinClip_, &jackpotClip_, &BgmClip_})
    clip->clear();
}

// The clip name is read after the wait as well, so a ClearReference in between leaves PlayEffect
// an empty name.
void DMQAudioManager::PlayRoomStakeClip() { StartStep(DelayedStake()); }

platform::Step DMQAudioManager::DelayedStake() {
  co_await platform::WaitSeconds(kStakeDelaySeconds);
  // The switch counts as it stands now, not as it stood when asked.
  PlayEffect(roomStakeClip_);
}

}  // namespace qiuqiu

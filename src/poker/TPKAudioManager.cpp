/*
 * Plays the table's music and effects through two audio sources on one node, so the looped music
 * and the one-shot effects keep separate volumes. Create names the clips, Start adds the sources
 * and starts the music, and effects asked for before that do nothing. Effect volume is read from
 * the global setting at each play, while music volume is MasterVolume times BGMVolume.
 */
#include "poker/TPKAudioManager.h"

#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/AudioSource.h"
#include "poker/TPKLog.h"

namespace poker {

using foundation::GlobalVariable;
using foundation::SettingKeys;

TPKAudioManager& TPKAudioManager::Create(platform::Scene& scene) {
  auto& audio = scene.AddObject(kObjectName).AddComponent<TPKAudioManager>();
  audio.bgmClip_ = "bgmClip";
  audio.dealerCardClip_ = "dealerCardClip";
  audio.openTableCardClip_ = "openTableCardClip";
  audio.openPlayerCardClip_ = "openPlayerCardClip";
  audio.raiseCallClip_ = "raiseCallClip";
  audio.chipAllinClip_ = "chipAllinClip";
  audio.chipToDealerClip_ = "chipToDealerClip";
  audio.chipToWinnerClip_ = "chipToWinnerClip";
  audio.checkClip_ = "checkClip";
  audio.foldClip_ = "foldClip";
  audio.startTimerClip_ = "startTimerClip";
  audio.warnTimerClip_ = "warnTimerClip";
  audio.chipJackpotClip_ = "chipJackpotClip";
  audio.levelupClip_ = "levelupClip";
  audio.chatClip_ = "chatClip";
  return audio;
}

void TPKAudioManager::Start() {
  audioSource_ = &GetNode().Add<platform::ui::AudioSource>();
  audioBGMSource_ = &GetNode().Add<platform::ui::AudioSource>();
  // Must come before PlayBGM, which multiplies by it; it is read once, so a later change of the
  // global value does not reach the music by itself.
  MasterVolume = GlobalVariable::bgmVolume;
  PlayBGM();
}

void TPKAudioManager::PlayClip(const std::string& clip) {
  if (!isAudioDisabled_ || !audioSource_ || clip.empty()) return;
  audioSource_->volume = GlobalVariable::audioVolume;
  audioSource_->PlayOneShot(clip);
}

void TPKAudioManager::PlayChatClip() {
  if (!isChatSoundDisabled_ || !audioSource_ || chatClip_.empty()) return;
  audioSource_->volume = GlobalVariable::audioVolume;
  audioSource_->PlayOneShot(chatClip_);
}

void TPKAudioManager::PlayBGM() {
  const int64_t music = platform::Services::Prefs().GetInt(SettingKeys::music);
  // A stored value other than 0 or 1 leaves BGMVolume as it was.
  if (music == 0) BGMVolume = 0;
  if (music == 1) BGMVolume = 1;
  if (!audioBGMSource_ || bgmClip_.empty()) {
    TPKLog::TextLogError("PlayBGM: no music player or clip; the table goes on without music");
    return;
  }
  audioBGMSource_->clip = bgmClip_;
  audioBGMSource_->loop = true;
  audioBGMSource_->volume = MasterVolume * BGMVolume;
  audioBGMSource_->Play();
}

void TPKAudioManager::VolumeUpdate(float bgmVol) {
  BGMVolume = bgmVol;
  if (audioBGMSource_) audioBGMSource_->volume = MasterVolume * bgmVol;
}

void TPKAudioManager::StopAudio() {
  if (audioBGMSource_) audioBGMSource_->Stop();
}

// An empty clip name makes the play calls return early, so clearing the names silences later
// triggers; music already playing is left to StopAudio.
void TPKAudioManager::DeleteReference() {
  for (std::string* clip :
       {&bgmClip_, &dealerCardClip_, &openTableCardClip_, &openPlayerCardClip_, &raiseCallClip_, &chipAllinClip_,
        &chipToDealerClip_, &chipToWinnerClip_, &checkClip_, &foldClip_, &startTimerClip_, &warnTimerClip_,
        &chipJackpotClip_, &levelupClip_, &chatClip_})
    clip->clear();
}

}  // namespace poker

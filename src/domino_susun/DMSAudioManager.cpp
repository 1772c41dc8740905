/*
 * Builds the table's sound object and applies the stored sound switches to it. Create must come
 * first, since it makes the sources and names the clips that the Play methods pass on to the base
 * class. Start then sets the volumes, SwitchAudioEvent can be called whenever the switches change,
 * and destruction clears clip names.
 */
#include "domino_susun/DMSAudioManager.h"

#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/AudioSource.h"
#include "table_common/SoundSources.h"

namespace susun {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using platform::ui::AudioSource;

// The scene's node holds the component and its child sources; the members are plain pointers to
// them, so they are valid no longer than that node.
DMSAudioManager& DMSAudioManager::Create(platform::Scene& scene) {
  platform::ui::Node& node = scene.AddObject(kObjectName);
  auto& audio = node.AddComponent<DMSAudioManager>();
  audio.audioSource_ = &node.AddChild("audioSource").Add<AudioSource>();
  audio.audioBGMSource_ = &node.AddChild("audioBGMSource").Add<AudioSource>();
  audio.audioBGMSource_->loop = true;
  audio.audioBGMSource_->clip = "dmsBgmClip";
  audio.timerAudioSource_ = &node.AddChild("timerAudioSource").Add<AudioSource>();
  audio.countdownClip_ = "countdownClip";
  audio.dealCardClip_ = "dealCardClip";
  audio.dealCardToPlayerClip_ = "dealCardToPlayerClip";
  audio.openCardClip_ = "openCardClip";
  audio.playerTurnClip_ = "playerTurnClip";
  audio.timerWarningClip_ = "timerWarningClip";
  audio.playCardClip_ = "playCardClip";
  audio.playerPassClip_ = "playerPassClip";
  audio.passChipClip_ = "passChipClip";
  audio.winChipClip_ = "winChipClip";
  audio.popUpResultClip_ = "popUpResultClip";
  audio.chatClip_ = "chatClip";
  audio.levelupClip_ = "levelupClip";
  return audio;
}

// Copies the two global volumes once; a later change of those values does not reach the sources
// through this method.
void DMSAudioManager::Start() {
  if (audioSource_) audioSource_->volume = GlobalVariable::audioVolume;
  if (audioBGMSource_) audioBGMSource_->volume = GlobalVariable::bgmVolume;
}

void DMSAudioManager::SwitchAudioEvent() {
  auto& prefs = platform::Services::Prefs();
  isAudioDisabled_ = prefs.GetInt(SettingKeys::fx) != 1;
  // Switching effects off also cuts those already playing; switching them on starts nothing by
  // itself.
  if (isAudioDisabled_) StopAllSFX();
  ToogleBgMusic(prefs.GetInt(SettingKeys::music) == 1);
  isChatSoundDisabled_ = prefs.GetInt(SettingKeys::chat_sound) != 1;
}

// Takes the table's own playBgm flag along with the request, so a stored "music" of 1 is not
// enough to start it.
void DMSAudioManager::ToogleBgMusic(bool play) { table_common::ToggleMusic(audioBGMSource_, play, playBgm); }

void DMSAudioManager::ClearReference() {
  // Empties the listed names through their addresses; the source pointers and the names not listed
  // stay as they are.
  for (std::string* clip :
       {&countdownClip_, &dealCardClip_, &dealCardToPlayerClip_, &openCardClip_, &playerTurnClip_, &timerWarningClip_,
        &playCardClip_, &playerPassClip_, &passChipClip_, &winChipClip_, &popUpResultClip_})
    clip->clear();
}
}  // namespace susun

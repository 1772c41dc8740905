/*
 * Plays short effects on a shared pool and the turn-timer warning on its own source, so the
 * warning can be stopped alone. The two switches are read as a sound starts; setting one does not
 * stop what is already playing.
 */
#include "table_common/TableSounds.h"

#include "foundation/GlobalVariable.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Node.h"
#include "table_common/SoundSources.h"

namespace table_common {

using platform::ui::AudioSource;

void TableSounds::StopAllSFX() {
  for (AudioSource* source : audioSourceList) source->Stop();
  if (timerAudioSource_) timerAudioSource_->Stop();
}

void TableSounds::StopTimerWarningClip() {
  if (timerAudioSource_) timerAudioSource_->Stop();
}

void TableSounds::PlayChatClip() {
  if (!isChatSoundDisabled_) PlayAudio(chatClip_, false);
}

// Checks neither switch, so a direct call plays even while effects are off.
void TableSounds::PlayAudio(const std::string& clip, bool loop) {
  PlayOnPool(audioSourceList, GetNode(), clip, loop, foundation::GlobalVariable::audioVolume);
}

void TableSounds::PlayEffect(const std::string& clip) {
  if (!isAudioDisabled_) PlayAudio(clip, false);
}

void TableSounds::PlayWarning() {
  if (isAudioDisabled_ || !timerAudioSource_ || timerWarningClip_.empty()) return;
  timerAudioSource_->clip = timerWarningClip_;
  timerAudioSource_->Play();
}

}  // namespace table_common

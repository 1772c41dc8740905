/*
 * Plays the table's sounds on sources it adds as child nodes, in separate groups for music,
 * effects and chat. Create builds the object and its clip names; waking it sets the volumes and
 * starts the music. A one-shot sound that finds no idle source adds one, which takes its group's
 * volume as it joins. Shutting down empties the names and lists, after which the sounds played by
 * those names do nothing.
 */
#include "big_two/BGTAudioManager.h"

#include <algorithm>
#include <exception>

#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/AudioSource.h"

namespace big_two {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using platform::ui::AudioSource;

namespace {
constexpr const char* kAudioTitle = "BGTAudioManager";

// A stored switch as a factor: 0 or 1.
float Switch(std::string_view key) {
  // A stored 5 counts as 1 and a stored -1 as 0, so a switch cannot amplify or invert a volume.
  return std::clamp(static_cast<float>(platform::Services::Prefs().GetInt(key)), 0.0f, 1.0f);
}
}  // namespace

BGTAudioManager& BGTAudioManager::Create(platform::Scene& scene) {
  auto& audio = scene.AddObject(kObjectName).AddComponent<BGTAudioManager>();
  audio.AudioBGM = "AudioBGM";
  audio.AudioClick = "AudioClick";
  audio.AudioDealCard = "AudioDealCard";
  audio.AudioTurnStart = "AudioTurnStart";
  audio.AudioTurnWarn = "AudioTurnWarn";
  audio.AudioPass = "AudioPass";
  audio.AudioPlay = "AudioPlay";
  audio.AudioResult = "AudioResult";
  audio.AudioCountdown = "AudioCountdown";
  audio.AudioChat = "AudioChat";
  audio.AudioLevelup = "AudioLevelup";
  return audio;
}

void BGTAudioManager::LoadAwake() {
  // This reaches sources that exist already; a music source made by the next line gets its volume
  // in AddSource.
  VolumeUpdate(kAll);
  PlayBGM(AudioBGM);
}

float BGTAudioManager::GroupVolume(int type) const {
  switch (type) {
    case kMusic:
      return MasterVolume * Switch(SettingKeys::music) * GlobalVariable::bgmVolume;
    case kEffects:
      return MasterVolume * Switch(SettingKeys::fx) * GlobalVariable::audioVolume;
    default:
      return MasterVolume * Switch(SettingKeys::chat_sound) * GlobalVariable::audioVolume;
  }
}

void BGTAudioManager::VolumeUpdate(int type) {
  try {
    const std::pair<int, std::vector<AudioSource*>*> groups[] = {
        {kMusic, &BGMAudioSource}, {kEffects, &SFXAudioSource}, {kChat, &ChatAudioSource}};
    for (const auto& [group, sources] : groups) {
      if (type != kAll && type != group) continue;
      const float volume = GroupVolume(group);
      for (AudioSource* source : *sources) source->volume = volume;
    }
  } catch (const std::exception& error) {
    platform::Log::Error(kAudioTitle, std::string("VolumeUpdate: ") + error.what());
  }
}

// The group's size makes the name, so the first effect source is SFX0 and the next SFX1. The
// source must be in the group before VolumeUpdate runs, as that only reaches listed sources.
AudioSource& BGTAudioManager::AddSource(std::vector<AudioSource*>& group, const char* prefix, int type) {
  AudioSource& source = GetNode().AddChild(prefix + std::to_string(group.size())).Add<AudioSource>();
  group.push_back(&source);
  VolumeUpdate(type);
  return source;
}

void BGTAudioManager::PlayBGM(const std::string& clip) {
  if (clip.empty()) return;
  // Music keeps to the first source, so a new clip takes the place of the old one instead of
  // playing over it.
  AudioSource* music = BGMAudioSource.empty() ? nullptr : BGMAudioSource.front();
  if (!music) {
    music = &AddSource(BGMAudioSource, "BGM", kMusic);
    music->loop = true;
  }
  music->clip = clip;
  music->Play();
}

void BGTAudioManager::PlayOnce(std::vector<AudioSource*>& group, const char* prefix, int type,
                               const std::string& clip) {
  if (clip.empty()) return;
  try {
    // The first source that is not playing is reused. While SFX0 is busy a second effect goes to
    // SFX1, so overlapping sounds do not cut each other off.
    const auto idle = std::find_if(group.begin(), group.end(), [](AudioSource* s) { return !s->IsPlaying(); });
    AudioSource& source = idle != group.end() ? **idle : AddSource(group, prefix, type);
    source.clip = clip;
    source.loop = false;
    source.Play();
  } catch (const std::exception& error) {
    platform::Log::Error(kAudioTitle, std::string("Play ") + clip + ": " + error.what());
  }
}

void BGTAudioManager::PlaySFX(const std::string& clip) { PlayOnce(SFXAudioSource, "SFX", kEffects, clip); }

void BGTAudioManager::PlayChat(const std::string& clip) { PlayOnce(ChatAudioSource, "Chat", kChat, clip); }

// Clearing the lists drops pointers only; the sources belong to their nodes. The emptied clip
// names make PlayBGM and PlayOnce return at once.
void BGTAudioManager::DeleteReference() {
  StopAllSteps();
  for (std::string* clip : {&AudioBGM, &AudioClick, &AudioDealCard, &AudioTurnStart, &AudioTurnWarn, &AudioPass,
                            &AudioPlay, &AudioResult, &AudioCountdown, &AudioChat, &AudioLevelup})
    clip->clear();
  BGMAudioSource.clear();
  SFXAudioSource.clear();
  ChatAudioSource.clear();
}

}  // namespace big_two

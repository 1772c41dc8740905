#include "table_common/SoundSources.h"

#include "platform/ui/AudioSource.h"

namespace table_common {

using platform::ui::AudioSource;

AudioSource* PlayOnPool(std::vector<AudioSource*>& pool, platform::ui::Node& owner, const std::string& clip, bool loop,
                        float volume) {
  if (clip.empty()) return nullptr;
  AudioSource* free = nullptr;
  for (AudioSource* source : pool)
    if (!source->IsPlaying()) {
      free = source;
      break;
    }
  if (!free) {
    free = &owner.Add<AudioSource>();
    free->volume = volume;
    pool.push_back(free);
  }
  free->volume = volume;
  free->clip = clip;
  free->loop = loop;
  free->Play();
  return free;
}

void ToggleMusic(AudioSource* music, bool play, bool tableHasMusic) {
  if (!music) return;
  if (!play || !tableHasMusic) {
    music->Stop();
  } else if (!music->IsPlaying()) {
    music->Play();
  }
}

}  // namespace table_common

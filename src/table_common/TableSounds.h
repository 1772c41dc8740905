#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace table_common {

// What the domino tables' sound players keep alike: short effects on a pool
// of sources that grows whenever all of them are busy (and never shrinks),
// the turn-timer warning on a source of its own, the music switch, and the
// two switches effects off and chat sound off.
class TableSounds : public platform::Component {
 public:
  platform::ui::AudioSource* audioSource_ = nullptr;
  platform::ui::AudioSource* timerAudioSource_ = nullptr;
  std::vector<platform::ui::AudioSource*> audioSourceList;
  bool isAudioDisabled_ = false;
  bool isChatSoundDisabled_ = false;
  // The table has music at all; set with the room.
  bool playBgm = false;

  std::string timerWarningClip_;
  std::string chatClip_;
  std::string levelupClip_;

  void StopAllSFX();
  // Also while effects are off.
  void StopTimerWarningClip();
  // Under the chat-sound switch, not the effects switch.
  void PlayChatClip();
  void PlayEmoticonClip() {}
  void PlayGiftClip() {}
  // Plays `clip` on the first silent source of the pool, adding one when all
  // are busy; nothing for no clip.
  void PlayAudio(const std::string& clip, bool loop);

 protected:
  // Under the effects switch.
  void PlayEffect(const std::string& clip);
  // On the single timer source; a new warning restarts it.
  void PlayWarning();
};

}  // namespace table_common

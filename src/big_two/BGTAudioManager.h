#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace big_two {

// The table's sound: looping music, one-shot effects and the chat sound, each
// group on sources of its own that grow when all are busy and never shrink,
// at the volumes of the stored switches ("music", "fx", "chat_sound") times
// the app's music and effect levels. Callers decide which event makes which
// sound.
class BGTAudioManager : public platform::Component {
 public:
  static constexpr const char* kObjectName = "BGTAudioManager";
  enum VolumeType { kAll = 0, kMusic = 1, kEffects = 2, kChat = 3 };

  // The scene object "BGTAudioManager" with its clips named as its fields.
  static BGTAudioManager& Create(platform::Scene& scene);

  float MasterVolume = 1;
  std::string AudioBGM, AudioClick, AudioDealCard, AudioTurnStart, AudioTurnWarn, AudioPass, AudioPlay, AudioResult,
      AudioCountdown, AudioChat, AudioLevelup;
  std::vector<platform::ui::AudioSource*> BGMAudioSource, SFXAudioSource, ChatAudioSource;

  // The table wakes: the volumes, then the music.
  void LoadAwake();
  // 0 all three groups, 1 music, 2 effects, 3 chat; any other nothing.
  void VolumeUpdate(int type);
  void PlayBGM(const std::string& clip);
  void PlayBGM() { PlayBGM(AudioBGM); }
  void PlaySFX(const std::string& clip);
  void PlayChat(const std::string& clip);
  void PlayChat() { PlayChat(AudioChat); }
  void PlayClick() { PlaySFX(AudioClick); }
  void PlayDealCard() { PlaySFX(AudioDealCard); }
  void PlayTurnStart() { PlaySFX(AudioTurnStart); }
  void PlayTurnWarn() { PlaySFX(AudioTurnWarn); }
  void PlayPass() { PlaySFX(AudioPass); }
  void PlayPlayCard() { PlaySFX(AudioPlay); }
  void PlayResult() { PlaySFX(AudioResult); }
  void PlayCountdown() { PlaySFX(AudioCountdown); }
  void PlayLevelup() { PlaySFX(AudioLevelup); }
  void PlayGlobal(const std::string& clip) { PlaySFX(clip); }
  void DeleteReference();

  void OnDestroy() override { DeleteReference(); }

 private:
  // The volume of a group: MasterVolume x its switch x the app's level.
  float GroupVolume(int type) const;
  platform::ui::AudioSource& AddSource(std::vector<platform::ui::AudioSource*>& group, const char* prefix,
                                       int type);
  void PlayOnce(std::vector<platform::ui::AudioSource*>& group, const char* prefix, int type,
                const std::string& clip);
};

}  // namespace big_two

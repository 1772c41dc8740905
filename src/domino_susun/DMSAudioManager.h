#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {
class Scene;
}
namespace platform::ui {
class AudioSource;
}

namespace susun {

// The Susun table's sound player, one per table scene: short effects on a
// pool of sources that grows whenever all are busy, the music and the
// turn-timer warning on sources of their own, under the stored switches
// "fx", "music" and "chat_sound" (SwitchAudioEvent). Callers decide which
// event makes which sound.
class DMSAudioManager : public platform::Component {
 public:
  static constexpr const char* kObjectName = "DMSAudioManager";

  // The scene object with its three fixed sources and its clips named as
  // its fields.
  static DMSAudioManager& Create(platform::Scene& scene);

  platform::ui::AudioSource* audioSource_ = nullptr;
  platform::ui::AudioSource* audioBGMSource_ = nullptr;
  platform::ui::AudioSource* timerAudioSource_ = nullptr;
  std::vector<platform::ui::AudioSource*> audioSourceList;
  bool isAudioDisabled_ = false;
  bool isChatSoundDisabled_ = false;
  // The table has music at all; the controller sets it with the room.
  bool playBgm = false;

  std::string countdownClip_;
  std::string dealCardClip_;
  std::string dealCardToPlayerClip_;
  std::string openCardClip_;
  std::string playerTurnClip_;
  std::string timerWarningClip_;
  std::string playCardClip_;
  std::string playerPassClip_;
  std::string passChipClip_;
  std::string winChipClip_;
  std::string popUpResultClip_;
  std::string chatClip_;
  std::string levelupClip_;

  // Applies the stored switches: effects on only with "fx" 1 (off stops every
  // effect), music asked for only with "music" 1, the chat sound off unless
  // "chat_sound" is 1.
  void SwitchAudioEvent();
  // The music plays only when asked and the table has it; otherwise it stops.
  void ToogleBgMusic(bool play);
  void StopAllSFX();
  void ClearReference();

  void PlayCountdownClip() { PlayEffect(countdownClip_); }
  void PlayDealCardClip() { PlayEffect(dealCardClip_); }
  void PlayDealCardToPlayerClip() { PlayEffect(dealCardToPlayerClip_); }
  void PlayOpenCardClip() { PlayEffect(openCardClip_); }
  void PlayPlayerTurnClip() { PlayEffect(playerTurnClip_); }
  // On the single timer source; a new warning restarts it.
  void PlayTimerWarningClip();
  // Also while effects are off.
  void StopTimerWarningClip();
  void PlayCardClip() { PlayEffect(playCardClip_); }
  void PlayPlayerPassClip() { PlayEffect(playerPassClip_); }
  void PlayPassChipClip() { PlayEffect(passChipClip_); }
  void PlayWinChipClip() { PlayEffect(winChipClip_); }
  void PlayPopUpResultClip() { PlayEffect(popUpResultClip_); }
  // Under the chat-sound switch, not the effects switch.
  void PlayChatClip();
  void PlayLevelUpClip() { PlayEffect(levelupClip_); }
  void PlayEmoticonClip() {}
  void PlayGiftClip() {}
  void PlayClip(const std::string& clip, bool loop) { PlayAudio(clip, loop); }
  // Plays `clip` on the first silent source of the pool, adding one when all
  // are busy; nothing for no clip.
  void PlayAudio(const std::string& clip, bool loop);

  void Start() override;
  void OnDestroy() override { ClearReference(); }

 private:
  void PlayEffect(const std::string& clip);
};

}  // namespace susun

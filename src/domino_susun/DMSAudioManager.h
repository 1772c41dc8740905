#pragma once
#include <string>
#include <vector>

#include "platform/PlatformFwd.h"
#include "table_common/TableSounds.h"

namespace susun {

// The Susun table's sound player, one per table scene: short effects on a
// pool of sources that grows whenever all are busy, the music and the
// turn-timer warning on sources of their own, under the stored switches
// "fx", "music" and "chat_sound" (SwitchAudioEvent). Callers decide which
// event makes which sound.
class DMSAudioManager : public table_common::TableSounds {
 public:
  static constexpr const char* kObjectName = "DMSAudioManager";

  // The scene object with its three fixed sources and its clips named as
  // its fields.
  static DMSAudioManager& Create(platform::Scene& scene);

  platform::ui::AudioSource* audioBGMSource_ = nullptr;

  std::string countdownClip_;
  std::string dealCardClip_;
  std::string dealCardToPlayerClip_;
  std::string openCardClip_;
  std::string playerTurnClip_;
  std::string playCardClip_;
  std::string playerPassClip_;
  std::string passChipClip_;
  std::string winChipClip_;
  std::string popUpResultClip_;

  // Applies the stored switches: effects on only with "fx" 1 (off stops every
  // effect), music asked for only with "music" 1, the chat sound off unless
  // "chat_sound" is 1.
  void SwitchAudioEvent();
  // The music plays only when asked and the table has it; otherwise it stops.
  void ToogleBgMusic(bool play);
  void ClearReference();

  void PlayCountdownClip() { PlayEffect(countdownClip_); }
  void PlayDealCardClip() { PlayEffect(dealCardClip_); }
  void PlayDealCardToPlayerClip() { PlayEffect(dealCardToPlayerClip_); }
  void PlayOpenCardClip() { PlayEffect(openCardClip_); }
  void PlayPlayerTurnClip() { PlayEffect(playerTurnClip_); }
  // On the single timer source; a new warning restarts it.
  void PlayTimerWarningClip() { PlayWarning(); }
  void PlayCardClip() { PlayEffect(playCardClip_); }
  void PlayPlayerPassClip() { PlayEffect(playerPassClip_); }
  void PlayPassChipClip() { PlayEffect(passChipClip_); }
  void PlayWinChipClip() { PlayEffect(winChipClip_); }
  void PlayPopUpResultClip() { PlayEffect(popUpResultClip_); }
  void PlayLevelUpClip() { PlayEffect(levelupClip_); }
  void PlayClip(const std::string& clip, bool loop) { PlayAudio(clip, loop); }

  void Start() override;
  void OnDestroy() override { ClearReference(); }
};

}  // namespace susun

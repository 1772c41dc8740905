#pragma once
#include <string>
#include <vector>

#include "platform/PlatformFwd.h"
#include "table_common/TableSounds.h"

namespace qiuqiu {

// The QiuQiu table's sound player: short effects on a pool of sources that
// grows whenever all of them are busy (and never shrinks), the music and the
// turn-timer warning on sources of their own, under two switches: effects
// off, chat sound off. Callers decide which event makes which sound.
class DMQAudioManager : public table_common::TableSounds {
 public:
  static constexpr const char* kObjectName = "DMQAudioManager";
  static constexpr double kStakeDelaySeconds = 1;

  // The scene object "DMQAudioManager" with its three fixed sources and its
  // clips named as its fields.
  static DMQAudioManager& Create(platform::Scene& scene);

  platform::ui::AudioSource* bgAudioSource_ = nullptr;

  std::string chipFromPlayerClip_;
  std::string roomStakeClip_;
  std::string dealCardClip_;
  std::string openCardClip_;
  std::string playerTurnClip_;
  std::string checkClip_;
  std::string foldClip_;
  std::string allinClip_;
  std::string playerWinClip_;
  std::string jackpotClip_;
  std::string BgmClip_;

  bool IsAudioDisabled() const { return isAudioDisabled_; }
  void IsAudioDisabled(bool off) { isAudioDisabled_ = off; }
  bool IsChatSoundDisabled() const { return isChatSoundDisabled_; }
  void IsChatSoundDisabled(bool off) { isChatSoundDisabled_ = off; }

  // Music plays only when asked and the table has it; otherwise it stops.
  void ToogleBgMusic(bool play);
  void ClearReference();

  void PlayChipFromPlayerClip() { PlayEffect(chipFromPlayerClip_); }
  // The stake sound 1 s later, unless effects are off by then.
  void PlayRoomStakeClip();
  void PlayChipToDealerClip() { PlayEffect(roomStakeClip_); }
  void PlayDealCardClip() { PlayEffect(dealCardClip_); }
  void PlayOpenCardClip() { PlayEffect(openCardClip_); }
  void PlayPlayerTurnClip() { PlayEffect(playerTurnClip_); }
  void PlayLevelUpClip() { PlayEffect(levelupClip_); }
  void PlayTimerWarningClip() { PlayWarning(); }
  void PlayCheckClip() { PlayEffect(checkClip_); }
  void PlayFoldClip() { PlayEffect(foldClip_); }
  void PlayAllInClip() { PlayEffect(allinClip_); }
  void PlayWinClip() { PlayEffect(playerWinClip_); }
  void PlayJackpotClip() { PlayEffect(jackpotClip_); }

  void Start() override;
  void OnDestroy() override { ClearReference(); }

 private:
  platform::Step DelayedStake();
};

}  // namespace qiuqiu

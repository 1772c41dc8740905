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

namespace qiuqiu {

// The QiuQiu table's sound player: short effects on a pool of sources that
// grows whenever all of them are busy (and never shrinks), the music and the
// turn-timer warning on sources of their own, under two switches: effects
// off, chat sound off. Callers decide which event makes which sound.
class DMQAudioManager : public platform::Component {
 public:
  static constexpr const char* kObjectName = "DMQAudioManager";
  static constexpr double kStakeDelaySeconds = 1;

  // The scene object "DMQAudioManager" with its three fixed sources and its
  // clips named as its fields.
  static DMQAudioManager& Create(platform::Scene& scene);

  platform::ui::AudioSource* audioSource_ = nullptr;
  platform::ui::AudioSource* bgAudioSource_ = nullptr;
  platform::ui::AudioSource* timerAudioSource_ = nullptr;
  std::vector<platform::ui::AudioSource*> audioSourceList;
  bool isAudioDisabled_ = false;
  bool isChatSoundDisabled_ = false;
  // The table has music at all; set when the room state arrives.
  bool playBgm = false;

  std::string chipFromPlayerClip_;
  std::string roomStakeClip_;
  std::string dealCardClip_;
  std::string openCardClip_;
  std::string playerTurnClip_;
  std::string timerWarningClip_;
  std::string checkClip_;
  std::string foldClip_;
  std::string allinClip_;
  std::string playerWinClip_;
  std::string jackpotClip_;
  std::string BgmClip_;
  std::string chatClip_;
  std::string levelupClip_;

  bool IsAudioDisabled() const { return isAudioDisabled_; }
  void IsAudioDisabled(bool off) { isAudioDisabled_ = off; }
  bool IsChatSoundDisabled() const { return isChatSoundDisabled_; }
  void IsChatSoundDisabled(bool off) { isChatSoundDisabled_ = off; }

  // Music plays only when asked and the table has it; otherwise it stops.
  void ToogleBgMusic(bool play);
  void StopAllSFX();
  void ClearReference();

  void PlayChipFromPlayerClip() { PlayEffect(chipFromPlayerClip_); }
  // The stake sound 1 s later, unless effects are off by then.
  void PlayRoomStakeClip();
  void PlayChipToDealerClip() { PlayEffect(roomStakeClip_); }
  void PlayDealCardClip() { PlayEffect(dealCardClip_); }
  void PlayOpenCardClip() { PlayEffect(openCardClip_); }
  void PlayPlayerTurnClip() { PlayEffect(playerTurnClip_); }
  void PlayLevelUpClip() { PlayEffect(levelupClip_); }
  void PlayTimerWarningClip();
  // Also while effects are off.
  void StopTimerWarningClip();
  void PlayCheckClip() { PlayEffect(checkClip_); }
  void PlayFoldClip() { PlayEffect(foldClip_); }
  void PlayAllInClip() { PlayEffect(allinClip_); }
  void PlayWinClip() { PlayEffect(playerWinClip_); }
  void PlayJackpotClip() { PlayEffect(jackpotClip_); }
  // Under the chat-sound switch, not the effects switch.
  void PlayChatClip();
  void PlayEmoticonClip() {}
  void PlayGiftClip() {}
  // Plays `clip` on the first silent source of the pool, adding one when all
  // are busy; nothing for no clip.
  void PlayAudio(const std::string& clip, bool loop);

  void Start() override;
  void OnDestroy() override { ClearReference(); }

 private:
  void PlayEffect(const std::string& clip);
  platform::Step DelayedStake();
};

}  // namespace qiuqiu

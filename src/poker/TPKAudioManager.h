#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace poker {

// The poker table's sound: the looped music and the short effects the table
// parts trigger. Effects play only while isAudioDisabled_ is true and the
// chat sound only while isChatSoundDisabled_ is: despite their names both
// mean "on", as the table's settings binding sets them from "fx" and
// "chat_sound".
class TPKAudioManager : public platform::Component {
 public:
  static constexpr const char* kObjectName = "TPKAudioManager";

  // The scene object "TPKAudioManager" with its clips named as its fields.
  static TPKAudioManager& Create(platform::Scene& scene);

  platform::ui::AudioSource* audioSource_ = nullptr;
  platform::ui::AudioSource* audioBGMSource_ = nullptr;

  std::string bgmClip_;
  std::string dealerCardClip_;
  std::string openTableCardClip_;
  std::string openPlayerCardClip_;
  std::string raiseCallClip_;
  std::string chipAllinClip_;
  std::string chipToDealerClip_;
  std::string chipToWinnerClip_;
  std::string checkClip_;
  std::string foldClip_;
  std::string startTimerClip_;
  std::string warnTimerClip_;
  std::string chipJackpotClip_;
  std::string levelupClip_;
  std::string chatClip_;

  float MasterVolume = 0;
  float BGMVolume = 0;
  bool isAudioDisabled_ = false;
  bool isChatSoundDisabled_ = false;

  void PlayClip(const std::string& clip);
  void PlayDealerCardClip() { PlayClip(dealerCardClip_); }
  void PlayOpenTableCardClip() { PlayClip(openTableCardClip_); }
  void PlayOpenPlayerCardClip() { PlayClip(openPlayerCardClip_); }
  void PlayRaiseCallClip() { PlayClip(raiseCallClip_); }
  void PlayChipAllinClip() { PlayClip(chipAllinClip_); }
  void PlayChipToDealerClip() { PlayClip(chipToDealerClip_); }
  void PlayChipToWinnerClip() { PlayClip(chipToWinnerClip_); }
  void PlayCheckClip() { PlayClip(checkClip_); }
  void PlayFoldClip() { PlayClip(foldClip_); }
  void PlayStartTimerClip() { PlayClip(startTimerClip_); }
  void PlayWarnTimerClip() { PlayClip(warnTimerClip_); }
  void PlayChipJackpotClip() { PlayClip(chipJackpotClip_); }
  void PlayLevelupClip() { PlayClip(levelupClip_); }
  void PlayChatClip();

  void PlayBGM();
  void VolumeUpdate(float bgmVol);
  void StopAudio();
  void DeleteReference();

  void Start() override;
  void OnDestroy() override { DeleteReference(); }
};

}  // namespace poker

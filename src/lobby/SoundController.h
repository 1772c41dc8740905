#pragma once
#include "platform/Component.h"

namespace platform::ui {
class AudioSource;
}  // namespace platform::ui

namespace lobby {

class ZarnUILobby;

// The lobby's music and sound players, following the stored "music" and "fx"
// switches. Muted music keeps its place; switching it on starts it.
class SoundController : public platform::Component {
 public:
  static constexpr const char* kObjectName = "SoundController";

  explicit SoundController(ZarnUILobby* zarnUILobby) : zarnUILobby_(zarnUILobby) {}

  platform::ui::AudioSource* backsoundMusic = nullptr;
  platform::ui::AudioSource* fxMusic = nullptr;
  platform::ui::AudioSource* popupFxMusic = nullptr;
  platform::ui::AudioSource* rewardFxMusic = nullptr;

  void Awake() override;
  void Start() override;

  // Called again by the settings panel when a switch changes.
  void checkBacksoundIsActive();
  void checkFxSoundIsActive();

 private:
  ZarnUILobby* zarnUILobby_;
};

}  // namespace lobby

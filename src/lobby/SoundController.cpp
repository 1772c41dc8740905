/*
 * Creates the lobby's four audio players and applies the stored volumes and on/off switches to
 * them. Awake makes the players, so Start and the two check methods, which use the pointers
 * without a null test, must run after it. The switches work through mute, apart from the first
 * start of the music.
 */
#include "lobby/SoundController.h"

#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "lobby/ZarnUILobby.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Node.h"

namespace lobby {
namespace ui = platform::ui;
using foundation::GlobalVariable;
using foundation::SettingKeys;

namespace {
// A stored 1 counts as on; any other number mutes.
bool SwitchedOn(std::string_view key) { return platform::Services::Prefs().GetInt(key) == 1; }
}  // namespace

void SoundController::Awake() {
  auto player = [this](const char* name, const char* clip) {
    auto& sound = GetNode().AddChild(name).Add<ui::AudioSource>();
    sound.clip = clip;
    return &sound;
  };
  backsoundMusic = player("backsoundMusic", "lobby_music");
  backsoundMusic->loop = true;
  fxMusic = player("fxMusic", "lobby_fx");
  popupFxMusic = player("popupFxMusic", "popup_fx");
  rewardFxMusic = player("rewardFxMusic", "reward_fx");
}

void SoundController::Start() {
  for (ui::AudioSource* fx : {fxMusic, popupFxMusic, rewardFxMusic}) fx->volume = GlobalVariable::audioVolume;
  backsoundMusic->volume = GlobalVariable::bgmVolume;
  checkBacksoundIsActive();
  checkFxSoundIsActive();
}

void SoundController::checkBacksoundIsActive() {
  const bool on = SwitchedOn(SettingKeys::music);
  backsoundMusic->mute = !on;
  // With the switch off since Start the music has not been played yet, so unmuting alone would
  // stay silent. The IsPlaying test keeps a repeated check from calling Play on a running track.
  if (on && !backsoundMusic->IsPlaying()) backsoundMusic->Play();
}

void SoundController::checkFxSoundIsActive() {
  if (zarnUILobby_) zarnUILobby_->settingClickFxBtnGame();
  const bool on = SwitchedOn(SettingKeys::fx);
  for (ui::AudioSource* fx : {fxMusic, popupFxMusic, rewardFxMusic}) fx->mute = !on;
}

}  // namespace lobby

/*
 * Holds the turn clock's display rules; the warning keeps its state in the caller's variables, so
 * the caller must clear `vibrated` for a new turn.
 */
#include "domino/TurnTime.h"

#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"

namespace domino {

namespace {

using foundation::StringShortcut;

constexpr int32_t kFastTimer = 7;

}  // namespace

std::string SpeedText(int32_t timerSeconds) {
  return timerSeconds == kFastTimer ? StringShortcut::GetText("L_FAST", "Fast", 0)
                                    : StringShortcut::GetText("L_NORMAL", "Normal", 0);
}

platform::ui::Color RingColour(float v) {
  // The halves meet at yellow: 75 gives red 0.5 with full green, 50 gives full red with green 1,
  // and 25 or less is pure red.
  if (v > 50) return {(100 - v) * 2 / 100, 1, 0, 1};
  return {1, v > 25 ? (v - 25) * 4 / 100 : 0, 0, 1};
}

bool WarnTurnEnd(float dt, bool localPlayer, bool canSound, float interval, float& sinceWarning, bool& vibrated) {
  sinceWarning += dt;
  if (!localPlayer) return false;
  if (!vibrated && platform::Services::Prefs().GetInt(foundation::SettingKeys::vibrate) == 1) {
    platform::Services::GetDevice().Vibrate();
    vibrated = true;
  }
  // While no sound can play `sinceWarning` keeps growing, so an overdue warning sounds on the
  // first frame that allows it.
  if (!canSound || sinceWarning <= interval) return false;
  sinceWarning = 0;
  return true;
}

}  // namespace domino

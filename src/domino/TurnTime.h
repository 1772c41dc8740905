#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/Geometry.h"

// The turn time as both domino tables show it.
namespace domino {

// The speed caption: a turn time of exactly 7 s is a fast table.
std::string SpeedText(int32_t timerSeconds);

// The turn ring's colour at `v` percent left: green through yellow to red.
platform::ui::Color RingColour(float v);

// One frame of `dt` seconds inside a turn's last seconds: `sinceWarning`
// grows by `dt`. At the local player's seat the device vibrates once
// (`vibrated`) when the "vibrate" setting is on, and when a warning sound
// can play (`canSound`) and more than `interval` has passed since the last,
// true: the sound is due and `sinceWarning` starts again.
bool WarnTurnEnd(float dt, bool localPlayer, bool canSound, float interval, float& sinceWarning, bool& vibrated);

}  // namespace domino

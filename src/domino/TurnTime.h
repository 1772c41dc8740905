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

}  // namespace domino

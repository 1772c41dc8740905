#include "domino/TurnTime.h"

#include "foundation/StringShortcut.h"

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
  if (v > 50) return {(100 - v) * 2 / 100, 1, 0, 1};
  return {1, v > 25 ? (v - 25) * 4 / 100 : 0, 0, 1};
}

}  // namespace domino

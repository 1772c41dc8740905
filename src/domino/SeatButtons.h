#pragma once
#include <span>

#include "platform/Step.h"
#include "platform/ui/Button.h"

namespace domino {

// The seat buttons out of reach for `seconds` after the user stands, then
// back. The buttons are read again after the wait, so a view that let them
// go meanwhile is not touched.
platform::Step HoldSeatButtons(std::span<platform::ui::Button* const> buttons, double seconds);

}  // namespace domino

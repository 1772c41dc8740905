/*
 * Switches the buttons off, waits, and switches them on; the caller's array must outlive the wait,
 * null entries are skipped.
 */
#include "domino/ViewButtons.h"

namespace domino {

platform::Step HoldSeatButtons(std::span<platform::ui::Button* const> buttons, double seconds) {
  for (platform::ui::Button* b : buttons)
    if (b) b->interactable = false;
  co_await platform::WaitSeconds(seconds);
  for (platform::ui::Button* b : buttons)
    if (b) b->interactable = true;
}

}  // namespace domino

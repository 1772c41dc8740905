#pragma once
#include <functional>
#include <span>

#include "platform/Step.h"
#include "platform/ui/Button.h"

// The buttons of both domino tables' views.
namespace domino {

// A press of `button` calls `view`'s `slot` as it stands at the press: the
// game manager fills the slots after the view has built its buttons.
template <class View>
void WireToSlot(View& view, platform::ui::Button* button, std::function<void()> View::*slot) {
  if (!button) return;
  button->onClick.Add(view.LifeToken(), [&view, slot] {
    if (const std::function<void()>& handler = view.*slot) handler();
  });
}

// The seat buttons out of reach for `seconds` after the user stands, then
// back. The buttons are read again after the wait, so a view that let them
// go meanwhile is not touched.
platform::Step HoldSeatButtons(std::span<platform::ui::Button* const> buttons, double seconds);

}  // namespace domino

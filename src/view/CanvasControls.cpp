/*
 * Hands the window's pointer, wheel and keyboard events to the runtime's single pointer and to the
 * typing helpers, and keeps no gesture state of its own. Positions go through the fit's ToWorld
 * first, while text and keys go to the field that pointer reports as focused at that moment.
 */
#include "view/CanvasControls.h"

#include "platform/Runtime.h"
#include "view/Typing.h"

namespace view {

platform::ui::InputField* CanvasControls::Focused(platform::Runtime& rt) const { return rt.GetPointer().Focused(); }

CanvasState CanvasControls::State(platform::Runtime& rt) const {
  const platform::Pointer& p = rt.GetPointer();
  CanvasState s;
  s.held = p.HeldControl();
  s.focused = p.FocusedNode();
  s.openDropdown = p.OpenDropdown();
  return s;
}

bool CanvasControls::PointerHeld(platform::Runtime& rt) const { return rt.GetPointer().Held(); }

void CanvasControls::PointerDown(platform::Runtime& rt, const CanvasFit& fit, float x, float y) {
  // The threshold is held in window pixels, so it is divided by the scale: 8 pixels at scale 0.5
  // become 16 canvas points. Setting it on each press follows a resized window; a scale of zero or
  // less leaves it undivided.
  rt.GetPointer().SetDragThreshold(fit.scale > 0 ? dragThreshold_ / fit.scale : dragThreshold_);
  rt.GetPointer().Down(rt, fit.ToWorld(x, y));
}

void CanvasControls::PointerMove(platform::Runtime& rt, const CanvasFit& fit, float x, float y) {
  rt.GetPointer().Move(rt, fit.ToWorld(x, y));
}

void CanvasControls::PointerUp(platform::Runtime& rt, const CanvasFit& fit, float x, float y) {
  rt.GetPointer().Up(rt, fit.ToWorld(x, y));
}

void CanvasControls::Wheel(platform::Runtime& rt, const CanvasFit& fit, float x, float y, float dx, float dy) {
  rt.GetPointer().Wheel(rt, fit.ToWorld(x, y), dx, dy);
}

void CanvasControls::TypeText(platform::Runtime& rt, std::string_view utf8) { TypeInto(rt, Focused(rt), utf8); }

void CanvasControls::Backspace(platform::Runtime& rt) { BackspaceIn(rt, Focused(rt)); }

void CanvasControls::KeyPress(platform::Runtime& rt, platform::Key key) { PressKey(rt, Focused(rt), key); }

}  // namespace view

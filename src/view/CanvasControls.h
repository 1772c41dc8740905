#pragma once
#include <string_view>

#include "platform/Input.h"
#include "platform/ui/Geometry.h"
#include "view/Canvas.h"

namespace platform {
class Runtime;
namespace ui {
class InputField;
}  // namespace ui
}  // namespace platform

namespace view {

// The window's pointer, wheel and keys on the canvas: window pixels become
// canvas points for the runtime's one pointer (platform::Pointer), which
// presses, drags and slides through the same hit test the canvas draws by.
class CanvasControls {
 public:
  // Pixels (window) the pointer moves before a press becomes a drag.
  explicit CanvasControls(float dragThreshold = 8) : dragThreshold_(dragThreshold) {}

  void PointerDown(platform::Runtime& rt, const CanvasFit& fit, float x, float y);
  void PointerMove(platform::Runtime& rt, const CanvasFit& fit, float x, float y);
  void PointerUp(platform::Runtime& rt, const CanvasFit& fit, float x, float y);
  void Wheel(platform::Runtime& rt, const CanvasFit& fit, float x, float y, float dx, float dy);
  void TypeText(platform::Runtime& rt, std::string_view utf8);
  void Backspace(platform::Runtime& rt);
  void KeyPress(platform::Runtime& rt, platform::Key key);

  // The field typing goes to, while it is shown and focused.
  platform::ui::InputField* Focused(platform::Runtime& rt) const;
  CanvasState State(platform::Runtime& rt) const;
  bool PointerHeld(platform::Runtime& rt) const;

 private:
  float dragThreshold_;
};

}  // namespace view

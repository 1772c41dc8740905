#pragma once
#include <memory>
#include <string_view>

#include "platform/Input.h"
#include "platform/ui/Geometry.h"
#include "view/Canvas.h"

namespace platform {
class Runtime;
namespace ui {
class InputField;
class Node;
}  // namespace ui
}  // namespace platform

namespace view {

// The window's pointer, wheel and keys on the canvas, through the runtime's
// hit test (the same rects the canvas draws): a press goes to the top-most
// raycast target under the pointer and from it to the nearest control above
// it (button, toggle, input field, slider, drop-down); a click lands when the
// pointer comes up on the control it went down on without having dragged. A
// pointer that moves far enough after going down drags instead: the nearest
// drag handler or scroll view above the pressed node gets the drag's start,
// each move and its end with the pointer's world (canvas) position; a scroll
// view's content follows the pointer (past its top, the pull a list refreshes
// by). A drag that starts on nothing reaches nobody.
class CanvasControls {
 public:
  // Pixels (window) the pointer moves before a press becomes a drag; the
  // wheel's step in canvas units.
  explicit CanvasControls(float dragThreshold = 8, float wheelStep = 60)
      : dragThreshold_(dragThreshold), wheelStep_(wheelStep) {}

  void PointerDown(platform::Runtime& rt, const CanvasFit& fit, float x, float y);
  void PointerMove(platform::Runtime& rt, const CanvasFit& fit, float x, float y);
  void PointerUp(platform::Runtime& rt, const CanvasFit& fit, float x, float y);
  void Wheel(platform::Runtime& rt, const CanvasFit& fit, float x, float y, float dx, float dy);
  void TypeText(platform::Runtime& rt, std::string_view utf8);
  void Backspace(platform::Runtime& rt);
  void KeyPress(platform::Runtime& rt, platform::Key key);

  // The field typing goes to, while it is shown and focused.
  platform::ui::InputField* Focused() const;
  CanvasState State() const;
  bool PointerHeld() const { return down_; }

 private:
  struct Tracked {
    platform::ui::Node* node = nullptr;
    std::weak_ptr<const void> life;
    platform::ui::Node* Get() const { return node && !life.expired() ? node : nullptr; }
    void Set(platform::ui::Node* n);
    void Clear() { Set(nullptr); }
  };
  void SlideTo(const CanvasFit& fit, float x);
  void DragScroll(platform::ui::Vec2 from, platform::ui::Vec2 to);
  void EndDrag(platform::ui::Vec2 at);

  float dragThreshold_, wheelStep_;
  bool down_ = false, dragging_ = false;
  float downX_ = 0, downY_ = 0;
  platform::ui::Vec2 last_;  // the pointer's last world position while down
  int heldOption_ = -1;      // a row of the open drop-down's list
  Tracked held_, slider_, drag_, focused_, dropdown_;
};

}  // namespace view

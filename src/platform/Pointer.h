#pragma once
#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Node.h"

namespace platform {
class Runtime;
namespace ui {
class InputField;
class Node;
}  // namespace ui

// The one pointer: the window's mouse and every scripted or tested press,
// drag and slide go through it, in world (canvas) units. A press goes to the
// top-most raycast target under the pointer and from it to the nearest
// control above it (button, toggle, input field, slider, drop-down); a click
// lands when the pointer comes up on the control it went down on without
// having dragged. A pointer that moves far enough after going down drags
// instead: the nearest drag handler or scroll view above the pressed node
// gets the drag's start, each move and its end; a scroll view's content
// follows the pointer (past its top, the pull a list refreshes by). A slider
// follows the pointer along its track and hears its release.
class Pointer {
 public:
  explicit Pointer(float dragThreshold = 8, float wheelStep = 60)
      : dragThreshold_(dragThreshold), wheelStep_(wheelStep) {}

  // World units the pointer moves before a press becomes a drag (the window
  // sets it from its pixels).
  void SetDragThreshold(float worldUnits) { dragThreshold_ = worldUnits; }

  void Down(Runtime& rt, ui::Vec2 at);
  void Move(Runtime& rt, ui::Vec2 at);
  // True when a button or toggle took the click.
  bool Up(Runtime& rt, ui::Vec2 at);
  void Wheel(Runtime& rt, ui::Vec2 at, float dx, float dy);

  // Where the pointer last came up: a click's handler reads where the
  // click landed there.
  ui::Vec2 UpAt() const { return upAt_; }

  bool Held() const { return down_; }
  bool Dragging() const { return dragging_; }
  // The control the pointer went down on, until it comes up (not while
  // dragging).
  const ui::Node* HeldControl() const;
  // The field typing goes to, while it is shown and focused.
  ui::InputField* Focused() const;
  ui::Node* FocusedNode() const;
  const ui::Node* OpenDropdown() const;
  // Forgets the pointer's state (a new scene leaves nothing held).
  void Reset();

 private:
  struct Tracked {
    ui::Node* node = nullptr;
    std::weak_ptr<const void> life;
    ui::Node* Get() const { return node && !life.expired() ? node : nullptr; }
    void Set(ui::Node* n);
    void Clear() { Set(nullptr); }
  };
  void SlideTo(ui::Vec2 at);
  void DragScroll(ui::Vec2 from, ui::Vec2 to);
  void EndDrag(ui::Vec2 at);

  float dragThreshold_, wheelStep_;
  bool down_ = false, dragging_ = false;
  ui::Vec2 downAt_, last_, upAt_;
  int heldOption_ = -1;  // a row of the open drop-down's list
  Tracked held_, slider_, drag_, focused_, dropdown_;
};

// The parts that take a press.
inline constexpr uint32_t kControlParts =
    ui::kButtonPart | ui::kTogglePart | ui::kInputFieldPart | ui::kSliderPart | ui::kDropdownPart;
// The nearest node at or above `n` holding one of `bits` (a control: one of
// kControlParts).
ui::Node* NearestWith(ui::Node* n, uint32_t bits);
ui::Node* NearestControl(ui::Node* n);

// The rows of a drop-down's open list in world units, under it (or above it
// where the canvas ends below), first row on top.
std::vector<ui::Rect> DropdownRows(const ui::Node& dropdown);

}  // namespace platform

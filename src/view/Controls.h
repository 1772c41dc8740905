#pragma once
#include <memory>
#include <string_view>

#include "platform/Input.h"
#include "view/Layout.h"

namespace platform {
class Runtime;
namespace ui {
class InputField;
}
}  // namespace platform

namespace view {

// Turns the window's pointer, wheel, typed text and keys into the calls tests
// and scripts make: Runtime::Press, an input field's text and end of edit,
// slider, drop-down and scroll values, the device's keys. It keeps only what a
// gesture needs between two events (where the pointer went down, the open
// drop-down); every event is hit-tested against a layout of the tree as it is.
class Controls {
 public:
  explicit Controls(float wheelStep = 48) : wheelStep_(wheelStep) {}

  void PointerDown(platform::Runtime& rt, const Layout& layout, float x, float y);
  void PointerMove(platform::Runtime& rt, const Layout& layout, float x, float y);
  // A press lands when the pointer comes up on the widget it went down on.
  void PointerUp(platform::Runtime& rt, const Layout& layout, float x, float y);
  void Wheel(platform::Runtime& rt, const Layout& layout, float x, float y, float dx, float dy);
  // Typing goes to the focused field, as its value changing; Enter and Tab end
  // the edit before the key reaches the frame.
  void TypeText(platform::Runtime& rt, const Layout& layout, std::string_view utf8);
  void Backspace(platform::Runtime& rt, const Layout& layout);
  void KeyPress(platform::Runtime& rt, const Layout& layout, platform::Key key);

  const Node* OpenDropdown() const { return dropdown_.Get(); }
  const Node* Held() const { return held_.Get(); }
  bool Dragging() const { return dragging_.Get() != nullptr; }
  // The focused field that takes typing now, top-most first.
  static platform::ui::InputField* FocusedField(const Layout& layout);

 private:
  // A node kept across events, forgotten once it is destroyed.
  struct Tracked {
    Node* node = nullptr;
    std::weak_ptr<const void> life;
    int option = -1;
    Node* Get() const { return node && !life.expired() ? node : nullptr; }
    void Set(Node* n, int opt = -1);
    void Clear() { Set(nullptr); }
  };
  void SlideTo(const Layout& layout, float x);

  float wheelStep_;
  Tracked held_, dragging_, dropdown_;
};

}  // namespace view

#pragma once
#include <string>

#include "platform/PlatformFwd.h"

namespace app {

// A desktop window around the main loop: the frame loop stays the same, the
// window only feeds the device's input in and draws what the frame left.
class Window {
 public:
  virtual ~Window() = default;
  // Before a frame: pointer, typed text and keys since the last one go through
  // the same paths scripts use; closing the window is the device's quit.
  virtual void HandleInput(platform::Runtime& rt) = 0;
  // After a frame: draws the scene's widget tree and the persistent objects.
  virtual void Draw(platform::Runtime& rt) = 0;
  // Writes a PNG of the window showing the tree as it is; false (with the
  // reason logged) when it cannot.
  virtual bool Screenshot(platform::Runtime& rt, const std::string& file) = 0;
};

}  // namespace app

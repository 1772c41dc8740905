#pragma once
#include <set>

namespace platform {

enum class Key { Back, Tab, Enter, Up, Down, Left, Right, Space };

// Key presses as the frame sees them: a key pressed between two frames is
// down for exactly the next frame. The device's back key is Key::Back.
class Input {
 public:
  void Press(Key k) { pending_.insert(k); }
  bool GetKeyDown(Key k) const { return down_.count(k) != 0; }

  void BeginFrame() {
    down_ = std::move(pending_);
    pending_.clear();
  }

 private:
  std::set<Key> pending_, down_;
};

}  // namespace platform

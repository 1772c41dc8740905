#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace platform {

// A list of callbacks (a button's on-click, a value-changed event). A
// listener added with an owner's life token is skipped once the owner is
// gone, so a destroyed component's callback never runs. A listener that
// throws (an unset std::function it calls, a failed read) is logged and the
// others still run: one press never takes the client down.
template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  uint64_t Add(Fn fn) { return Push(std::move(fn), {}, false); }
  uint64_t Add(std::weak_ptr<const void> owner, Fn fn) { return Push(std::move(fn), std::move(owner), true); }
  void Remove(uint64_t id) {
    for (auto& l : listeners_)
      if (l.id == id) l.fn = nullptr;
    Compact();
  }
  void RemoveAll() { listeners_.clear(); }
  size_t Count() const {
    size_t n = 0;
    for (const auto& l : listeners_)
      if (l.fn && !(l.owned && l.owner.expired())) ++n;
    return n;
  }

  // Listeners added or removed by a listener take effect from the next call.
  void Invoke(Args... args) const {
    const auto copy = listeners_;
    for (const auto& l : copy) {
      if (!l.fn) continue;
      std::shared_ptr<const void> alive;
      if (l.owned && !(alive = l.owner.lock())) continue;
      try {
        l.fn(args...);
      } catch (const std::exception& e) {
        Log::Error("Event", std::string("a listener failed: ") + e.what());
      }
    }
  }

 private:
  struct Listener {
    Fn fn;
    std::weak_ptr<const void> owner;
    bool owned = false;
    uint64_t id = 0;
  };
  uint64_t Push(Fn fn, std::weak_ptr<const void> owner, bool owned) {
    Compact();
    listeners_.push_back({std::move(fn), std::move(owner), owned, ++nextId_});
    return nextId_;
  }
  void Compact() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.fn || (l.owned && l.owner.expired()); });
  }
  std::vector<Listener> listeners_;
  uint64_t nextId_ = 0;
};

}  // namespace platform

#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

class StepScheduler;
struct StepEntry;

// A timed step: a C++20 coroutine started by a component (Component::
// StartStep) and owned by it. Inside, co_await WaitSeconds, WaitRealSeconds,
// NextFrame, WaitFrames, WaitUntil, or another Step (which runs to its end as
// part of this one). A Step does nothing until it is started.
class Step {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;
    Step get_return_object() { return Step(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Step() = default;
  Step(Step&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Step& operator=(Step&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Step(const Step&) = delete;
  Step& operator=(const Step&) = delete;
  ~Step() { Reset(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }

  // Awaiting a Step runs it as a sub-step of the awaiting one.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class StepScheduler;
  explicit Step(Handle h) : h_(h) {}
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

struct StepHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(StepHandle a, StepHandle b) { return a.id == b.id; }
};

// Awaitables. Game-time waits follow the time scale; real-time waits do not.
// Every wait lasts at least until the next frame.
struct WaitSeconds {
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {
  double seconds;
  explicit WaitRealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitFrames {
  uint64_t frames;
  explicit WaitFrames(uint64_t n) : frames(n < 1 ? 1 : n) {}
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h) const noexcept;
  void await_resume() const noexcept {}
};
struct NextFrame : WaitFrames {
  NextFrame() : WaitFrames(1) {}
};
// Checked once per frame from the next frame on.
//
// g++ 12 destroys temporaries inside a co_await expression twice, so a lambda
// written in place that owns something (a shared_ptr, a string) would be
// released twice. Such a predicate must be a named variable; a lambda that
// captures only `this` or plain pointers may be written in place.
struct WaitUntil {
  std::function<bool()> predicate;
  template <class F>
    requires(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>)
  explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {}
  template <class F>
    requires(!std::is_lvalue_reference_v<F> && !std::is_trivially_destructible_v<std::remove_cvref_t<F>>)
  explicit WaitUntil(F&&) = delete;  // see above: name the predicate first
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace platform

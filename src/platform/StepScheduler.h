#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Step.h"

namespace platform {

class Clock;

struct StepEntry {
  enum class Wait { None, GameTime, RealTime, Frame, Predicate };
  uint64_t id = 0;
  const void* owner = nullptr;
  Step root;
  std::coroutine_handle<> leaf;
  Wait wait = Wait::None;
  double until = 0;
  uint64_t untilFrame = 0;
  uint64_t startFrame = 0;
  std::function<bool()> predicate;
  bool running = false;
  bool finished = false;  // ran to its end, failed, or was stopped
  StepScheduler* scheduler = nullptr;
};

// Runs the timed steps of one Runtime, once per frame after the updates.
class StepScheduler {
 public:
  explicit StepScheduler(const Clock& clock) : clock_(clock) {}
  ~StepScheduler();

  // Runs the step at once up to its first wait.
  StepHandle Start(const void* owner, Step step);
  void Stop(StepHandle h);
  void StopAll(const void* owner);
  bool IsRunning(StepHandle h) const;
  size_t Count() const;

  // Resumes every step whose wait is over. Steps started during the pass
  // wait for the next one.
  void Resume();

  const Clock& GetClock() const { return clock_; }
  static StepEntry* Current();

 private:
  void RunEntry(StepEntry& e);
  void Compact();
  const Clock& clock_;
  std::vector<std::unique_ptr<StepEntry>> entries_;
  std::unordered_map<uint64_t, StepEntry*> byId_;
  uint64_t nextId_ = 0;
  bool resuming_ = false;
};

}  // namespace platform

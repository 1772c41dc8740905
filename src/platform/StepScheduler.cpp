/*
 * Runs coroutines as timed steps, each tracked by an entry. Start runs a step at once up to its
 * first wait; the wait stores in the entry the coroutine to continue (leaf) and the condition, and
 * Resume tests these conditions and continues the steps that are due. The awaitables find their
 * entry through g_currentStep, which is set only while RunEntry has a coroutine running. A
 * finished step leaves byId_ right away but stays in entries_ until Compact.
 */
#include "platform/StepScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace platform {
namespace {
StepEntry* g_currentStep = nullptr;
// Float sums of frame deltas drift; a wait is over within this margin.
constexpr double kEpsilon = 1e-7;

// Restores the outer entry on exit, since a running step may start another and so nest RunEntry.
struct CurrentScope {
  StepEntry* saved;
  explicit CurrentScope(StepEntry* e) : saved(g_currentStep) { g_currentStep = e; }
  ~CurrentScope() { g_currentStep = saved; }
};

// Gives null outside a step; the callers then return false, which lets the coroutine go on at
// once.
StepEntry* Suspending(std::coroutine_handle<> h) {
  StepEntry* e = g_currentStep;
  if (!e) {
    Log::Error("Step", "a wait was awaited outside a running step; it does not wait");
    return nullptr;
  }
  e->leaf = h;
  // Marks the entry as suspended in this frame, so Resume does not look at it before the next one.
  e->startFrame = e->scheduler->GetClock().FrameCount();
  return e;
}

// Suspends for `seconds` of game time or of real time, as `wait` says.
bool SuspendFor(std::coroutine_handle<> h, StepEntry::Wait wait, double seconds) {
  StepEntry* e = Suspending(h);
  if (!e) return false;
  const Clock& clock = e->scheduler->GetClock();
  e->wait = wait;
  e->until = (wait == StepEntry::Wait::RealTime ? clock.RealTime() : clock.Time()) + seconds;
  return true;
}
}  // namespace

std::coroutine_handle<> Step::FinalAwaiter::await_suspend(Handle h) noexcept {
  StepEntry* e = g_currentStep;
  auto next = h.promise().continuation;
  if (e && e->finished) return std::noop_coroutine();  // failed: the whole step ends
  // A sub-step has ended: its parent becomes the leaf and goes on at once, in the same frame.
  if (next) {
    if (e) e->leaf = next;
    return next;
  }
  if (e) e->finished = true;
  return std::noop_coroutine();
}

void Step::promise_type::unhandled_exception() {
  try {
    // Rethrown only to learn its type. The exception ends here: a step awaiting this one does not
    // receive it but ends with it.
    throw;
  } catch (const std::exception& ex) {
    Log::Error("Step", std::string("a timed step failed: ") + ex.what());
  } catch (...) {
    Log::Error("Step", "a timed step failed");
  }
  if (g_currentStep) g_currentStep->finished = true;
}

std::coroutine_handle<> Step::await_suspend(std::coroutine_handle<> parent) noexcept {
  // The sub-step starts at once through the returned handle; the parent is kept for its final
  // suspend to return to.
  h_.promise().continuation = parent;
  if (g_currentStep) g_currentStep->leaf = h_;
  return h_;
}

bool WaitSeconds::await_suspend(std::coroutine_handle<> h) const noexcept {
  return SuspendFor(h, StepEntry::Wait::GameTime, seconds);
}

bool WaitRealSeconds::await_suspend(std::coroutine_handle<> h) const noexcept {
  return SuspendFor(h, StepEntry::Wait::RealTime, seconds);
}

bool WaitFrames::await_suspend(std::coroutine_handle<> h) const noexcept {
  StepEntry* e = Suspending(h);
  if (!e) return false;
  e->wait = StepEntry::Wait::Frame;
  // At frame 10, a wait of 3 frames is over at frame 13.
  e->untilFrame = e->scheduler->GetClock().FrameCount() + frames;
  return true;
}

bool WaitUntil::await_suspend(std::coroutine_handle<> h) noexcept {
  StepEntry* e = Suspending(h);
  if (!e) return false;
  e->wait = StepEntry::Wait::Predicate;
  // Moved into the entry, where Resume can call it each frame until it returns true.
  e->predicate = std::move(predicate);
  return true;
}

StepScheduler::~StepScheduler() {
  // Frames are destroyed here; no step resumes.
  entries_.clear();
}

StepEntry* StepScheduler::Current() { return g_currentStep; }

StepHandle StepScheduler::Start(const void* owner, Step step) {
  if (!step.Valid()) return {};
  auto entry = std::make_unique<StepEntry>();
  StepEntry& e = *entry;
  e.id = ++nextId_;
  e.owner = owner;
  e.scheduler = this;
  e.leaf = step.h_;
  e.root = std::move(step);
  e.startFrame = clock_.FrameCount();
  byId_[e.id] = &e;
  entries_.push_back(std::move(entry));
  // Copied before the run: a step that never waits is finished by then, and Compact may free the
  // entry.
  const StepHandle handle{e.id};
  RunEntry(e);
  // Resume walks entries_ by index, so a step started during its pass leaves the compacting to it.
  if (!resuming_) Compact();
  return handle;
}

void StepScheduler::RunEntry(StepEntry& e) {
  // The old wait is cleared before resuming, so the next one starts from a blank entry.
  e.wait = StepEntry::Wait::None;
  e.predicate = nullptr;
  e.running = true;
  {
    CurrentScope scope(&e);
    e.leaf.resume();
  }
  e.running = false;
  if (e.root.Done()) e.finished = true;
  // Set by the step's end, by a failure or by a Stop from inside. In the last case byId_ has
  // already lost the id, and the erase does nothing.
  if (e.finished) {
    byId_.erase(e.id);
    e.root = Step();  // frees the coroutine frames now
  }
}

// Unknown and finished handles are ignored. The entry stays in entries_, which lets StopAll call
// this while walking that list.
void StepScheduler::Stop(StepHandle h) {
  auto it = byId_.find(h.id);
  if (it == byId_.end()) return;
  StepEntry& e = *it->second;
  e.finished = true;
  byId_.erase(it);
  // A step that stops itself is freed once it suspends.
  if (!e.running) e.root = Step();
}

void StepScheduler::StopAll(const void* owner) {
  for (auto& e : entries_)
    if (e && e->owner == owner && !e->finished) Stop(StepHandle{e->id});
}

bool StepScheduler::IsRunning(StepHandle h) const { return byId_.count(h.id) != 0; }

size_t StepScheduler::Count() const { return byId_.size(); }

void StepScheduler::Resume() {
  resuming_ = true;
  // Steps started during the pass lie beyond this count; Start has already run them.
  const size_t n = entries_.size();
  const double now = clock_.Time();
  const double real = clock_.RealTime();
  const uint64_t frame = clock_.FrameCount();
  for (size_t i = 0; i < n; ++i) {
    StepEntry& e = *entries_[i];
    if (e.finished || e.running) continue;
    if (e.startFrame >= frame) continue;  // started or re-suspended this frame
    bool ready = false;
    switch (e.wait) {
      case StepEntry::Wait::None: ready = true; break;
      // With `until` at 2.5, a clock at 2.49999995 already counts as due, which spares the step an
      // extra frame.
      case StepEntry::Wait::GameTime: ready = now + kEpsilon >= e.until; break;
      case StepEntry::Wait::RealTime: ready = real + kEpsilon >= e.until; break;
      case StepEntry::Wait::Frame: ready = frame >= e.untilFrame; break;
      case StepEntry::Wait::Predicate: ready = !e.predicate || e.predicate(); break;
    }
    // The predicate may have stopped this step.
    if (ready && !e.finished) RunEntry(e);
  }
  resuming_ = false;
  Compact();
}

void StepScheduler::Compact() {
  // Coroutine frames go first, while the list is still whole. Running entries are kept, because
  // RunEntry still uses them after the coroutine suspends.
  for (auto& e : entries_)
    if (e->finished && !e->running) e->root = Step();
  std::erase_if(entries_, [](const std::unique_ptr<StepEntry>& e) { return e->finished && !e->running; });
}

}  // namespace platform

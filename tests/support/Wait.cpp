#include "support/Wait.h"

#include <chrono>
#include <thread>

#include <optional>

#include "platform/Pollable.h"
#include "platform/Runtime.h"

namespace test {

bool WaitFor(const std::function<bool()>& predicate, double timeoutSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  for (;;) {
    {
      // Handlers run outside a frame here; keep their objects alive while they run.
      std::optional<platform::Runtime::DeferScope> defer;
      if (auto* rt = platform::Runtime::Current()) defer.emplace(*rt);
      platform::Pollable::PollAll();
    }
    if (predicate()) return true;
    if (Clock::now() >= end) return false;
    // Yield the core to the I/O threads and the server between polls.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void PumpFor(double seconds) {
  WaitFor([] { return false; }, seconds);
}

}  // namespace test

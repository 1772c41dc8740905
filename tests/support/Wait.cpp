#include "support/Wait.h"

#include <chrono>
#include <thread>

#include "platform/Pollable.h"

namespace test {

bool WaitFor(const std::function<bool()>& predicate, double timeoutSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  for (;;) {
    platform::Pollable::PollAll();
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

#pragma once
#include <functional>

namespace test {

// Pumps platform::Pollable::PollAll() until `predicate` holds or
// `timeoutSeconds` of real time pass. Returns whether the predicate held.
// The bounded wait for network results; never a fixed sleep.
bool WaitFor(const std::function<bool()>& predicate, double timeoutSeconds = 10);

// Pumps PollAll() for the given real time: for checking that something does
// NOT happen within a window (a handler that must stay silent).
void PumpFor(double seconds);

}  // namespace test

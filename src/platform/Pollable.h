#pragma once
// Main-thread work that must run once per frame before the components update
// (network queues, HTTP transfers). Instances register themselves for their
// lifetime; Runtime::Tick calls PollAll(). Main thread only.
#include <cstddef>

namespace platform {

class Pollable {
 public:
  Pollable();
  virtual ~Pollable();
  Pollable(const Pollable&) = delete;
  Pollable& operator=(const Pollable&) = delete;

  virtual void Poll() = 0;

  // Runs Poll() on every live instance. Instances created or destroyed
  // during the pass are handled safely.
  static void PollAll();
  // How many instances are alive.
  static size_t Count();
};

}  // namespace platform

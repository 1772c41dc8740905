#include "platform/Pollable.h"

#include <algorithm>
#include <vector>

#include "platform/Reset.h"

namespace platform {
namespace {
// Never destroyed: sockets kept in static records outlive function statics.
std::vector<Pollable*>& Registry() {
  static auto* registry = new std::vector<Pollable*>;
  return *registry;
}
int g_passes = 0;  // PollAll passes running: slots must keep their indexes

void Compact() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), nullptr), r.end());
}

// What is still alive is owned by someone and stays registered; the records
// and services that held sockets and transfers are reset before this runs.
[[maybe_unused]] const bool kPollableReset = ResetRegistry::Add(
    "Pollable registry",
    [] {
      if (g_passes == 0) Compact();
    },
    ResetStage::Engine);
}  // namespace

Pollable::Pollable() { Registry().push_back(this); }

Pollable::~Pollable() {
  auto& r = Registry();
  // Null the slot rather than erase so a PollAll in progress keeps its indexes.
  std::replace(r.begin(), r.end(), static_cast<Pollable*>(this), static_cast<Pollable*>(nullptr));
}

void Pollable::PollAll() {
  struct Pass {
    Pass() { ++g_passes; }
    ~Pass() {
      if (--g_passes == 0) Compact();
    }
  } pass;
  auto& r = Registry();
  const size_t n = r.size();
  for (size_t i = 0; i < n && i < r.size(); ++i) {
    if (r[i]) r[i]->Poll();
  }
}

size_t Pollable::Count() {
  const auto& r = Registry();
  return static_cast<size_t>(std::count_if(r.begin(), r.end(), [](const Pollable* p) { return p != nullptr; }));
}

}  // namespace platform

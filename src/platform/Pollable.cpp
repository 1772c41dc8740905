#include "platform/Pollable.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {
// Never destroyed: sockets kept in static records outlive function statics.
std::vector<Pollable*>& Registry() {
  static auto* registry = new std::vector<Pollable*>;
  return *registry;
}
}  // namespace

Pollable::Pollable() { Registry().push_back(this); }

Pollable::~Pollable() {
  auto& r = Registry();
  // Null the slot rather than erase so a PollAll in progress keeps its indexes.
  std::replace(r.begin(), r.end(), static_cast<Pollable*>(this), static_cast<Pollable*>(nullptr));
}

void Pollable::PollAll() {
  auto& r = Registry();
  const size_t n = r.size();
  for (size_t i = 0; i < n && i < r.size(); ++i) {
    if (r[i]) r[i]->Poll();
  }
  r.erase(std::remove(r.begin(), r.end(), nullptr), r.end());
}

}  // namespace platform

#include "platform/Reset.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace platform {
namespace {

struct Entry {
  std::string name;
  std::function<void()> reset;
  ResetStage stage;
};

// Never destroyed: entries are added during static initialisation, in any
// order of translation units, and may be run after main returns.
std::vector<Entry>& Entries() {
  static auto* entries = new std::vector<Entry>;
  return *entries;
}

std::vector<const Entry*> InOrder(const std::vector<Entry>& entries) {
  std::vector<const Entry*> out;
  for (const Entry& e : entries) out.push_back(&e);
  std::stable_sort(out.begin(), out.end(), [](const Entry* a, const Entry* b) { return a->stage < b->stage; });
  return out;
}

}  // namespace

bool ResetRegistry::Add(std::string name, std::function<void()> reset, ResetStage stage) {
  Entries().push_back({std::move(name), std::move(reset), stage});
  return true;
}

std::vector<std::string> ResetRegistry::Names() {
  std::vector<std::string> out;
  for (const Entry* e : InOrder(Entries())) out.push_back(e->name);
  return out;
}

namespace {
// From a copy: an entry's reset may register another (a shared instance made
// for the first time by a destructor that runs here).
void RunEntries(std::optional<ResetStage> only) {
  const std::vector<Entry> entries = Entries();
  for (const Entry* e : InOrder(entries))
    if (e->reset && (!only || e->stage == *only)) e->reset();
}
}  // namespace

void ResetRegistry::Run(ResetStage stage) { RunEntries(stage); }

void ResetAll() { RunEntries(std::nullopt); }

}  // namespace platform

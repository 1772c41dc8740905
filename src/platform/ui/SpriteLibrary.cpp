/*
 * Finds pictures by name in one process-wide state. Find tries sprites added singly, then earlier
 * answers, then the sources from newest to oldest, and remembers both hits and misses; changing
 * the sources or sprites drops the remembered answers this may have made stale.
 */
#include "platform/ui/SpriteLibrary.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "platform/Log.h"
#include "platform/Reset.h"

namespace platform::ui {
namespace {

struct LibraryState {
  std::vector<std::pair<std::string, SpriteLibrary::Source>> sources;  // later ones first
  std::map<std::string, SpriteLibrary::SpritePtr> single;
  std::map<std::string, SpriteLibrary::SpritePtr> found;
  std::set<std::string> missing;
  // Rises when sprites or sources change, not on lookups, so a caller can compare numbers to see
  // whether to look again.
  uint64_t generation = 0;
};

LibraryState& State() {
  static LibraryState s;
  return s;
}

[[maybe_unused]] const bool kSpriteLibraryReset =
    ResetRegistry::Add("SpriteLibrary", &SpriteLibrary::Reset, ResetStage::Engine);

}  // namespace

void SpriteLibrary::AddSource(const std::string& key, Source source) {
  auto& s = State();
  ++s.generation;
  // Dropping the key first makes a second add replace the source and move it to the front; an
  // empty source just removes it.
  RemoveSource(key);
  if (source) s.sources.insert(s.sources.begin(), {key, std::move(source)});
  // A new source may answer names that had no picture before.
  s.found.clear();
  s.missing.clear();
}

void SpriteLibrary::RemoveSource(const std::string& key) {
  auto& s = State();
  const auto before = s.sources.size();
  s.sources.erase(std::remove_if(s.sources.begin(), s.sources.end(), [&](const auto& e) { return e.first == key; }),
                  s.sources.end());
  if (s.sources.size() != before) {
    // Any answer may have come from the removed source. Misses stay, as one source fewer cannot
    // supply a picture.
    s.found.clear();
    ++s.generation;
  }
}

void SpriteLibrary::Add(const std::string& name, SpritePtr sprite) {
  auto& s = State();
  ++s.generation;
  if (sprite) {
    s.single[name] = std::move(sprite);
    s.missing.erase(name);
  } else {
    s.single.erase(name);
  }
  s.found.erase(name);
}

SpriteLibrary::SpritePtr SpriteLibrary::Find(const std::string& name) {
  auto& s = State();
  if (name.empty()) return nullptr;
  if (auto it = s.single.find(name); it != s.single.end()) return it->second;
  if (auto it = s.found.find(name); it != s.found.end()) return it->second;
  if (s.missing.count(name)) return nullptr;
  // Walks the live vector, so a source must not add or remove sources while it is being asked.
  for (const auto& [key, source] : s.sources) {
    if (SpritePtr sprite = source(name)) {
      s.found.emplace(name, sprite);
      return sprite;
    }
  }
  // Keeps the sources from being asked, and the line from being logged, again for this name until
  // an add clears it or the library is reset.
  s.missing.insert(name);
  Log::Info("Sprites", "no picture for " + name);
  return nullptr;
}

std::vector<std::string> SpriteLibrary::Missing() {
  const auto& m = State().missing;
  return {m.begin(), m.end()};
}

void SpriteLibrary::Reset() {
  // Carried across the reset: after 7 comes 8, where a restart from 0 could repeat a number a
  // caller still holds.
  const uint64_t next = State().generation + 1;
  State() = LibraryState{};
  State().generation = next;
}

uint64_t SpriteLibrary::Generation() { return State().generation; }

}  // namespace platform::ui

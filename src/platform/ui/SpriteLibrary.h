#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Sprite.h"

namespace platform::ui {

// The pictures the installed content offers, by sprite name. Content loaders
// register sources (a picture bundle, a content package); the window asks by
// name when an image carries a sprite name but no pixels of its own. Main
// thread only.
class SpriteLibrary {
 public:
  using SpritePtr = std::shared_ptr<const Sprite>;
  // Answers a name with its picture, or nullptr when it has none.
  using Source = std::function<SpritePtr(const std::string& name)>;

  // A source under a key; adding the same key again replaces it. Sources
  // added later are asked first.
  static void AddSource(const std::string& key, Source source);
  static void RemoveSource(const std::string& key);
  // One picture by name, ahead of every source.
  static void Add(const std::string& name, SpritePtr sprite);

  // The picture for `name`, or nullptr; a name with no picture is logged
  // ("no picture for NAME") once and remembered in Missing().
  static SpritePtr Find(const std::string& name);
  // The names asked for that had no picture, sorted.
  static std::vector<std::string> Missing();

  static void Reset();
  // Counts the changes to the sources and pictures: an answer of Find stays
  // good while it stays the same (for a window that asks every frame).
  static uint64_t Generation();
};

}  // namespace platform::ui

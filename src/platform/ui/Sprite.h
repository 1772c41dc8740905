#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::ui {

// A sprite's RGBA pixels: held, or decoded from their file the first time
// they are read (a sheet of a picture bundle, so that a table holds the
// pixels of what it shows and not every picture it may show). Reads as the
// shared pointer it wraps. Main thread only.
class SpritePixels {
 public:
  using Bytes = std::vector<uint8_t>;
  using Ptr = std::shared_ptr<const Bytes>;
  // Decodes the pixels (null when they do not decode; it logs why).
  class Source {
   public:
    virtual ~Source() = default;
    virtual Ptr Decode() const = 0;
  };

  SpritePixels() = default;
  SpritePixels(std::nullptr_t) {}
  template <class P, class = std::enable_if_t<std::is_convertible_v<P, Ptr>>>
  SpritePixels(P pixels) : held_(std::move(pixels)) {}
  static SpritePixels Later(std::shared_ptr<const Source> source) {
    SpritePixels p;
    p.later_ = std::move(source);
    return p;
  }

  // The pixels, decoded now if they were not yet.
  const Ptr& Get() const {
    if (later_) {
      held_ = later_->Decode();
      later_.reset();
    }
    return held_;
  }
  // Whether they are decoded (or held) already, without decoding.
  bool Decoded() const { return !later_; }

  explicit operator bool() const { return Get() != nullptr; }
  const Bytes& operator*() const { return *Get(); }
  const Bytes* operator->() const { return Get().get(); }
  const Bytes* get() const { return Get().get(); }
  friend bool operator==(const SpritePixels& p, std::nullptr_t) { return !p; }
  friend bool operator==(const SpritePixels& a, const SpritePixels& b) { return a.get() == b.get(); }

 private:
  mutable Ptr held_;
  mutable std::shared_ptr<const Source> later_;
};

// A picture an image shows: a named built-in sprite, or pixels decoded from
// a download or a bundle (RGBA, width * height * 4 bytes).
struct Sprite {
  std::string name;
  int width = 0, height = 0;
  SpritePixels pixels;
};

}  // namespace platform::ui

#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/Http.h"
#include "platform/ui/Sprite.h"

namespace platform {

// Decodes downloaded PNG and JPEG pictures into RGBA pixels.
class HttpPicture {
 public:
  // Largest side and pixel count accepted; bigger pictures are refused before
  // any pixel memory is taken.
  static constexpr int kMaxSide = 16384;
  static constexpr long long kMaxPixels = 16LL * 1024 * 1024;

  // The picture, or nullptr with the reason in error.
  static std::shared_ptr<Picture> Decode(std::string_view bytes, std::string& error);
  // A sprite named `name` showing the decoded pixels.
  static std::shared_ptr<ui::Sprite> ToSprite(const Picture& picture, std::string name);
};

}  // namespace platform

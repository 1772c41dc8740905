#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/Http.h"

namespace platform {

// Picture services of the device: reading a picked file, halving it and
// encoding it as JPEG, and the standard Base64 text of bytes.
class PictureFile {
 public:
  // Largest file read; a picture from the gallery is far below it.
  static constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;

  // The whole file, or nullopt with the reason in `error`.
  static std::optional<std::string> Read(const std::string& path, std::string& error);

  struct Half {
    std::shared_ptr<Picture> picture;  // w/2 x h/2 RGBA (integer halves)
    std::string jpeg;
  };
  // Decodes PNG or JPEG bytes, reduces the picture to half its width and
  // height with a box filter and encodes that as JPEG at `quality`.
  static std::optional<Half> HalveToJpeg(std::string_view bytes, int quality, std::string& error);

  // Standard Base64 with "=" padding.
  static std::string Base64(std::string_view bytes);
};

}  // namespace platform

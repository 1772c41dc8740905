/*
 * Turns downloaded image bytes into RGBA pixels, and those into a sprite. Decode works in two
 * passes: it reads only the header to learn the size, and decodes the pixels once that size is
 * accepted. Each failure returns nullptr with a reason, so a Picture that comes back is complete.
 */
#include "platform/net/HttpPicture.h"

#include <climits>
#include <cstring>

// The decoder is compiled here and nowhere else. Only the formats pictures
// arrive in are built, which also keeps the decoder's surface small.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 16384
#include "stb_image.h"

namespace platform {

// Keeps the class's limit and the decoder's own from drifting apart.
static_assert(HttpPicture::kMaxSide == STBI_MAX_DIMENSIONS);

std::shared_ptr<Picture> HttpPicture::Decode(std::string_view bytes, std::string& error) {
  if (bytes.empty()) {
    error = "empty picture";
    return nullptr;
  }
  // The decoder takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "picture too large";
    return nullptr;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
    error = std::string("picture does not decode: ") + stbi_failure_reason();
    return nullptr;
  }
  // Both limits are needed: 8192x4096 has allowed sides but 33,554,432 pixels, twice the maximum.
  // 4096x4096 is exactly at the limit and passes.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || static_cast<long long>(w) * h > kMaxPixels) {
    error = "picture too large: " + std::to_string(w) + "x" + std::to_string(h);
    return nullptr;
  }
  // The 4 asks for RGBA whatever the file holds, while `channels` reports the file's own count.
  // The buffer size below therefore uses 4.
  stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
  if (!pixels) {
    error = std::string("picture does not decode: ") + stbi_failure_reason();
    return nullptr;
  }
  auto picture = std::make_shared<Picture>();
  picture->width = w;
  picture->height = h;
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  picture->rgba.assign(pixels, pixels + n);
  stbi_image_free(pixels);
  return picture;
}

std::shared_ptr<ui::Sprite> HttpPicture::ToSprite(const Picture& picture, std::string name) {
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->name = std::move(name);
  sprite->width = picture.width;
  sprite->height = picture.height;
  // The pixels are copied, so the sprite doesn't depend on the Picture's lifetime.
  sprite->pixels = std::make_shared<const std::vector<uint8_t>>(picture.rgba);
  return sprite;
}

}  // namespace platform

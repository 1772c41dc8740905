/*
 * Uploads sprites' pixels to OpenGL and keeps each texture under the address of its pixel buffer,
 * so sprites sharing a buffer share a texture. A weak pointer beside it tells whether that buffer
 * still lives without keeping it alive: Texture checks it before reuse, and Sweep drops the
 * entries whose buffer is gone.
 */
#include "view/Textures.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/ui/Sprite.h"

namespace view {

GlTextures::~GlTextures() {
  for (auto& [key, e] : textures_)
    if (e.texture) glDeleteTextures(1, &e.texture);
}

void GlTextures::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.pixels.expired()) {
      ++it;
      continue;
    }
    if (it->second.texture) glDeleteTextures(1, &it->second.texture);
    it = textures_.erase(it);
  }
}

unsigned GlTextures::Texture(const platform::ui::Sprite& sprite) {
  if (!sprite.pixels) return 0;
  const void* key = sprite.pixels.get();
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    if (!it->second.pixels.expired()) return it->second.texture;
    // The same address again: new pixels where freed ones were.
    if (it->second.texture) glDeleteTextures(1, &it->second.texture);
    textures_.erase(it);
  }
  if (maxTextureSide_ == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSide_);
  Entry e;
  e.pixels = sprite.pixels.Get();
  // Negative sides count as 0 before the cast, which would otherwise wrap to a huge size. At four
  // bytes a pixel, 2x3 needs 24.
  const size_t want = static_cast<size_t>(std::max(sprite.width, 0)) * static_cast<size_t>(std::max(sprite.height, 0)) * 4;
  if (sprite.width <= 0 || sprite.height <= 0 || sprite.width > maxTextureSide_ || sprite.height > maxTextureSide_ ||
      sprite.pixels->size() != want) {
    platform::Log::Error("Window", "picture " + (sprite.name.empty() ? std::string("<downloaded>") : sprite.name) +
                                       " has " + std::to_string(sprite.pixels->size()) + " bytes for " +
                                       std::to_string(sprite.width) + "x" + std::to_string(sprite.height) +
                                       " pixels; shown as a plain shape");
  } else {
    glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    // No mipmaps are uploaded, and the default minifying filter would need them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sprite.width, sprite.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprite.pixels->data());
  }
  // A refused picture is stored too, with texture 0, so the error is logged once per buffer and
  // not at each draw.
  textures_[key] = e;
  return e.texture;
}

}  // namespace view

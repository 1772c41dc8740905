#pragma once
#include <cstdint>
#include <unordered_map>
#include <memory>
#include <vector>

namespace platform::ui {
struct Sprite;
}

namespace view {

// Where the painters get a texture for a sprite's pixels.
class TextureSource {
 public:
  virtual ~TextureSource() = default;
  // The texture showing the sprite's pixels; 0 when it has none or they are bad.
  virtual unsigned Texture(const platform::ui::Sprite& sprite) = 0;
};

// OpenGL textures made from sprites' pixels, each kept while its pixels live.
// Needs the window's GL context current.
class GlTextures : public TextureSource {
 public:
  GlTextures() = default;
  ~GlTextures() override;
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  unsigned Texture(const platform::ui::Sprite& sprite) override;
  // Deletes the textures whose pixels are gone; once a frame.
  void Sweep();

 private:
  struct Entry {
    std::weak_ptr<const std::vector<uint8_t>> pixels;
    unsigned texture = 0;
  };
  std::unordered_map<const void*, Entry> textures_;
  int maxTextureSide_ = 0;
};

}  // namespace view

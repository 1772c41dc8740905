#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "view/Layout.h"

namespace platform::ui {
class InputField;
struct Sprite;
}  // namespace platform::ui

namespace view {

// Draws a layout with Dear ImGui inside the current ImGui frame: each region
// a bordered area with its title, each widget as the matching control in the
// ImGui style, pictures from the sprites' pixels. Text is drawn as it stands,
// never read as markup or a format. Needs the window's GL context current.
class Painter {
 public:
  explicit Painter(const Metrics& metrics) : m_(metrics) {}
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // `hover`: what the pointer is over; `held`: the node it went down on.
  void Paint(const Layout& layout, const Hit& hover, const Node* held, const platform::ui::InputField* focused);

 private:
  // The texture showing a sprite's pixels; 0 when it has none or they are bad.
  unsigned Texture(const platform::ui::Sprite& sprite);
  unsigned PictureOf(const Node& node);
  void DrawWidget(const Widget& w, bool hovered, bool held, const platform::ui::InputField* focused);

  struct Entry {
    std::weak_ptr<const std::vector<uint8_t>> pixels;
    unsigned texture = 0;
  };
  const Metrics& m_;
  std::map<const void*, Entry> textures_;
  int maxTextureSide_ = 0;
};

}  // namespace view

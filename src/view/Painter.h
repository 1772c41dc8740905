#pragma once
#include "platform/PlatformFwd.h"
#include "view/Layout.h"

namespace view {

// Draws a layout with Dear ImGui inside the current ImGui frame: each region
// a bordered area with its title, each widget as the matching control in the
// ImGui style, pictures from the sprites' pixels. Text is drawn as it stands,
// never read as markup or a format. Needs the window's GL context current.
class TextureSource;

class Painter {
 public:
  Painter(const Metrics& metrics, TextureSource& textures) : m_(metrics), textures_(textures) {}
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // `hover`: what the pointer is over; `held`: the node it went down on.
  void Paint(const Layout& layout, const Hit& hover, const Node* held, const platform::ui::InputField* focused);

 private:
  unsigned PictureOf(const Node& node);
  void DrawWidget(const Widget& w, bool hovered, bool held, const platform::ui::InputField* focused);

  const Metrics& m_;
  TextureSource& textures_;
};

}  // namespace view

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/Geometry.h"
#include "view/Layout.h"

struct ImDrawList;
struct ImFont;
struct ImFontAtlas;

namespace platform {
class Runtime;
namespace ui {
class Image;
class Node;
class Text;
struct Sprite;
}  // namespace ui
}  // namespace platform

namespace view {

class TextureSource;

// The design canvas (platform::ui::kCanvasSize) in a window: as large as fits
// with its aspect kept, centred, with bars where the window's shape differs.
struct CanvasFit {
  float scale = 1;
  float left = 0, top = 0;  // the canvas's top-left corner in the window
  static CanvasFit Of(float windowWidth, float windowHeight);
  // World units (origin at the canvas's centre, y up) to window pixels
  // (origin at the top-left, y down), and back.
  platform::ui::Vec2 ToWindow(platform::ui::Vec2 world) const;
  platform::ui::Vec2 ToWorld(float x, float y) const;
  // The window box around a world rect.
  Box WindowBox(const platform::ui::Rect& world) const;
  Box CanvasBox() const;
};

// The nodes at the top of the window's drawing: the current scene's root, then
// the persistent objects (drawn above it).
std::vector<const platform::ui::Node*> CanvasRoots(platform::Runtime& rt);

// The rows of a drop-down's open list in window pixels, under it (or above it
// where the canvas ends below).
std::vector<Box> DropdownRows(const platform::ui::Node& dropdown, const CanvasFit& fit);

// What the pointer and keyboard are doing, as the canvas shows it.
struct CanvasState {
  const platform::ui::Node* held = nullptr;      // pressed, not let go yet
  const platform::ui::Node* focused = nullptr;   // the input field typing goes to
  const platform::ui::Node* openDropdown = nullptr;
};

// The fonts texts are drawn with, by pixel size (smallest first).
struct CanvasFonts {
  std::vector<ImFont*> fonts;
  ImFont* For(float pixels) const;
  // Has the widgets' own text fitting (platform::ui::Text::Measure) use these
  // fonts, so a text the game sizes or wraps by its width is set as the
  // canvas draws it. The fonts must outlive the measuring: the owner ends it
  // with platform::ui::Text::SetMeasurer({}).
  void MeasureTexts() const;
  // The window's own sizes of its font, added to `atlas` (built after); none
  // where the font file is missing.
  static CanvasFonts AddTo(ImFontAtlas& atlas);
};

// The font file and the glyphs (Latin, the dot a password field shows for
// each character, the ellipsis) every text of the window is drawn with.
inline constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
extern const unsigned short kFontGlyphs[];

// A text's lines as the canvas sets them, wrapped at `wrap` window pixels in
// `font` at `pixels` high (each line at least one character, at most `max`
// lines); returns how many. Lines are kLineSpacing font heights apart.
struct TextSpan {
  const char* b;
  const char* e;
};
int WrapLines(ImFont& font, float pixels, std::string_view text, float wrap, TextSpan* lines, int max);
inline constexpr float kLineSpacing = 1.15f;

// Draws the widget tree as a player sees it, into a Dear ImGui draw list:
// each shown node at its rect in tree order (children above their parent),
// canvas groups multiplying their alpha; images as their sprite's picture
// (from the sprite library where the sprite has no pixels of its own, else a
// plain rounded shape in the image's colour), tinted, clipped by their fill;
// texts plain, wrapped in their rect; buttons dimmed when they take no press;
// toggles, sliders, input fields, drop-downs and scroll views as a game draws
// them. Works on the CPU alone: the GL work is the caller's.
class CanvasPainter {
 public:
  CanvasPainter(TextureSource& textures, CanvasFonts fonts);
  ~CanvasPainter();
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;

  void Paint(ImDrawList& dl, const std::vector<const platform::ui::Node*>& roots, const CanvasFit& fit,
             const CanvasState& state);

  // The picture an image shows: its own pixels, else its sprite name's in the
  // sprite library; null for a plain shape.
  static const platform::ui::Sprite* PictureOf(const platform::ui::Image& image);

 private:
  // PictureOf, remembered by sprite until the sprite library changes.
  const platform::ui::Sprite* Picture(const platform::ui::Image& image);
  struct Remembered {
    std::weak_ptr<const platform::ui::Sprite> sprite;  // the key's owner, to tell a reused address
    const platform::ui::Sprite* picture = nullptr;
  };
  std::unordered_map<const platform::ui::Sprite*, Remembered> pictures_;
  uint64_t pictureGeneration_ = ~uint64_t{0};

  class Visitor;
  friend class Visitor;
  TextureSource& textures_;
  CanvasFonts fonts_;
};

}  // namespace view

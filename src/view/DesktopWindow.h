#pragma once
#include <memory>
#include <string>

#include "app/Window.h"
#include "view/Canvas.h"
#include "view/CanvasControls.h"
#include "view/Controls.h"
#include "view/Layout.h"

struct SDL_Window;

namespace view {

class CanvasPainter;
class GlTextures;
class Painter;

// The desktop window: SDL2 for the window and its input, an OpenGL 3.0
// context, Dear ImGui for drawing and text. It reads the runtime's widget
// tree each frame and owns no game state. It shows the game on its design
// canvas, or (Mode::Tree, for debugging) the tree as stacked widgets.
class DesktopWindow : public app::Window {
 public:
  static constexpr int kWidth = 1280, kHeight = 720;
  enum class Mode { Canvas, Tree };

  // nullptr with the reason in `error` where no window can be opened.
  static std::unique_ptr<DesktopWindow> Open(Mode mode, std::string& error);
  ~DesktopWindow() override;
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  void HandleInput(platform::Runtime& rt) override;
  void Draw(platform::Runtime& rt) override;
  bool Screenshot(platform::Runtime& rt, const std::string& file) override;

 private:
  DesktopWindow() = default;
  Layout Lay(platform::Runtime& rt) const;
  CanvasFit Fit() const;
  void Pointer(platform::Runtime& rt, int type, float x, float y);
  // Draws the tree into the back buffer; returns its size in pixels.
  void Render(platform::Runtime& rt, int& width, int& height);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool imgui_ = false, renderer_ = false;
  bool measuring_ = false;  // the widgets measure texts by this window's fonts
  Mode mode_ = Mode::Canvas;
  Metrics metrics_;
  Controls controls_;
  CanvasControls canvasControls_;
  std::unique_ptr<GlTextures> textures_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<CanvasPainter> canvas_;
  float mouseX_ = -1, mouseY_ = -1;
};

}  // namespace view

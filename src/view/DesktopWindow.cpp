/*
 * Opens the window, feeds its events to the controls and draws the node tree through Dear ImGui
 * into an OpenGL context. HandleInput drains the event queue and sends pointer and key events to
 * the canvas controls or, in tree mode, to the widget controls together with a fresh layout. Draw
 * and Screenshot share Render and then swap the buffers. Open creates the parts in order of
 * dependence and records which exist, so the destructor can undo a start that stopped halfway.
 */
#include "view/DesktopWindow.h"

#include <GL/gl.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/ui/Text.h"
#include "view/Painter.h"
#include "view/Textures.h"

namespace view {
namespace {
constexpr float kFontSize = 16;  // the tree view's
}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(Mode mode, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    // There is no window object yet whose destructor would do this.
    SDL_Quit();
    return nullptr;
  }
  // The constructor is private, so make_unique cannot call it. From here on an early return leaves
  // the clean-up to the destructor.
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  w->mode_ = mode;
  // These attributes have to be set before the window is created to count for it and its context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  w->window_ = SDL_CreateWindow("Zarn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
  // A failed window leaves the context null too, so one test covers both failures. The message is
  // copied before returning because destroying w calls SDL again, which may replace it.
  if (!w->context_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  SDL_GL_SetSwapInterval(0);  // the main loop keeps the game's rate itself

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  w->imgui_ = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing written beside the client
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui::GetStyle().FrameRounding = 3;
  std::error_code ec;
  // ImGui can assert on a font file it cannot open, so the file is looked for first; the
  // error_code overload keeps that test from throwing.
  const bool haveFont = std::filesystem::exists(kFontFile, ec);
  ImFont* font = haveFont ? io.Fonts->AddFontFromFileTTF(kFontFile, kFontSize, nullptr, kFontGlyphs) : nullptr;
  if (!font) font = io.Fonts->AddFontDefault();
  CanvasFonts canvasFonts;
  if (mode == Mode::Canvas) canvasFonts = CanvasFonts::AddTo(*io.Fonts);
  // In tree mode, or when no canvas font was added, the canvas painter gets the tree view's font,
  // so its list has at least one entry.
  if (canvasFonts.fonts.empty()) canvasFonts.fonts.push_back(font);
  io.Fonts->Build();  // sizes are known only once the atlas is built
  if (!ImGui_ImplOpenGL3_Init("#version 130")) {
    error = "the OpenGL 3 renderer did not start";
    return nullptr;
  }
  w->renderer_ = true;

  Metrics& m = w->metrics_;
  m.lineHeight = font->FontSize;
  m.titleHeight = font->FontSize + 8;
  // The lambda holds a raw pointer to a font owned by the ImGui context, so it must not be called
  // after that context is destroyed. A wrap of 0 means no wrapping, and the height is at least one
  // line.
  m.measure = [font](std::string_view text, float wrap) {
    const ImVec2 s = font->CalcTextSizeA(font->FontSize, FLT_MAX, wrap, text.data(), text.data() + text.size());
    return platform::ui::Vec2{s.x, std::max(s.y, font->FontSize)};
  };
  // A wheel movement of 1 scrolls three lines of text.
  w->controls_ = Controls(3 * m.lineHeight);
  w->textures_ = std::make_unique<GlTextures>();
  w->painter_ = std::make_unique<Painter>(w->metrics_, *w->textures_);
  if (mode == Mode::Canvas) {
    // This has to come after the atlas is built and before canvasFonts is moved into the painter
    // below. The flag tells the destructor to take the measurer away again.
    canvasFonts.MeasureTexts();
    w->measuring_ = true;
  }
  w->canvas_ = std::make_unique<CanvasPainter>(*w->textures_, std::move(canvasFonts));
  // SDL sends SDL_TEXTINPUT events only while text input is started.
  SDL_StartTextInput();
  return w;
}

DesktopWindow::~DesktopWindow() {
  // The measurer relies on fonts that are freed with the ImGui context, so it is removed while
  // they still exist.
  if (measuring_) platform::ui::Text::SetMeasurer({});
  // OpenGL objects are released in the current context, so it is made current first and deleted
  // only after the painters, textures and renderer are gone.
  if (context_ && window_) SDL_GL_MakeCurrent(window_, context_);
  canvas_.reset();
  painter_.reset();
  textures_.reset();
  if (renderer_) ImGui_ImplOpenGL3_Shutdown();
  if (imgui_) ImGui::DestroyContext();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

CanvasFit DesktopWindow::Fit() const {
  int w = 0, h = 0;
  // The window size is used rather than the drawable's pixels, because SDL reports mouse positions
  // in the same units.
  SDL_GetWindowSize(window_, &w, &h);
  return CanvasFit::Of(static_cast<float>(w), static_cast<float>(h));
}

// Pointer events by type (SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEMOTION).
void DesktopWindow::Pointer(platform::Runtime& rt, int type, float x, float y) {
  if (mode_ == Mode::Canvas) {
    const CanvasFit fit = Fit();
    if (type == SDL_MOUSEBUTTONDOWN) canvasControls_.PointerDown(rt, fit, x, y);
    else if (type == SDL_MOUSEBUTTONUP) canvasControls_.PointerUp(rt, fit, x, y);
    else canvasControls_.PointerMove(rt, fit, x, y);
    return;
  }
  // Without a drag a move changes no widget, so no layout is built for it; hover is worked out
  // from the stored position when the next frame is rendered.
  if (type == SDL_MOUSEMOTION) {
    if (controls_.Dragging()) controls_.PointerMove(rt, Lay(rt), x, y);
    return;
  }
  const Layout layout = Lay(rt);
  if (type == SDL_MOUSEBUTTONDOWN) controls_.PointerDown(rt, layout, x, y);
  else controls_.PointerUp(rt, layout, x, y);
}

Layout DesktopWindow::Lay(platform::Runtime& rt) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // The open drop-down is passed along so that its options are in the layout for hit tests and
  // painting alike.
  return Layout::Build(rt, static_cast<float>(w), static_cast<float>(h), metrics_, controls_.OpenDropdown());
}

void DesktopWindow::HandleInput(platform::Runtime& rt) {
  using platform::Key;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: platform::Services::GetDevice().Quit(); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) platform::Services::GetDevice().Quit();
        // A position off the window stands for no pointer until the next motion or button event.
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) mouseX_ = mouseY_ = -1;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) rt.SetApplicationFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) rt.SetApplicationFocus(false);
        // A minimised window stands for an app sent to the background.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) rt.SetApplicationPause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) rt.SetApplicationPause(false);
        break;
      case SDL_MOUSEMOTION:
        mouseX_ = static_cast<float>(e.motion.x);
        mouseY_ = static_cast<float>(e.motion.y);
        Pointer(rt, SDL_MOUSEMOTION, mouseX_, mouseY_);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        mouseX_ = static_cast<float>(e.button.x);
        mouseY_ = static_cast<float>(e.button.y);
        Pointer(rt, static_cast<int>(e.type), mouseX_, mouseY_);
        break;
      case SDL_MOUSEWHEEL: {
        // SDL reverses the sign when the system's scrolling is flipped; undoing that gives dy one
        // meaning everywhere. The precise values keep the fractions of a step that touchpads send.
        // The event is placed at the last known mouse position.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        const float dx = flip * e.wheel.preciseX, dy = flip * e.wheel.preciseY;
        if (mode_ == Mode::Canvas) canvasControls_.Wheel(rt, Fit(), mouseX_, mouseY_, dx, dy);
        else controls_.Wheel(rt, Lay(rt), mouseX_, mouseY_, dx, dy);
        break;
      }
      case SDL_TEXTINPUT:
        if (mode_ == Mode::Canvas) canvasControls_.TypeText(rt, e.text.text);
        else controls_.TypeText(rt, Lay(rt), e.text.text);
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode k = e.key.keysym.sym;
        // Handled ahead of the repeat test, so holding Backspace goes on deleting while the keys
        // below act once per press.
        if (k == SDLK_BACKSPACE) {
          if (mode_ == Mode::Canvas) canvasControls_.Backspace(rt);
          else controls_.Backspace(rt, Lay(rt));
          break;
        }
        if (e.key.repeat) break;
        Key key;
        switch (k) {
          case SDLK_ESCAPE:
          case SDLK_AC_BACK: key = Key::Back; break;
          case SDLK_TAB: key = Key::Tab; break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER: key = Key::Enter; break;
          case SDLK_UP: key = Key::Up; break;
          case SDLK_DOWN: key = Key::Down; break;
          case SDLK_LEFT: key = Key::Left; break;
          case SDLK_RIGHT: key = Key::Right; break;
          case SDLK_SPACE: key = Key::Space; break;
          // Goes on to the next event of the outer loop; a break would only leave this inner
          // switch, with key not set.
          default: continue;
        }
        if (mode_ == Mode::Canvas) canvasControls_.KeyPress(rt, key);
        else controls_.KeyPress(rt, Lay(rt), key);
        break;
      }
      default: break;
    }
  }
}

void DesktopWindow::Render(platform::Runtime& rt, int& width, int& height) {
  int w = 0, h = 0;
  // Layout and input work in window units, OpenGL in pixels. A 1280 x 720 window with a 2560 x
  // 1440 drawable gets a framebuffer scale of 2. A window of zero size keeps the previous scale,
  // which avoids dividing by zero.
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &width, &height);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {static_cast<float>(w), static_cast<float>(h)};
  if (w > 0 && h > 0)
    io.DisplayFramebufferScale = {static_cast<float>(width) / static_cast<float>(w),
                                  static_cast<float>(height) / static_cast<float>(h)};
  // ImGui requires a positive time step, so a frame in which the clock stood still counts as a
  // millisecond.
  io.DeltaTime = std::max(static_cast<float>(rt.GetClock().UnscaledDeltaTime()), 1e-3f);
  io.MousePos = {-FLT_MAX, -FLT_MAX};  // the pointer goes through Controls, not ImGui's own widgets

  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  textures_->Sweep();
  if (mode_ == Mode::Canvas) {
    const CanvasFit fit = Fit();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    // The canvas itself, inside the bars a window of another shape leaves.
    const Box c = fit.CanvasBox();
    dl.AddRectFilled({c.x, c.y}, {c.Right(), c.Bottom()}, IM_COL32(22, 38, 52, 255));
    canvas_->Paint(dl, CanvasRoots(rt), fit, canvasControls_.State(rt));
  } else {
    // The hit points into this layout, so the layout is kept in a local that outlives the Paint
    // call.
    const Layout layout = Lay(rt);
    painter_->Paint(layout, layout.At(mouseX_, mouseY_), controls_.Held(), Controls::FocusedField(layout));
  }
  // This only assembles the draw lists; nothing of them reaches the buffer before RenderDrawData,
  // so clearing in between loses nothing.
  ImGui::Render();
  glViewport(0, 0, width, height);
  glClearColor(0.02f, 0.02f, 0.03f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DesktopWindow::Draw(platform::Runtime& rt) {
  int w = 0, h = 0;
  Render(rt, w, h);
  SDL_GL_SwapWindow(window_);
}

bool DesktopWindow::Screenshot(platform::Runtime& rt, const std::string& file) {
  int w = 0, h = 0;
  Render(rt, w, h);
  std::vector<unsigned char> rows(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  // Rows are packed without gaps to match the buffer. The default alignment of 4 would pad a row
  // of 5 pixels from 15 bytes to 16 and write past the end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The pixels are read before the swap, since the back buffer's contents are undefined after it.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  SDL_GL_SwapWindow(window_);
  // OpenGL's rows run bottom-up; a PNG's top-down.
  const size_t stride = static_cast<size_t>(w) * 3;
  // Half the height is enough, as each step swaps a pair: of 5 rows, 0 and 4 change places, then 1
  // and 3, and row 2 stays.
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(rows.begin() + static_cast<std::ptrdiff_t>(y * stride),
                     rows.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                     rows.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * stride));
  // A window without pixels takes the same failure path as a file that cannot be written.
  if (w <= 0 || h <= 0 || !stbi_write_png(file.c_str(), w, h, 3, rows.data(), static_cast<int>(stride))) {
    platform::Log::Error("Window", "cannot write the screenshot " + file);
    return false;
  }
  platform::Log::Info("Window", "screenshot " + file + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  return true;
}

}  // namespace view

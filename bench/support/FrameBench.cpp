/*
 * Measures what laying out and painting a table costs on the CPU: Dear ImGui fills its draw lists,
 * and nothing renders them. RunTableFrames registers a benchmark whose body drives a TableRoad to
 * its mark, then takes turns between a frame of the client and a paint of its canvas. The paint
 * alone is the benchmark's time, while the Ticks go into counters. The median paint comes back
 * through Result and decides the exit code.
 */
#include "support/FrameBench.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/Runtime.h"
#include "platform/ui/Sprite.h"
#include "view/Canvas.h"
#include "view/DesktopWindow.h"
#include "view/Textures.h"

namespace bench {
namespace {

constexpr double kBudgetMicros = 150;
constexpr int kFrames = 600;  // ten seconds of the round
constexpr double kRoadSeconds = 60;

// A texture for every sprite whose pixels fit its size, as GlTextures gives
// one, without a GL context.
class CpuTextures : public view::TextureSource {
 public:
  // Returns 0 for a sprite without usable pixels; a 2 × 3 sprite must hold 2 × 3 × 4 = 24 bytes.
  unsigned Texture(const platform::ui::Sprite& s) override {
    if (!s.pixels || s.width <= 0 || s.height <= 0 ||
        s.pixels->size() != static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4)
      return 0;
    // Keyed by the pixel buffer's address, so sprites that share a buffer share an id. Ids start
    // at 1, which keeps 0 free for "no texture".
    auto [it, added] = ids_.try_emplace(s.pixels.get(), static_cast<unsigned>(ids_.size() + 1));
    return it->second;
  }

 private:
  std::unordered_map<const void*, unsigned> ids_;
};

// Dear ImGui without a renderer, with the window's canvas fonts built on the CPU.
struct ImGuiCpu {
  ImGuiCpu() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from loading or saving its window settings in an ini file.
    io.IniFilename = nullptr;
    const char* file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Pairs of first and last code point, ended by 0: Latin, the bullet and the ellipsis. Static
    // because the atlas keeps the pointer and reads it when it is built.
    static constexpr ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2022, 0x2022, 0x2026, 0x2026, 0};
    std::error_code ec;
    for (float size : {14.f, 20.f, 28.f, 40.f, 56.f, 80.f})
      if (ImFont* f = std::filesystem::exists(file, ec) ? io.Fonts->AddFontFromFileTTF(file, size, nullptr, kGlyphs) : nullptr)
        fonts.fonts.push_back(f);
    if (fonts.fonts.empty()) fonts.fonts.push_back(io.Fonts->AddFontDefault());
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    // Asking for the pixels builds the font atlas, which a renderer would otherwise see to before
    // the first NewFrame.
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
    io.DisplaySize = {static_cast<float>(view::DesktopWindow::kWidth), static_cast<float>(view::DesktopWindow::kHeight)};
    io.DeltaTime = 1.f / 60;
  }
  ~ImGuiCpu() { ImGui::DestroyContext(); }
  // The atlas owns these fonts, so the pointers are good until the destructor destroys the
  // context.
  view::CanvasFonts fonts;
};

// With shownOnly, an inactive node drops its whole subtree: a root with one hidden child that has
// three children counts 1, against 5 in all.
size_t Count(const platform::ui::Node& n, bool shownOnly) {
  if (shownOnly && !n.ActiveSelf()) return 0;
  size_t c = 1;
  for (const auto& ch : n.Children()) c += Count(*ch, shownOnly);
  return c;
}

// The frame as DesktopWindow::Render paints the canvas; returns the paint's
// time in microseconds.
double Paint(view::CanvasPainter& painter, platform::Runtime& rt) {
  ImGui::NewFrame();
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  const view::CanvasFit fit = view::CanvasFit::Of(view::DesktopWindow::kWidth, view::DesktopWindow::kHeight);
  const view::Box c = fit.CanvasBox();
  dl.AddRectFilled({c.x, c.y}, {c.Right(), c.Bottom()}, IM_COL32(22, 38, 52, 255));
  // The clock covers finding the roots and painting them, not the background or ImGui's own start
  // and end of the frame.
  const auto t0 = std::chrono::steady_clock::now();
  painter.Paint(dl, view::CanvasRoots(rt), fit, {});
  const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  ImGui::EndFrame();
  return micros;
}

// `ran` stays false when Measure gives up early, which tells a table that was never measured from
// one with a median of 0.
struct Result {
  bool ran = false;
  double paintMedian = 0;
};

void Measure(benchmark::State& state, const TableFrames& table, Result& result) {
  TableRoad road;
  // Declared before the painter that is given them, so they are destroyed after it.
  ImGuiCpu imgui;
  CpuTextures textures;
  view::CanvasPainter painter(textures, imgui.fonts);
  std::string error;
  if (!road.Start(table.road, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Painting on the way gives the sprites met there their texture ids before the timing starts.
  if (!road.RunToMark(kRoadSeconds, [&] { Paint(painter, road.Rt()); })) {
    state.SkipWithError("the road did not reach the table mid-round");
    return;
  }
  std::vector<double> paints, ticks, turnTicks, idleTicks;
  int frame = 0;
  for (auto _ : state) {
    // True once, ahead of frame 301 of 600, so the first half runs without the message and the
    // second half with it.
    if (frame++ == kFrames / 2 && !table.turnEvent.empty() &&
        !road.Server().Emit(table.turnServer, table.turnEvent, table.turnBody)) {
      state.SkipWithError(("the stand-in did not send " + table.turnEvent).c_str());
      return;
    }
    if (!road.Frame()) {
      state.SkipWithError("the road failed at the table");
      return;
    }
    const double paint = Paint(painter, road.Rt());
    // Manual time is in seconds: a paint of 150 us is set as 0.00015.
    state.SetIterationTime(paint / 1e6);
    paints.push_back(paint);
    ticks.push_back(road.TickMicros());
    if (table.turnRunning) (table.turnRunning(road.Rt()) ? turnTicks : idleTicks).push_back(road.TickMicros());
  }
  size_t nodes = 0, shown = 0;
  for (const auto* r : view::CanvasRoots(road.Rt())) {
    nodes += Count(*r, false);
    shown += Count(*r, true);
  }
  result.ran = true;
  result.paintMedian = Median(paints);
  state.counters["paint_median_us"] = result.paintMedian;
  state.counters["tick_median_us"] = Median(ticks);
  if (table.turnRunning) {
    state.counters["tick_turn_us"] = Median(turnTicks);
    state.counters["tick_idle_us"] = Median(idleTicks);
    state.counters["turn_frames"] = static_cast<double>(turnTicks.size());
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["resident_mib"] = ResidentMiB();
  state.counters["shown_nodes"] = static_cast<double>(shown);
}

}  // namespace

// The fixed iteration count keeps the library from calling Measure again with growing counts, each
// of which would travel the whole road anew. The lambda holds references to locals, which is fine
// as the run ends before this returns.
int RunTableFrames(const TableFrames& table, int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Result result;
  benchmark::RegisterBenchmark(table.name.c_str(), [&](benchmark::State& s) { Measure(s, table, result); })
      ->Iterations(kFrames)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!result.ran) {
    std::fprintf(stderr, "%s: the table was not measured\n", table.name.c_str());
    return 1;
  }
  if (result.paintMedian >= kBudgetMicros) {
    std::fprintf(stderr, "%s: a frame's layout and paint took %.1f us (median), over the %.0f us budget\n",
                 table.name.c_str(), result.paintMedian, kBudgetMicros);
    return 1;
  }
  return 0;
}

}  // namespace bench

// One frame of a busy scene: 5,000 nodes, 1,000 updating components and
// 1,000 running timed steps.
#include <benchmark/benchmark.h>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

struct Ticker : platform::Component {
  int counter = 0;
  void Update() override { counter += GetNode().ActiveInHierarchy() ? 1 : 0; }
  platform::Step Loop() {
    for (;;) {
      // At 1/60 s a Tick, 0.05 s is three frames' worth, so a loop spends most Ticks waiting and
      // counts in roughly one of three.
      co_await platform::WaitSeconds(0.05);
      ++counter;
    }
  }
};

void BM_Frame(benchmark::State& state) {
  platform::Log::SetEnabled(false);
  platform::Runtime rt;
  rt.RegisterScene("Bench", [](platform::Scene& s) {
    int made = 0;
    for (int table = 0; table < 50; ++table) {
      auto& t = s.AddObject("Table" + std::to_string(table));
      ++made;
      for (int seat = 0; seat < 20; ++seat) {
        auto& seatNode = t.AddChild("Seat" + std::to_string(seat));
        seatNode.Add<platform::ui::Image>("seat");
        auto& label = seatNode.AddChild("Label");
        label.Add<platform::ui::Text>("Player");
        seatNode.AddChild("Chips").Add<platform::ui::Image>("chip");
        seatNode.AddChild("Timer").Add<platform::ui::Image>("timer");
        // Seat, Label, Chips and Timer: four nodes a seat, so the whole scene makes 50 + 50 × 20 ×
        // 4 = 4,050.
        made += 4;
        auto& c = seatNode.AddComponent<Ticker>();
        // The loop never returns, so the step started here is still running in the timed frames.
        c.StartStep(c.Loop());
      }
    }
    benchmark::DoNotOptimize(made);
  });
  rt.LoadScene("Bench");
  // One Tick goes by untimed, so what the scene does once in its first frame stays out of the
  // measured ones.
  rt.Tick(1.0 / 60);
  for (auto _ : state) rt.Tick(1.0 / 60);
  state.counters["components"] = static_cast<double>(rt.ComponentCount());
  state.counters["steps"] = static_cast<double>(rt.Steps().Count());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

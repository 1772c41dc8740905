// A table list of 10,000 tables: choosing the ones that pass the filters and
// ordering them by a column (the budget is 5 ms), and a refilter that writes
// the 3,333 rows of one class into the list's rows, which must stay under
// 5 ms (a third of a frame): the program exits non-zero above it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "lobby/LobbyScene.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/text/TextCollator.h"
#include "table_browser/TableListLogic.h"
#include "table_browser/TableRecord.h"
#include "table_browser/ZarnSelectTable.h"

namespace {

using platform::Json;
using table_browser::Game;

constexpr int kTables = 10000;

std::vector<Json> Records() {
  const char* classes[] = {"Novice", "Intermediate", "Pro"};
  std::vector<Json> out;
  out.reserve(kTables);
  for (int i = 0; i < kTables; ++i)
    out.push_back({{"id", 100000 + i},
                   {"name", "Meja " + std::to_string((i * 7919) % kTables)},
                   {"playerCount", i % 5},
                   {"maxPlayer", i % 2 ? 4 : 7},
                   {"timer", i % 2},
                   {"minBuy", std::to_string(100 * (i % 50 + 1))},
                   {"maxBuy", std::to_string(5000 + 1000 * (i % 70)) + ".50"},  // never below minBuy
                   {"category", classes[i % 3]},
                   {"stake", std::to_string(i % 40) + ".00"},
                   {"players", Json::array()}});
  return out;
}

void BM_FilterAndSort(benchmark::State& state) {
  platform::Log::SetEnabled(false);
  const auto records = table_browser::ReadTableRecords(Records(), Game::DMQ, "bench");
  table_browser::ListFilter filter;
  filter.roomAvailable = 1;
  filter.speed = 1;
  const auto key = static_cast<table_browser::SortKey>(state.range(0));
  const auto& names = platform::TextCollator::ForLanguageCode("ID_id");
  for (auto _ : state) {
    auto shown = table_browser::FilterRecords(records, filter, Game::DMQ);
    table_browser::SortRecords(shown, key, true, Game::DMQ, names);
    benchmark::DoNotOptimize(shown.data());
  }
  state.SetLabel(table_browser::SortName(key, Game::DMQ));
}
// Name, player, speed, stake, min, max.
BENCHMARK(BM_FilterAndSort)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

constexpr double kRefilterBudgetMs = 5;
double refilterMs = 0;

double MsOf(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_Refilter(benchmark::State& state) {
  platform::Log::SetEnabled(false);
  platform::Runtime rt;
  table_browser::ZarnSelectTable* list = nullptr;
  rt.RegisterScene("Bench", [&](platform::Scene& s) {
    list = &s.AddObject("SelectTableDMQScript").AddComponent<table_browser::ZarnSelectTableDMQ>(lobby::LobbyScene::Context{});
  });
  rt.LoadScene("Bench");
  rt.Tick(1.0 / 60);
  list->onTable(Records());
  const char* classes[] = {"Pro", "Novice"};
  // Before the timing: the first filter builds the rows, the second shows
  // the other class's tables for the first time (their amount labels are
  // made then, once per list; reported as first_ms, not budgeted).
  using Clock = std::chrono::steady_clock;
  list->category = classes[1];
  list->Filter();
  list->category = classes[0];
  const auto firstStart = Clock::now();
  list->Filter();
  const double firstMs = MsOf(Clock::now() - firstStart);
  size_t runs = 0;
  Clock::duration spent{};
  for (auto _ : state) {
    // Each run shows the other class: every row is written with another table.
    list->category = classes[++runs % 2];
    const auto start = Clock::now();
    list->Filter();
    spent += Clock::now() - start;
  }
  refilterMs = MsOf(spent) / static_cast<double>(runs);
  state.counters["rows"] = static_cast<double>(list->Rows().size());
  state.counters["first_ms"] = firstMs;
  state.counters["refilter_ms"] = refilterMs;
}
BENCHMARK(BM_Refilter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (refilterMs > kRefilterBudgetMs) {
    std::fprintf(stderr, "table_browser_filter: a refilter of the rows takes %.2f ms, over %.0f ms\n", refilterMs,
                 kRefilterBudgetMs);
    return 1;
  }
  return 0;
}

// A table list of 10,000 tables: choosing the ones that pass the filters and
// ordering them by a column (the budget is 5 ms), and beside it the building
// of the rows a filter shows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lobby/LobbyScene.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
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
                   {"maxBuy", std::to_string(1000 * (i % 70 + 1)) + ".50"},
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
  for (auto _ : state) {
    auto shown = table_browser::FilterRecords(records, filter, Game::DMQ);
    table_browser::SortRecords(shown, key, true, Game::DMQ);
    benchmark::DoNotOptimize(shown.data());
  }
  state.SetLabel(table_browser::SortName(key, Game::DMQ));
}
// Name, player, speed, stake, min, max.
BENCHMARK(BM_FilterAndSort)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_FilterRowBuilding(benchmark::State& state) {
  platform::Log::SetEnabled(false);
  platform::Runtime rt;
  table_browser::ZarnSelectTable* list = nullptr;
  rt.RegisterScene("Bench", [&](platform::Scene& s) {
    list = &s.AddObject("SelectTableDMQScript").AddComponent<table_browser::ZarnSelectTableDMQ>(lobby::LobbyScene::Context{});
  });
  rt.LoadScene("Bench");
  rt.Tick(1.0 / 60);
  list->onTable(Records());
  list->category = "Pro";
  for (auto _ : state) {
    list->Filter();  // every Pro table of the list as a row
    state.PauseTiming();
    rt.Tick(1.0 / 60);  // the rows of the previous run go
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(list->Rows().size());
}
BENCHMARK(BM_FilterRowBuilding)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

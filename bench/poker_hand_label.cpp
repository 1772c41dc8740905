// Labels every seven-card hand of the deck with the evaluator the table uses
// and checks how many hands each category gets. Exits non-zero when a count
// is off.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "poker/Cards.h"
#include "poker/HandLabel.h"

namespace {

using poker::HandCategory;

// The number of ways to pick 7 of 52 cards, order ignored: 52! / (7! × 45!).
constexpr std::uint64_t kSevenCardHands = 133'784'560;

struct Expected {
  HandCategory category;
  std::uint64_t hands;
};
// The counts add up to kSevenCardHands, since a hand falls in one category, its best. Royal
// flushes are left out of StraightFlush: the two together make 37,260 + 4,324 = 41,584 hands.
constexpr Expected kExpected[] = {
    {HandCategory::HighCard, 23'294'460},     {HandCategory::OnePair, 58'627'800},
    {HandCategory::TwoPair, 31'433'400},      {HandCategory::ThreeOfAKind, 6'461'620},
    {HandCategory::Straight, 6'180'020},      {HandCategory::Flush, 4'047'644},
    {HandCategory::FullHouse, 3'473'184},     {HandCategory::FourOfAKind, 224'848},
    {HandCategory::StraightFlush, 37'260},    {HandCategory::RoyalFlush, 4'324},
};

using Counts = std::array<std::uint64_t, poker::kHandCategoryCount>;

// Cards are numbered from 1 to N. Each index starts one above the index before it, so a set of
// seven cards comes up once, in rising order. h[0] stops at N - 6 (46 of 52) to leave six higher
// cards for the others.
Counts LabelEveryHand() {
  Counts counts{};
  std::array<int, 7> h{};
  constexpr int N = poker::kCardCount;
  for (h[0] = 1; h[0] <= N - 6; ++h[0])
    for (h[1] = h[0] + 1; h[1] <= N - 5; ++h[1])
      for (h[2] = h[1] + 1; h[2] <= N - 4; ++h[2])
        for (h[3] = h[2] + 1; h[3] <= N - 3; ++h[3])
          for (h[4] = h[3] + 1; h[4] <= N - 2; ++h[4])
            for (h[5] = h[4] + 1; h[5] <= N - 1; ++h[5])
              for (h[6] = h[5] + 1; h[6] <= N; ++h[6])
                ++counts[static_cast<int>(poker::EvaluateHand(h).category)];
  return counts;
}

// Carries the verdict to main, since SkipWithError reports an error without setting the exit code.
bool failed = false;

void BM_LabelEverySevenCardHand(benchmark::State& state) {
  Counts counts{};
  for (auto _ : state) {
    counts = LabelEveryHand();
    benchmark::DoNotOptimize(counts);
  }
  std::string wrong;
  std::uint64_t total = 0;
  for (const Expected& e : kExpected) {
    const std::uint64_t got = counts[static_cast<int>(e.category)];
    total += got;
    if (got != e.hands) {
      wrong += std::string(poker::Label(e.category)) + " " + std::to_string(got) + " (want " +
               std::to_string(e.hands) + "); ";
    }
  }
  if (total != kSevenCardHands) wrong += "hands labelled " + std::to_string(total);
  if (!wrong.empty()) {
    failed = true;
    state.SkipWithError(("wrong counts: " + wrong).c_str());
    return;
  }
  // An iteration labels the whole set of hands, so the work done is that set times the iterations.
  state.counters["hands/s"] =
      benchmark::Counter(static_cast<double>(kSevenCardHands * state.iterations()), benchmark::Counter::kIsRate);
}
// A fixed count keeps the library from choosing its own number of these long passes.
BENCHMARK(BM_LabelEverySevenCardHand)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (failed) std::fprintf(stderr, "poker_hand_label: the category counts are wrong\n");
  return failed ? 1 : 0;
}

/*
 * Values a hand of tiles and works out the order that puts its strongest pair first. Both rest on
 * PairValue, the last digit of two tiles' summed totals, so 9 is the highest a pair can reach. The
 * hand itself stays untouched; callers get values or places back.
 */
#include "domino_qiuqiu/HandValue.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace qiuqiu {

namespace {

constexpr int32_t kNine = 9;
constexpr int32_t kBigSeries = 40;
constexpr int32_t kSmallSeries = 9;
constexpr size_t kSpecialCount = 4;
constexpr int32_t kDevilTotal = 6;

// The first place that is neither a nor b, or n when there is none.
size_t FirstOtherPlace(size_t n, size_t a, size_t b) {
  for (size_t k = 0; k < n; ++k)
    if (k != a && k != b) return k;
  return n;
}

}  // namespace

int32_t PairValue(const Tile& a, const Tile& b) { return (a.TotalValue() + b.TotalValue()) % 10; }

HandValue ValueOfHand(std::span<const Tile> tiles) {
  const size_t n = tiles.size();
  const int32_t pips =
      std::accumulate(tiles.begin(), tiles.end(), 0, [](int32_t sum, const Tile& t) { return sum + t.TotalValue(); });
  HandValue hand{HandLevel::LOW, pips};

  bool found = false;
  // The first pair worth 9 makes a Q hand, and the rest gives its second value: totals 4, 5, 7, 8
  // give Q with 15 % 10 = 5. Another nine in the same hand would leave the same rest, as the
  // hand's sum is fixed.
  for (size_t i = 0; i + 1 < n && !found; ++i) {
    for (size_t j = i + 1; j < n && !found; ++j) {
      if (PairValue(tiles[i], tiles[j]) != kNine) continue;
      found = true;
      hand[0] = HandLevel::Q;
      if (n == 4) {
        // The two places besides i and j.
        const size_t k = FirstOtherPlace(n, i, j);
        size_t l = k + 1;
        while (l == i || l == j) ++l;
        hand[1] = PairValue(tiles[k], tiles[l]);
      } else if (const size_t k = FirstOtherPlace(n, i, j); k < n) {
        hand[1] = tiles[k].TotalValue() % 10;
      }
    }
  }

  // From here each later match overwrites the earlier result, so a series replaces a Q, and
  // SIX_DEVIL, tested last, wins over the others.
  if (pips >= kBigSeries) {
    hand = {HandLevel::BIG_SERIES, pips};
  } else if (pips <= kSmallSeries) {
    hand = {HandLevel::SMALL_SERIES, pips};
  }
  const auto doubles = std::count_if(tiles.begin(), tiles.end(), [](const Tile& t) { return t.IsBallak(); });
  if (static_cast<size_t>(doubles) == kSpecialCount) {
    hand = {HandLevel::TWIN,
            std::accumulate(tiles.begin(), tiles.end(), 0, [](int32_t sum, const Tile& t) { return sum + t.Value1; })};
  }
  const auto sixes =
      std::count_if(tiles.begin(), tiles.end(), [](const Tile& t) { return t.TotalValue() == kDevilTotal; });
  if (static_cast<size_t>(sixes) == kSpecialCount) hand = {HandLevel::SIX_DEVIL, 0};
  return hand;
}

BestPair ChooseBestPair(std::span<const Tile> tiles) {
  BestPair best;
  for (size_t i = 0; i + 1 < tiles.size(); ++i)
    for (size_t j = i + 1; j < tiles.size(); ++j) {
      const int32_t value = PairValue(tiles[i], tiles[j]);
      // Strictly greater, so the earliest pair keeps a tie.
      if (value > best.value) best = {i, j, value};
    }
  return best;
}

std::vector<size_t> BestPairOrder(std::span<const Tile> tiles) {
  std::vector<size_t> order(tiles.size());
  std::iota(order.begin(), order.end(), size_t{0});
  if (tiles.size() < 2) return order;
  const BestPair best = ChooseBestPair(tiles);
  const size_t a = best.first;
  const size_t b = best.second;
  // Places are only swapped in twos, so Trades can read the order as exchanges: a best pair at 1
  // and 3 gives 3, 1, 2, 0. A first place of 2 relies on a four-tile hand, with its partner at 3.
  if (a == 0 && b != 1) {
    std::swap(order[1], order[b]);
  } else if (a == 1) {
    std::swap(order[0], order[b]);
  } else if (a == 2) {
    std::swap(order[0], order[2]);
    std::swap(order[1], order[3]);
  }
  return order;
}

}  // namespace qiuqiu

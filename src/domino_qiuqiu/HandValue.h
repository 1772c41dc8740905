#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "domino/Domino.h"

namespace qiuqiu {

using domino::Domino;
using domino::Tile;

// The levels of a QiuQiu hand value {level, value}.
struct HandLevel {
  static constexpr int32_t LOW = 0;           // an ordinary hand
  static constexpr int32_t Q = 1;             // holds a pair that makes 9
  static constexpr int32_t BIG_SERIES = 2;    // pip sum 40 or more
  static constexpr int32_t SMALL_SERIES = 3;  // pip sum 9 or less
  static constexpr int32_t TWIN = 4;          // four doubles
  static constexpr int32_t SIX_DEVIL = 5;     // four tiles of pip total 6
};

// A hand's value {level, value}: the level one of HandLevel.
using HandValue = std::array<int32_t, 2>;

// (pip total of a + pip total of b) modulo 10.
int32_t PairValue(const Tile& a, const Tile& b);

// The value of the tiles in their order (3 or 4 in play, any count works):
// the pip sum, a Q when a pair makes 9, then the series, four doubles and
// the six devil, each later match replacing an earlier one. The client only
// labels hands; the server ranks them.
HandValue ValueOfHand(std::span<const Tile> tiles);

// The first pair of places, in the order (0,1), (0,2) .. (n-2,n-1), whose
// pair value is highest and above 0; (0, 0) with value 0 when none is.
struct BestPair {
  size_t first = 0;
  size_t second = 0;
  int32_t value = 0;
};
BestPair ChooseBestPair(std::span<const Tile> tiles);

// The order that brings the best pair to places 0 and 1 by the table's
// trades of places: new place m holds old place order[m].
std::vector<size_t> BestPairOrder(std::span<const Tile> tiles);

// `items` reordered by an order from BestPairOrder.
template <class T>
std::vector<T> Reordered(const std::vector<T>& items, const std::vector<size_t>& order) {
  std::vector<T> out;
  out.reserve(items.size());
  for (size_t from : order) out.push_back(items[from]);
  return out;
}

}  // namespace qiuqiu

#pragma once
#include <algorithm>
#include <string>
#include <vector>

namespace big_two {

// A card by its rank text and suit letter, e.g. Card("10", 'H').
inline int Card(const std::string& rank, char suit) {
  static const std::vector<std::string> ranks = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};
  const int r = static_cast<int>(std::find(ranks.begin(), ranks.end(), rank) - ranks.begin());
  const int s = static_cast<int>(std::string("DCHS").find(suit));
  return s * 13 + r + 1;
}

}  // namespace big_two

#pragma once
#include <array>
#include <span>
#include <vector>

namespace big_two {

// The five-card kinds the preset buttons offer, as the buttons number them.
enum CombinationKind { kStraight = 1, kFlush = 2, kFullHouse = 3, kFourofaKind = 4, kStraightFlush = 5 };
inline constexpr int kCombinationKinds = 5;

// A button's title: "Straight" .. "Straight Flush"; "" outside 1 to 5.
const char* CombinationTitle(int kind);

struct PresetCombination {
  int kind = 0;
  std::array<int, 5> cards{};
  friend bool operator==(const PresetCombination&, const PresetCombination&) = default;
};

// Every preset combination of a hand, in the order the visit finds them:
// from the strongest card down (the spades from the 2 to the 3, then
// hearts, clubs, diamonds); while visiting the spades each rank is first
// tried for straights, four of a kind and a full house, and every held card
// of rank 7 and up is tried as the top of a flush and of a straight flush.
// J-Q-K-A-2 is never a straight nor a straight flush: of one suit it is a
// flush. Ids outside 1 to 52 and repeats count once or not at all.
std::vector<PresetCombination> CombinationCheck(std::span<const int> hand);

}  // namespace big_two

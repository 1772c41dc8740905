#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace poker {

// The categories of a poker hand, weakest first. None: no card at all.
enum class HandCategory : std::uint8_t {
  None,
  HighCard,
  OnePair,
  TwoPair,
  ThreeOfAKind,
  Straight,
  Flush,
  FullHouse,
  FourOfAKind,
  StraightFlush,
  RoyalFlush,
};
constexpr int kHandCategoryCount = static_cast<int>(HandCategory::RoyalFlush) + 1;

// The label shown beside the player's cards, exactly as it stands ("Four of
// a Kind" but "Three Of A Kind"); "" for None.
std::string_view Label(HandCategory category);

struct HandValue {
  HandCategory category = HandCategory::None;
  // Royal flush 900, straight flush 800, four of a kind 700, full house 600,
  // flush 500 plus the power of its highest card, straight 400, three of a
  // kind 300, two pair 200, one pair 100, high card the power of the highest
  // card; 0 for None. A higher value is always the better hand.
  int value = 0;
  friend bool operator==(const HandValue&, const HandValue&) = default;
};

// The best hand the cards make: the best five-card hand when there are five
// or more, otherwise the best of the pairs, sets and high card (straights,
// flushes and full houses need five cards). Numbers that are not cards and
// repeats of a card are ignored. Allocates nothing.
HandValue EvaluateHand(std::span<const int> cards);

inline std::string_view HandLabel(std::span<const int> cards) { return Label(EvaluateHand(cards).category); }

}  // namespace poker

#include "poker/HandLabel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "poker/Cards.h"

namespace poker {
namespace {

std::string Join(const std::vector<int>& cards) {
  std::string text;
  for (int c : cards) text += (text.empty() ? "" : " ") + std::to_string(c);
  return text;
}

TEST(HandLabelTest, LabelsAndValuesOfKnownHands) {
  struct Case {
    std::vector<int> cards;
    const char* label;
    int value;
  };
  const Case cases[] = {
      // Two hole cards.
      {{13, 26}, "One Pair", 100},
      {{1, 14}, "One Pair", 100},
      {{12, 13}, "High Card", 49},
      // Five cards.
      {{9, 10, 11, 12, 13}, "Royal Flush", 900},
      {{48, 49, 50, 51, 52}, "Royal Flush", 900},
      {{13, 1, 2, 3, 4}, "Straight Flush", 800},
      {{13, 14, 2, 3, 4}, "Straight", 400},
      {{9, 23, 11, 25, 13}, "Straight", 400},
      {{27, 29, 31, 33, 39}, "Flush", 551},
      {{1, 16, 31, 46, 52}, "High Card", 52},
      // Seven cards: three kings and two fives; four nines, two aces and a
      // deuce; six and seven of one suit.
      {{12, 25, 38, 4, 17, 1, 33}, "Full House", 600},
      {{8, 21, 34, 47, 13, 26, 1}, "Four of a Kind", 700},
      {{1, 3, 5, 7, 9, 11}, "Flush", 541},
      {{14, 16, 18, 20, 22, 24, 26}, "Flush", 550},
      // An ace-to-five straight flush of suit 1 beside a suited seven and ace
      // and a deuce of suit 0 pairing its deuce.
      {{1, 14, 15, 16, 17, 19, 26}, "Straight Flush", 800},
      // Three and four cards, as after a reload in the middle of a hand.
      {{1, 14, 27}, "Three Of A Kind", 300},
      {{13, 26, 5}, "One Pair", 100},
      {{1, 2, 3}, "High Card", 9},
      {{1, 14, 2, 15}, "Two Pair", 200},
      {{1, 14, 27, 5}, "Three Of A Kind", 300},
      {{1, 14, 27, 40}, "Four of a Kind", 700},
      {{9, 10, 11, 12}, "High Card", 45},
      // Not cards, and repeats, count for nothing.
      {{}, "", 0},
      {{0, 0}, "", 0},
      {{0, 53, -1, 13, 26}, "One Pair", 100},
      {{13, 13}, "High Card", 49},
      {{1, 1, 2, 2, 3}, "High Card", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Join(c.cards));
    const HandValue hand = EvaluateHand(c.cards);
    EXPECT_EQ(Label(hand.category), c.label);
    EXPECT_EQ(hand.value, c.value);
    EXPECT_EQ(HandLabel(c.cards), c.label);
  }
}

// Every five-card hand of the deck, counted by category: the counts every
// poker table of odds gives.
TEST(HandLabelTest, EveryFiveCardHandFallsInItsCategory) {
  std::array<std::uint64_t, kHandCategoryCount> counts{};
  std::array<int, 5> h{};
  for (h[0] = 1; h[0] <= 48; ++h[0])
    for (h[1] = h[0] + 1; h[1] <= 49; ++h[1])
      for (h[2] = h[1] + 1; h[2] <= 50; ++h[2])
        for (h[3] = h[2] + 1; h[3] <= 51; ++h[3])
          for (h[4] = h[3] + 1; h[4] <= 52; ++h[4]) ++counts[static_cast<int>(EvaluateHand(h).category)];
  const auto count = [&](HandCategory c) { return counts[static_cast<int>(c)]; };
  EXPECT_EQ(count(HandCategory::None), 0u);
  EXPECT_EQ(count(HandCategory::HighCard), 1'302'540u);
  EXPECT_EQ(count(HandCategory::OnePair), 1'098'240u);
  EXPECT_EQ(count(HandCategory::TwoPair), 123'552u);
  EXPECT_EQ(count(HandCategory::ThreeOfAKind), 54'912u);
  EXPECT_EQ(count(HandCategory::Straight), 10'200u);
  EXPECT_EQ(count(HandCategory::Flush), 5'108u);
  EXPECT_EQ(count(HandCategory::FullHouse), 3'744u);
  EXPECT_EQ(count(HandCategory::FourOfAKind), 624u);
  EXPECT_EQ(count(HandCategory::StraightFlush), 36u);
  EXPECT_EQ(count(HandCategory::RoyalFlush), 4u);
}

// Six and seven cards are worth their best five: a sample of dealt hands,
// each against the best of its five-card groups.
TEST(HandLabelTest, SixAndSevenCardsAreWorthTheirBestFive) {
  std::mt19937 random(17);
  std::vector<int> deck(52);
  for (int c = 1; c <= 52; ++c) deck[c - 1] = c;
  for (int round = 0; round < 20'000; ++round) {
    std::shuffle(deck.begin(), deck.end(), random);
    const int size = 6 + round % 2;
    const std::vector<int> cards(deck.begin(), deck.begin() + size);
    HandValue best;
    for (unsigned pick = 0; pick < (1u << size); ++pick) {
      if (std::popcount(pick) != 5) continue;
      std::vector<int> five;
      for (int i = 0; i < size; ++i)
        if (pick >> i & 1) five.push_back(cards[i]);
      const HandValue hand = EvaluateHand(five);
      if (hand.value > best.value) best = hand;
    }
    const HandValue hand = EvaluateHand(cards);
    if (hand != best) {
      ADD_FAILURE() << Join(cards) << ": " << Label(hand.category) << " " << hand.value << ", best five "
                    << Label(best.category) << " " << best.value;
      return;
    }
  }
}

}  // namespace
}  // namespace poker

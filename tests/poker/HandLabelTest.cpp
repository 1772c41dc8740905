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

// Cards written as a player reads them: rank (2-9, T, J, Q, K, A) and suit
// (s, h, d, c), one after the other. The deck numbers a suit's cards from
// its deuce to its ace, 13 cards a suit, in the order s, h, d, c.
std::vector<int> Cards(const std::string& text) {
  static const std::string kRanks = "23456789TJQKA", kSuits = "shdc";
  std::vector<int> cards;
  for (size_t i = 0; i + 1 < text.size(); i += 2)
    cards.push_back(static_cast<int>(kSuits.find(text[i + 1]) * 13 + kRanks.find(text[i]) + 1));
  return cards;
}

// Six and seven cards, as the flop, turn and river give them beside the
// hole cards, are worth the best five among them by the rules of hold'em.
// A flush's value is 500 plus its highest card, a high card's the card
// itself: rank by rank from the deuce, within a rank s, h, d, c (the ace of
// spades is 49, the ace of clubs 52).
TEST(HandLabelTest, SixAndSevenCardsAreWorthTheirBestFive) {
  struct Case {
    const char* cards;
    const char* label;
    int value;
    const char* why;
  };
  const Case cases[] = {
      {"AsKsQsJsTs2h3d", "Royal Flush", 900, "ten to ace of one suit"},
      {"9s8s7s6s5sAsKh", "Straight Flush", 800, "the suited run beats the ace-high flush of the same suit"},
      {"As2s3s4s5sKsQh", "Straight Flush", 800, "the ace plays low in a suited wheel"},
      {"5h6h7h8h9hTs", "Straight Flush", 800, "a suited run beats the higher unsuited one"},
      {"9s9h9d9cKsKhKd", "Four of a Kind", 700, "four nines beat the full house the kings make"},
      {"4s4h4d4cAsAh", "Four of a Kind", 700, "six cards: four and a pair"},
      {"7s7h7dQsQhQd2c", "Full House", 600, "two sets make a full house"},
      {"5s5h5d9s9hKsKh", "Full House", 600, "a set and two pairs"},
      {"8s8h8dJcJs2h", "Full House", 600, "six cards: a set and a pair"},
      {"2h4h6h8hThQhAh", "Flush", 550, "seven of one suit: the best five, ace high (ace of hearts 50)"},
      {"9h8h7h6d5h2hKc", "Flush", 530, "the flush beats the straight 5 to 9 (nine of hearts 30)"},
      {"KdKh2d5d9dJd", "Flush", 547, "six cards: the flush beats the pair (king of diamonds 47)"},
      {"3s4h5d6c7s8h9d", "Straight", 400, "seven in a row, no five of a suit"},
      {"As2h3d4c5s6hKd", "Straight", 400, "the run 2 to 6 over the wheel"},
      {"Ac2d3h4s5c9h", "Straight", 400, "six cards: the ace plays low"},
      {"QsQhQd9c5s3h2d", "Three Of A Kind", 300, "a set and nothing more"},
      {"AsAhKdKcQsQh2c", "Two Pair", 200, "three pairs play as two"},
      {"KsKh9d7c5s3h2d", "One Pair", 100, "one pair"},
      {"QsKhAd2c3s7h8d", "High Card", 51, "queen, king, ace, deuce, three is no straight (ace of diamonds 51)"},
      {"AsJh9d7c5s3h2d", "High Card", 49, "nothing: the ace of spades"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cards) + ": " + c.why);
    const std::vector<int> cards = Cards(c.cards);
    ASSERT_EQ(cards.size() * 2, std::string(c.cards).size());
    const HandValue hand = EvaluateHand(cards);
    EXPECT_EQ(Label(hand.category), c.label);
    EXPECT_EQ(hand.value, c.value);
  }
}

// Six and seven cards agree with the best of their five-card groups: a
// sample of dealt hands.
TEST(HandLabelTest, SixAndSevenCardsAgreeWithTheirBestFiveCardGroup) {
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

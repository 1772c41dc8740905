// The preset combinations of a hand: the worked hands, and over many random
// hands every entry is the kind of its list by the play rules, and the
// straight flushes are exactly the hand's runs of five of one suit.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "big_two/CardRules.h"
#include "big_two/CombinationCheck.h"

namespace big_two {
namespace {

// Turns a face into its id by searching the card names, so "3D", at index 0, gives 1. An unknown
// face fails the test without stopping it, and the 0 returned is an id that CombinationCheck
// ignores.
int Id(const std::string& face) {
  for (int i = 0; i < kCardCount; ++i)
    if (CardFaceName(i) == face) return i + 1;
  ADD_FAILURE() << "no card " << face;
  return 0;
}

std::vector<int> Ids(const std::vector<std::string>& faces) {
  std::vector<int> ids;
  for (const std::string& f : faces) ids.push_back(Id(f));
  return ids;
}

// Expects five faces: fewer leave zeros in the array, and more would write past its end, as
// std::copy checks no bounds.
PresetCombination Of(int kind, const std::vector<std::string>& faces) {
  PresetCombination c{kind, {}};
  const std::vector<int> ids = Ids(faces);
  std::copy(ids.begin(), ids.end(), c.cards.begin());
  return c;
}

// Combinations are compared as text such as "Flush: 2H AH KH QH JH", so a failure shows the cards
// themselves. The order of the cards inside an entry counts too.
std::string Faces(const PresetCombination& c) {
  std::string s = std::string(CombinationTitle(c.kind)) + ":";
  for (int id : c.cards) s += " " + CardFaceName(id - 1);
  return s;
}

std::vector<std::string> Described(const std::vector<PresetCombination>& list) {
  std::vector<std::string> out;
  for (const PresetCombination& c : list) out.push_back(Faces(c));
  return out;
}

// Both the entries and their order are compared. A straight lists its four lower cards from high
// to low and its top card last, while a flush or a straight flush runs straight down from its top
// card.
TEST(CombinationCheckTest, TheWorkedHandsListTheirCombinationsInTheOrderFound) {
  struct Case {
    const char* name;
    std::vector<std::string> hand;
    std::vector<PresetCombination> expected;
  };
  // Where a rank offers several cards, a straight varies its top card only: with 10S and 10D in
  // hand both straights take 10D, and the ace of spades is listed before the ace of hearts.
  const std::vector<Case> cases = {
      {"no five-card combination", {"3D", "5C", "7H", "9S", "JD", "KC", "2H"}, {}},
      {"10 to A of mixed suits with two aces: one straight per ace, each with the weakest 10, J, Q and K",
       {"3C", "10S", "10D", "JC", "JH", "QH", "KS", "KD", "AH", "AS"},
       {Of(kStraight, {"KD", "QH", "JC", "10D", "AS"}), Of(kStraight, {"KD", "QH", "JC", "10D", "AH"})}},
      {"four 7s with 3 to 6: four straights topped by each 7, four of a kind with the 3, no full house",
       {"3H", "4S", "5D", "6C", "7S", "7H", "7C", "7D"},
       {Of(kStraight, {"6C", "5D", "4S", "3H", "7S"}), Of(kStraight, {"6C", "5D", "4S", "3H", "7H"}),
        Of(kStraight, {"6C", "5D", "4S", "3H", "7C"}), Of(kStraight, {"6C", "5D", "4S", "3H", "7D"}),
        Of(kFourofaKind, {"7S", "7H", "7C", "7D", "3H"})}},
      {"J to 2 of hearts: a flush topped by the 2, no straight nor straight flush",
       {"JH", "QH", "KH", "AH", "2H"},
       {Of(kFlush, {"2H", "AH", "KH", "QH", "JH"})}},
      {"three 9s and two 4s", {"4C", "4H", "9D", "9H", "9S"}, {Of(kFullHouse, {"9S", "9H", "9D", "4C", "4H"})}},
      {"four 9s and two 4s: the full house takes the spade, heart and club",
       {"4C", "4H", "9D", "9C", "9H", "9S"},
       {Of(kFourofaKind, {"9S", "9H", "9C", "9D", "4C"}), Of(kFullHouse, {"9S", "9H", "9C", "4C", "4H"})}},
      {"a low straight of one suit is only a straight flush",
       {"3C", "4C", "5C", "6C", "7C"},
       {Of(kStraightFlush, {"7C", "6C", "5C", "4C", "3C"})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Described(CombinationCheck(Ids(c.hand))), Described(c.expected));
  }
}

// Six hearts still give one flush, from the five highest. The run that counts as a straight flush
// ends at the ace, so the 2 belongs to the flush alone.
TEST(CombinationCheckTest, StraightFlushesLeaveOutOnlyJackToTwo) {
  // 10 to 2 of hearts: 10-J-Q-K-A is a straight flush; J-Q-K-A-2 is a flush.
  const std::vector<PresetCombination> found = CombinationCheck(Ids({"10H", "JH", "QH", "KH", "AH", "2H"}));
  EXPECT_EQ(Described(found), (std::vector<std::string>{"Flush: 2H AH KH QH JH", "Straight Flush: AH KH QH JH 10H"}));
}

// 0, 53 and -1 lie outside the ids 1 to 52, and 31 counts once, which leaves the 7 of hearts (31)
// and the 7 of clubs (18): too few for five cards.
TEST(CombinationCheckTest, BadIdsAndRepeatsCountOnce) {
  EXPECT_EQ(CombinationCheck(std::vector<int>{0, 53, -1, 31, 31, 18}).size(), 0u);
  EXPECT_EQ(Described(CombinationCheck(Ids({"3C", "4C", "4C", "5C", "6C", "7C"}))),
            (std::vector<std::string>{"Straight Flush: 7C 6C 5C 4C 3C"}));
}

// CardCheck serves as the judge for each entry listed. For straight flushes the test also builds
// the full list itself, so a missed one shows as well as a wrong one.
TEST(CombinationCheckTest, EveryEntryOfRandomHandsIsItsListsKind) {
  // The hundreds of a combination's power name its kind, e.g. 644 is four of a kind.
  const std::map<int, int> band = {
      {kStraight, 300}, {kFlush, 400}, {kFullHouse, 500}, {kFourofaKind, 600}, {kStraightFlush, 700}};
  // The fixed seed repeats the same hands on each run with the same standard library.
  std::mt19937 random(20261228);
  std::vector<int> deck(kCardCount);
  for (int i = 0; i < kCardCount; ++i) deck[static_cast<size_t>(i)] = i + 1;
  std::map<int, int> seen;
  for (int round = 0; round < 4000; ++round) {
    std::shuffle(deck.begin(), deck.end(), random);
    // Hands of one suit-heavy kind now and then, so that straight flushes turn up.
    const size_t size = 5 + static_cast<size_t>(round % 9);
    std::vector<int> hand(deck.begin(), deck.begin() + static_cast<long>(size));
    if (round % 4 == 0) {
      const int suit = round / 4 % 4;
      // Keeps each rank and replaces the suit. Two cards can then become one: with suit 1, both
      // the 3 of diamonds (1) and the 3 of hearts (27) turn into 14. Hence the repeats are removed
      // below, and such a hand may end with fewer than five cards.
      for (size_t i = 0; i < size; ++i) hand[i] = suit * 13 + 1 + (hand[i] - 1) % 13;
      std::sort(hand.begin(), hand.end());
      hand.erase(std::unique(hand.begin(), hand.end()), hand.end());
    }
    SCOPED_TRACE(::testing::PrintToString(hand));
    std::vector<std::array<int, 5>> runs;
    for (int top : hand) {
      // The rules' straight flushes: five ids of one suit in a row up to an ace.
      const int rank = CardRank(top);
      // Below rank 4, the 7, there are not four lower cards in the suit, and counting down would
      // cross into the suit before: 14 is the 3 of clubs, 13 the 2 of diamonds. Rank 12 is the 2,
      // which tops no straight flush.
      if (rank < 4 || rank == 12) continue;
      bool run = true;
      for (int k = 1; k <= 4; ++k) run = run && std::count(hand.begin(), hand.end(), top - k) == 1;
      if (run) runs.push_back({top, top - 1, top - 2, top - 3, top - 4});
    }
    std::vector<std::array<int, 5>> listedRuns;
    for (const PresetCombination& c : CombinationCheck(hand)) {
      SCOPED_TRACE(Faces(c));
      ++seen[c.kind];
      for (int id : c.cards) EXPECT_EQ(std::count(hand.begin(), hand.end(), id), 1);
      const CardCheckResult r = CardCheck(c.cards, 0);
      // Stops the test here, as the power of a refused selection has no kind to compare.
      ASSERT_TRUE(r.valid);
      // Integer division drops the card part: 718 / 100 * 100 is 700. A one-suit run listed as a
      // plain straight would fail here.
      EXPECT_EQ(r.power / 100 * 100, band.at(c.kind));
      if (c.kind == kStraightFlush) listedRuns.push_back(c.cards);
    }
    // The two lists are found in different orders, so both are sorted before they are compared.
    std::sort(runs.begin(), runs.end());
    std::sort(listedRuns.begin(), listedRuns.end());
    EXPECT_EQ(listedRuns, runs);
  }
  // The hands reached every kind.
  for (const auto& [kind, base] : band) EXPECT_GT(seen[kind], 10) << CombinationTitle(kind);
}

}  // namespace
}  // namespace big_two

/*
 * Checks the arithmetic on card numbers 1 to 52, thirteen to a suit, and the text made from them.
 * The first test fixes rank, suit, power and text for sample cards, the second checks the order
 * that power gives the whole deck, and the last joins card texts into one line for the log.
 */
#include "poker/Cards.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace poker {
namespace {

TEST(CardsTest, RankSuitAndPowerOfACard) {
  struct Case {
    int card;
    int rankCode, rankValue, suit, power;
    const char* text;
  };
  // Card 22 is 13 + 9, so suit 1 and rank 9, with power (9 - 1) * 4 + 1 + 1 = 34. An ace has code
  // 0 but value 13, which puts it above the king.
  const Case cases[] = {
      {1, 1, 1, 0, 1, "2<sprite=0>"},    {13, 0, 13, 0, 49, "A<sprite=0>"}, {14, 1, 1, 1, 2, "2<sprite=1>"},
      {22, 9, 9, 1, 34, "10<sprite=1>"}, {38, 12, 12, 2, 47, "K<sprite=2>"}, {52, 0, 13, 3, 52, "A<sprite=3>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    EXPECT_EQ(RankCode(c.card), c.rankCode);
    EXPECT_EQ(RankValue(c.card), c.rankValue);
    EXPECT_EQ(SuitIndex(c.card), c.suit);
    EXPECT_EQ(CardPower(c.card), c.power);
    EXPECT_EQ(CardText(c.card), c.text);
  }
  EXPECT_EQ(CardPower(kCardBack), 0);
  EXPECT_EQ(CardText(kCardBack), "");
  EXPECT_EQ(CardText(53), "");
  EXPECT_EQ(CardText(-1), "");
}

TEST(CardsTest, PowerOrdersEveryCardByRankThenSuit) {
  std::vector<int> byPower(52);
  // Relies on powers 1 to 52 occurring once each: a repeated power would leave a zero in another
  // slot.
  for (int c = 1; c <= 52; ++c) byPower[CardPower(c) - 1] = c;
  // Deuces of suits 0 to 3 first, aces of suits 0 to 3 last.
  EXPECT_EQ((std::vector<int>(byPower.begin(), byPower.begin() + 4)), (std::vector<int>{1, 14, 27, 40}));
  EXPECT_EQ((std::vector<int>(byPower.end() - 4, byPower.end())), (std::vector<int>{13, 26, 39, 52}));
  EXPECT_TRUE(std::is_sorted(byPower.begin(), byPower.end(), RankOrderLess));
}

TEST(CardsTest, CardsJoinForTheLog) {
  EXPECT_EQ(ConvertCards(std::vector<int>{1, 13, 14, 52}), "2<sprite=0>, A<sprite=0>, 2<sprite=1>, A<sprite=3>");
  EXPECT_EQ(ConvertCards(std::vector<int>{}), "");
}

}  // namespace
}  // namespace poker

#include "poker/TPKCardValue.h"

#include <vector>

#include <gtest/gtest.h>

namespace poker {
namespace {

// The hand as it grows through a deal: hole cards, flop, turn, river.
TEST(TPKCardValueTest, LabelsTheHandAsItIsDealt) {
  TPKCardValue evaluator;
  evaluator.listCards = {26, 14};
  EXPECT_EQ(evaluator.EvaluateCard(), "High Card");
  EXPECT_TRUE(evaluator.cardValue.empty());
  EXPECT_EQ(evaluator.listCards, (std::vector<int>{14, 26}));

  for (int c : {15, 1, 19}) evaluator.listCards.push_back(c);
  EXPECT_EQ(evaluator.EvaluateCard(), "One Pair");
  EXPECT_EQ(evaluator.cardValue, (std::vector<CardValue>{{"One Pair", 100}}));
  // By rank; the deuces by card number.
  EXPECT_EQ(evaluator.listCards, (std::vector<int>{1, 14, 15, 19, 26}));

  evaluator.listCards.push_back(16);
  EXPECT_EQ(evaluator.EvaluateCard(), "Flush");
  EXPECT_EQ(evaluator.cardValue, (std::vector<CardValue>{{"Flush", 550}}));
  evaluator.listCards.push_back(17);
  EXPECT_EQ(evaluator.EvaluateCard(), "Straight Flush");
  EXPECT_EQ(evaluator.cardValue, (std::vector<CardValue>{{"Straight Flush", 800}}));

  evaluator.DeleteReference();
  EXPECT_TRUE(evaluator.cardValue.empty());
}

}  // namespace
}  // namespace poker

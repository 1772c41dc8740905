/*
 * Sorts the gathered cards in place, evaluates them as one hand and turns its category into the
 * label that is shown, logged and returned.
 */
#include "poker/TPKCardValue.h"

#include <algorithm>

#include "platform/Log.h"
#include "poker/Cards.h"
#include "poker/HandLabel.h"

namespace poker {

std::string TPKCardValue::EvaluateCard() {
  cardValue.clear();
  std::sort(listCards.begin(), listCards.end(), RankOrderLess);
  const HandValue hand = EvaluateHand(listCards);
  std::string label(Label(hand.category));
  // Two hole cards alone still give a label.
  if (listCards.size() >= 5) cardValue.emplace_back(label, hand.value);
  platform::Log::Info("TPKCardValue", "Card TYpe Value: " + label);
  return label;
}

void TPKCardValue::DeleteReference() { cardValue = {}; }

}  // namespace poker

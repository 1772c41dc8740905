#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "poker/CardValue.h"

namespace poker {

// The local player's hand label. The card handlers keep `listCards` (the two
// hole cards, then the table cards as they are dealt) and ask EvaluateCard
// after each change; the label is for display only, the server decides
// every showdown.
class TPKCardValue : public platform::Component {
 public:
  std::vector<int> listCards;
  // The best five-card group of the last evaluation; empty with fewer than
  // five cards.
  std::vector<CardValue> cardValue;

  // The label of the best hand in `listCards`, which it sorts by rank.
  std::string EvaluateCard();
  void DeleteReference();

  void OnDestroy() override { DeleteReference(); }
};

}  // namespace poker

#pragma once
#include <vector>

#include "lobby/StorePurchasePort.h"

namespace lobby {

// Stands in for the store purchase manager until the shop is built: it keeps
// the replies forwarded to it.
class StorePurchasePortPlaceholder : public StorePurchasePort {
 public:
  std::vector<Event> replies;

  void AfterPrePurchase(const Event& e) override { replies.push_back(e); }
  void PurchaseResponse(const Event& e) override { replies.push_back(e); }
  void onItemGold(const Event& e) override { replies.push_back(e); }
};

}  // namespace lobby

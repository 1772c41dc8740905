#pragma once
#include "foundation/SocketIOEvent.h"
#include "platform/Component.h"

namespace lobby {

// What the lobby uses of the store purchase manager: three replies it
// forwards from the lobby socket, through the manager's shared instance.
class StorePurchasePort : public platform::Component, public platform::SharedInstance<StorePurchasePort> {
 public:
  using Event = foundation::SocketIOEvent;
  virtual void AfterPrePurchase(const Event& e) = 0;  // "pre_purchase"
  virtual void PurchaseResponse(const Event& e) = 0;  // "purchase_verified"
  virtual void onItemGold(const Event& e) = 0;        // "item_cash"
};

}  // namespace lobby

#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"

namespace lobby {

// What the lobby uses of the purchase-result popup: the one popup component
// of the lobby, reached through its shared instance.
class PurchaseResultPort : public platform::Component, public platform::SharedInstance<PurchaseResultPort> {
 public:
  // Shows the result of gold bought through the store; its done button hides
  // the popup and then runs `cb`.
  virtual void showPendingPopup(const std::string& reward, const std::string& bonusReward, bool hasBonus, int bonusType,
                                int imgItemId, std::function<void()> cb) = 0;
  virtual bool isPopupActive() const = 0;
  // Hides the popup without running its done action.
  virtual void deactivateObject() = 0;
};

}  // namespace lobby

#pragma once
#include <functional>
#include <string>

#include "lobby/PurchaseResultPort.h"

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

namespace lobby {

// Stands in for the purchase-result popup until the shop is built: a popup
// with the reward and, with a bonus, "+ " and the abbreviated bonus, whose
// done button hides it and runs the caller's action.
class PurchaseResultPortPlaceholder : public PurchaseResultPort {
 public:
  void Awake() override;
  void showPendingPopup(const std::string& reward, const std::string& bonusReward, bool hasBonus, int bonusType,
                        int imgItemId, std::function<void()> cb) override;
  bool isPopupActive() const override;
  void deactivateObject() override;

  platform::ui::Node* popup = nullptr;
  platform::ui::Text* txtReward = nullptr;
  platform::ui::Text* txtBonus = nullptr;
  platform::ui::Button* btnDone = nullptr;

 private:
  std::function<void()> done_;
};

}  // namespace lobby

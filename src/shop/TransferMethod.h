#pragma once
#include <string>
#include <vector>

#include "platform/PlatformFwd.h"
#include "shop/PaymentMethod.h"

namespace shop {

// One payment-type row of the bank-transfer panel with its bank list.
class TransferMethod {
 public:
  void dropdownSwitcher();
  void hideDropdown();
  void getBanks(const std::vector<Payment>& banks, const PaymentMethod::Chosen& paymentId);

  PaymentMethod paymentMethod;
  platform::ui::Image* imgBackground = nullptr;
  std::string imgClick;
  platform::ui::Text* textTitle = nullptr;
  platform::ui::Node* bankObject = nullptr;
  platform::ui::Node* arrowUp = nullptr;
  platform::ui::Node* arrowDown = nullptr;
  bool isShowed = false;
};

}  // namespace shop

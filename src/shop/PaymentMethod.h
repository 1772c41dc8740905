#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/PlatformFwd.h"
#include "platform/Step.h"
#include "platform/data/Json.h"

namespace shop {

// One payment of a payment type: "payment_id" and "payment_name".
struct Payment {
  int payment_id = 0;
  std::string payment_name;
};
// The payments of a type's "payments"; entries missing a member are left
// out with an error line.
std::vector<Payment> ReadPayments(const platform::Json& type);

// The bank list of one payment-type row: a button per payment, the chosen
// one highlighted.
class PaymentMethod {
 public:
  using Chosen = std::function<void(int paymentId, const std::string& name)>;

  void instantiateTransferMethod(const std::vector<Payment>& payments, Chosen getPaymentId);
  void resetClick(const Chosen& resetPaymentId);

  platform::ui::Node* wrapperBank = nullptr;
  std::weak_ptr<const void> life;  // the owner of the buttons' listeners
  static constexpr const char* defaultSprite = "bank_default";
  static constexpr const char* clickedSprite = "bank_clicked";
  std::vector<platform::ui::Button*> listbtn;
};

}  // namespace shop

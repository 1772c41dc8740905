/*
 * Reads the payments of one payment type from JSON, turns them into bank buttons and folds the
 * list that holds them in and out. getBanks clears the selection first, which reports id 0 and an
 * empty name to the callback, and then builds the buttons; a later press reports the chosen
 * payment through that same callback. The dropdown methods keep isShowed, the bank list and the
 * two arrows in step.
 */
#include "shop/TransferMethod.h"

#include "platform/Log.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"

namespace shop {
namespace ui = platform::ui;
namespace json = platform::json;

// An entry that is no object, or has no readable id or name, is logged and skipped, so the result
// can be shorter than the JSON list. A missing list gives an empty result.
std::vector<Payment> ReadPayments(const platform::Json& type) {
  std::vector<Payment> out;
  const platform::Json* payments = json::GetArray(type, "payments");
  if (!payments) {
    platform::Log::Error("PaymentMethod", "a payment type without a \"payments\" list");
    return out;
  }
  for (const platform::Json& p : *payments) {
    const auto id = p.is_object() ? json::GetInt32(p, "payment_id") : std::nullopt;
    const auto name = p.is_object() ? json::GetString(p, "payment_name") : std::nullopt;
    if (!id || !name) {
      platform::Log::Error("PaymentMethod", "a payment without its id or name; left out");
      continue;
    }
    out.push_back({*id, *name});
  }
  return out;
}

void PaymentMethod::instantiateTransferMethod(const std::vector<Payment>& payments, Chosen getPaymentId) {
  if (!listbtn.empty() && listbtn.size() == payments.size()) return;
  for (const Payment& payment : payments) {
    ui::Button& button = ui::AddButton(*wrapperBank, payment.payment_name);
    ui::AddImage(button.GetNode(), "imgBank", defaultSprite);
    ui::AddText(button.GetNode(), "txtBank", payment.payment_name);
    listbtn.push_back(&button);
    // The payment is captured by value, since the caller's vector may be gone when the button is
    // pressed. Child(0) relies on imgBank being added before txtBank.
    button.onClick.Add(life, [this, &button, payment, getPaymentId] {
      for (ui::Button* b : listbtn) b->GetNode().Child(0)->Get<ui::Image>()->SetSprite(defaultSprite);
      button.GetNode().Child(0)->Get<ui::Image>()->SetSprite(clickedSprite);
      if (getPaymentId) getPaymentId(payment.payment_id, payment.payment_name);
    });
  }
}

void PaymentMethod::resetClick(const Chosen& resetPaymentId) {
  for (ui::Button* b : listbtn) b->GetNode().Child(0)->Get<ui::Image>()->SetSprite(defaultSprite);
  if (resetPaymentId) resetPaymentId(0, "");
}

void TransferMethod::dropdownSwitcher() {
  isShowed = !isShowed;
  bankObject->SetActive(isShowed);
  arrowUp->SetActive(isShowed);
  arrowDown->SetActive(!isShowed);
}

void TransferMethod::hideDropdown() {
  isShowed = false;
  bankObject->SetActive(false);
  arrowUp->SetActive(false);
  arrowDown->SetActive(true);
}

void TransferMethod::getBanks(const std::vector<Payment>& banks, const PaymentMethod::Chosen& paymentId) {
  paymentMethod.resetClick(paymentId);
  paymentMethod.instantiateTransferMethod(banks, paymentId);
}

}  // namespace shop

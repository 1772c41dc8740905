/*
 * Builds the gold tab's payment panel with its side text, payment group and transfer list all
 * hidden, and switches the group on and off. Build must come before activate and deactivate, which
 * use the node it stores.
 */
#include "shop/PaymentGold.h"

#include "foundation/ZarnHelperFunction.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace shop {
namespace ui = platform::ui;

void PaymentGold::Build(ui::Node& parent) {
  ui::Node& payment = parent.AddChild("PaymentGold");
  txtInsidePayment = &ui::AddText(payment, "txtInsidePayment");
  txtInsidePayment->GetNode().SetActive(false);
  paymentGroup = &payment.AddChild("paymentGroup");
  payTitle = &ui::AddText(*paymentGroup, "payTitle");
  pay_icon = &ui::AddImage(*paymentGroup, "pay_icon", imgGooglePay);
  pay_text = &ui::AddText(*paymentGroup, "pay_text", "GOOGLE PAY");
  // If the dictionary has no such text, the title keeps what AddText gave it.
  if (auto title = foundation::ZarnHelperFunction::DictionaryText("L_SIDEBAR_SHOP_TITLE_POINT", "PaymentGold"))
    payTitle->text = *title;
  paymentGroup->SetActive(false);
  scrollViewTransfer = &payment.AddChild("scrollViewTransfer");
  scrollViewTransfer->SetActive(false);
}

void PaymentGold::activate() { paymentGroup->SetActive(true); }

void PaymentGold::deactivate() { paymentGroup->SetActive(false); }

}  // namespace shop

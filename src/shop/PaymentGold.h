#pragma once

namespace platform::ui {
class Image;
class Node;
class Text;
}  // namespace platform::ui

namespace shop {

// The gold tab's payment panel: the payment method it shows beside the gold
// cards, and the bank-transfer list and side description the other tabs hide.
class PaymentGold {
 public:
  // Builds the panel under `parent` and sets its method picture and texts.
  void Build(platform::ui::Node& parent);

  // Shows and hides the payment group.
  void activate();
  void deactivate();

  platform::ui::Node* paymentGroup = nullptr;
  platform::ui::Image* pay_icon = nullptr;
  platform::ui::Text* pay_text = nullptr;
  platform::ui::Text* payTitle = nullptr;
  // The bank-transfer list, hidden on the chip and point tabs.
  platform::ui::Node* scrollViewTransfer = nullptr;
  // The side description under the tabs.
  platform::ui::Text* txtInsidePayment = nullptr;

  // 1: bank transfer; set on every opening of the shop.
  int currTransferType = 1;

  static constexpr const char* imgGooglePay = "google_pay";
  static constexpr const char* imgApplePay = "apple_pay";
};

}  // namespace shop

#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/SocketIOEvent.h"
#include "platform/data/Json.h"
#include "shop/ShopSection.h"

namespace shop {

// The bonus part of the purchase detail: " + Chip ", " + Coin " or " + Koin "
// and the bonus for types 1 to 3, "" otherwise (or when the bonus is not
// decimal text).
std::string BonusDetail(int bonusGoldType, const std::string& bonusValue);
// `name` inside colour marks, kept from being read as marks itself.
std::string EscapeMarks(const std::string& name);

// Gold bought by bank transfer: the "purchase_gold" request for the gold card
// pressed last and the payment chosen, the purchase detail, the pay-now and
// how-to-pay popups, and the cancel of an open purchase. Nothing in the shop
// starts it yet; its panel and sender wait for an entry point.
class BankTransfer : public ShopSection {
 public:
  using Event = foundation::SocketIOEvent;

  void Build(ZarnUIShop& shop) override;
  void OnClose() override;

  int64_t transactionId = 0;
  std::string uniquePayment;
  std::optional<platform::Json> getPaymentByPaymentId;
  bool isProcessingWebGLPayment = false;

  void continuePurchasingGoldWebGL();
  void onPurchaseGold(const Event& e);
  std::string checkBonusType() const;
  void confirmPurchaseGold();
  void onBackHowToPay();
  void howToPay();
  void waitForAdminConfirmation();
  void closeConfirmPurchaseGold();
  void onCancelPurchaseGold(const Event& e);

 private:
  void PayNow(const char* messageKey);
  static std::optional<platform::Json> FindPayment(int paymentId);

  ZarnUIShop* shop_ = nullptr;
};

}  // namespace shop

#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformFwd.h"
#include "shop/TransferMethod.h"

namespace shop {

class ZarnUIShop;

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

  // --- bank transfer: the payment types of ZarnUserData::paymentMethodList,
  // each a row with its bank list ---
  void BuildTransfer(ZarnUIShop& shop);
  void instantiateGold();
  void deleteOldObject();
  void instantiateButtonTransferList();
  void setPaymentId(int id, const std::string& name);
  std::string getTransferMethodName(int transType) const;

  ZarnUIShop* zarnUIShop = nullptr;
  std::vector<platform::ui::Button*> transferBtnList;
  std::vector<std::unique_ptr<TransferMethod>> transferMethods;  // one per button of transferBtnList
  platform::ui::Node* transferTypeWrapper = nullptr;
  static constexpr const char* spriteTransferInitialSprite = "transfer_initial";
  static constexpr const char* spriteTransferClicked = "transfer_clicked";
  static constexpr const char* transferLogoDefault = "transfer_default";
  std::map<int, std::string> transType;
  int paymentId = 0;
  int accountNumber = 0;
  std::string bankName;
};

}  // namespace shop

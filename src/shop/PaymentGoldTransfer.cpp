/*
 * Fills the bank-transfer side of the gold panel: one button per payment type, each with a
 * drop-down list of its banks. A press opens or closes that row, closes the others, lists its
 * banks and redraws the gold cards. Choosing a bank stores its id and name, which the
 * bank-transfer purchase later reads. BuildTransfer must run before instantiateGold, and the
 * button and row vectors must stay parallel.
 */
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
#include "shop/PaymentGold.h"
#include "shop/ZarnIAPManager.h"
#include "shop/ZarnUIShop.h"

namespace shop {
namespace ui = platform::ui;
namespace json = platform::json;
using foundation::ZarnUserData;

void PaymentGold::BuildTransfer(ZarnUIShop& shop) {
  zarnUIShop = &shop;
  transferTypeWrapper = &scrollViewTransfer->AddChild("transferTypeWrapper");
  transType = {{1, "bank transfer"}, {2, "internet banking"}, {3, "e-money"}, {4, "merchant"}, {5, "credit card"}};
}

void PaymentGold::instantiateGold() {
  paymentGroup->SetActive(false);
  scrollViewTransfer->SetActive(true);
  // Both vectors are emptied before the old nodes are deleted, so neither keeps pointers to
  // removed buttons or images.
  transferBtnList.clear();
  transferMethods.clear();
  if (ZarnUserData::paymentMethodList.empty()) return;
  deleteOldObject();
  instantiateButtonTransferList();
}

void PaymentGold::deleteOldObject() { ZarnUIShop::deleteOldObject(*transferTypeWrapper); }

void PaymentGold::instantiateButtonTransferList() {
  for (const platform::Json& type : ZarnUserData::paymentMethodList) {
    const auto typeId = type.is_object() ? json::GetInt32(type, "payment_type_id") : std::nullopt;
    const auto typeName = type.is_object() ? json::GetString(type, "payment_type_name") : std::nullopt;
    if (!typeId || !typeName) {
      platform::Log::Error("PaymentGold", "a payment type without its id or name; left out");
      continue;
    }
    // The type name also becomes the name of the button's node, which the click handler compares
    // to find its row. Two types with the same name would therefore react together.
    ui::Button& button = ui::AddCaptionButton(*transferTypeWrapper, *typeName, "textTitle", transferLogoDefault);
    auto method = std::make_unique<TransferMethod>();
    method->imgBackground = button.GetNode().Get<ui::Image>();
    method->imgClick = spriteTransferClicked;
    method->textTitle = ui::Caption(&button);
    if (auto title = foundation::ZarnHelperFunction::DictionaryText(*typeName, "PaymentGold"))
      method->textTitle->text = *title;
    method->bankObject = &button.GetNode().AddChild("bankObject");
    method->arrowUp = &ui::AddImage(button.GetNode(), "arrowUp", "arrow_up").GetNode();
    method->arrowDown = &ui::AddImage(button.GetNode(), "arrowDown", "arrow_down").GetNode();
    method->paymentMethod.wrapperBank = &method->bankObject->AddChild("wrapperBank");
    method->paymentMethod.life = zarnUIShop->LifeToken();
    method->hideDropdown();
    // Type 1, the bank transfer, is the preselected type. It gets the initial sprite, but its list
    // stays closed like the others.
    if (*typeId == 1) {
      method->imgBackground->SetSprite(spriteTransferInitialSprite);
      currTransferType = 1;
    }
    // Read once here and copied into the listener, so a later press does not depend on
    // paymentMethodList still holding this entry.
    const std::vector<Payment> payments = ReadPayments(type);
    button.onClick.Add(zarnUIShop->LifeToken(), [this, id = *typeId, name = *typeName, payments] {
      // Rows are searched at press time because the vectors are still growing when the listener is
      // made. The pressed row toggles and the others close, so with distinct names at most one
      // list is open.
      for (size_t i = 0; i < transferBtnList.size(); ++i) {
        if (transferBtnList[i]->GetNode().Name() == name)
          transferMethods[i]->dropdownSwitcher();
        else
          transferMethods[i]->hideDropdown();
      }
      currTransferType = id;
      for (size_t i = 0; i < transferBtnList.size(); ++i)
        if (transferBtnList[i]->GetNode().Name() == name)
          transferMethods[i]->getBanks(payments, [this](int pid, const std::string& bank) { setPaymentId(pid, bank); });
      // The gold cards are the same for every type: shown once, not appended.
      ZarnUIShop::deleteOldObject(*zarnUIShop->layout.list_item);
      if (auto* iap = zarnUIShop->PurchaseManager()) iap->InstantiateListItemGold();
    });
    // Both vectors grow in the same pass and a skipped type adds to neither, so index i means the
    // same row in each.
    transferBtnList.push_back(&button);
    transferMethods.push_back(std::move(method));
  }
}

// Called when a bank is chosen. The id goes into the "purchase_gold" request and the name into the
// purchase detail.
void PaymentGold::setPaymentId(int id, const std::string& name) {
  paymentId = id;
  bankName = name;
}

std::string PaymentGold::getTransferMethodName(int) const { return ""; }

}  // namespace shop

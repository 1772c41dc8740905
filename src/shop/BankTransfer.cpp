/*
 * Runs a bank-transfer gold purchase as a chain of socket requests, replies and popups.
 * continuePurchasingGoldWebGL sends the order. A good reply stores the transaction, price and
 * payment, then opens the purchase detail, from which the player goes on to the pay-now popup or
 * cancels. Error 1524 skips the detail and opens pay-now for the transfer already pending. Pay-now
 * leads to the how-to-pay popup and back, or to the closing notice about the admin. Build must run
 * first, because the other non-static methods reach the shop through shop_.
 */
#include "shop/BankTransfer.h"

#include "foundation/LoadingManager.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/net/SocketIO.h"
#include "shop/ZarnUIShop.h"

namespace shop {
namespace json = platform::json;
using foundation::PopupConfirmation;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Json;
using platform::Log;

namespace {
constexpr const char* kBankTransferTitle = "BankTransfer";
constexpr const char* kOrange = "<color=#df7e00>";
std::string TransferText(const char* key) { return ZarnUIShop::Text(key).value_or(""); }
}  // namespace

// The type picks the label first, so an unknown type gives "" without reading the value. Type 2
// gives " + Coin " followed by the amount as convertChip writes it. The label carries its own
// spaces, so callers append the result directly to the item value.
std::string BonusDetail(int bonusGoldType, const std::string& bonusValue) {
  const char* label = bonusGoldType == 1 ? " + Chip " : bonusGoldType == 2 ? " + Coin " : bonusGoldType == 3 ? " + Koin " : nullptr;
  if (!label) return "";
  const auto value = ZarnHelperFunction::ConvertStringToDecimal(bonusValue);
  if (!value) {
    Log::Error(kBankTransferTitle, "the gold bonus \"" + bonusValue + "\" is not decimal text");
    return "";
  }
  return label + ZarnHelperFunction::convertChip(*value);
}

// Wraps the name in a noparse pair, so that a colour mark inside it shows as plain text. A closing
// noparse mark in the name would end that protection early, so it is cut out first.
std::string EscapeMarks(const std::string& name) {
  std::string inner = name;
  // The search restarts from the beginning after each cut, because removing one mark can join its
  // neighbours into a new one: "</nopar</noparse>se>" becomes "</noparse>" after the first pass
  // and "" after the second. 10 is the length of the mark.
  for (size_t at; (at = inner.find("</noparse>")) != std::string::npos;) inner.erase(at, 10);
  return "<noparse>" + inner + "</noparse>";
}

void BankTransfer::Build(ZarnUIShop& shop) {
  shop_ = &shop;
  // Needs the gold panel to be built already, since BuildTransfer adds its wrapper under the
  // panel's scrollViewTransfer node.
  shop.paymentGold.BuildTransfer(shop);
  shop.OnReply("purchase_gold", [this](const Event& e) { onPurchaseGold(e); });
  shop.OnReply("cancel_purchase_gold", [this](const Event& e) { onCancelPurchaseGold(e); });
  // Just ahead of the plain confirmation: closing the purchase detail also
  // cancels the purchase it shows.
  auto* popup = shop.Collaborators().confirmation;
  // The flag limits this overlay to the purchase detail. Other uses of the same confirmation
  // popup, such as pay-now after confirmPurchaseGold has cleared the flag, are left to the plain
  // confirmation entry.
  shop.AddOverlay(ZarnUIShop::kConfirmation - 1,
                  [this, popup] { return isProcessingWebGLPayment && popup && popup->IsOpen(); },
                  [this, popup] {
                    popup->operate(false);
                    closeConfirmPurchaseGold();
                  });
}

// Forgets the chosen payment, so the next opening of the shop does not start with the earlier
// choice.
void BankTransfer::OnClose() { shop_->paymentGold.paymentId = 0; }

// Returns a copy of the entry, so the result stays usable if paymentList is filled anew while the
// popups are open. Entries that are not objects are skipped, and the first match wins.
std::optional<Json> BankTransfer::FindPayment(int paymentId) {
  for (const Json& entry : ZarnUserData::paymentList)
    if (entry.is_object() && json::GetInt32(entry, "payment_id") == paymentId) return entry;
  return std::nullopt;
}

// Without a socket it returns before the loading screen starts, as no reply would come to stop it.
// onPurchaseGold ends the loading once the server answers.
void BankTransfer::continuePurchasingGoldWebGL() {
  const auto socket = ZarnUserData::socket;
  if (!socket) {
    Log::Error(kBankTransferTitle, "no lobby socket for \"purchase_gold\"");
    return;
  }
  platform::OrderedJson body = platform::OrderedJson::object();
  body["itemId"] = shop_->goldItemId;
  body["paymentId"] = shop_->paymentGold.paymentId;
  body["qty"] = 1;
  socket->Emit("purchase_gold", body);
  const auto& c = shop_->Collaborators();
  if (c.loading) c.loading->StartLoading();
  if (c.confirmation) c.confirmation->operate(false);
}

std::string BankTransfer::checkBonusType() const {
  return BonusDetail(shop_->getBonusGoldType, shop_->itemBonusValue);
}

void BankTransfer::onPurchaseGold(const Event& e) {
  constexpr const char* kReply = "Socket IO On Purchase Gold";
  const auto& c = shop_->Collaborators();
  // The purchase lock and the loading screen are released before the reply is checked, so a
  // dropped reply cannot leave the shop blocked.
  shop_->isPurchasing = false;
  if (c.loading) c.loading->StopLoading();
  bool isError = false;
  // A missing "isError" counts as success. One that is present but not a bool drops the whole
  // reply.
  if (e.data.contains("isError")) {
    const auto flag = json::GetBool(e.data, "isError");
    if (!flag) {
      Log::Error(kReply, "\"isError\" mistyped; dropped");
      return;
    }
    isError = *flag;
  }
  if (isError) {
    const auto code = json::GetInt32(e.data, "errCode");
    if (!code) {
      Log::Error(kReply, "\"errCode\" missing or mistyped; dropped");
      return;
    }
    // The pending transfer may have been made with another payment than the one now selected, so
    // the payment is looked up by the id in the reply. howToPay later shows this payment's account
    // and this price.
    if (const Json* pending = json::GetObject(e.data, "transactionPending")) {
      const auto pid = json::GetInt32(*pending, "paymentId");
      const auto price = json::GetText(*pending, "itemPrice");
      if (!pid || !price) {
        Log::Error(kReply, "\"transactionPending\" misses its payment or price; dropped");
        return;
      }
      getPaymentByPaymentId = FindPayment(*pid);
      // For 1524 the pending data is required, because pay-now leads to howToPay, which would
      // otherwise show the payment and price of an earlier purchase.
      uniquePayment = *price;
    } else if (*code == 1524) {
      Log::Error(kReply, "a pending transfer without \"transactionPending\"; dropped");
      return;
    }
    // Other error codes end here without opening a popup.
    if (*code != 1524) return;
    PayNow("L_WAIT_FOR_USER_PAY_WEBGL_APPROVE_BY_ADMIN");
    return;
  }
  // Both values are checked before any member changes, so a bad reply leaves the former
  // transaction intact. The id goes into a later cancel request and the price into howToPay.
  const auto id = json::GetInt(e.data, "transactionId");
  const auto price = json::GetText(e.data, "price");
  if (!id || !price) {
    Log::Error(kReply, "\"transactionId\" or \"price\" missing or mistyped; dropped");
    return;
  }
  // Marks the purchase detail as the open popup. While this is set, closing the confirmation
  // through the overlay also cancels the transaction.
  isProcessingWebGLPayment = true;
  transactionId = *id;
  getPaymentByPaymentId = FindPayment(shop_->paymentGold.paymentId);
  uniquePayment = *price;
  const std::string close = "</color>\n";
  // The user, item and bank names pass through EscapeMarks because they are free text between
  // colour marks. The price here is the card's goldPrice, while howToPay shows the price from the
  // server's reply.
  const std::string detail = TransferText("L_DETAIL_PURCHASE") + "\n\nID : " + kOrange +
                             std::to_string(ZarnUserData::userId) + close + TransferText("L_DETAIL_PURCHASE_USERNAME") +
                             " : " + kOrange + EscapeMarks(ZarnUserData::username) + close +
                             EscapeMarks(shop_->goldName) + " : " + kOrange + shop_->itemValue + checkBonusType() +
                             close + TransferText("L_DETAIL_PURCHASE_PRICE") + " : " + kOrange + "IDR " +
                             shop_->goldPrice + close + TransferText("L_DETAIL_PURCHASE_PAYMENT_METHOD") + " : " +
                             kOrange + EscapeMarks(shop_->paymentGold.bankName) + "</color>";
  // The first callback accepts the purchase and moves on to pay-now. The second cancels it on the
  // server.
  if (c.confirmation)
    c.confirmation->openPopup(
        PopupConfirmation::kConfirmClose, detail, kOrange + TransferText("L_CONFIRM_PURCHASE") + "</color>",
        shop_->Guard([this] { confirmPurchaseGold(); }), "", shop_->Guard([this] { closeConfirmPurchaseGold(); }));
}

// Shared by the new purchase, the pending one and the way back from howToPay, which differ only in
// the message. The first button reports the payment as done, the second opens the payment
// instructions.
void BankTransfer::PayNow(const char* messageKey) {
  if (auto* popup = shop_->Collaborators().confirmation)
    popup->openPopup(PopupConfirmation::kConfirmCancel, TransferText(messageKey),
                     TransferText("L_WAIT_FOR_USER_PAY_WEBGL_DONE"),
                     shop_->Guard([this] { waitForAdminConfirmation(); }),
                     TransferText("L_WAIT_FOR_USER_PAY_WEBGL_HOW_TO_PAY"), shop_->Guard([this] { howToPay(); }));
}

void BankTransfer::confirmPurchaseGold() {
  // Cleared before the next popup opens. From here on, closing the confirmation popup must not
  // cancel the purchase the player has accepted.
  isProcessingWebGLPayment = false;
  PayNow("L_WAIT_FOR_USER_PAY_WEBGL");
}

void BankTransfer::onBackHowToPay() { PayNow("L_WAIT_FOR_USER_PAY_WEBGL"); }

// Builds three numbered steps from the stored payment and price: account number, amount to pay,
// and description. A payment that was not found, or has no account number, is logged and the popup
// still opens with that field blank.
void BankTransfer::howToPay() {
  std::string account;
  if (getPaymentByPaymentId) account = json::GetText(*getPaymentByPaymentId, "payment_account_number").value_or("");
  if (account.empty()) Log::Error(kBankTransferTitle, "no account number for the chosen payment");
  const std::string message = TransferText("L_WAIT_FOR_USER_PAY_WEBGL_PAYMENT_METHOD") + "\n\n1. " +
                              TransferText("L_WAIT_FOR_USER_PAY_WEBGL_REK_NUMBER") + " : " + kOrange + account +
                              "</color>\n2. " + TransferText("L_WAIT_FOR_USER_PAY_WEBGL_PAYMENT_NOMINAL") + " : " +
                              kOrange + "Rp. " + uniquePayment + "\n</color>3. " +
                              TransferText("L_WAIT_FOR_USER_PAY_WEBGL_DESCRIPTION");
  if (auto* popup = shop_->Collaborators().confirmation)
    popup->openPopup(PopupConfirmation::kConfirmOnly, message, TransferText("L_WAIT_FOR_USER_PAY_WEBGL_DONE"),
                     shop_->Guard([this] { onBackHowToPay(); }));
}

// The last popup of the chain. It sends nothing to the server and its button has no callback.
void BankTransfer::waitForAdminConfirmation() {
  if (auto* popup = shop_->Collaborators().confirmation)
    popup->openPopup(PopupConfirmation::kConfirmOnly, TransferText("L_WAIT_FOR_USER_PAY_WEBGL_WAIT_FOR_ADMIN_CONFIRM"),
                     TransferText("L_WAIT_FOR_USER_PAY_WEBGL_WAIT_FOR_ADMIN_CONFIRM_BTN"), nullptr);
}

// Reached from the detail's close button and from the overlay. The processing flag stays set until
// the server's reply arrives in onCancelPurchaseGold.
void BankTransfer::closeConfirmPurchaseGold() {
  const auto& c = shop_->Collaborators();
  if (c.confirmation) c.confirmation->operate(false);
  platform::OrderedJson body = platform::OrderedJson::object();
  body["transactionId"] = transactionId;
  if (const auto socket = ZarnUserData::socket)
    socket->Emit("cancel_purchase_gold", body);
  else
    Log::Error(kBankTransferTitle, "no lobby socket for \"cancel_purchase_gold\"");
  if (c.loading) c.loading->StartLoading();
}

void BankTransfer::onCancelPurchaseGold(const Event& e) {
  const auto& c = shop_->Collaborators();
  if (c.loading) c.loading->StopLoading();
  // Reset before the reply is checked, so even a malformed answer ends the processing state.
  isProcessingWebGLPayment = false;
  // Unlike the purchase reply, a cancel reply must carry "isError". Without it the outcome is
  // unknown and neither notice is shown.
  const auto isError = json::GetBool(e.data, "isError");
  if (!isError) {
    Log::Error("Socket IO On Cancel Purchase Gold", "\"isError\" missing or mistyped; dropped");
    return;
  }
  if (c.notices)
    c.notices->ShowPopUpNotif(
        1, TransferText(*isError ? "L_CANCEL_PURCHASE_GOLD_SERVER_ERROR" : "L_CANCEL_PURCHASE_GOLD_SUCCESS"));
}

}  // namespace shop

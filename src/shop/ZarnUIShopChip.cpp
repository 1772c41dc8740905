/*
 * Lists the chip items the server offers, sends the purchase of one and books or reports its
 * answer. A pressed card leaves its id, bonus type and name in shared fields, asks for
 * confirmation, and the confirmed purchase goes out over the lobby socket. What was sent is kept
 * in sentChip_ until a success or failure reply consumes it, so a reply that finds it empty
 * changes nothing. Balances and the success popup change only after the whole reply has been read
 * and booked.
 */
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/LoadingManagerLobby.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/BalanceLobbyController.h"
#include "lobby/GlobalLobby.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/ShopBooking.h"
#include "shop/ZarnUIShop.h"

namespace shop {
using foundation::GlobalVariable;
using foundation::PopupConfirmation;
using foundation::SettingKeys;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Decimal;
using platform::Log;
namespace json = platform::json;

void ZarnUIShop::onItemChip(const Event& e) {
  ZarnHelperFunction::LogData("Socket IO On Item Chip", Log::Dump(e.data), false);
  std::string error;
  auto items = ReadChipItems(e.data, error);
  // A list that cannot be read leaves the previous listChipItem in place.
  if (!items) {
    Log::Error("Socket IO On Item Chip", "\"item_gold\" dropped: " + error);
    return;
  }
  listChipItem = std::move(*items);
  // The list is stored whichever tab is open, but the chip tab is entered only while "shop_open"
  // names it, so a late reply does not pull the player off another tab.
  if (platform::Services::Prefs().GetString(SettingKeys::shop_open) == "item_gold") onMenuChip();
  if (context_.lobbyPopups) context_.lobbyPopups->StopLoadingDataShop();
}

void ZarnUIShop::InstantiateListItemChip() {
  // A missing text becomes an empty currency, which hides that part of the card.
  const auto gold = Text("L_GOLD");
  for (const ChipItem& item : listChipItem) {
    Card card = ItemCard("chip", &imgChipItem, item.itemId, item.bonusType, item.name, item.itemGet);
    card.price = ZarnHelperFunction::CurrencyFormat(item.price);
    card.currency = gold.value_or("");
    // The values are captured by copy because the next reply replaces listChipItem, and a
    // reference to item would then dangle.
    card.onBuy = [this, id = item.itemId, bonusType = item.bonusType, name = item.name] {
      if (AskToWaitForPurchase()) return;
      // The confirm callback carries no arguments, so the choice must be in these fields before
      // the popup opens.
      chipId = id;
      getBonusType = bonusType;
      GlobalVariable::itemName = name;
      const auto message = Text("L_POPUP_BUY_CHIP");
      const auto ok = Text("L_POPUP_BUY_CONFIRM_OK");
      const auto cancel = Text("L_POPUP_BUY_CONFIRM_CANCEL");
      if (!message || !ok || !cancel || !context_.confirmation) return;
      context_.confirmation->openPopup(PopupConfirmation::kConfirmCancel, *message, *ok,
                                       Guard([this] { btnConfirmationBuyChip(); }), *cancel, nullptr);
    };
    AddCard(card);
  }
}

void ZarnUIShop::btnConfirmationBuyChip() { PopupBuyChipConfirmation(chipId); }

void ZarnUIShop::PopupBuyChipConfirmation(int id) {
  // Closed before the checks, so that no early return below leaves the confirmation open.
  if (context_.confirmation) context_.confirmation->operate(false);
  // Asked again because another purchase may have started between the card press and the
  // confirmation.
  if (AskToWaitForPurchase()) return;
  const auto socket = ZarnUserData::socket;
  if (!socket) {
    Log::Error("Purchase Chip", "no lobby socket");
    return;
  }
  // Set only once a socket is known to exist; otherwise the flag would stay up with no reply to
  // clear it.
  isPurchasing = true;
  platform::OrderedJson body = platform::OrderedJson::object();
  body["itemId"] = id;
  body["qty"] = 1;
  socket->Emit("purchase_chip", body);
  if (context_.loading) context_.loading->StartLoading();
  itemImgId = id;
  // A snapshot, since a later card press overwrites getBonusType and itemName while this reply is
  // still on its way.
  sentChip_ = SentChip{id, getBonusType, GlobalVariable::itemName};
}

void ZarnUIShop::onPurchaseChip(const Event& e) {
  constexpr const char* kTitle = "Socket IO On Purchase Chip";
  ZarnHelperFunction::LogData(kTitle, Log::Dump(e.data), false);
  if (!sentChip_) {
    Log::Error(kTitle, "\"purchase_chip_ok\" with no chip purchase awaiting it; dropped");
    return;
  }
  // The answer to the purchase sent, whether it can be booked or not.
  const SentChip sent = *sentChip_;
  // Cleared before PurchaseEnded, which works the flag out again from the purchases still
  // outstanding.
  sentChip_.reset();
  PurchaseEnded();
  if (context_.loading) context_.loading->StopLoading();
  const auto award = ReadAmount(e.data, "award");
  const auto bonus = ReadAmount(e.data, "bonus");
  const auto chip = ReadAmount(e.data, "chip");
  const auto gold = ReadAmount(e.data, "gold");
  const Balances held{ZarnUserData::chip, ZarnUserData::gold, ZarnUserData::point};
  std::optional<Balances> booked;
  // All four amounts must be readable or nothing is booked. The award is only shown in the popup
  // and takes no part in the booking.
  if (award && bonus && chip && gold) booked = BookChipPurchase(held, *chip, *gold, *bonus, sent.bonusType);
  if (!booked) {
    Log::Error(kTitle,
               "\"purchase_chip_ok\" books nothing: award, bonus, chip or gold is missing, not decimal text, "
               "negative or too large");
    return;
  }
  ZarnUserData::chip = booked->chip;
  ZarnUserData::gold = booked->gold;
  ZarnUserData::point = booked->point;

  // Switched both ways, because the popup is reused and could still show the bonus of an earlier
  // purchase.
  layout.promoObject->SetActive(HasBonus(*bonus));
  if (HasBonus(*bonus)) {
    layout.txtPromoAmount->text = "+ " + ZarnHelperFunction::convertChip(*bonus);
    if (const char* icon = BonusIcon(sent.bonusType)) layout.imgPromo->SetSprite(icon);
  }
  layout.imgChipOrCointIcon->SetSprite(spriteChip);
  layout.txtGold->text = ZarnHelperFunction::convertChip(ZarnUserData::gold) + " " + Text("L_GOLD").value_or("");
  layout.txtsuccessfullBuyChip->text = Text("L_BUY_CHIP_SUCCESSFULLY").value_or("") + " " + UpperCase(sent.name);
  layout.txtChip->text = ZarnHelperFunction::convertChip(ZarnUserData::chip);
  layout.txtPopUpSuccessValue->text = ZarnHelperFunction::convertChip(*award) + " Chip";
  // Looked up by the item sent, not the one chosen last; with no cached picture the image keeps
  // its present sprite.
  if (auto it = imgChipItem.find(sent.itemId); it != imgChipItem.end()) layout.chipOrCoinImage->sprite = it->second;
  layout.popup_result_success->SetActive(true);
  if (context_.balances) context_.balances->UpdateAllBalance();
}

void ZarnUIShop::onPurchaseChipFail(const Event& e) {
  constexpr const char* kTitle = "Socket IO On Purchase Chip Fail";
  ZarnHelperFunction::LogData(kTitle, Log::Dump(e.data), true);
  if (!sentChip_) {
    Log::Error(kTitle, "\"purchase_chip_fail\" with no chip purchase awaiting it; dropped");
    return;
  }
  sentChip_.reset();
  PurchaseEnded();
  if (context_.loading) context_.loading->StopLoading();
  const auto isError = json::GetBool(e.data, "isError");
  if (!isError) {
    Log::Error(kTitle, "\"isError\" missing or mistyped; dropped");
    return;
  }
  // An explicit false ends the purchase without a popup.
  if (!*isError) return;
  const auto code = json::GetInt32(e.data, "errCode");
  if (!code) {
    Log::Error(kTitle, "\"errCode\" missing or mistyped; dropped");
    return;
  }
  // Code 1510 gets a plain notice and 1029 the banned popup; other codes open none.
  if (*code == 1510) {
    const auto message = Text("L_POPUP_BUY_CHIP_FAIL");
    const auto ok = Text("L_POPUP_BUY_FAIL_CONFIRMATION_BTN");
    if (message && ok && context_.confirmation)
      context_.confirmation->openPopup(PopupConfirmation::kConfirmClose, *message, *ok, nullptr);
  } else if (*code == 1029) {
    userBannedPopUp(1029);
  }
}

void ZarnUIShop::userBannedPopUp(int errorCode) {
  // The code picks the text, so 1029 reads "E_1029".
  const std::string key = "E_" + std::to_string(errorCode);
  const auto message = Text(key.c_str());
  const auto button = Text("L_BUTTON_BANNED");
  if (!message || !button || !context_.confirmation) return;
  context_.confirmation->openPopup(PopupConfirmation::kConfirmOnly, *message, *button,
                                   Guard([this] { btnBannedConfirm(); }));
}

void ZarnUIShop::btnBannedConfirm() {
  if (context_.confirmation) context_.confirmation->operate(false);
  // Signs out before the login scene is loaded.
  if (context_.globalLobby) context_.globalLobby->LogoutAction();
  GetRuntime().LoadScene("LoginScene");
}

void ZarnUIShop::RequestItemChip() {
  // The answer arrives in onItemChip; without a socket nothing is requested.
  if (const auto socket = ZarnUserData::socket) socket->Emit("item_gold");
}

}  // namespace shop

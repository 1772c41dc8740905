/*
 * Shows the popup for a completed gold purchase. showPopup books a verified purchase into the
 * player's balances and then displays it, while showPendingPopup only displays values it is given
 * and fetches the item picture from the server. Both use the widgets made in Awake, so Awake must
 * run first. Their callbacks differ in timing: showPopup calls its own at once, showPendingPopup
 * when the done button is pressed.
 */
#include "shop/PendingPurchasing.h"

#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/HttpPicture.h"
#include "platform/net/HttpWait.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/ShopBooking.h"
#include "shop/ShopLayout.h"

namespace shop {
namespace ui = platform::ui;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Decimal;
using platform::Log;

namespace {
constexpr const char* kPendingPurchasingTitle = "PendingPurchasing";
}

void PendingPurchasing::Awake() {
  ui::Node& popup = ui::AddImage(GetNode(), "popupObject", "popup_pending").GetNode();
  layout.popupObject = &popup;
  layout.congrats = &ui::AddText(popup, "congrats");
  layout.title = &ui::AddText(popup, "title");
  layout.imgIcon = &ui::AddImage(popup, "imgIcon", ZarnUIShop::spriteCoin);
  layout.rewardValue = &ui::AddText(popup, "rewardValue");
  layout.imgSmallIcon = &ui::AddImage(popup, "imgSmallIcon", ZarnUIShop::spriteCoin);
  layout.promoObject = &popup.AddChild("promoObject");
  layout.txtPromo = &ui::AddText(*layout.promoObject, "txtPromo");
  layout.imgPromo = &ui::AddImage(*layout.promoObject, "imgPromo", ZarnUIShop::spriteCoin);
  layout.btnDone = &ui::AddCaptionButton(popup, "btnDone", "btnText", "button_done");
  layout.btnText = ui::Caption(layout.btnDone);
  layout.btnDone->onClick.Add(LifeToken(), [this] {
    // Hidden before the callbacks run, so a callback sees the popup as inactive, and one that
    // opens it again is not undone.
    layout.popupObject->SetActive(false);
    done_.Invoke();
  });
  // Hidden until one of the show methods activates it.
  popup.SetActive(false);
  ApplyPendingPurchasingLayout(GetNode());
}

void PendingPurchasing::Start() {
  const std::pair<ui::Text*, const char*> texts[] = {
      {layout.congrats, "L_CONGRATULATION"},
      {layout.title, "L_BUY_GOLD_SUCCESSFULLY"},
      {layout.btnText, "L_BUY_GOLD_DONE"},
  };
  ZarnHelperFunction::AssignTexts(texts, kPendingPurchasingTitle);
}

// A bonus type without an icon leaves the picture as it was, and the amount is still shown.
void PendingPurchasing::ShowBonus(const Decimal& bonus, int bonusType) {
  layout.promoObject->SetActive(true);
  layout.txtPromo->text = "+ " + ZarnHelperFunction::convertChip(bonus);
  if (const char* icon = BonusIcon(bonusType)) layout.imgPromo->SetSprite(icon);
}

// Returns false when nothing was booked or shown. In that case the callback does not run either.
bool PendingPurchasing::showPopup(const std::string& award, int bonusType, const std::string& bonusGet, int itemId,
                                  const ZarnUIShop::PictureCache& imgGoldItem, std::function<void()> cb) {
  const auto awardValue = ParseAmount(award);
  const auto bonusValue = ParseAmount(bonusGet);
  // The new balances are worked out on copies. A bad award, a bad bonus or an overflow leaves this
  // empty, so the stored balances are never partly changed.
  std::optional<Balances> booked;
  if (awardValue && bonusValue)
    booked = BookGoldPurchase({ZarnUserData::chip, ZarnUserData::gold, ZarnUserData::point}, *awardValue,
                              *bonusValue, bonusType);
  if (!booked) {
    Log::Error(kPendingPurchasingTitle,
               "verified purchase not shown: award or bonus is no plain amount that is not negative, or a balance overflows");
    return false;
  }
  // All three balances are written together, and only after every check has passed.
  ZarnUserData::chip = booked->chip;
  ZarnUserData::gold = booked->gold;
  ZarnUserData::point = booked->point;

  layout.popupObject->SetActive(true);
  const std::string name = ZarnUIShop::UpperCase(foundation::GlobalVariable::itemName);
  // Replaces the plain title set in Start with the same text followed by the item name in
  // capitals. Without a dictionary text the former title stays.
  if (auto text = ZarnUIShop::Text("L_BUY_GOLD_SUCCESSFULLY")) layout.title->text = *text + name;
  if (HasBonus(*bonusValue))
    ShowBonus(*bonusValue, bonusType);
  else
    layout.promoObject->SetActive(false);
  layout.rewardValue->text =
      ZarnHelperFunction::convertChip(*awardValue) + " " + ZarnUIShop::Text("L_GOLD").value_or("");
  // An item the last gold list did not name shows the gold picture.
  auto it = imgGoldItem.find(itemId);
  // A cached entry whose picture is null is treated like a missing one.
  if (it != imgGoldItem.end() && it->second)
    layout.imgIcon->sprite = it->second;
  else
    layout.imgIcon->SetSprite(ZarnUIShop::spriteCoin);
  layout.imgSmallIcon->SetSprite(ZarnUIShop::spriteCoin);
  // Runs as soon as the popup is filled, without waiting for the player to close it.
  if (cb) cb();
  return true;
}

// Does not touch the balances. The reward is shown exactly as passed in, without being parsed.
void PendingPurchasing::showPendingPopup(const std::string& reward, const std::string& bonusReward, bool hasBonus,
                                         int bonusType, int imgItemId, std::function<void()> cb) {
  layout.popupObject->SetActive(true);
  layout.rewardValue->text = reward;
  layout.imgSmallIcon->SetSprite(ZarnUIShop::spriteCoin);
  // Ends an earlier download first, so that a late picture cannot replace the icon of the purchase
  // now shown.
  StopStep(download_);
  // Id 0 means there is no item picture, and the coin is used. Id 7 loads "store/gold/7.png" below
  // the server URL.
  if (imgItemId != 0)
    download_ = StartStep(onDownloadListItemImages(ZarnUIShop::ServerUrl() + "store/gold/" +
                                                   std::to_string(imgItemId) + ".png"));
  else
    layout.imgIcon->SetSprite(ZarnUIShop::spriteCoin);
  const auto bonus = ParseAmount(bonusReward);
  // The flag, a readable amount and HasBonus must all agree before the promo part appears. An
  // unreadable amount is logged only when a bonus was announced.
  if (hasBonus && bonus && HasBonus(*bonus))
    ShowBonus(*bonus, bonusType);
  else
    layout.promoObject->SetActive(false);
  if (hasBonus && !bonus)
    Log::Error(kPendingPurchasingTitle, "notice bonus \"" + bonusReward + "\" is no plain amount");
  if (cb) done_.Add(LifeToken(), std::move(cb));
}

// The url is taken by value because the caller passes a temporary. The coroutine keeps its own
// copy, which is still needed after the wait for the log line and the sprite.
platform::Step PendingPurchasing::onDownloadListItemImages(std::string url) {
  platform::HttpResponse r;
  co_await platform::AwaitPicture(platform::Services::GetHttp(), url, &r);
  // A response without a picture counts as a failure even if the request itself succeeded. The
  // coin then stands in for the item.
  if (!r.ok || !r.picture) {
    Log::Error(kPendingPurchasingTitle, "item picture " + url + ": " + r.error);
    layout.imgIcon->SetSprite(ZarnUIShop::spriteCoin);
    co_return;
  }
  layout.imgIcon->sprite = platform::HttpPicture::ToSprite(*r.picture, url);
}

bool PendingPurchasing::isPopupActive() const { return layout.popupObject->ActiveSelf(); }

void PendingPurchasing::deactivateObject() { layout.popupObject->SetActive(false); }

}  // namespace shop

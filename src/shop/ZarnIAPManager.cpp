/*
 * Sells gold through the app store, keeping a record of a purchase that moves from Opening to
 * AtStore to Verifying. A press on a card sends "pre_purchase"; the reply brings the transaction
 * id that goes to the store, and the store's receipt goes to the lobby server as
 * "verify_purchase". The last reply books the award and then confirms the purchase at the store.
 * Beside this, the "item_cash" reply fills the gold list, whose product ids are registered before
 * the store is initialised. A purchase pressed before the store is ready waits for it in a step.
 */
#include "shop/ZarnIAPManager.h"

#include <algorithm>

#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/BalanceLobbyController.h"
#include "lobby/GlobalLobby.h"
#include "lobby/LobbyEmit.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/HttpPicture.h"
#include "platform/net/HttpWait.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/PendingPurchasing.h"
#include "shop/ShopBooking.h"

namespace shop {
using foundation::PopupConfirmation;
using foundation::SettingKeys;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Log;
using platform::Services;
namespace json = platform::json;

namespace {
constexpr const char* kZarnIAPManagerTitle = "ZarnIAPManager";

// Store requests carry receipts and order ids: their bodies stay out of the log.
void Emit(const char* event, const platform::OrderedJson* body = nullptr) {
  if (body)
    lobby::EmitOnLobbySocket(event, *body, lobby::LogBody::No);
  else
    lobby::EmitOnLobbySocket(event);
}
}  // namespace

// The casts give null when the context carries no such object or one of another type, hence the
// tests of shop_ and pending_ further down.
ZarnIAPManager::ZarnIAPManager(const Context& context)
    : context_(context),
      shop_(dynamic_cast<ZarnUIShop*>(context.shop)),
      pending_(dynamic_cast<PendingPurchasing*>(context.pendingPurchasing)) {}

void ZarnIAPManager::Awake() {
  // The shop runs this builder whenever the gold tab is selected, so the cards come from
  // listGoldItem as it is at that moment.
  if (shop_) shop_->SetTabContent("gold", Guard([this] { InstantiateListItemGold(); }));
}

void ZarnIAPManager::Start() {
  // A list already handed to an initialised store is left as it is.
  if (!m_Controller) builder.clear();
  StartStep(WaitSignIn());
}

platform::Step ZarnIAPManager::WaitSignIn() {
  co_await platform::WaitUntil([] { return ZarnUserData::isLoggedIn; });
  RequestItemGold();
}

void ZarnIAPManager::RequestItemGold() {
  platform::OrderedJson body = ZarnHelperFunction::SessionBody();
  // Neither an Android nor an iPhone build.
  body["device"] = "webgl";
  Emit("item_cash", &body);
}

// The reply is read whole before the old list and its pictures are replaced, so an unreadable one
// leaves both as they were.
void ZarnIAPManager::onItemGold(const Event& e) {
  ZarnHelperFunction::LogData("Socket IO On Item Gold", Log::Dump(e.data), false);
  std::string error;
  auto items = ReadGoldItems(e.data, error);
  if (!items) {
    Log::Error(kZarnIAPManagerTitle, "\"item_cash\" dropped: " + error);
    return;
  }
  imgGoldItem.clear();
  listGoldItem = std::move(*items);
  // When shop_open asks for the gold tab, onMenuKoin rebuilds the cards, and that path registers
  // the products and starts the picture downloads through AddCard. Otherwise the loop below does
  // both ahead of time, without building cards.
  if (shop_ && Services::Prefs().GetString(SettingKeys::shop_open) == "item_cash") {
    shop_->onMenuKoin();
  } else {
    for (const GoldItem& item : listGoldItem) {
      if (!isIAPInitialized()) InitializePurchasing(item.googleKey);
      if (!imgGoldItem.count(item.itemId)) {
        // The placeholder marks the id as taken care of: a card built during the download finds an
        // entry and starts no second request.
        imgGoldItem[item.itemId] = std::make_shared<platform::ui::Sprite>(
            platform::ui::Sprite{ZarnUIShop::skeletonItemImg, 0, 0, {}});
        StartStep(DownloadImageItem(item.itemId));
      }
    }
  }
  // Comes last because the store takes the product ids from builder, and by now either branch has
  // put the new list's ids there.
  if (!isIAPInitialized()) InitializedItem();
}

platform::Step ZarnIAPManager::DownloadImageItem(int itemId) {
  const std::string url = ZarnUIShop::ServerUrl() + "store/gold/" + std::to_string(itemId) + ".png";
  platform::HttpResponse r;
  co_await platform::AwaitPicture(Services::GetHttp(), url, &r);
  if (!r.ok || !r.picture) {
    Log::Error(kZarnIAPManagerTitle, "gold picture " + url + ": " + r.error);
    // The fallback picture is cached like a real one, so a failed id is not asked for again until
    // the next "item_cash" reply clears the cache.
    imgGoldItem[itemId] = std::make_shared<platform::ui::Sprite>(platform::ui::Sprite{ZarnUIShop::goldChip, 0, 0, {}});
    co_return;
  }
  imgGoldItem[itemId] = platform::HttpPicture::ToSprite(*r.picture, url);
}

// A repeated id is added to builder once and keeps its first position, while ProductConsumable
// takes the latest id in either case.
void ZarnIAPManager::InitializePurchasing(const std::string& productId) {
  ProductConsumable = productId;
  if (std::find(builder.begin(), builder.end(), productId) == builder.end()) builder.push_back(productId);
}

// The two flags tell BuyProductID whether to wait for the store or to give up. They are set before
// the call, so that a listener callback made during it is not overwritten, and a new attempt wipes
// out an earlier failure.
void ZarnIAPManager::InitializedItem() {
  initialising_ = true;
  initFailed_ = false;
  Services::GetAppStore().Initialize(*this, LifeToken(), builder);
}

void ZarnIAPManager::InstantiateListItemGold() {
  if (!shop_) return;
  for (const GoldItem& item : listGoldItem) {
    if (!isIAPInitialized()) InitializePurchasing(item.googleKey);
    ZarnUIShop::Card card =
        ZarnUIShop::ItemCard("gold", &imgGoldItem, item.itemId, item.bonusType, item.name, item.itemGet);
    card.price = "IDR " + ZarnHelperFunction::CurrencyFormat(item.price);
    // The item is captured by value: a later "item_cash" reply replaces listGoldItem while this
    // card may still be on the screen.
    card.onBuy = [this, item] { OnBuy(item); };
    shop_->AddCard(card);
  }
}

bool ZarnIAPManager::PurchaseUnderWay() const {
  return std::any_of(purchases_.begin(), purchases_.end(), [](const GoldPurchase& p) { return p.holds; });
}

// An Opening purchase keeps its hold because its reply is matched by order alone. With one
// purchase Opening and another Verifying, PurchaseUnderWay stays true after this; with just the
// Verifying one it turns false and the player can buy again.
void ZarnIAPManager::ShopOpened() {
  for (GoldPurchase& p : purchases_)
    if (p.stage != GoldPurchase::Opening) p.holds = false;
}

template <class Match>
ZarnIAPManager::Purchases::iterator ZarnIAPManager::Find(GoldPurchase::Stage stage, Match match) {
  // The search runs from the front, so of several matches the one added first is taken. No match
  // gives end(), which End accepts.
  return std::find_if(purchases_.begin(), purchases_.end(),
                      [&](const GoldPurchase& p) { return p.stage == stage && match(p); });
}

// Erasing destroys the record, so a caller that still needs it copies it beforehand, as
// ProcessPurchase and PurchaseResponse do. The shop is told even when there was nothing to erase.
void ZarnIAPManager::End(Purchases::iterator it) {
  if (it != purchases_.end()) purchases_.erase(it);
  if (shop_) shop_->PurchaseEnded();
}

ZarnIAPManager::Purchases::iterator ZarnIAPManager::AtStore(int64_t transactionId) {
  return Find(GoldPurchase::AtStore, [transactionId](const GoldPurchase& p) { return p.transactionId == transactionId; });
}

// Reached from a card's buy button, and InstantiateListItemGold builds those cards only when shop_
// is set, so the pointer is used here without a test.
void ZarnIAPManager::OnBuy(const GoldItem& item) {
  // One purchase at a time, also across a closing of the shop: the one
  // under way keeps its product and its transaction.
  if (shop_->AskToWaitForPurchase()) return;
  shop_->getBonusGoldType = item.bonusType;
  shop_->goldItemId = item.itemId;
  shop_->goldName = item.name;
  shop_->goldPrice = item.price.ToString();
  shop_->itemValue = item.itemGet.ToString();
  shop_->itemBonusValue = item.bonusGet.ToString();
  foundation::GlobalVariable::itemName = item.name;
  GoldPurchase purchase;
  purchase.itemId = item.itemId;
  purchase.productId = item.googleKey;
  purchase.name = item.name;
  purchase.pressed = true;
  purchase.holds = true;
  // The record is in the list before the request goes out, so that AfterPrePurchase finds it at
  // Opening when the reply comes.
  purchases_.push_back(purchase);
  shop_->isPurchasing = true;
  BuyProduct(item.itemId, item.googleKey);
}

// Sends the request and nothing more. The store is not asked until AfterPrePurchase has a
// transaction id to give it.
void ZarnIAPManager::BuyProduct(int itemId, const std::string& googleKey) {
  if (context_.loading) context_.loading->StartLoading();
  googleItemID = googleKey;
  platform::OrderedJson body = platform::OrderedJson::object();
  body["itemId"] = itemId;
  body["qty"] = 1;
  Emit("pre_purchase", &body);
}

void ZarnIAPManager::StopLoading() {
  if (context_.loading) context_.loading->StopLoading();
}

// A refusal or an unreadable reply ends the purchase; a positive transactionId moves it on to the
// store. isError has to be present and false, so a reply that lacks it is not taken for consent.
void ZarnIAPManager::AfterPrePurchase(const Event& e) {
  ZarnHelperFunction::LogData("Socket IO After Pre Purchase", Log::Dump(e.data), false);
  // The answer to the oldest request still waiting for one.
  const auto it = Find(GoldPurchase::Opening, [](const GoldPurchase&) { return true; });
  if (it == purchases_.end()) {
    Log::Error(kZarnIAPManagerTitle, "\"pre_purchase\" with no purchase awaiting it; dropped");
    return;
  }
  const auto isError = json::GetBool(e.data, "isError");
  if (isError && *isError) {
    StopLoading();
    // This code gets the shop's own popup in place of ProductMissing, so neither the product
    // failure popup nor "pre_purchase_canceled" follows from here.
    if (json::GetInt32(e.data, "errCode") == 1029) {
      End(it);
      if (shop_) shop_->userBannedPopUp(1029);
      return;
    }
    Log::Error(kZarnIAPManagerTitle, "\"pre_purchase\" refused; the purchase ends");
    ProductMissing(it);
    return;
  }
  const auto transactionId = json::GetInt(e.data, "transactionId");
  if (!isError || !transactionId || *transactionId <= 0) {
    Log::Error(kZarnIAPManagerTitle,
               "\"pre_purchase\" without a readable isError or a positive transactionId; the purchase ends");
    ProductMissing(it);
    return;
  }
  // Saved before the store is asked, because VerifyBody falls back on this stored id when a
  // receipt carries no readable payload.
  Services::Prefs().SetInt(SettingKeys::transaction_id, *transactionId);
  it->transactionId = *transactionId;
  // The stage has to change before the call: the failure paths of BuyProductID look the purchase
  // up through AtStore, which would not find it at Opening.
  it->stage = GoldPurchase::AtStore;
  BuyProductID(it->productId, *transactionId);
}

// productId can refer to the string inside the purchase's own record, as it does when
// AfterPrePurchase calls. It must not be read after ProductMissing, which erases that record.
void ZarnIAPManager::BuyProductID(const std::string& productId, int64_t transactionId) {
  if (!isIAPInitialized()) {
    // Waiting makes sense only while an initialisation is running. After a failure, or when none
    // was begun, nothing would end the wait, so the purchase ends instead.
    if (initFailed_ || !initialising_) {
      Log::Error(kZarnIAPManagerTitle, "the store is not initialised; the purchase ends");
      ProductMissing(AtStore(transactionId));
      return;
    }
    StartStep(inInitialized(productId, transactionId));
    return;
  }
  const platform::StoreProduct* product = m_Controller->WithID(productId);
  if (product && product->availableToPurchase) {
    // The transaction id travels through the store as decimal text, as the purchase's payload.
    // VerifyBody reads it back from the receipt, which ties the receipt to this purchase and not
    // merely to its product.
    m_Controller->InitiatePurchase(productId, std::to_string(transactionId));
    return;
  }
  ProductMissing(AtStore(transactionId));
}

// The arguments are copies because the step outlives the call, and the record they came from may
// be erased while it waits.
platform::Step ZarnIAPManager::inInitialized(std::string productId, int64_t transactionId) {
  // A failed initialisation also ends the wait, since OnInitializeFailed clears initialising_.
  // BuyProductID then sees the failure and ends the purchase.
  co_await platform::WaitUntil([this] { return isIAPInitialized() || !initialising_; });
  BuyProductID(productId, transactionId);
}

void ZarnIAPManager::ShowFailure() {
  const auto message = ZarnUIShop::Text("L_TRANSACTION_PRODUCT_ID_NOT_AVAILABLE");
  const auto button = ZarnUIShop::Text("L_POPUP_BUY_FAIL_CONFIRMATION_BTN");
  if (message && button && context_.confirmation)
    context_.confirmation->openPopup(PopupConfirmation::kConfirmClose, *message, *button, nullptr);
}

// Passing end() is allowed: no record is erased, but the loading display is still stopped, the
// failure shown and the cancellation sent.
void ZarnIAPManager::ProductMissing(Purchases::iterator it) {
  End(it);
  StopLoading();
  ShowFailure();
  Emit("pre_purchase_canceled");
}

void ZarnIAPManager::NotBooked(const GoldPurchase& purchase) {
  StopLoading();
  // The player waiting for it is told; one handed over again at the start
  // is tried again at the next.
  if (purchase.pressed) ShowFailure();
}

void ZarnIAPManager::OnInitializeFailed(platform::StoreInitFailure reason) {
  Log::Error(kZarnIAPManagerTitle, std::string("store initialisation failed: ") + platform::ToString(reason));
  initialising_ = false;
  initFailed_ = true;
}

void ZarnIAPManager::OnInitialized(platform::StoreController& controller) {
  Log::Info(kZarnIAPManagerTitle, "store initialised");
  // Just the address is kept, so the controller has to outlive its use here. A non-null pointer is
  // what isIAPInitialized goes by.
  m_Controller = &controller;
  initialising_ = false;
}

// The receipt is JSON packed as text inside JSON: its Payload is a string holding an object, whose
// "json" is again a string holding the purchase data. A level is parsed only if the one around it
// was readable, so a failure anywhere leaves data empty and the single check below catches it.
std::optional<platform::OrderedJson> ZarnIAPManager::VerifyBody(const std::string& receipt,
                                                                int64_t storedTransactionId, std::string& error) {
  const auto outer = platform::ParseJson(receipt);
  if (!outer || !outer->is_object()) {
    error = "the receipt is no JSON object";
    return std::nullopt;
  }
  const auto storeTransactionId = json::GetString(*outer, "TransactionID");
  const auto payloadText = json::GetString(*outer, "Payload");
  const auto payload = payloadText ? platform::ParseJson(*payloadText) : std::nullopt;
  const auto dataText = payload && payload->is_object() ? json::GetString(*payload, "json") : std::nullopt;
  const auto data = dataText ? platform::ParseJson(*dataText) : std::nullopt;
  if (!storeTransactionId || !data || !data->is_object()) {
    error = "the receipt has no readable TransactionID, Payload or purchase data";
    return std::nullopt;
  }
  platform::OrderedJson body = platform::OrderedJson::object();
  const auto own = json::GetString(*data, "developerPayload");
  // The text is wrapped in a small object so that json::GetInt can read it as a number. If that
  // gives nothing, or there is no payload, the stored id is used.
  const auto ownId = own ? json::GetInt(platform::Json{{"id", *own}}, "id") : std::nullopt;
  body["transactionId"] = ownId.value_or(storedTransactionId);
  // Kept as the servers know it, whatever the platform.
  body["deviceVendor"] = "android";
  // One missing key rejects the whole receipt. The error names the key and none of the receipt's
  // values, because callers write it to the log.
  for (const char* key : {"productId", "packageName", "purchaseToken", "orderId"}) {
    const auto value = json::GetText(*data, key);
    if (!value) {
      error = std::string("the purchase data has no \"") + key + "\"";
      return std::nullopt;
    }
    body[key] = *value;
  }
  // This is the store's own id from the outer object, whereas "transactionId" above is the one the
  // lobby server gave out.
  body["storeTransactionId"] = *storeTransactionId;
  body["appleReceipt"] = "";
  return body;
}

// Takes fresh purchases as well as those the store hands over again. It returns Pending on either
// path, and completion is reported later through ConfirmPendingPurchase in PurchaseResponse.
platform::StoreProcessResult ZarnIAPManager::ProcessPurchase(const platform::StoreProduct& product) {
  std::string error;
  const auto body = VerifyBody(product.receipt, Services::Prefs().GetInt(SettingKeys::transaction_id), error);
  auto bought = [&](auto match) { return Find(GoldPurchase::AtStore, match); };
  if (!body) {
    Log::Error(kZarnIAPManagerTitle, "purchase of " + product.id + " not verified: " + error);
    // Without a readable receipt there is no transaction id to go by, so the product id has to
    // identify the purchase.
    const auto it = bought([&](const GoldPurchase& p) { return p.productId == product.id; });
    if (it != purchases_.end()) {
      // Copied because End erases the record and NotBooked still needs it.
      const GoldPurchase purchase = *it;
      End(it);
      NotBooked(purchase);
    }
    // Still unconfirmed: handed over again at the next start.
    return platform::StoreProcessResult::Pending;
  }
  // The purchase whose transaction the receipt carries (one without a
  // payload carries the stored id, that of the latest "pre_purchase").
  const int64_t transactionId = (*body)["transactionId"].get<int64_t>();
  auto it = bought([&](const GoldPurchase& p) { return p.transactionId == transactionId; });
  if (it == purchases_.end()) {
    // Handed over again from an earlier run or scene.
    GoldPurchase again;
    // The other fields keep their defaults: pressed and holds are false, so this purchase neither
    // blocks the buy buttons nor shows a failure, and with itemId 0 PurchaseResponse skips its
    // comparison with the item bought.
    again.productId = product.id;
    again.transactionId = transactionId;
    it = purchases_.insert(purchases_.end(), again);
  }
  // Set before the request is sent, as PurchaseResponse searches for purchases at Verifying.
  it->stage = GoldPurchase::Verifying;
  Log::Info(kZarnIAPManagerTitle, "verify_purchase for " + product.id);
  Emit("verify_purchase", &*body);
  // Confirmed only once the lobby server has accepted it and it is booked.
  return platform::StoreProcessResult::Pending;
}

void ZarnIAPManager::OnPurchaseFailed(const platform::StoreProduct& product, platform::StorePurchaseFailure reason) {
  Log::Error(kZarnIAPManagerTitle, "purchase of " + product.id + " failed: " + platform::ToString(reason));
  // The store names just the product, so the oldest purchase of it at AtStore is ended. If there
  // is none, the cancellation below is sent all the same.
  End(Find(GoldPurchase::AtStore, [&](const GoldPurchase& p) { return p.productId == product.id; }));
  Emit("pre_purchase_canceled");
  StopLoading();
  if (reason != platform::StorePurchaseFailure::DuplicateTransaction) return;
  const auto message = ZarnUIShop::Text("L_DUPLICATE_TRANSACTION");
  const auto change = ZarnUIShop::Text("L_CHANGE_ACCOUNT");
  const auto later = ZarnUIShop::Text("L_UPDATE_LATER_TEXT");
  if (message && change && later && context_.confirmation)
    context_.confirmation->openPopup(PopupConfirmation::kConfirmCancel, *message, *change,
                                     Guard([this] { onChangeAccount(); }), *later, nullptr);
}

void ZarnIAPManager::onChangeAccount() {
  if (context_.confirmation) context_.confirmation->operate(false);
  if (shop_) shop_->layout.btnChangeAccountDuplicate->interactable = false;
  if (context_.globalLobby) context_.globalLobby->LogoutAction();
  GetRuntime().LoadScene("LoginScene");
}

// The record is taken off the list first, then the award is booked, then the store is told. A
// return before the confirmation leaves the purchase pending at the store, which can hand it over
// again.
void ZarnIAPManager::PurchaseResponse(const Event& e) {
  constexpr const char* kReply = "Socket IO Purchase Response";
  ZarnHelperFunction::LogData(kReply, Log::Dump(e.data), false);
  const auto productId = json::GetString(e.data, "productId");
  // The verification of the reply's product; a refusal may name none, and
  // then answers the oldest verification waiting.
  auto it = Find(GoldPurchase::Verifying, [&](const GoldPurchase& p) { return !productId || p.productId == *productId; });
  if (it == purchases_.end()) {
    Log::Error(kReply, "no verification awaits this reply; dropped");
    return;
  }
  const GoldPurchase purchase = *it;
  End(it);
  StopLoading();
  const auto isSuccess = json::GetBool(e.data, "isSuccess");
  // Only an explicit false is a refusal. A missing isSuccess falls through to the checks below and
  // counts as an unreadable reply.
  if (isSuccess && !*isSuccess) {
    Log::Error(kReply, "the receipt of " + purchase.productId + " was refused; it stays unconfirmed");
    NotBooked(purchase);
    return;
  }
  // Read and checked whole before anything is booked or confirmed.
  const auto award = json::GetString(e.data, "award");
  const auto bonusType = json::GetInt32(e.data, "bonusType");
  const auto bonusGet = json::GetString(e.data, "bonusGet");
  const auto itemId = json::GetInt32(e.data, "itemId");
  // Holds the first check that fails. Their order matters, since later checks dereference values
  // that earlier ones have found present. For example, a purchase of item 3 answered with itemId 5
  // is rejected, while one recorded with itemId 0 accepts either. The last check keeps an award
  // from being booked when the store has nothing to confirm for it.
  const char* bad = nullptr;
  if (!isSuccess || !productId || !bonusType || !itemId)
    bad = "isSuccess, productId, bonusType or itemId is missing or mistyped";
  else if (!award || !ParseAmount(*award) || !bonusGet || !ParseAmount(*bonusGet))
    bad = "award or bonusGet is not decimal text or is negative";
  else if (purchase.itemId != 0 && purchase.itemId != *itemId)
    bad = "itemId is not the item bought";
  else if (!m_Controller || !m_Controller->HasPendingPurchase(*productId))
    bad = "the store holds no unconfirmed purchase of the product";
  if (bad) {
    Log::Error(kReply, std::string(bad) + "; " + purchase.productId + " stays unconfirmed");
    NotBooked(purchase);
    return;
  }
  // A purchase handed over again has no name of its own, so it is looked up in the gold list. If
  // it is not there either, the global itemName stays as it was.
  std::string name = purchase.name;
  if (name.empty())
    for (const GoldItem& item : listGoldItem)
      if (item.itemId == *itemId) name = item.name;
  if (!name.empty()) foundation::GlobalVariable::itemName = name;
  const bool shopShown = shop_ && shop_->layout.panel->ActiveInHierarchy();
  std::function<void()> done;
  if (shopShown)
    done = Guard([this] {
      shop_->layout.txtGold->text = ZarnHelperFunction::convertChip(ZarnUserData::gold);
    });
  // Booking comes before the confirmation: if the order were reversed, a failed booking would
  // leave a paid purchase that the store regards as finished. A missing pending_ counts as not
  // booked.
  if (!pending_ || !pending_->showPopup(*award, *bonusType, *bonusGet, *itemId, imgGoldItem, std::move(done))) {
    Log::Error(kReply, purchase.productId + " is not booked; it stays unconfirmed");
    NotBooked(purchase);
    return;
  }
  // Booked: only now is the store told the purchase is done.
  m_Controller->ConfirmPendingPurchase(*productId);
  if (context_.balances) context_.balances->UpdateAllBalance();
}

}  // namespace shop

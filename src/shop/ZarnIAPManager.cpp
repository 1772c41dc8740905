#include "shop/ZarnIAPManager.h"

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

ZarnIAPManager::ZarnIAPManager(const Context& context)
    : context_(context),
      shop_(dynamic_cast<ZarnUIShop*>(context.shop)),
      pending_(dynamic_cast<PendingPurchasing*>(context.pendingPurchasing)) {}

void ZarnIAPManager::Awake() {
  if (shop_) shop_->SetTabContent("gold", Guard([this] { InstantiateListItemGold(); }));
}

void ZarnIAPManager::Start() {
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
  if (shop_ && Services::Prefs().GetString(SettingKeys::shop_open) == "item_cash") {
    shop_->onMenuKoin();
  } else {
    for (const GoldItem& item : listGoldItem) {
      if (!isIAPInitialized()) InitializePurchasing(item.googleKey);
      if (!imgGoldItem.count(item.itemId)) {
        imgGoldItem[item.itemId] = std::make_shared<platform::ui::Sprite>(
            platform::ui::Sprite{ZarnUIShop::skeletonItemImg, 0, 0, {}});
        StartStep(DownloadImageItem(item.itemId));
      }
    }
  }
  if (!isIAPInitialized()) InitializedItem();
}

platform::Step ZarnIAPManager::DownloadImageItem(int itemId) {
  const std::string url = ZarnUIShop::ServerUrl() + "store/gold/" + std::to_string(itemId) + ".png";
  platform::HttpResponse r;
  co_await platform::AwaitPicture(Services::GetHttp(), url, &r);
  if (!r.ok || !r.picture) {
    Log::Error(kZarnIAPManagerTitle, "gold picture " + url + ": " + r.error);
    imgGoldItem[itemId] = std::make_shared<platform::ui::Sprite>(platform::ui::Sprite{ZarnUIShop::goldChip, 0, 0, {}});
    co_return;
  }
  imgGoldItem[itemId] = platform::HttpPicture::ToSprite(*r.picture, url);
}

void ZarnIAPManager::InitializePurchasing(const std::string& productId) {
  ProductConsumable = productId;
  if (std::find(builder.begin(), builder.end(), productId) == builder.end()) builder.push_back(productId);
}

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
    card.onBuy = [this, item] { OnBuy(item); };
    shop_->AddCard(card);
  }
}

void ZarnIAPManager::OnBuy(const GoldItem& item) {
  if (shop_->isPurchasing) {
    // One purchase at a time: the one under way keeps its transaction.
    if (auto text = ZarnUIShop::Text("L_PLEASE_WAIT"); text && context_.notices)
      context_.notices->ShowPopUpNotif(1, *text);
    return;
  }
  shop_->getBonusGoldType = item.bonusType;
  shop_->goldItemId = item.itemId;
  shop_->goldName = item.name;
  shop_->goldPrice = item.price.ToString();
  shop_->itemValue = item.itemGet.ToString();
  shop_->itemBonusValue = item.bonusGet.ToString();
  foundation::GlobalVariable::itemName = item.name;
  shop_->isPurchasing = true;
  BuyProduct(item.itemId, item.googleKey);
}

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

void ZarnIAPManager::AfterPrePurchase(const Event& e) {
  ZarnHelperFunction::LogData("Socket IO After Pre Purchase", Log::Dump(e.data), false);
  const auto isError = json::GetBool(e.data, "isError");
  if (isError && *isError) {
    StopLoading();
    if (json::GetInt32(e.data, "errCode") == 1029) {
      if (shop_) shop_->userBannedPopUp(1029);
      return;
    }
    Log::Error(kZarnIAPManagerTitle, "\"pre_purchase\" refused; the purchase ends");
    ProductMissing();
    return;
  }
  const auto transactionId = json::GetInt(e.data, "transactionId");
  if (!isError || !transactionId) {
    Log::Error(kZarnIAPManagerTitle, "\"pre_purchase\" without a readable isError or transactionId; the purchase ends");
    StopLoading();
    ProductMissing();
    return;
  }
  Services::Prefs().SetInt(SettingKeys::transaction_id, *transactionId);
  BuyProductID(googleItemID, *transactionId);
}

void ZarnIAPManager::BuyProductID(const std::string& productId, int64_t transactionId) {
  if (!isIAPInitialized()) {
    if (initFailed_ || !initialising_) {
      Log::Error(kZarnIAPManagerTitle, "the store is not initialised; the purchase ends");
      ProductMissing();
      return;
    }
    StartStep(inInitialized(productId, transactionId));
    return;
  }
  const platform::StoreProduct* product = m_Controller->WithID(productId);
  if (product && product->availableToPurchase) {
    m_Controller->InitiatePurchase(productId, std::to_string(transactionId));
    return;
  }
  ProductMissing();
}

platform::Step ZarnIAPManager::inInitialized(std::string productId, int64_t transactionId) {
  co_await platform::WaitUntil([this] { return isIAPInitialized() || !initialising_; });
  BuyProductID(productId, transactionId);
}

void ZarnIAPManager::ProductMissing() {
  if (shop_) shop_->isPurchasing = false;
  StopLoading();
  const auto message = ZarnUIShop::Text("L_TRANSACTION_PRODUCT_ID_NOT_AVAILABLE");
  const auto button = ZarnUIShop::Text("L_POPUP_BUY_FAIL_CONFIRMATION_BTN");
  if (message && button && context_.confirmation)
    context_.confirmation->openPopup(PopupConfirmation::kConfirmClose, *message, *button, nullptr);
  Emit("pre_purchase_canceled");
}

void ZarnIAPManager::OnInitializeFailed(platform::StoreInitFailure reason) {
  Log::Error(kZarnIAPManagerTitle, std::string("store initialisation failed: ") + platform::ToString(reason));
  initialising_ = false;
  initFailed_ = true;
}

void ZarnIAPManager::OnInitialized(platform::StoreController& controller) {
  Log::Info(kZarnIAPManagerTitle, "store initialised");
  m_Controller = &controller;
  initialising_ = false;
}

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
  const auto ownId = own ? json::GetInt(platform::Json{{"id", *own}}, "id") : std::nullopt;
  body["transactionId"] = ownId.value_or(storedTransactionId);
  // Kept as the servers know it, whatever the platform.
  body["deviceVendor"] = "android";
  for (const char* key : {"productId", "packageName", "purchaseToken", "orderId"}) {
    const auto value = json::GetText(*data, key);
    if (!value) {
      error = std::string("the purchase data has no \"") + key + "\"";
      return std::nullopt;
    }
    body[key] = *value;
  }
  body["storeTransactionId"] = *storeTransactionId;
  body["appleReceipt"] = "";
  return body;
}

platform::StoreProcessResult ZarnIAPManager::ProcessPurchase(const platform::StoreProduct& product) {
  std::string error;
  const auto body = VerifyBody(product.receipt, Services::Prefs().GetInt(SettingKeys::transaction_id), error);
  if (!body) {
    Log::Error(kZarnIAPManagerTitle, "purchase of " + product.id + " not verified: " + error);
    return platform::StoreProcessResult::Pending;
  }
  Log::Info(kZarnIAPManagerTitle, "verify_purchase for " + product.id);
  Emit("verify_purchase", &*body);
  // Confirmed only once the lobby server has accepted it.
  return platform::StoreProcessResult::Pending;
}

void ZarnIAPManager::OnPurchaseFailed(const platform::StoreProduct& product, platform::StorePurchaseFailure reason) {
  Log::Error(kZarnIAPManagerTitle, "purchase of " + product.id + " failed: " + platform::ToString(reason));
  if (shop_) shop_->isPurchasing = false;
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

void ZarnIAPManager::PurchaseResponse(const Event& e) {
  constexpr const char* kReply = "Socket IO Purchase Response";
  ZarnHelperFunction::LogData(kReply, Log::Dump(e.data), false);
  const auto isSuccess = json::GetBool(e.data, "isSuccess");
  if (!isSuccess) {
    Log::Error(kReply, "\"isSuccess\" missing or mistyped; dropped");
    return;
  }
  StopLoading();
  if (!*isSuccess) {
    // Verified again after the store's next initialisation.
    if (shop_) shop_->isPurchasing = false;
    return;
  }
  const auto productId = json::GetString(e.data, "productId");
  const auto award = json::GetText(e.data, "award");
  const auto bonusType = json::GetInt32(e.data, "bonusType");
  const auto bonusGet = json::GetText(e.data, "bonusGet");
  const auto itemId = json::GetInt32(e.data, "itemId");
  if (!productId || !award || !bonusType || !bonusGet || !itemId) {
    Log::Error(kReply, "a member is missing or mistyped; dropped");
    return;
  }
  if (!m_Controller || !m_Controller->HasPendingPurchase(*productId)) {
    Log::Error(kReply, "no unconfirmed purchase of " + *productId + "; dropped");
    return;
  }
  m_Controller->ConfirmPendingPurchase(*productId);
  const bool shopShown = shop_ && shop_->layout.panel->ActiveInHierarchy();
  if (shopShown) shop_->isPurchasing = false;
  std::function<void()> done;
  if (shopShown)
    done = Guard([this] {
      shop_->layout.txtGold->text = ZarnHelperFunction::convertChip(ZarnUserData::gold);
    });
  if (pending_) pending_->showPopup(*award, *bonusType, *bonusGet, *itemId, imgGoldItem, std::move(done));
  if (context_.balances) context_.balances->UpdateAllBalance();
}

}  // namespace shop

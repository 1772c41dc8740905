/*
 * Lets a player trade points for goods, from the list of items to the delivery form and the
 * server's verdict. Build must run first, since it stores the shop, creates the widgets and hooks
 * the replies that drive the rest. A list reply becomes cards; a card's buy press passes a gate on
 * points, account and stock, then a confirmation opens the form, and sending the form emits the
 * purchase. The chosen item's id, the province and city codes and the last item list are kept
 * between these steps, so each step relies on what the one before it left. The success reply books
 * the new balance and asks for the list again, which then redraws the tab.
 */
#include "shop/PointExchange.h"

#include <string_view>

#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/LoadingManagerLobby.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/BalanceLobbyController.h"
#include "lobby/GlobalLobby.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shop/ShopBooking.h"
#include "shop/ShopLayout.h"
#include "shop/ZarnUIShop.h"

namespace shop {
namespace ui = platform::ui;
namespace json = platform::json;
using foundation::GlobalVariable;
using foundation::PopupConfirmation;
using foundation::SettingKeys;
using foundation::StringShortcut;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Decimal;
using platform::Json;
using platform::Log;
using platform::Services;

namespace {

constexpr const char* kPointExchangeTitle = "PointExchange";
// The required field's mark, as plain text: labels draw no markup.
constexpr const char* kMark = " *";

// Reads each object of the array `key` with `one`; the first bad entry
// fails the whole list.
template <class T, class One>
std::optional<std::vector<T>> ReadList(const Json& reply, const char* key, std::string& error, One one) {
  // An empty array is a valid reply and gives an empty vector; only a missing or mistyped one
  // gives nullopt.
  const Json* list = json::GetArray(reply, key);
  if (!list) {
    error = std::string("\"") + key + "\" is missing or not a list";
    return std::nullopt;
  }
  std::vector<T> out;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    T item;
    if (!entry.is_object() || !one(entry, item)) {
      // The index in the message counts from zero: with a bad second object in a list of three,
      // the error names entry 1 and the good first object is discarded too.
      error = std::string("\"") + key + "\" entry " + std::to_string(i) + " is not an object or misses a member";
      return std::nullopt;
    }
    out.push_back(std::move(item));
  }
  return out;
}

// The text is optional because a key may have none; callers choose between an empty label, a label
// left as it was, or not opening a popup.
std::optional<std::string> ExchangeText(const char* key) { return ZarnUIShop::Text(key); }

}  // namespace

// Every member is required, so one item without a price makes the caller keep its former list
// rather than show a partial one. The braces below fill RewardItem by position: its members must
// stay in the order id, name, price, qty, itemGet.
std::optional<std::vector<RewardItem>> ReadRewardItems(const Json& reply, std::string& error) {
  return ReadList<RewardItem>(reply, "items", error, [](const Json& e, RewardItem& item) {
    const auto id = json::GetInt32(e, "itemId");
    const auto name = json::GetString(e, "name");
    const auto price = ReadAmount(e, "price");
    const auto qty = json::GetInt32(e, "qty");
    const auto itemGet = json::GetText(e, "itemGet");
    if (!id || !name || !price || !qty || !itemGet) return false;
    item = {*id, *name, *price, *qty, *itemGet};
    return true;
  });
}

// Province is filled by position with the name first and the code second, the reverse of City, so
// reordering either struct's members has to be matched here.
std::optional<std::vector<Province>> ReadProvinces(const Json& reply, std::string& error) {
  return ReadList<Province>(reply, "province", error, [](const Json& e, Province& p) {
    const auto name = json::GetString(e, "province_name");
    const auto code = json::GetInt32(e, "province_code");
    if (!name || !code) return false;
    p = {*name, *code};
    return true;
  });
}

// The array sits under "result" and the name under "city", unlike the province reply. A missing id
// or name fails the whole list.
std::optional<std::vector<City>> ReadCities(const Json& reply, std::string& error) {
  return ReadList<City>(reply, "result", error, [](const Json& e, City& c) {
    const auto id = json::GetInt32(e, "id");
    const auto name = json::GetString(e, "city");
    if (!id || !name) return false;
    c = {*id, *name};
    return true;
  });
}

// The order of the tests decides what the player is told. With 50 points, a price of 100, userType
// 2 and qty 0, the answer is NotEnoughPoints, as points are tested first; a guest with enough
// points gets Guest even when the item is gone. Points equal to the price are enough: 100 against
// 100 passes on.
PointGate GateExchange(const Decimal& points, int userType, const Decimal& price, int qty) {
  if (points < price) return PointGate::NotEnoughPoints;
  if (userType == 2) return PointGate::Guest;
  if (qty != 0) return PointGate::Confirm;
  return PointGate::OutOfStock;
}

namespace {

// Characters of the address pattern: the first dot-separated part before the
// at sign takes upper case too, the later parts and the domain do not.
bool LocalChar(char c, bool firstPart) {
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  if (firstPart && c >= 'A' && c <= 'Z') return true;
  // The dot and the at sign are absent from this set because the caller has already split the text
  // at them.
  return std::string_view("!#$%&'*+/=?^_`{|}~-").find(c) != std::string_view::npos;
}

bool DomainChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// Splits at every '.', empty parts kept.
std::vector<std::string_view> DotParts(std::string_view text) {
  // Keeping empty parts lets the caller detect stray dots: "a..b" gives "a", "" and "b", and an
  // empty text gives one empty part. The parts are views into the caller's characters and must not
  // outlive them.
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

}  // namespace

bool IsEmailAddress(const std::string& text) {
  // One pass over the text, whatever its length (a recursive pattern
  // matcher runs out of stack on a long one).
  if (text.size() > static_cast<size_t>(kEmailLength)) return false;
  // Exactly one at sign is accepted; the second search starts just past the first hit.
  const size_t at = text.find('@');
  if (at == std::string::npos || text.find('@', at + 1) != std::string::npos) return false;
  // The views taken here point into `text`, which outlives them. An address starting with the at
  // sign yields one empty part and fails in the loop, as do leading, trailing and doubled dots.
  const auto local = DotParts(std::string_view(text).substr(0, at));
  for (size_t i = 0; i < local.size(); ++i) {
    if (local[i].empty()) return false;
    for (char c : local[i])
      if (!LocalChar(c, i == 0)) return false;
  }
  const auto domain = DotParts(std::string_view(text).substr(at + 1));
  if (domain.size() < 2) return false;
  for (std::string_view label : domain) {
    if (label.empty() || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
      if (!DomainChar(c)) return false;
  }
  return true;
}

// Returns the text key of the first failed test, or nullopt when the form may be sent. Empty
// fields are reported from the top of the form down and the email's shape comes last, so a
// malformed email with an empty zip code first reports the zip code.
std::optional<const char*> CheckAddressForm(const AddressForm& f) {
  if (f.fullname.empty()) return "L_FULLNAME_LABEL_POINT_EXCHANGE_EMPTY";
  if (f.email.empty()) return "L_EMAIL_LABEL_POINT_EXCHANGE_EMPTY";
  if (f.phone.empty()) return "L_PHONE_LABEL_POINT_EXCHANGE_EMPTY";
  if (f.address.empty()) return "L_ADDRESS_POINT_EXCHANGE_EMPTY";
  // A code of 0 means nothing was picked from the list. Typing a province name without choosing
  // its row leaves the code at 0 and fails here; the same holds for the city.
  if (f.provinceCode == 0) return "L_PROVINCE_POINT_EXCHANGE_EMPTY";
  if (f.cityCode == 0) return "L_CITY_POINT_EXCHANGE_EMPTY";
  if (f.zipCode.empty()) return "L_ZIPCODE_POINT_EXCHANGE_EMPTY";
  if (!IsEmailAddress(f.email)) return "L_EMAIL_LABEL_POINT_EXCHANGE_INVALID_FORMAT";
  return std::nullopt;
}

// Both texts go through the same case conversion before the search, so "BAL" is found in "Bali".
// The match may lie anywhere in the text, not just at its start.
bool ContainsNoCase(const std::string& text, const std::string& part) {
  return StringShortcut::ConvertStringCase(text, 2).find(StringShortcut::ConvertStringCase(part, 2)) !=
         std::string::npos;
}

// --- set-up ---

void PointExchange::Build(ZarnUIShop& shop) {
  // Must come first: both build methods below reach the shop through this pointer.
  shop_ = &shop;
  BuildForm();
  BuildSuccessPopup();
  layout.txtNotifRewardHistory = &ui::AddText(*shop.layout.notifRewardHistory, "txtNotifRewardHistory");
  // The reply handlers, tab content and overlays capture this object's address, so it has to stay
  // in place for as long as the shop can call them. The widgets they touch have already been
  // created above.
  shop.OnReply("item_point", [this](const Event& e) { onItemReward(e); });
  shop.OnReply("get_province", [this](const Event& e) { onGetProvinceData(e); });
  shop.OnReply("get_city", [this](const Event& e) { onGetCityData(e); });
  shop.OnReply("purchase_item_ok", [this](const Event& e) { onPurchaseSuccessItem(e); });
  shop.OnReply("purchase_item_fail", [this](const Event& e) { onPurchaseFailItem(e); });
  shop.SetTabContent("point", [this] { InstantiateListItemReward(); });
  // Each overlay is registered as a pair, one callback telling whether it is open and one closing
  // it, so the shop can handle both panels without knowing their layout.
  shop.AddOverlay(ZarnUIShop::kAddressForm, [this] { return layout.formUserPointExchange->ActiveSelf(); },
                  [this] { layout.formUserPointExchange->SetActive(false); });
  shop.AddOverlay(ZarnUIShop::kGoodsSuccess, [this] { return layout.popupSuccessPurchaseItem->ActiveSelf(); },
                  [this] { layout.popupSuccessPurchaseItem->SetActive(false); });
  shop.layout.btnHistory->GetNode().SetActive(false);
}

void PointExchange::BuildForm() {
  ZarnUIShop& shop = *shop_;
  // The listeners below are registered with this token, which ties them to the shop rather than to
  // a single opening of the form.
  const auto life = shop.LifeToken();
  ui::Node& form = ui::AddImage(shop.GetNode(), "formUserPointExchange", "form_point_exchange").GetNode();
  layout.formUserPointExchange = &form;
  const bool indonesian = ZarnUIShop::IndonesianPictures();
  layout.imgUserPointExchange =
      &ui::AddImage(form, "imgUserPointExchange", indonesian ? "point_exchange_title_id" : "point_exchange_title_en");

  // Makes a label and its input field as a pair, and returns the field. A null key stands for the
  // fixed caption "Email", which gets no required mark; a key without text leaves the label blank.
  // The limit is set on the field itself, so the email field is capped by the same kEmailLength
  // that IsEmailAddress tests.
  auto labelled = [&](const char* label, const char* key, const char* name, int limit) {
    ui::Text& text = ui::AddText(form, label, key ? "" : "Email");
    if (key)
      if (auto t = ExchangeText(key)) text.text = *t + kMark;
    ui::InputField& field = ui::AddInput(form, name, ui::ContentType::Standard);
    field.characterLimit = limit;
    return &field;
  };
  layout.inputFullNameFormRewardPoint =
      labelled("txtFullnameLabel", "L_FULLNAME_LABEL_POINT_EXCHANGE", "inputFullNameFormRewardPoint", kFullNameLength);
  layout.inputEmailFormRewardPoint = labelled("txtEmailLabel", nullptr, "inputEmailFormRewardPoint", kEmailLength);
  layout.inputTeleponFormRewardPoint =
      labelled("txtPhoneLabel", "L_PHONE_LABEL_POINT_EXCHANGE", "inputTeleponFormRewardPoint", kPhoneLength);
  layout.inputAddressFormRewardPoint =
      labelled("txtAddressLabel", "L_PHONE_ADDRESS_POINT_EXCHANGE", "inputAddressFormRewardPoint", kAddressLength);
  layout.inputFieldProvince = labelled("txtProvinceLabel", "L_CHOOSE_PROVINCE", "inputFieldProvince", kPlaceNameLength);
  layout.inputFieldProvinceListObject = &form.AddChild("inputFieldProvinceListObject");
  layout.inputFieldProvinceList = &layout.inputFieldProvinceListObject->AddChild("inputFieldProvinceList");
  // The list starts hidden; provinceValueChangeCheck shows it while searching or when the arrow
  // button is pressed.
  layout.inputFieldProvinceListObject->SetActive(false);
  layout.btnDropdownProvinceList = &ui::AddButton(form, "btnDropdownProvinceList", "button_dropdown");
  layout.dropdownProvince = &form.AddChild("dropdownProvince").Add<ui::Dropdown>();
  // It offers its prompt alone: the searchable field beside it is the
  // province's one control a player sees.
  layout.dropdownProvince->GetNode().SetActive(false);
  layout.inputFormCity = labelled("txtCityLabel", "L_PHONE_CITY_POINT_EXCHANGE", "inputFormCity", kPlaceNameLength);
  layout.cityList = &form.AddChild("cityList");
  layout.cityListObjPos = &layout.cityList->AddChild("cityListObjPos");
  layout.cityList->SetActive(false);
  layout.btnDropdownCityList = &ui::AddButton(form, "btnDropdownCityList", "button_dropdown");
  layout.inputFormZipCode = labelled("txtZipCodeLabel", "L_PHONE_ZIPCODE_POINT_EXCHANGE", "inputFormZipCode", kZipCodeLength);
  layout.txtErrorRewardPoint = &ui::AddText(form, "txtErrorRewardPoint");
  layout.txtErrorRewardPoint->GetNode().SetActive(false);
  layout.btnBackFormPointExchange = &ui::AddCaptionButton(form, "btnBackFormPointExchange", "txtBack", "button_cancel");
  layout.btnSendFormPointExchange = &ui::AddCaptionButton(form, "btnSendFormPointExchange", "txtSend", "button_ok");
  if (auto t = ExchangeText("L_POPUP_CHECK_GUEST_CANCEL_BTN")) ui::Caption(layout.btnBackFormPointExchange)->text = *t;
  if (auto t = ExchangeText("L_POPUP_GOODS_CONTINUE_BTN")) ui::Caption(layout.btnSendFormPointExchange)->text = *t;
  // The order here is the order in which the Tab key walks the fields in Update, so a new field
  // belongs at its visual place.
  layout.exchangePointForms = {layout.inputFullNameFormRewardPoint, layout.inputEmailFormRewardPoint,
                               layout.inputTeleponFormRewardPoint,  layout.inputAddressFormRewardPoint,
                               layout.inputFieldProvince,           layout.inputFormCity,
                               layout.inputFormZipCode};
  form.SetActive(false);

  // Any edit makes the earlier choice void, since the text may no longer name that province.
  // Clearing the code before anything else means the form cannot be sent with a stale province; an
  // emptied field also drops the cities.
  layout.inputFieldProvince->onValueChanged.Add(life, [this](const std::string& text) {
    provinceCode = 0;
    provinceValueChangeCheck(text.empty() ? "reset" : "search");
  });
  layout.inputFormCity->onValueChanged.Add(life, [this](const std::string&) {
    layout.cityList->SetActive(true);
    cityValueChangeCheck();
  });
  layout.dropdownProvince->onValueChanged.Add(life, [this](int v) { onDropdownProvinceValueChanged(v); });
  // Opening goes through the "show" path instead of just showing the node, so the rows of an
  // earlier search are replaced by the full list.
  layout.btnDropdownProvinceList->onClick.Add(life, [this] {
    if (layout.inputFieldProvinceListObject->ActiveSelf())
      layout.inputFieldProvinceListObject->SetActive(false);
    else
      provinceValueChangeCheck("show");
  });
  // Unlike the province button, this toggles visibility only: the rows are those that the last
  // typed text produced.
  layout.btnDropdownCityList->onClick.Add(life, [this] { layout.cityList->SetActive(!layout.cityList->ActiveSelf()); });
  layout.btnBackFormPointExchange->onClick.Add(life, [this] { layout.formUserPointExchange->SetActive(false); });
  layout.btnSendFormPointExchange->onClick.Add(life, [this] { SendExchange(); });
}

void PointExchange::BuildSuccessPopup() {
  ZarnUIShop& shop = *shop_;
  ui::Node& popup = ui::AddImage(shop.GetNode(), "popupSuccessPurchaseItem", "popup_result").GetNode();
  layout.popupSuccessPurchaseItem = &popup;
  layout.txtsuccessfullBuyGoodsCongratulation = &ui::AddText(popup, "txtsuccessfullBuyGoodsCongratulation");
  layout.txtsuccessfullBuyGoods = &ui::AddText(popup, "txtsuccessfullBuyGoods");
  // A placeholder picture stands here until a purchase succeeds and onPurchaseSuccessItem picks
  // the item's own.
  layout.imgSuccessPurchaseItem = &ui::AddImage(popup, "imgSuccessPurchaseItem", ZarnUIShop::skeletonItemImg);
  layout.txtSuccessPurchaseItemValue = &ui::AddText(popup, "txtSuccessPurchaseItemValue");
  layout.txtsuccessfullBuyGoodsDone = &ui::AddText(popup, "txtsuccessfullBuyGoodsDone");
  layout.btnSuccessPurchaseItem =
      &ui::AddCaptionButton(popup, "btnSuccessPurchaseItem", "txtBtnDoneExchangePoint", "button_done");
  layout.txtBtnDoneExchangePoint = ui::Caption(layout.btnSuccessPurchaseItem);
  popup.SetActive(false);
  // Only the wording that is the same for every item is set here; the message and the item name
  // are written at each success.
  const std::pair<ui::Text*, const char*> texts[] = {
      {layout.txtsuccessfullBuyGoodsCongratulation, "L_CONGRATULATION"},
      {layout.txtsuccessfullBuyGoodsDone, "L_BUY_GOODS_DONE"},
      {layout.txtBtnDoneExchangePoint, "L_BUY_CHIP_DONE"},
  };
  ZarnHelperFunction::AssignTexts(texts, kPointExchangeTitle);
  layout.btnSuccessPurchaseItem->onClick.Add(shop.LifeToken(),
                                             [this] { layout.popupSuccessPurchaseItem->SetActive(false); });
}

// The history badge is brought up to date when the point tab is entered; other tabs leave it
// alone.
void PointExchange::OnTab(const std::string& menuActive) {
  if (menuActive == "point") countRewardHistory();
}

void PointExchange::OnClose() { layout.formUserPointExchange->SetActive(false); }

// Tab moves the focus one field on: from the phone field, index 2, to the address field, index 3.
// On the last field the focus stays where it is, with no wrap to the first, and with no field
// focused nothing happens.
void PointExchange::Update() {
  if (!shop_->GetRuntime().GetInput().GetKeyDown(platform::Key::Tab)) return;
  const auto& fields = layout.exchangePointForms;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (!fields[i]->IsFocused()) continue;
    if (i + 1 < fields.size()) {
      // The loop ends right after the move; going on would find the newly focused field and carry
      // the focus further down the form.
      fields[i]->Deactivate();
      fields[i + 1]->Activate();
    }
    return;
  }
}

// --- cards ---

void PointExchange::InstantiateListItemReward() {
  for (const RewardItem& item : listRewardItem) AddItemToviewReward(item);
}

void PointExchange::AddItemToviewReward(const RewardItem& item) {
  ZarnUIShop::Card card;
  card.id = item.itemId;
  // The card shares the shop's picture cache, the same one the success popup later searches by
  // item id.
  card.pictures = &shop_->imgRewardItem;
  card.pictureUrl = "store/goods/" + std::to_string(item.itemId) + ".png";
  card.name = item.name;
  card.amount = item.itemGet + " Pcs";
  card.price = ZarnHelperFunction::CurrencyFormat(item.price);
  card.currency = ExchangeText("L_POINT").value_or("");
  // The item is captured by value, so the button still works after a new reply replaces
  // listRewardItem. The card therefore judges stock by the quantity it was built with, and a
  // changed quantity needs a rebuilt card.
  card.onBuy = [this, item] { OnPriceButton(item); };
  ui::Node* node = shop_->AddCard(card);
  // Both lookups may give nothing; the card then simply goes without its sold-out mark.
  ui::Node* mark = node ? node->FindChild("outOfStock") : nullptr;
  if (!mark) return;
  const bool indonesian = ZarnUIShop::IndonesianPictures();
  mark->Get<ui::Image>()->SetSprite(indonesian ? "out_of_stock_id" : "out_of_stock_en");
  // Set in both directions, so the mark is hidden for any quantity other than 0, whatever state
  // the card started in.
  mark->SetActive(item.qty == 0);
}

void PointExchange::OnPriceButton(const RewardItem& item) {
  // Stored before the gate, so it names the last item pressed even when the exchange is refused.
  // SendExchange sends this id, and the failure reply uses it to find the card.
  rewardPointId = item.itemId;
  auto* popup = shop_->Collaborators().confirmation;
  if (!popup) return;
  // Opens the popup only when all its texts exist, so a player never gets a question with a blank
  // message or button. A null cancel key is no failure: it yields an empty caption for popups that
  // have one button.
  auto open = [popup](int type, std::optional<std::string> message, const char* confirmKey,
                      PopupConfirmation::ConfirmDelegate action, const char* cancelKey) {
    const auto confirm = ExchangeText(confirmKey);
    const auto cancel = cancelKey ? ExchangeText(cancelKey) : std::optional<std::string>("");
    if (!message || !confirm || !cancel) return;
    popup->openPopup(type, *message, *confirm, std::move(action), *cancel, nullptr);
  };
  switch (GateExchange(ZarnUserData::point, ZarnUserData::userType, item.price, item.qty)) {
    case PointGate::NotEnoughPoints:
      open(PopupConfirmation::kConfirmClose, ExchangeText("L_POPUP_NOT_ENOUGH_POINT"),
           "L_POPUP_BUY_FAIL_CONFIRMATION_BTN", nullptr, nullptr);
      break;
    case PointGate::Guest:
      open(PopupConfirmation::kConfirmCancel, ExchangeText("L_POPUP_CHECK_GUEST_BEFORE_BUY"),
           "L_POPUP_CHECK_GUEST_CREATE_ACCOUNT_BTN", shop_->Guard([this] { btnChangeGuestToAccount(); }),
           "L_POPUP_CHECK_GUEST_CANCEL_BTN");
      break;
    case PointGate::Confirm: {
      // The name and picture id are kept for the success popup, because the purchase reply is read
      // for the new balance alone.
      GlobalVariable::itemName = item.name;
      responseImageItemId = item.itemId;
      auto title = ExchangeText("L_POPUP_GOODS_VALIDATION_TITLE");
      // The item name is appended to the question text as is, so any space between them has to
      // come from the text itself.
      if (title) *title += item.name;
      open(PopupConfirmation::kConfirmCancel, title, "L_POPUP_GOODS_CONTINUE_BTN",
           shop_->Guard([this] { btnConfirmationExchangePoint(); }), "L_POPUP_CHECK_GUEST_CANCEL_BTN");
      break;
    }
    case PointGate::OutOfStock:
      open(PopupConfirmation::kConfirmClose, ExchangeText("L_TRANSACTION_PRODUCT_TXT_OUT_OF_STOCK"),
           "L_TRANSACTION_PRODUCT_BTN_OUT_OF_STOCK", nullptr, nullptr);
      break;
  }
}

// A count of zero or less leaves the badge as it stands. The badge node is switched on before its
// number is written.
void PointExchange::countRewardHistory() {
  const auto count = Services::Prefs().GetInt(SettingKeys::reward_history);
  if (count <= 0) return;
  shop_->layout.notifRewardHistory->SetActive(true);
  layout.txtNotifRewardHistory->text = std::to_string(count);
}

// Without a lobby socket the request is silently dropped, and the present list stays.
void PointExchange::RequestItemReward() {
  if (const auto socket = ZarnUserData::socket) socket->Emit("item_point");
}

// The popup is closed and the registration flag stored before logging out and changing scene, so
// the flag is already in the settings when the login scene loads.
void PointExchange::btnChangeGuestToAccount() {
  const auto& c = shop_->Collaborators();
  if (c.confirmation) c.confirmation->operate(false);
  Services::Prefs().SetInt(SettingKeys::open_register, 1);
  if (c.globalLobby) c.globalLobby->LogoutAction();
  shop_->GetRuntime().LoadScene("LoginScene");
}

// Turns the last piece of the chosen item into sold out: quantity 1 becomes 0, while an item with
// 3 left is untouched. The card is destroyed and built again, because its button holds its own
// copy of the item and would otherwise still pass the stock test.
void PointExchange::refreshItemWhenQtyZero() {
  for (RewardItem& item : listRewardItem) {
    if (item.itemId != rewardPointId || item.qty != 1) continue;
    item.qty = 0;
    ZarnUIShop::DestroyChildrenNamed(*shop_->layout.list_item, std::to_string(item.itemId));
    AddItemToviewReward(item);
  }
}

// --- the delivery form ---

void PointExchange::btnConfirmationExchangePoint() {
  if (auto* popup = shop_->Collaborators().confirmation) popup->operate(false);
  // The lists are emptied before the fields are, so rows rebuilt in answer to a cleared field
  // cannot come from the previous exchange.
  cityCodeList.clear();
  provinceList.clear();
  layout.dropdownProvince->options.clear();
  layout.formUserPointExchange->SetActive(true);
  layout.inputFieldProvinceListObject->SetActive(false);
  layout.txtErrorRewardPoint->GetNode().SetActive(false);
  provinceCode = 0;
  for (ui::InputField* field :
       {layout.inputFormCity, layout.inputFullNameFormRewardPoint, layout.inputEmailFormRewardPoint,
        layout.inputTeleponFormRewardPoint, layout.inputAddressFormRewardPoint, layout.inputFormZipCode,
        layout.inputFieldProvince})
    field->SetText("");
  layout.dropdownProvince->options = {ExchangeText("L_CHOOSE_PROVINCE").value_or("")};
  // The only option is the prompt, and it is selected without notice so that preparing the form
  // does not count as a choice.
  layout.dropdownProvince->SetValueWithoutNotify(0);
  // Provinces are asked for at each opening of the form, since the old list was just cleared;
  // onGetProvinceData fills in the rows.
  if (const auto socket = ZarnUserData::socket)
    socket->Emit("get_province");
  else
    Log::Error(kPointExchangeTitle, "no lobby socket to ask for the provinces");
}

void PointExchange::AddProvinceRow(const Province& province) {
  ui::Button& row = ui::AddCaptionButton(*layout.inputFieldProvinceList, std::to_string(province.province_code),
                                         "txtProvince", "list_row");
  ApplyChoiceRowLayout(row.GetNode());
  ui::Caption(&row)->text = province.province_name;
  // The row keeps its own copy of the province, so it does not depend on provinceList staying
  // unchanged.
  row.onClick.Add(shop_->LifeToken(), [this, province] { ChooseProvince(province); });
}

// Rebuilds the province rows in one of three ways. "reset" restores the full list but hides it,
// "search" keeps the names containing the typed text, and "show" lists everything. With Aceh, Bali
// and Banten loaded, typing "ba" leaves Bali and Banten. Any other word clears the rows and leaves
// the visibility alone.
void PointExchange::provinceValueChangeCheck(const std::string& type) {
  // The view goes back to the top, as a scroll position from a longer list could lie beyond the
  // end of a short one.
  layout.inputFieldProvinceList->rect.position = {0, 0};
  if (auto* view = layout.inputFieldProvinceListObject->Get<ui::ScrollView>()) view->SetVerticalNormalizedPosition(1);
  std::vector<Province> rows;
  if (type == "reset") {
    // Cities belong to a province, so without one both the loaded cities and the typed city are
    // dropped.
    cityCodeList.clear();
    layout.inputFormCity->SetText("");
    layout.inputFieldProvinceListObject->SetActive(false);
    rows = provinceList;
  } else if (type == "search") {
    const std::string& typed = layout.inputFieldProvince->GetText();
    for (const Province& p : provinceList)
      if (ContainsNoCase(p.province_name, typed)) rows.push_back(p);
    layout.inputFieldProvinceListObject->SetActive(true);
  } else if (type == "show") {
    rows = provinceList;
    layout.inputFieldProvinceListObject->SetActive(true);
  }
  ZarnUIShop::deleteOldObject(*layout.inputFieldProvinceList);
  for (const Province& p : rows) AddProvinceRow(p);
}

void PointExchange::ChooseProvince(const Province& province) {
  layout.inputFieldProvince->SetText(province.province_name);
  // The code is set after the text on purpose: the field's change listener resets it to 0, so the
  // other order could lose the choice.
  provinceCode = province.province_code;
  platform::OrderedJson body = platform::OrderedJson::object();
  body["provinceCode"] = province.province_code;
  if (const auto socket = ZarnUserData::socket) socket->Emit("get_city", body);
  // Hidden last, because a search started by the text change shows the list again.
  layout.inputFieldProvinceListObject->SetActive(false);
}

// Entry 0 is the prompt, so the codes are shifted by one: value 3 reads index 2. With only two
// codes that value is logged and ignored instead of reading past the end.
void PointExchange::onDropdownProvinceValueChanged(int value) {
  if (value <= 0) return;
  const auto n = static_cast<size_t>(value);
  if (n > provinceCodeList.size()) {
    Log::Error(kPointExchangeTitle, "province entry " + std::to_string(value) + " has no code; ignored");
    return;
  }
  const int code = provinceCodeList[n - 1];
  // Choosing the same province again sends no second request, so the cities already loaded and the
  // typed city stay.
  if (code == provinceCode) return;
  provinceCode = code;
  platform::OrderedJson body = platform::OrderedJson::object();
  body["provinceCode"] = code;
  if (const auto socket = ZarnUserData::socket) socket->Emit("get_city", body);
}

void PointExchange::cityValueChangeCheck() {
  // Edited text no longer stands for the chosen city, so its id is dropped until a row is pressed
  // again.
  cityCode = 0;
  ZarnUIShop::deleteOldObject(*layout.cityListObjPos);
  const std::string& typed = layout.inputFormCity->GetText();
  std::vector<City> matches;
  // Empty text matches nothing by design: the list closes instead of offering every city of the
  // province.
  if (!typed.empty())
    for (const City& c : cityCodeList)
      if (ContainsNoCase(c.city, typed)) matches.push_back(c);
  if (matches.empty()) {
    layout.cityList->SetActive(false);
    return;
  }
  layout.cityList->SetActive(true);
  for (const City& c : matches) {
    ui::Button& row = ui::AddCaptionButton(*layout.cityListObjPos, std::to_string(c.id), "txtCity", "list_row");
    ApplyChoiceRowLayout(row.GetNode());
    ui::Caption(&row)->text = c.city;
    row.onClick.Add(shop_->LifeToken(), [this, c] { ChooseCity(c); });
  }
}

void PointExchange::ChooseCity(const City& city) {
  // The text comes first for the same reason as in ChooseProvince: the city listener sets the id
  // to 0 and may show the list, so both are settled after it.
  layout.inputFormCity->SetText(city.city);
  cityCode = city.id;
  layout.cityList->SetActive(false);
}

// The line is shown even when the key has no text; its former wording then stays.
void PointExchange::ErrorLine(const char* key) {
  if (auto text = ExchangeText(key)) layout.txtErrorRewardPoint->text = *text;
  layout.txtErrorRewardPoint->GetNode().SetActive(true);
}

void PointExchange::SendExchange() {
  // The flag stays false on both early returns below and turns true only when a request is about
  // to go out, so a rejected form does not leave the shop marked as busy.
  shop_->isPurchasing = false;
  const AddressForm form{layout.inputFullNameFormRewardPoint->GetText(),
                         layout.inputEmailFormRewardPoint->GetText(),
                         layout.inputTeleponFormRewardPoint->GetText(),
                         layout.inputAddressFormRewardPoint->GetText(),
                         provinceCode,
                         cityCode,
                         layout.inputFormZipCode->GetText()};
  // Only the first failed test is shown; the form stays open with its contents, ready for another
  // press.
  if (const auto failed = CheckAddressForm(form)) {
    ErrorLine(*failed);
    return;
  }
  const auto socket = ZarnUserData::socket;
  if (!socket) {
    Log::Error(kPointExchangeTitle, "no lobby socket for the exchange");
    return;
  }
  shop_->isPurchasing = true;
  platform::OrderedJson body = platform::OrderedJson::object();
  body["itemId"] = rewardPointId;
  body["fullname"] = form.fullname;
  body["email"] = form.email;
  // Each exchange is for one piece, whatever the stock.
  body["qty"] = 1;
  body["phone"] = form.phone;
  body["address"] = form.address;
  body["zipCode"] = form.zipCode;
  body["provinceCode"] = form.provinceCode;
  // The city's id travels under the name "regionId"; the province keeps its own name.
  body["regionId"] = form.cityCode;
  socket->Emit("purchase_item", body);
  // The loading screen started here is stopped by both purchase replies, before they examine their
  // data.
  if (auto* loading = shop_->Collaborators().loading) loading->StartLoadingScene(false);
}

// --- replies ---

void PointExchange::onItemReward(const Event& e) {
  std::string error;
  auto items = ReadRewardItems(e.data, error);
  // The shop's loading display ends before the reply is judged, so a malformed list cannot leave
  // it running.
  if (auto* lobbyPopups = shop_->Collaborators().lobbyPopups) lobbyPopups->StopLoadingDataShop();
  if (!items) {
    Log::Error("Socket IO On Item Reward", "\"item_point\" dropped: " + error);
    return;
  }
  // The point tab opened before the first list arrived was built empty: the
  // list fills it then, instead of leaving it empty until the shop reopens.
  const bool fillsEmptyTab = listRewardItem.empty() && shop_->menuActive == "point";
  listRewardItem = std::move(*items);
  // A list that arrives at other times is only stored, and the cards show it when the tab is next
  // built. After a purchase updateQty forces the rebuild, so that stock marks follow the new
  // quantities; it is cleared first so that it serves one reply.
  if (updateQty || fillsEmptyTab) {
    updateQty = false;
    shop_->onMenuPoint();
  }
}

void PointExchange::onGetProvinceData(const Event& e) {
  std::string error;
  auto provinces = ReadProvinces(e.data, error);
  if (!provinces) {
    Log::Error("Socket IO On Get Province", "\"get_province\" dropped: " + error);
    return;
  }
  // Reached only with a fully readable list; a dropped reply keeps the previous provinces. The
  // rows are rebuilt in full without changing whether the list is visible.
  provinceList = std::move(*provinces);
  ZarnUIShop::deleteOldObject(*layout.inputFieldProvinceList);
  for (const Province& p : provinceList) AddProvinceRow(p);
}

void PointExchange::onGetCityData(const Event& e) {
  std::string error;
  auto cities = ReadCities(e.data, error);
  if (!cities) {
    Log::Error("Socket IO On Get City", "\"get_city\" dropped: " + error);
    return;
  }
  // Rows and text of the former province go before the new cities are stored. No rows are built
  // here: they appear when the player types part of a city name.
  ZarnUIShop::deleteOldObject(*layout.cityListObjPos);
  layout.inputFormCity->SetText("");
  cityCodeList = std::move(*cities);
}

void PointExchange::onPurchaseSuccessItem(const Event& e) {
  constexpr const char* kReply = "Socket IO On Purchase Success Item";
  const auto& c = shop_->Collaborators();
  // The busy flag and loading screen are cleared before the data is read, so even a malformed
  // reply lets the player go on.
  shop_->isPurchasing = false;
  if (c.loading) c.loading->StopLoadingScene();
  const auto point = ReadAmount(e.data, "point");
  if (!point) {
    Log::Error(kReply, "\"point\" missing, not decimal text or negative; dropped");
    return;
  }
  auto& prefs = Services::Prefs();
  // The stored count goes up first because countRewardHistory reads it back: a stored 3 becomes 4,
  // and the badge shows 4.
  prefs.SetInt(SettingKeys::reward_history, prefs.GetInt(SettingKeys::reward_history) + 1);
  countRewardHistory();
  layout.formUserPointExchange->SetActive(false);
  layout.txtsuccessfullBuyGoods->text = ExchangeText("L_BUY_GOODS_SUCCESSFULLY").value_or("") + " " +
                                        StringShortcut::ConvertStringCase(GlobalVariable::itemName, 1);
  layout.txtSuccessPurchaseItemValue->text = GlobalVariable::itemName;
  // The shop may have closed meanwhile and emptied its cache: the popup
  // then keeps the placeholder, and the balance is booked all the same.
  const auto& cache = shop_->imgRewardItem;
  if (auto it = cache.find(responseImageItemId); it != cache.end())
    layout.imgSuccessPurchaseItem->sprite = it->second;
  else
    layout.imgSuccessPurchaseItem->SetSprite(ZarnUIShop::skeletonItemImg);
  layout.popupSuccessPurchaseItem->SetActive(true);
  // The reply carries the new balance, not the cost, so it replaces the old value instead of being
  // subtracted from it. It is stored before UpdateAllBalance runs, so the refresh can see it.
  ZarnUserData::point = *point;
  shop_->layout.txtPoint->text = ZarnHelperFunction::convertChip(*point) + " Poin";
  if (c.balances) c.balances->UpdateAllBalance();
  // The fresh list brings the remaining stock, and the flag makes onItemReward redraw the tab when
  // it arrives.
  RequestItemReward();
  updateQty = true;
}

void PointExchange::onPurchaseFailItem(const Event& e) {
  constexpr const char* kReply = "Socket IO On Purchase Fail Item";
  const auto& c = shop_->Collaborators();
  shop_->isPurchasing = false;
  if (c.loading) c.loading->StopLoadingScene();
  const auto isError = json::GetBool(e.data, "isError");
  if (!isError) {
    Log::Error(kReply, "\"isError\" missing or mistyped; dropped");
    return;
  }
  // The error code is required only when the reply says it is an error; otherwise none of the
  // cases below applies.
  if (*isError) {
    const auto code = json::GetInt32(e.data, "errCode");
    if (!code) {
      Log::Error(kReply, "\"errCode\" missing or mistyped; dropped");
      return;
    }
    // This case is handed over to the shop's own popup and ends here, without touching the form.
    if (*code == 1029) {
      shop_->userBannedPopUp(1029);
      return;
    }
    // The server can refuse for lack of points even though GateExchange passed, since that test
    // used the balance held on this side. The player gets the same message as the gate gives.
    if (*code == 1512) {
      if (c.notices)
        if (auto t = ExchangeText("L_POPUP_NOT_ENOUGH_POINT")) c.notices->ShowPopUpNotif(1, *t);
    } else if (*code == 1522) {
      const auto message = ExchangeText("L_TRANSACTION_PRODUCT_TXT_OUT_OF_STOCK");
      const auto button = ExchangeText("L_TRANSACTION_PRODUCT_BTN_OUT_OF_STOCK");
      if (message && button && c.confirmation)
        c.confirmation->openPopup(PopupConfirmation::kConfirmClose, *message, *button, nullptr);
      // The form closes whether or not the popup could be shown, since this item can no longer be
      // had.
      layout.formUserPointExchange->SetActive(false);
      // Cards are found by name, which is the item id as text: id 12 looks for a card named "12".
      // The mark is switched on directly, without waiting for a new list.
      const std::string name = std::to_string(rewardPointId);
      for (const auto& card : shop_->layout.list_item->Children())
        if (card->Name() == name)
          if (ui::Node* mark = card->FindChild("outOfStock")) mark->SetActive(true);
    }
  }
  layout.txtErrorRewardPoint->text = e.data.dump();
}

}  // namespace shop

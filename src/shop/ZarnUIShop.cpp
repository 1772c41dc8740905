/*
 * Builds the shop panel and runs it through opening, tab changes, item cards, overlays and
 * closing. Sections, tab builders and reply handlers are registered with it and called at the
 * matching moments. Opening starts a step that waits for sign-in and then asks the lobby socket
 * for the items, and replies are passed on by Route. A tab change records the tab in menuActive,
 * empties list_item and runs the tab's builder, which fills the list again through AddCard.
 * Pictures arrive later in steps of their own and are kept in caches until the shop closes.
 */
#include "shop/ZarnUIShop.h"

#include <algorithm>
#include <cctype>

#include "foundation/LoadingManagerLobby.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/BalanceLobbyController.h"
#include "lobby/GlobalLobby.h"
#include "lobby/PurchaseResultPort.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/HttpPicture.h"
#include "platform/net/HttpWait.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "shop/ShopLayout.h"
#include "shop/ZarnIAPManager.h"
#include "shop/ZarnUIShopLayout.h"

namespace shop {
namespace ui = platform::ui;
using foundation::SettingKeys;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Log;
using platform::Services;

namespace {
constexpr const char* kZarnUIShopTitle = "ZarnUIShop";
}  // namespace

ZarnUIShop* ZarnUIShop::zarnUIShop = nullptr;
// The constant exists for the side effect of its initialiser, which registers a reset that clears
// the static pointer.
[[maybe_unused]] const bool kShopReset =
    platform::ResetRegistry::Add("ZarnUIShop", [] { ZarnUIShop::zarnUIShop = nullptr; });

ZarnUIShop::ZarnUIShop(const Context& context) : context_(context) { zarnUIShop = this; }

ZarnUIShop::~ZarnUIShop() {
  // Another shop may have been constructed meanwhile and have put itself here; its pointer must
  // survive the end of this one.
  if (zarnUIShop == this) zarnUIShop = nullptr;
}

std::optional<std::string> ZarnUIShop::Text(const char* key) {
  return ZarnHelperFunction::DictionaryText(key, kZarnUIShopTitle);
}

std::string ZarnUIShop::UpperCase(std::string s) { return platform::AsciiUpper(s); }

std::string ZarnUIShop::ServerUrl() { return Services::Prefs().GetString(SettingKeys::server_url); }

bool ZarnUIShop::IndonesianPictures() { return SettingKeys::LanguageCode() == "ID_id"; }

// The order matters. BuildLayout fills the pointers in layout that the following lines use, the
// sections are added before the loop builds them, and the positions are applied last, when the
// nodes of the panel and the sections exist.
void ZarnUIShop::Awake() {
  BuildLayout();
  if (context_.balances) {
    // The lobby's balance rewrite fills the shop's header too.
    auto& labels = context_.balances->labels;
    labels.shopChipBalance = layout.txtChip;
    labels.shopGoldBalance = layout.txtGold;
    labels.shopPointBalance = layout.txtPoint;
  }
  paymentGold.Build(*layout.panel);
  // An overlay pairs a test of whether it is shown with the action that closes it. The close
  // actions rely on that test having just passed, which is why the one for the confirmation uses
  // its pointer unchecked.
  AddOverlay(kChipSuccess, [this] { return layout.popup_result_success->ActiveSelf(); },
             [this] { layout.popup_result_success->SetActive(false); });
  AddOverlay(kConfirmation, [this] { return context_.confirmation && context_.confirmation->IsOpen(); },
             [this] { context_.confirmation->operate(false); });
  AddOverlay(kDuplicateTransaction, [this] { return layout.popupDuplicateTransaction->ActiveSelf(); },
             [this] { layout.popupDuplicateTransaction->SetActive(false); });
  AddSections();
  for (auto& s : sections_) s->Build(*this);
  ApplyShopLayout(GetNode());
}

// The nodes belong to the tree under root, and layout only borrows pointers to them. The popups
// are children of root and not of the panel, so hiding the panel does not hide them. Panel and
// popups start out inactive.
void ZarnUIShop::BuildLayout() {
  ui::Node& root = GetNode();
  layout.panel = &ui::AddImage(root, "PanelShop", "panel_shop").GetNode();
  ui::Node& panel = *layout.panel;
  layout.btnBack = &ui::AddButton(panel, "btnBack", "button_back");
  layout.btnChipShop = &ui::AddCaptionButton(panel, "btnChipShop", "txtChipShop", tabClick);
  ui::Caption(layout.btnChipShop)->text = "Chip";
  layout.btnGoldShop = &ui::AddCaptionButton(panel, "btnGoldShop", "txtGoldShop", tabClick);
  layout.btnPointShop = &ui::AddCaptionButton(panel, "btnPointShop", "txtPointShop", tabClick);
  // Each balance beside the icon of its money.
  ui::AddImage(panel, "imgChip", spriteChip);
  layout.txtChip = &ui::AddText(panel, "txtChip");
  ui::AddImage(panel, "imgGold", spriteCoin);
  layout.txtGold = &ui::AddText(panel, "txtGold");
  ui::AddImage(panel, "imgPoint", spritePoint);
  layout.txtPoint = &ui::AddText(panel, "txtPoint");
  layout.btnHistory = &AddFooterButton(panel, "btnHistory", "txtHistory", "button_history", "icon_history");
  layout.notifRewardHistory = &ui::AddImage(panel, "notifRewardHistory", "badge_history").GetNode();
  layout.btnHistory->GetNode().SetActive(false);
  layout.notifRewardHistory->SetActive(false);
  // The cards scroll sideways in their view when they are more than it shows.
  layout.scrollItem = &panel.AddChild("scrollItem").Add<ui::ScrollView>();
  layout.scrollItem->horizontal = true;
  layout.scrollItem->vertical = false;
  layout.list_item = &layout.scrollItem->GetNode().AddChild("list_item");
  layout.scrollItem->content = layout.list_item;

  // The chip purchase's success popup, over the panel.
  ui::Node& success = ui::AddImage(root, "popup_result_success", "popup_result").GetNode();
  layout.popup_result_success = &success;
  layout.txtsuccessfullBuyChipCongratulation = &ui::AddText(success, "txtsuccessfullBuyChipCongratulation");
  layout.txtsuccessfullBuyChip = &ui::AddText(success, "txtsuccessfullBuyChip");
  layout.chipOrCoinImage = &ui::AddImage(success, "chipOrCoinImage", skeletonItemImg);
  layout.imgChipOrCointIcon = &ui::AddImage(success, "imgChipOrCointIcon", spriteChip);
  layout.txtPopUpSuccessValue = &ui::AddText(success, "txtPopUpSuccessValue");
  layout.promoObject = &success.AddChild("promoObject");
  layout.txtPromoAmount = &ui::AddText(*layout.promoObject, "txtPromoAmount");
  layout.imgPromo = &ui::AddImage(*layout.promoObject, "imgPromo", spriteChip);
  layout.btnPopUpResultDone =
      &ui::AddCaptionButton(success, "btnPopUpResultDone", "txtsuccessfullBuyChipDone", "button_done");
  layout.txtsuccessfullBuyChipDone = ui::Caption(layout.btnPopUpResultDone);
  success.SetActive(false);

  ui::Node& duplicate = ui::AddImage(root, "popupDuplicateTransaction", "popup_duplicate").GetNode();
  layout.popupDuplicateTransaction = &duplicate;
  layout.txtDuplicateTransaction = &ui::AddText(duplicate, "txtDuplicateTransaction");
  layout.btnChangeAccountDuplicate = &ui::AddButton(duplicate, "btnChangeAccountDuplicate");
  layout.btnChangeLater = &ui::AddButton(duplicate, "btnChangeLater");
  duplicate.SetActive(false);

  // The listeners are added with this component's life token, as they capture this.
  layout.btnBack->onClick.Add(LifeToken(), [this] { CloseShop(); });
  layout.btnChipShop->onClick.Add(LifeToken(), [this] { onMenuChip(); });
  layout.btnGoldShop->onClick.Add(LifeToken(), [this] { onMenuKoin(); });
  layout.btnPointShop->onClick.Add(LifeToken(), [this] { onMenuPoint(); });
  layout.btnPopUpResultDone->onClick.Add(LifeToken(), [this] { layout.popup_result_success->SetActive(false); });
  panel.SetActive(false);
}

ui::Button& ZarnUIShop::AddFooterButton(ui::Node& parent, const char* name, const char* caption, const char* sprite,
                                        const char* icon) {
  ui::Button& button = ui::AddCaptionButton(parent, name, caption, sprite);
  ui::AddImage(button.GetNode(), "imgIcon", icon);
  return button;
}

void ZarnUIShop::Start() { LanguageCheck(); }

void ZarnUIShop::LanguageCheck() {
  const std::pair<ui::Text*, const char*> texts[] = {
      {layout.txtsuccessfullBuyChipDone, "L_BUY_CHIP_DONE"},
      {layout.txtsuccessfullBuyChipCongratulation, "L_CONGRATULATION"},
      {ui::Caption(layout.btnGoldShop), "L_GOLD"},
      {ui::Caption(layout.btnPointShop), "L_GOODS"},
      // The footer's buttons read as the panels they open.
      {ui::Caption(layout.btnHistory), "L_SHOP_TRANSACTION_HISTORY_TITLE"},
  };
  ZarnHelperFunction::AssignTexts(texts, kZarnUIShopTitle);
}

void ZarnUIShop::Update() {
  for (auto& s : sections_) s->Update();
}

void ZarnUIShop::AddSection(std::unique_ptr<ShopSection> section) { sections_.push_back(std::move(section)); }

void ZarnUIShop::OnReply(const std::string& event, std::function<void(const Event&)> handler) {
  // A second handler for the same event replaces the first. SetTabContent treats a tab's builder
  // the same way.
  replies_[event] = std::move(handler);
}

void ZarnUIShop::SetTabContent(const std::string& tab, std::function<void()> build) { tabs_[tab] = std::move(build); }

void ZarnUIShop::AddOverlay(int order, std::function<bool()> shown, std::function<void()> close) {
  overlays_.push_back({order, std::move(shown), std::move(close)});
  // The lowest order comes first and is the first that escapeButtonHandler tries. Being stable,
  // the sort keeps equal orders as they were added: adding 2, 1 and another 2 gives 1, the first
  // 2, then the second 2.
  std::stable_sort(overlays_.begin(), overlays_.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
}

void ZarnUIShop::Route(const std::string& event, const Event& e) {
  ZarnHelperFunction::LogData("Socket IO On " + event, Log::Dump(e.data), false);
  auto it = replies_.find(event);
  // An empty handler is treated like a missing one, because calling an empty std::function throws.
  if (it == replies_.end() || !it->second) {
    Log::Error(kZarnUIShopTitle, "no handler for \"" + event + "\"; dropped");
    return;
  }
  it->second(e);
}

// --- opening ---

void ZarnUIShop::onSceneActive() { Open(true); }

void ZarnUIShop::onFromBackScene() { Open(false); }

// push is false when the player comes back from another scene; the panel is then not recorded
// through lastScene a second time.
void ZarnUIShop::Open(bool push) {
  // An earlier opening may still be waiting for sign-in. Left running, it would go on beside the
  // new step and ask for the items twice.
  StopStep(openShop);
  layout.panel->SetActive(true);
  if (push) ZarnHelperFunction::lastScene(PanelName());
  paymentGold.currTransferType = 1;
  // A purchase sent before the shop last closed may still await its answer.
  if (iap_) iap_->ShopOpened();
  // Must follow ShopOpened, which releases the holds of purchases already at the store. Computed
  // earlier, this would still count them and keep escapeButtonHandler from closing the shop.
  isPurchasing = PurchaseOutstanding();
  chipId = 0;
  getBonusType = 0;
  getBonusGoldType = 0;
  for (auto& s : sections_) s->OnOpen();
  openShop = StartStep(GotoShop());
}

platform::Step ZarnUIShop::GotoShop() {
  // The panel is already visible at this point; only the requests wait for the sign-in. Close
  // stops this step, so a shop closed during the wait asks for nothing.
  co_await platform::WaitUntil([] { return ZarnUserData::isLoggedIn; });
  if (context_.lobbyPopups) context_.lobbyPopups->StartLoadingDataShop();
  if (const auto socket = ZarnUserData::socket) {
    for (const char* event : {"user_notif", "item_gold", "item_point"}) socket->Emit(event);
  } else {
    Log::Error(kZarnUIShopTitle, "no lobby socket to ask for the shop's items");
  }
  // The gold cards are built from the list the purchase manager holds now. If that is still empty,
  // its "item_cash" handler calls onMenuKoin again once the list arrives.
  if (Services::Prefs().GetString(SettingKeys::shop_open) == "item_cash") onMenuKoin();
}

// --- tabs ---

void ZarnUIShop::SetTab(const char* tab) {
  // The list and the scroll view are both put back to the start, or the new tab would open at the
  // offset the last one was left at.
  layout.list_item->rect.position = {0, 0};
  layout.scrollItem->SetHorizontalNormalizedPosition(0);
  const std::string name = tab;
  if (name != "gold" && paymentGold.scrollViewTransfer) paymentGold.scrollViewTransfer->SetActive(false);
  // Set before clickMenu, which chooses the highlighted tab and the side text from it and passes
  // it to the sections.
  menuActive = name;
  if (name == "point") layout.btnHistory->GetNode().SetActive(true);
  clickMenu();
  auto it = tabs_.find(name);
  // The builder has to run after clickMenu, which ends by removing the cards in list_item. Called
  // before it, the new cards would be removed with the old ones.
  if (it != tabs_.end() && it->second) it->second();
}

// The chip cards are built by a direct call after SetTab has emptied the list, whereas the gold
// and point tabs depend on a builder registered through SetTabContent.
void ZarnUIShop::onMenuChip() {
  SetTab("chip");
  InstantiateListItemChip();
}

void ZarnUIShop::onMenuKoin() { SetTab("gold"); }

void ZarnUIShop::onMenuPoint() { SetTab("point"); }

// First puts the three tabs, the side text and the history button into their unselected state,
// then switches on what belongs to menuActive. Nothing of the previous tab has to be known or
// undone one by one.
void ZarnUIShop::clickMenu() {
  for (ui::Button* tab : {layout.btnChipShop, layout.btnGoldShop, layout.btnPointShop})
    tab->GetNode().Get<ui::Image>()->SetSprite(tabClick);
  paymentGold.txtInsidePayment->GetNode().SetActive(false);
  layout.btnHistory->GetNode().SetActive(false);
  layout.notifRewardHistory->SetActive(false);
  auto side = [this](const char* key) {
    if (auto text = Text(key)) paymentGold.txtInsidePayment->text = *text;
    paymentGold.txtInsidePayment->GetNode().SetActive(true);
  };
  if (menuActive == "chip") {
    paymentGold.deactivate();
    layout.btnChipShop->GetNode().Get<ui::Image>()->SetSprite(tabClicked);
    side("L_SIDEBAR_SHOP_DESCRIPTION_GOLD");
  } else if (menuActive == "gold") {
    paymentGold.activate();
    layout.btnGoldShop->GetNode().Get<ui::Image>()->SetSprite(tabClicked);
  } else if (menuActive == "point") {
    paymentGold.deactivate();
    layout.btnHistory->GetNode().SetActive(true);
    layout.btnPointShop->GetNode().Get<ui::Image>()->SetSprite(tabClicked);
    side("L_SIDEBAR_SHOP_DESCRIPTION_POINT");
  }
  // The sections hear of the new tab while the old cards are still in the list; the cards go right
  // after.
  for (auto& s : sections_) s->OnTab(menuActive);
  deleteOldObject(*layout.list_item);
}

void ZarnUIShop::deleteOldObject(ui::Node& object) {
  DestroyChildren(object, [](const ui::Node&) { return true; });
}

void ZarnUIShop::DestroyChildrenNamed(ui::Node& object, const std::string& name) {
  DestroyChildren(object, [&name](const ui::Node& child) { return child.Name() == name; });
}

void ZarnUIShop::DestroyChildren(ui::Node& object, const std::function<bool(const ui::Node&)>& which) {
  // Outside a frame a node goes at once, so the list is taken first.
  std::vector<ui::Node*> old;
  // Nodes already waiting for destruction are left out, so a second call within the same frame
  // does not rename and destroy them again.
  for (const auto& child : object.Children())
    if (!child->PendingDestroy() && which(*child)) old.push_back(child.get());
  for (ui::Node* child : old) {
    // Out of the way of the new cards, which take the same names.
    child->SetName(child->Name() + " (old)");
    // Hidden right away, since a node destroyed during a frame can stay among the children until
    // later, where it would still be drawn and counted as a card.
    child->SetActive(false);
    child->Destroy();
  }
}

// --- cards ---

ZarnUIShop::Card ZarnUIShop::ItemCard(const char* folder, PictureCache* pictures, int id, int bonusType,
                                      std::string name, const platform::Decimal& amount) {
  // The picture address is relative: folder "gold" and id 7 give "store/gold/7.png", and AddCard
  // puts the server's address in front. Price, currency and onBuy are left for the caller to fill
  // in.
  Card card;
  card.id = id;
  card.pictures = pictures;
  card.pictureUrl = std::string("store/") + folder + "/" + std::to_string(id) + ".png";
  card.bonusType = bonusType;
  card.name = std::move(name);
  card.amount = ZarnHelperFunction::CurrencyFormat(amount);
  return card;
}

// Builds the card with placeholder pictures and returns without waiting for downloads. The node is
// named after the item's id, which is why DestroyChildren renames old cards before new ones come
// in.
ui::Node* ZarnUIShop::AddCard(const Card& card) {
  ui::Node& node = ui::AddImage(*layout.list_item, std::to_string(card.id), "item_card").GetNode();
  ui::Image& picture = ui::AddImage(node, "imgItem", skeletonItemImg);
  // Dark on the card's light face.
  constexpr ui::Color kOnCard{0.16f, 0.18f, 0.32f, 1};
  ui::AddText(node, "txtName", card.name).color = kOnCard;
  ui::AddText(node, "txtAmount", card.amount).color = kOnCard;
  ui::AddImage(node, "outOfStock", "out_of_stock").GetNode().SetActive(false);
  ui::Button& buy = ui::AddButton(node, "btnBuy", "button_buy");
  ui::AddText(buy.GetNode(), "txtPrice", card.price);
  ui::Text& currency = ui::AddText(buy.GetNode(), "txtCurrency", card.currency);
  currency.GetNode().SetActive(!card.currency.empty());
  ui::Image& badge = ui::AddImage(node, "imgBonus");
  badge.GetNode().SetActive(false);
  ApplyShopCardLayout(node);
  // Counts the visible cards, the new one included, and centres the row again after each addition.
  // Right after a change of tab, five old cards awaiting destruction and three new ones give 3, so
  // the old ones do not push the row aside.
  int cards = 0;
  for (const auto& child : layout.list_item->Children()) cards += child->ActiveSelf() && !child->PendingDestroy();
  layouts::CentreItemRow(*layout.list_item, cards);

  // A card without a cache keeps the skeleton picture and starts no download.
  if (card.pictures) {
    auto it = card.pictures->find(card.id);
    if (it != card.pictures->end()) {
      picture.sprite = it->second;
    } else {
      // The placeholder first, so that no second download starts for the id.
      (*card.pictures)[card.id] = picture.sprite;
      StartStep(DownloadCardPicture(ServerUrl() + card.pictureUrl, card.pictures, card.id, &picture));
    }
  }
  // A bonus type of 0 means no badge. menuActive is passed by value, so the step keeps the tab the
  // card was built for even if the player moves to another one during the download.
  if (card.bonusType != 0) StartStep(DownloadImagePromo(menuActive, card.id, &badge));
  if (card.onBuy) buy.onClick.Add(LifeToken(), card.onBuy);
  return &node;
}

platform::Step ZarnUIShop::DownloadCardPicture(std::string url, PictureCache* cache, int id, ui::Image* image) {
  // Taken before the wait, because the card can be destroyed while the picture loads, and image
  // would then dangle. The token is what tells afterwards whether image may still be touched.
  const auto life = image->GetNode().LifeToken();
  platform::HttpResponse r;
  co_await platform::AwaitPicture(Services::GetHttp(), url, &r);
  SpritePtr sprite;
  if (!r.ok || !r.picture) {
    Log::Error(kZarnUIShopTitle, "item picture " + url + ": " + r.error);
    // A failure is cached too, so the id is not requested again until the cache is cleared.
    sprite = std::make_shared<ui::Sprite>(ui::Sprite{goldChip, 0, 0, {}});
  } else {
    sprite = platform::HttpPicture::ToSprite(*r.picture, url);
  }
  (*cache)[id] = sprite;
  if (!life.expired()) image->sprite = sprite;
}

platform::Step ZarnUIShop::DownloadImagePromo(std::string tab, int id, ui::Image* image) {
  const auto life = image->GetNode().LifeToken();
  // The tab is part of the key because items of different tabs can share an id.
  const auto key = std::make_pair(tab, id);
  // A hit is handled before the first wait, so a cached badge needs no download.
  if (auto it = imgBonus.find(key); it != imgBonus.end()) {
    image->sprite = it->second;
    image->GetNode().SetActive(true);
    co_return;
  }
  image->GetNode().SetActive(true);
  // The badge lies beside the item's own picture with "-2" added: tab "gold" and id 7 give
  // "store/gold/7-2.png".
  const std::string url = ServerUrl() + "store/" + tab + "/" + std::to_string(id) + "-2.png";
  platform::HttpResponse r;
  co_await platform::AwaitPicture(Services::GetHttp(), url, &r);
  // Here the check comes before the result is used at all, so a badge whose card is gone is
  // neither shown nor cached.
  if (life.expired()) co_return;
  if (!r.ok || !r.picture) {
    Log::Error(kZarnUIShopTitle, "bonus badge " + url + ": " + r.error);
    // Unlike a failed item picture, a failed badge is not put in the cache, so the next card for
    // this item tries the download again.
    image->SetSprite(goldChip);
    co_return;
  }
  auto sprite = platform::HttpPicture::ToSprite(*r.picture, url);
  imgBonus[key] = sprite;
  image->sprite = sprite;
}

// --- closing ---

void ZarnUIShop::Close() {
  // A closed shop sends nothing: its opening step ends with it.
  StopStep(openShop);
  layout.panel->SetActive(false);
  ZarnHelperFunction::removeLastScene();
  if (context_.globalLobby) context_.globalLobby->activateLastScene();
}

void ZarnUIShop::CloseShop() {
  Close();
  ZarnHelperFunction::buttonClicked = false;
  onCloseShop();
}

// Clearing shop_open keeps the next opening from going straight to the gold tab. With the caches
// emptied, chip, reward and badge pictures are downloaded afresh next time; the gold pictures
// belong to the purchase manager and stay.
void ZarnUIShop::onCloseShop() {
  Services::Prefs().SetString(SettingKeys::shop_open, "");
  deleteOldObject(*layout.list_item);
  imgChipItem.clear();
  imgRewardItem.clear();
  imgBonus.clear();
  if (context_.lobbyPopups) context_.lobbyPopups->StopLoadingDataShop();
  if (context_.confirmation) context_.confirmation->operate(false);
  for (auto& s : sections_) s->OnClose();
}

void ZarnUIShop::ShowPleaseWait() {
  if (context_.notices)
    if (auto text = Text("L_PLEASE_WAIT")) context_.notices->ShowPopUpNotif(1, *text);
}

bool ZarnUIShop::PurchaseOutstanding() const { return sentChip_ || (iap_ && iap_->PurchaseUnderWay()); }

// Meant as a gate at the start of a buy action: true means the press must be dropped, and the
// player has already been asked to wait. OnBuy in the purchase manager uses it this way.
bool ZarnUIShop::AskToWaitForPurchase() {
  if (!PurchaseOutstanding()) return false;
  ShowPleaseWait();
  return true;
}

// Undoes one layer per press. A purchase under way blocks it altogether; otherwise the pending
// purchase popup goes first, then the first shown overlay by order, and the shop itself last. With
// the success popup and the confirmation both open, the first press closes the one of lower order,
// the second the other, and the third leaves the shop.
void ZarnUIShop::escapeButtonHandler() {
  if (isPurchasing) {
    ShowPleaseWait();
    return;
  }
  if (auto* pending = context_.pendingPurchasing; pending && pending->isPopupActive()) {
    pending->deactivateObject();
    return;
  }
  for (const auto& overlay : overlays_) {
    if (!overlay.shown()) continue;
    overlay.close();
    // The sections are told after the overlay is closed, so they find it already gone.
    for (auto& s : sections_) s->AfterOverlayClosed();
    return;
  }
  ZarnHelperFunction::buttonClicked = false;
  Close();
  onCloseShop();
}

void ZarnUIShop::clearReference() {
  // Steps are stopped first, so that none resumes and reaches a section that has already dropped
  // its references.
  StopAllSteps();
  for (auto& s : sections_) s->clearReference();
  ui::RemoveClickListeners(GetNode());
}

}  // namespace shop

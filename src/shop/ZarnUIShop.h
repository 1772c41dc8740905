#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lobby/LobbyScene.h"
#include "lobby/ShopPort.h"
#include "platform/Step.h"
#include "platform/data/Json.h"
#include "shop/PaymentGold.h"
#include "shop/ShopItems.h"
#include "shop/ShopSection.h"

namespace platform::ui {
class Button;
class Image;
class Node;
class ScrollView;
class Text;
struct Sprite;
}  // namespace platform::ui

namespace shop {

class ZarnIAPManager;

// The shop screen on "popup_shop": the chip, gold and point tabs of item
// cards, opened by the lobby's shop buttons on the tab "shop_open" names and
// closed back to the panel below it. The chip tab is its own; the gold tab
// takes its list from the store purchase manager; the point exchange, the
// histories, the problem report and the bank transfer plug in as sections.
class ZarnUIShop : public lobby::ShopPort {
 public:
  using Context = lobby::LobbyScene::Context;
  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;
  // Card pictures by item id.
  using PictureCache = std::map<int, SpritePtr>;

  explicit ZarnUIShop(const Context& context);
  ~ZarnUIShop() override;

  // The shop made last; the purchase manager reaches it through this.
  static ZarnUIShop* zarnUIShop;

  // The store purchase manager of the gold tab, made after the shop.
  void HandPurchaseManager(ZarnIAPManager* iap) { iap_ = iap; }
  ZarnIAPManager* PurchaseManager() const { return iap_; }
  const Context& Collaborators() const { return context_; }

  struct Layout {
    platform::ui::Node* panel = nullptr;  // the visible shop panel
    platform::ui::Button* btnBack = nullptr;
    platform::ui::Button* btnChipShop = nullptr;
    platform::ui::Button* btnGoldShop = nullptr;
    platform::ui::Button* btnPointShop = nullptr;
    platform::ui::ScrollView* scrollItem = nullptr;  // the card list's view
    platform::ui::Node* list_item = nullptr;  // the card list's content
    platform::ui::Text* txtChip = nullptr;
    platform::ui::Text* txtGold = nullptr;
    platform::ui::Text* txtPoint = nullptr;
    platform::ui::Button* btnHistory = nullptr;
    platform::ui::Node* notifRewardHistory = nullptr;
    // The chip purchase's success popup.
    platform::ui::Node* popup_result_success = nullptr;
    platform::ui::Image* chipOrCoinImage = nullptr;
    platform::ui::Image* imgChipOrCointIcon = nullptr;
    platform::ui::Text* txtPopUpSuccessValue = nullptr;
    platform::ui::Text* txtsuccessfullBuyChip = nullptr;
    platform::ui::Text* txtsuccessfullBuyChipCongratulation = nullptr;
    platform::ui::Node* promoObject = nullptr;
    platform::ui::Text* txtPromoAmount = nullptr;
    platform::ui::Image* imgPromo = nullptr;
    platform::ui::Button* btnPopUpResultDone = nullptr;
    platform::ui::Text* txtsuccessfullBuyChipDone = nullptr;
    // The duplicate-transaction panel; only the back key closes it.
    platform::ui::Node* popupDuplicateTransaction = nullptr;
    platform::ui::Text* txtDuplicateTransaction = nullptr;
    platform::ui::Button* btnChangeAccountDuplicate = nullptr;
    platform::ui::Button* btnChangeLater = nullptr;
  };
  Layout layout;
  PaymentGold paymentGold;

  // Pictures of the layout.
  static constexpr const char* tabClick = "tab_click";
  static constexpr const char* tabClicked = "tab_clicked";
  static constexpr const char* skeletonItemImg = "skeleton_item";
  static constexpr const char* goldChip = "gold_chip";
  static constexpr const char* spriteChip = "icon_chip";
  static constexpr const char* spriteCoin = "icon_gold";
  static constexpr const char* spritePoint = "icon_point";

  // --- state ---
  std::string menuActive;  // "chip", "gold", "point"
  platform::StepHandle openShop;
  bool isPurchasing = false;
  int chipId = 0;
  int getBonusType = 0;
  int getBonusGoldType = 0;
  int itemImgId = 0;
  std::string goldName, goldPrice, itemValue, itemBonusValue;
  int goldItemId = 0;  // the gold card pressed last
  std::vector<ChipItem> listChipItem;
  PictureCache imgChipItem;
  PictureCache imgRewardItem;
  // Bonus badges by tab ("chip", "gold") and item id.
  std::map<std::pair<std::string, int>, SpritePtr> imgBonus;

  // --- LobbyPanel ---
  void Awake() override;
  void Start() override;
  void Update() override;
  void onSceneActive() override;
  void onFromBackScene() override;
  void escapeButtonHandler() override;
  void clearReference() override;

  // --- replies the lobby forwards ---
  void onItemChip(const Event& e) override;
  void onPurchaseChip(const Event& e) override;
  void onPurchaseChipFail(const Event& e) override;
  void onItemReward(const Event& e) override { Route("item_point", e); }
  void onPurchaseGold(const Event& e) override { Route("purchase_gold", e); }
  void onCancelPurchaseGold(const Event& e) override { Route("cancel_purchase_gold", e); }
  void onPurchaseSuccessItem(const Event& e) override { Route("purchase_item_ok", e); }
  void onPurchaseFailItem(const Event& e) override { Route("purchase_item_fail", e); }
  void onChipHistory(const Event& e) override { Route("chip_history", e); }
  void onGoldHistory(const Event& e) override { Route("gold_history", e); }
  void onPointHistory(const Event& e) override { Route("point_history", e); }
  void onGetProvinceData(const Event& e) override { Route("get_province", e); }
  void onGetCityData(const Event& e) override { Route("get_city", e); }

  // --- tabs ---
  void onMenuChip();
  void onMenuKoin();
  void onMenuPoint();
  void clickMenu();
  // Destroys every child of `object`.
  static void deleteOldObject(platform::ui::Node& object);
  // Destroys the children of `object` named `name`.
  static void DestroyChildrenNamed(platform::ui::Node& object, const std::string& name);
  // A button along the shop's foot: its caption, then the icon beside it.
  static platform::ui::Button& AddFooterButton(platform::ui::Node& parent, const char* name, const char* caption,
                                               const char* sprite, const char* icon);

  // --- closing ---
  void CloseShop();  // the back button
  void onCloseShop();

  // --- purchases ---
  // A chip or gold purchase started here awaits the answer it must be booked
  // or bound by (ZarnIAPManager::PurchaseUnderWay). Closing the shop forgets
  // none: the next opening keeps the purchase flag set for it.
  bool PurchaseOutstanding() const;
  // Shows "L_PLEASE_WAIT" and answers true while a purchase is outstanding,
  // so that a buy press starts no second one.
  bool AskToWaitForPurchase();
  // A purchase has its answer: the flag stays only for one still waiting.
  void PurchaseEnded() { isPurchasing = PurchaseOutstanding(); }

  // --- chip tab ---
  void InstantiateListItemChip();
  void PopupBuyChipConfirmation(int id);
  void btnConfirmationBuyChip();
  // The banned-account popup, whose only button signs out.
  void userBannedPopUp(int errorCode);
  void btnBannedConfirm();
  void RequestItemChip();

  // --- what the sections plug in ---
  void AddSection(std::unique_ptr<ShopSection> section);
  template <class S>
  S* FindSection() const {
    for (const auto& s : sections_)
      if (auto* t = dynamic_cast<S*>(s.get())) return t;
    return nullptr;
  }
  // The handler of a forwarded reply; the shop logs the payload first.
  void OnReply(const std::string& event, std::function<void(const Event&)> handler);
  // What builds the cards of a tab ("gold", "point") once it is shown.
  void SetTabContent(const std::string& tab, std::function<void()> build);
  // An overlay the back key closes: the lowest `order` first (BackOrder).
  enum BackOrder {
    kAddressForm = 10,
    kChipSuccess = 20,
    kConfirmation = 30,
    kHistory = 40,
    kReport = 50,
    kGoodsSuccess = 60,
    kDuplicateTransaction = 70,
  };
  void AddOverlay(int order, std::function<bool()> shown, std::function<void()> close);

  // One item card under list_item, named by the item id.
  struct Card {
    int id = 0;
    PictureCache* pictures = nullptr;  // the tab's picture cache
    std::string pictureUrl;            // below "server_url"
    int bonusType = 0;                 // a badge unless 0
    std::string name, amount, price;
    std::string currency;              // hidden when empty
    std::function<void()> onBuy;
  };
  platform::ui::Node* AddCard(const Card& card);
  // A card of the tab whose pictures lie in "store/" + folder + "/", with the
  // amount in thousands separators; price, currency and action still to set.
  static Card ItemCard(const char* folder, PictureCache* pictures, int id, int bonusType, std::string name,
                       const platform::Decimal& amount);

  // The dictionary text of a key; nullopt (logged) when it is missing.
  static std::optional<std::string> Text(const char* key);
  // `s` in upper case (ASCII), as the success titles show item names.
  static std::string UpperCase(std::string s);
  // The stored "server_url".
  static std::string ServerUrl();
  // The layout's title and stock pictures come in Indonesian for the stored
  // "lang_code" "ID_id" (also when none is stored), else in English.
  static bool IndonesianPictures();

 private:
  void Open(bool push);
  void Close();
  platform::Step GotoShop();
  void Route(const std::string& event, const Event& e);
  void SetTab(const char* tab);
  platform::Step DownloadCardPicture(std::string url, PictureCache* cache, int id, platform::ui::Image* image);
  platform::Step DownloadImagePromo(std::string tab, int id, platform::ui::Image* image);
  void BuildLayout();
  void AddSections();
  void LanguageCheck();
  void ShowPleaseWait();
  static void DestroyChildren(platform::ui::Node& object, const std::function<bool(const platform::ui::Node&)>& which);

  Context context_;
  ZarnIAPManager* iap_ = nullptr;
  // The chip item whose purchase was sent: its reply is booked by it,
  // whatever was chosen or reset since; a reply with none is dropped.
  struct SentChip {
    int itemId = 0;
    int bonusType = 0;
    std::string name;
  };
  std::optional<SentChip> sentChip_;
  std::vector<std::unique_ptr<ShopSection>> sections_;
  std::map<std::string, std::function<void(const Event&)>> replies_;
  std::map<std::string, std::function<void()>> tabs_;
  struct Overlay {
    int order;
    std::function<bool()> shown;
    std::function<void()> close;
  };
  std::vector<Overlay> overlays_;
};

}  // namespace shop

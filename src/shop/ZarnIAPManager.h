#pragma once
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lobby/LobbyScene.h"
#include "lobby/StorePurchasePort.h"
#include "platform/Step.h"
#include "platform/data/JsonFwd.h"
#include "platform/device/AppStore.h"
#include "shop/ShopItems.h"
#include "shop/ZarnUIShop.h"

namespace shop {

class PendingPurchasing;

// The lobby's store purchase manager: the gold list, its pictures, and every
// purchase of gold through the app store. The lobby server opens each
// purchase ("pre_purchase") before the store charges and verifies its
// receipt ("verify_purchase") before the store is told to confirm it; a
// purchase the server has not accepted stays pending at the store, which
// hands it over again after its next initialisation.
class ZarnIAPManager : public lobby::StorePurchasePort, public platform::StoreListener {
 public:
  using Context = lobby::LobbyScene::Context;
  explicit ZarnIAPManager(const Context& context);

  std::vector<GoldItem> listGoldItem;
  ZarnUIShop::PictureCache imgGoldItem;
  // The products registered with the store, in order.
  std::vector<std::string> builder;
  std::string ProductConsumable;
  std::string googleItemID;
  platform::StoreController* m_Controller = nullptr;

  void Awake() override;
  void Start() override;

  // Replies the lobby forwards.
  void AfterPrePurchase(const Event& e) override;
  void PurchaseResponse(const Event& e) override;
  void onItemGold(const Event& e) override;

  // A gold purchase pressed in this lobby scene holds the buy buttons: from
  // the press while the shop stays open, and across a closing for as long as
  // its "pre_purchase" reply has not come (only that reply still has to be
  // bound to the purchase's product).
  bool PurchaseUnderWay() const;
  // The shop opens again: a purchase the store already holds carries its
  // product and transaction in its receipt, and no longer holds the buttons.
  void ShopOpened();

  void RequestItemGold();
  bool isIAPInitialized() const { return m_Controller != nullptr; }
  void InitializePurchasing(const std::string& productId);
  void InitializedItem();
  void InstantiateListItemGold();
  void BuyProduct(int itemId, const std::string& googleKey);
  void BuyProductID(const std::string& productId, int64_t transactionId);
  void onChangeAccount();

  // The store's listener.
  void OnInitializeFailed(platform::StoreInitFailure reason) override;
  platform::StoreProcessResult ProcessPurchase(const platform::StoreProduct& product) override;
  void OnPurchaseFailed(const platform::StoreProduct& product, platform::StorePurchaseFailure reason) override;
  void OnInitialized(platform::StoreController& controller) override;

  // The "verify_purchase" body of a store receipt, in its key order; nullopt
  // (with the reason, which never holds the receipt) when the receipt cannot
  // be read. The purchase's own transaction id (its payload) wins over
  // `storedTransactionId`.
  static std::optional<platform::OrderedJson> VerifyBody(const std::string& receipt, int64_t storedTransactionId,
                                                         std::string& error);

 private:
  // One gold purchase, from its "pre_purchase" (or, for one the store hands
  // over again, from its receipt) to the answer to its verification. The
  // product, the transaction its request opened and the replies stay
  // together in it.
  struct GoldPurchase {
    enum Stage { Opening, AtStore, Verifying };
    Stage stage = Opening;
    int itemId = 0;  // 0: handed over again, no card pressed for it
    std::string productId;
    std::string name;
    int64_t transactionId = 0;
    bool pressed = false;  // bought in this lobby scene: its failure is shown
    bool holds = false;    // holds the buy buttons (PurchaseUnderWay)
  };
  using Purchases = std::list<GoldPurchase>;

  void OnBuy(const GoldItem& item);
  // The first purchase at `stage` that `match` takes.
  template <class Match>
  Purchases::iterator Find(GoldPurchase::Stage stage, Match match);
  // The purchase ends here (none for end()); the buy buttons are free
  // again when no other waits.
  void End(Purchases::iterator it);
  Purchases::iterator AtStore(int64_t transactionId);
  // The end of a purchase whose product the store cannot sell.
  void ProductMissing(Purchases::iterator it);
  // A purchase the store charged that cannot be booked now: it stays
  // unconfirmed for the store to hand over again at the next start.
  void NotBooked(const GoldPurchase& purchase);
  void ShowFailure();
  void StopLoading();
  platform::Step WaitSignIn();
  platform::Step inInitialized(std::string productId, int64_t transactionId);
  platform::Step DownloadImageItem(int itemId);

  Context context_;
  ZarnUIShop* shop_ = nullptr;
  PendingPurchasing* pending_ = nullptr;
  bool initialising_ = false;
  bool initFailed_ = false;
  // In the order they began: replies come back in the order of requests.
  Purchases purchases_;
};

}  // namespace shop

#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lobby/LobbyScene.h"
#include "lobby/ZarnIAPManager.h"
#include "platform/Step.h"
#include "shop/ShopItems.h"
#include "shop/ZarnUIShop.h"

namespace shop {

// The lobby's store purchase manager: the gold list, its pictures, and every
// purchase of gold through the app store, which the lobby server opens
// ("pre_purchase") and verifies ("verify_purchase") before it is confirmed.
class ZarnIAPManager : public lobby::ZarnIAPManager {
 public:
  using Context = lobby::LobbyScene::Context;
  explicit ZarnIAPManager(const Context& context);

  std::vector<GoldItem> listGoldItem;
  ZarnUIShop::PictureCache imgGoldItem;

  void Start() override;

  void AfterPrePurchase(const Event& e) override;
  void PurchaseResponse(const Event& e) override;
  void onItemGold(const Event& e) override;

  void RequestItemGold();
  // Builds the gold cards of the shop's gold tab.
  void InstantiateListItemGold();

 private:
  Context context_;
  ZarnUIShop* shop_ = nullptr;
};

}  // namespace shop

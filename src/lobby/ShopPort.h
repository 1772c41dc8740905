#pragma once
#include "foundation/SocketIOEvent.h"
#include "lobby/LobbyPanel.h"

namespace lobby {

// What the lobby uses of the shop screen, on the scene object "popup_shop":
// opening and closing it, and the shop's replies that the lobby network
// manager forwards from the lobby socket. Callers store "shop_open" (the tab)
// around onSceneActive.
class ShopPort : public LobbyPanel {
 public:
  static constexpr const char* kObjectName = "popup_shop";

  using Event = foundation::SocketIOEvent;
  virtual void onItemChip(const Event& e) = 0;             // "item_gold"
  virtual void onItemReward(const Event& e) = 0;           // "item_point"
  virtual void onPurchaseGold(const Event& e) = 0;         // "purchase_gold"
  virtual void onCancelPurchaseGold(const Event& e) = 0;   // "cancel_purchase_gold"
  virtual void onPurchaseSuccessItem(const Event& e) = 0;  // "purchase_item_ok"
  virtual void onPurchaseFailItem(const Event& e) = 0;     // "purchase_item_fail"
  virtual void onPurchaseChip(const Event& e) = 0;         // "purchase_chip_ok"
  virtual void onPurchaseChipFail(const Event& e) = 0;     // "purchase_chip_fail"
  virtual void onChipHistory(const Event& e) = 0;
  virtual void onGoldHistory(const Event& e) = 0;
  virtual void onPointHistory(const Event& e) = 0;
  virtual void onGetProvinceData(const Event& e) = 0;
  virtual void onGetCityData(const Event& e) = 0;
};

}  // namespace lobby

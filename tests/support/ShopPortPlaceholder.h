#pragma once
#include <memory>
#include <vector>

#include "foundation/SocketIOEvent.h"
#include "lobby/LobbyScene.h"
#include "support/PanelPlaceholder.h"
#include "lobby/ShopPort.h"
#include "platform/Step.h"

namespace lobby {

// Stands in for the shop until it is built. Opening it shows it, pushes
// "popup_shop" and, once the user is signed in, asks for "user_notif",
// "item_gold" and "item_point" (which also refreshes the lobby's
// notifications); the shop's replies are kept as they arrive. Its back key
// clears the lobby's button lock, closes it, reopens the panel below and
// clears "shop_open".
class ShopPortPlaceholder : public ShopPort {
 public:
  explicit ShopPortPlaceholder(const LobbyScene::Context& context);

  // Every reply forwarded to the shop, in order.
  std::vector<Event> replies;

  void Awake() override;
  void onSceneActive() override;
  void onFromBackScene() override;
  void escapeButtonHandler() override;
  void clearReference() override {}

  void onItemChip(const Event& e) override { Keep(e); }
  void onItemReward(const Event& e) override { Keep(e); }
  void onPurchaseGold(const Event& e) override { Keep(e); }
  void onCancelPurchaseGold(const Event& e) override { Keep(e); }
  void onPurchaseSuccessItem(const Event& e) override { Keep(e); }
  void onPurchaseFailItem(const Event& e) override { Keep(e); }
  void onPurchaseChip(const Event& e) override { Keep(e); }
  void onPurchaseChipFail(const Event& e) override { Keep(e); }
  void onChipHistory(const Event& e) override { Keep(e); }
  void onGoldHistory(const Event& e) override { Keep(e); }
  void onPointHistory(const Event& e) override { Keep(e); }
  void onGetProvinceData(const Event& e) override { Keep(e); }
  void onGetCityData(const Event& e) override { Keep(e); }

  bool Shown() const;

 private:
  void Open(bool push);
  void Keep(const Event& e) { replies.push_back(e); }
  platform::Step Opening();

  LobbyScene::Context context_;
  std::unique_ptr<PanelPlaceholder> panel_;
  platform::StepHandle opening_;
};

}  // namespace lobby

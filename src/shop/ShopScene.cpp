/*
 * Fills in three lobby factories, each adding its component to the object it is given and
 * returning it as the port the lobby works with.
 */
#include "shop/ShopScene.h"

#include "shop/PendingPurchasing.h"
#include "shop/ZarnIAPManager.h"
#include "shop/ZarnUIShop.h"
#include "shop/ZarnUIShopLayout.h"

namespace shop {
namespace ui = platform::ui;
using Context = lobby::LobbyScene::Context;

void PlugInto(lobby::LobbyScene::Factories& f) {
  f.shop = [](ui::Node& object, const Context& c) -> lobby::ShopPort& {
    auto& shop = object.AddComponent<ZarnUIShop>(c);
    layouts::Shop(object);
    return shop;
  };
  f.iapManager = [](ui::Node& object, const Context& c) -> lobby::StorePurchasePort& {
    auto& iap = object.AddComponent<ZarnIAPManager>(c);
    // The cast gives null when the context holds no shop or another kind of shop, and the
    // hand-over is then skipped.
    if (auto* s = dynamic_cast<ZarnUIShop*>(c.shop)) s->HandPurchaseManager(&iap);
    return iap;
  };
  f.pendingPurchasing = [](ui::Node& object, const Context& c) -> lobby::PurchaseResultPort& {
    return object.AddComponent<PendingPurchasing>(c);
  };
}

}  // namespace shop

#include "support/LobbyPlaceholders.h"

#include "support/PendingPurchasingPlaceholder.h"
#include "support/TableListPlaceholder.h"
#include "support/ZarnIAPManagerPlaceholder.h"
#include "support/ZarnUIShopPlaceholder.h"

namespace test {
namespace ui = platform::ui;
using lobby::LobbyScene;

LobbyScene::Factories LobbyPlaceholders() {
  LobbyScene::Factories f;
  f.shop = [](ui::Node& object, const LobbyScene::Context& c) -> lobby::ZarnUIShop& {
    return object.AddComponent<lobby::ZarnUIShopPlaceholder>(c);
  };
  f.iapManager = [](ui::Node& object, const LobbyScene::Context&) -> lobby::ZarnIAPManager& {
    return object.AddComponent<lobby::ZarnIAPManagerPlaceholder>();
  };
  f.pendingPurchasing = [](ui::Node& object, const LobbyScene::Context&) -> lobby::PendingPurchasing& {
    return object.AddComponent<lobby::PendingPurchasingPlaceholder>();
  };
  f.selectTable = [](ui::Node& object, const LobbyScene::Context& c,
                     const std::string& code) -> lobby::SelectTableBrowser& {
    return object.AddComponent<lobby::SelectTableBrowserPlaceholder>(code, c, true);
  };
  f.findRoom = [](ui::Node& object, const LobbyScene::Context& c, const std::string& code) -> lobby::FindRoomCarousel& {
    return object.AddComponent<lobby::FindRoomCarouselPlaceholder>(code, c, false);
  };
  return f;
}

}  // namespace test

#include "support/LobbyPlaceholders.h"

#include "support/PurchaseResultPortPlaceholder.h"
#include "support/TableListPlaceholder.h"
#include "support/StorePurchasePortPlaceholder.h"
#include "support/ShopPortPlaceholder.h"

namespace test {
namespace ui = platform::ui;
using lobby::LobbyScene;

LobbyScene::Factories LobbyPlaceholders() {
  LobbyScene::Factories f;
  f.shop = [](ui::Node& object, const LobbyScene::Context& c) -> lobby::ShopPort& {
    return object.AddComponent<lobby::ShopPortPlaceholder>(c);
  };
  f.iapManager = [](ui::Node& object, const LobbyScene::Context&) -> lobby::StorePurchasePort& {
    return object.AddComponent<lobby::StorePurchasePortPlaceholder>();
  };
  f.pendingPurchasing = [](ui::Node& object, const LobbyScene::Context&) -> lobby::PurchaseResultPort& {
    return object.AddComponent<lobby::PurchaseResultPortPlaceholder>();
  };
  f.selectTable = [](ui::Node& object, const LobbyScene::Context& c,
                     const std::string& code) -> lobby::SelectTableBrowser& {
    // The last argument is waitForSignIn: this browser holds its table request until the user is
    // signed in, while the carousel below passes false and asks as soon as it opens.
    return object.AddComponent<lobby::SelectTableBrowserPlaceholder>(code, c, true);
  };
  f.findRoom = [](ui::Node& object, const LobbyScene::Context& c, const std::string& code) -> lobby::FindRoomCarousel& {
    return object.AddComponent<lobby::FindRoomCarouselPlaceholder>(code, c, false);
  };
  return f;
}

}  // namespace test

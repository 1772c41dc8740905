// Every lobby message the open shop listens to, delivered in shapes the
// server never sends, on each of its tabs: the shop logs and drops them,
// keeps running, and the next well-formed item list still fills its cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "support/MalformedBodies.h"

namespace shop::test {
namespace {

class MalformedMessagesTest : public ShopTest {};

TEST_F(MalformedMessagesTest, EveryListenerDropsBodiesOfTheWrongShape) {
  const auto bodies = ::test::MalformedBodies(
      {"items", "item", "itemId", "googleKey", "name", "price", "itemGet", "bonusType", "bonusGet", "transactionId",
       "id", "productId", "receipt", "isError", "errCode", "code", "error", "msg", "chip", "gold", "point", "history",
       "list", "data", "status", "qty", "province", "city", "bank", "image", "url"});
  for (const char* tab : {"item_gold", "item_cash", "item_point"}) {
    SCOPED_TRACE(tab);
    OpenShop(tab);
    const std::vector<std::string> events = lobbySocket->HandlerNames();
    ASSERT_GE(events.size(), 20u);
    for (const std::string& event : events) {
      SCOPED_TRACE(event);
      for (const auto& body : bodies) {
        if (!ZarnUIShop::zarnUIShop) EnterLobby();
        lobbySocket->Deliver(event, body);
        Frames(3);
      }
    }
    Frames(600);
    if (!ZarnUIShop::zarnUIShop) EnterLobby();
  }
  OpenShop();
  Reply("item_gold", {{"items", {ChipItem(11, 1), ChipItem(12, 0)}}});
  EXPECT_EQ(Shop().listChipItem.size(), 2u);
}

}  // namespace
}  // namespace shop::test

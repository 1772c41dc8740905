// Every lobby message the open shop listens to, delivered in shapes the
// server never sends, on each of its tabs and with a purchase of each kind
// waiting for its reply: the shop logs and drops them, books no balance,
// keeps its histories and counters, and the next well-formed message works.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ShopSectionsFixture.h"
#include "shop/PurchaseHistory.h"
#include "support/MalformedBodies.h"

namespace shop::test {
namespace {

// The lobby's messages that reach the shop, its store purchase manager and
// its result popup; the lobby's own listeners have sweeps of their own.
const std::set<std::string> kShopEvents = {
    "item_gold",     "item_point",        "item_cash",          "purchase_chip_ok", "purchase_chip_fail",
    "pre_purchase",  "purchase_verified", "verify_purchase_fail", "purchase_item_ok", "purchase_item_fail",
    "purchase_gold", "cancel_purchase_gold", "chip_history",     "gold_history",     "point_history",
    "get_province",  "get_city",
};

class MalformedMessagesTest : public ShopSectionsTest {
 protected:
  // What a dropped body must leave as it was, as text for a readable failure.
  std::string Held(const Json& body) {
    const auto& history = Section<PurchaseHistory>();
    std::string held = "chip " + ZarnUserData::chip.ToString() + ", gold " + ZarnUserData::gold.ToString() +
                       ", point " + ZarnUserData::point.ToString() + ", reward_history " +
                       std::to_string(prefs->GetInt(SettingKeys::reward_history)) + ", transaction_id " +
                       std::to_string(prefs->GetInt(SettingKeys::transaction_id)) + ", history rows " +
                       std::to_string(history.layout.contentTable->ChildCount());
    // An empty "history" list is a well-formed empty history.
    if (!(body.is_object() && body.contains("history") && body["history"].is_array()))
      held += ", history records " + std::to_string(history.transactionHistoryData.size());
    return held;
  }
  void Deliver(const std::string& event, const Json& body) {
    const std::string before = Held(body);
    lobbySocket->Deliver(event, body);
    Frames(3);
    EXPECT_EQ(Held(body), before) << body.dump();
    EXPECT_FALSE(Shown("popup_shop/popup_result_success")) << body.dump();
    EXPECT_FALSE(Shown("popup_shop/popupSuccessPurchaseItem")) << body.dump();
    EXPECT_FALSE(Result().isPopupActive()) << body.dump();
  }
  void BuyChip() {
    Press("popup_shop/PanelShop/btnChipShop");
    Press(Card(11) + "/btnBuy");
    Press("PopupConfirmation/Panel/buttonConfirm");
    ASSERT_TRUE(Shop().isPurchasing);
  }
  // The lobby's messages that end the session leave their popups over the
  // shop, left as a person leaves them: a refused sign-in ("auth_fail") asks
  // to try again, and the lobby signs in on a fresh socket; a conflict's
  // button goes to the login (and the lobby is entered again).
  void LeaveTheSessionsEnd() {
    if (Shown("LoadingCanvas/popupRetry")) {
      Press("LoadingCanvas/popupRetry/btnConfirmRetry");
      rt->RunFor(0.5);
      const auto probe = Latest();
      probe->DeliverConnection(platform::ConnectionEvent::Connect);
      Frames(1);
      lobbySocket = Latest();
      ASSERT_NE(lobbySocket, probe);
      lobbySocket->DeliverConnection(platform::ConnectionEvent::Connect);
      Frames(3);
      lobbySocket->Deliver("login_from_game", Json::object());
      Frames(2);
      ASSERT_FALSE(Shown("LoadingCanvas/popupRetry"));
      ASSERT_FALSE(Shown("LoadingCanvas/LoadingScene"));
    }
    if (Shown("LoadingManagerLobby/popUpUserConflict")) {
      Press("LoadingManagerLobby/popUpUserConflict/btnCloseConflict");
      Frames(2);
      ASSERT_FALSE(ZarnUIShop::zarnUIShop);
      EnterLobby();
    }
  }
  void BuyGold() {
    Popup().operate(false);
    Press("popup_shop/PanelShop/btnGoldShop");
    Press(Card(21) + "/btnBuy");
    ASSERT_TRUE(Store().PurchaseUnderWay());
  }
};

TEST_F(MalformedMessagesTest, EveryListenerDropsBodiesOfTheWrongShape) {
  const auto bodies = ::test::MalformedBodies(
      {"items", "item", "itemId", "googleKey", "name", "price", "itemGet", "bonusType", "bonusGet", "transactionId",
       "id", "productId", "receipt", "isError", "isSuccess", "errCode", "code", "error", "msg", "award", "bonus",
       "chip", "gold", "point", "history", "list", "data", "status", "qty", "province", "city", "bank", "image",
       "url"});
  // A goods history row and balances and counters that a bad body must keep.
  OpenShop();
  Press("popup_shop/PanelShop/btnPointShop");
  Press("popup_shop/PanelShop/btnHistory");
  Reply("point_history", {{"history",
                           {{{"datetime", "2026-12-01"}, {"item_name", "Topi"}, {"quantity", 1},
                             {"item_price", "50"}, {"status", 1}}}}});
  ASSERT_EQ(Section<PurchaseHistory>().transactionHistoryData.size(), 1u);
  Press("popup_shop/panel_history_transaksi/btnClosePopupHistory");
  ZarnUserData::chip = 100;
  ZarnUserData::gold = 10;
  ZarnUserData::point = 7;
  prefs->SetInt(SettingKeys::reward_history, 2);
  prefs->SetInt(SettingKeys::transaction_id, 5);

  for (const char* tab : {"item_gold", "item_cash", "item_point"}) {
    SCOPED_TRACE(tab);
    OpenShop(tab);
    const std::vector<std::string> events = lobbySocket->HandlerNames();
    ASSERT_GE(events.size(), 20u);
    for (const std::string& event : events) {
      SCOPED_TRACE(event);
      for (const auto& body : bodies) {
        if (!ZarnUIShop::zarnUIShop) EnterLobby();
        if (kShopEvents.count(event)) {
          Deliver(event, body);
        } else {
          lobbySocket->Deliver(event, body);
          Frames(3);
        }
      }
    }
    Frames(600);
    if (!ZarnUIShop::zarnUIShop) EnterLobby();
    ASSERT_NO_FATAL_FAILURE(LeaveTheSessionsEnd());
  }

  // Each reply to a purchase, with that purchase waiting for it.
  Reply("item_cash", {{"items", {GoldItem(21, "gold.100")}}});
  Frames(2);
  OpenShop();
  Reply("item_gold", {{"items", {ChipItem(11, 1)}}});
  for (const auto& body : bodies) {
    SCOPED_TRACE(body.dump());
    for (const char* event : {"purchase_chip_ok", "purchase_chip_fail"}) {
      ASSERT_NO_FATAL_FAILURE(BuyChip());
      Deliver(event, body);
      EXPECT_FALSE(Shop().isPurchasing) << event << ": answered, if not booked";
      Popup().operate(false);
    }
    ASSERT_NO_FATAL_FAILURE(BuyGold());
    Deliver("pre_purchase", body);
    EXPECT_FALSE(Store().PurchaseUnderWay());

    ASSERT_NO_FATAL_FAILURE(BuyGold());
    Reply("pre_purchase", {{"isError", false}, {"errCode", 0}, {"transactionId", 501}});
    Frames(2);
    ASSERT_TRUE(Store().m_Controller->HasPendingPurchase("gold.100"));
    Deliver("purchase_verified", body);
    EXPECT_TRUE(Store().m_Controller->HasPendingPurchase("gold.100")) << "not confirmed";
    // What is left waits for the next start; the test clears it.
    if (Store().PurchaseUnderWay()) Reply("purchase_verified", {{"isSuccess", false}});
    Store().m_Controller->ConfirmPendingPurchase("gold.100");
    // The refusal's popup is closed before the next purchase.
    if (Popup().IsOpen()) Press("PopupConfirmation/Panel/buttonConfirm");
  }

  OpenShop();
  Reply("item_gold", {{"items", {ChipItem(11, 1), ChipItem(12, 0)}}});
  EXPECT_EQ(Shop().listChipItem.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(BuyChip());
  Reply("purchase_chip_ok", {{"award", "1000"}, {"bonus", "0"}, {"chip", "500"}, {"gold", "20"}});
  EXPECT_EQ(ZarnUserData::chip, Decimal(500));
}

}  // namespace
}  // namespace shop::test

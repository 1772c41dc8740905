#include <string>

#include "foundation/LoadingManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/ShopFixture.h"

namespace shop::test {
namespace {

class ZarnIAPManagerTest : public ShopTest {
 protected:
  // The gold list arrived and the store initialised.
  void GoldListed() {
    Reply("item_cash", {{"items", {GoldItem(21, "gold.100"), GoldItem(22, "gold.200"), GoldItem(23, "gold.none")}}});
    Frames(2);
  }
  void PressGold(int id) {
    Press("popup_shop/PanelShop/btnGoldShop");
    Frames(1);
    Press(Card(id) + "/btnBuy");
  }
};

TEST_F(ZarnIAPManagerTest, TheGoldListIsAskedForOnceSignedInAndItsCardsShowRupiahPrices) {
  ASSERT_NE(lobbySocket->LastEmit("item_cash"), nullptr);
  EXPECT_EQ(lobbySocket->LastEmit("item_cash")->text, R"({"sessionId":"sess-1","userKey":"key-1","device":"webgl"})");
  GoldListed();
  EXPECT_TRUE(Store().isIAPInitialized());
  OpenShop();
  Press("popup_shop/PanelShop/btnGoldShop");
  Frames(1);
  EXPECT_EQ(rt->Find(Card(21) + "/btnBuy/txtPrice")->Get<platform::ui::Text>()->text, "IDR 15,000");
  EXPECT_FALSE(Shown(Card(21) + "/btnBuy/txtCurrency"));
}

TEST_F(ZarnIAPManagerTest, ASecondBuyPressWhileAPurchaseRunsOnlyAsksToWait) {
  GoldListed();
  OpenShop();
  PressGold(21);
  Press(Card(22) + "/btnBuy");
  EXPECT_EQ(lobbySocket->EmitsOf("pre_purchase").size(), 1u);
  EXPECT_EQ(lobbySocket->LastEmit("pre_purchase")->text, R"({"itemId":21,"qty":1})");
  EXPECT_EQ(Store().googleItemID, "gold.100");
  Frames(2);
  EXPECT_EQ(Notice(), "L_PLEASE_WAIT");
}

TEST_F(ZarnIAPManagerTest, APrePurchaseReplyEndsAsItsCodeSays) {
  GoldListed();
  OpenShop();
  struct Case {
    Json reply;
    const char* popup;
    bool canceled;
  };
  const Case cases[] = {
      {{{"isError", true}, {"errCode", 1029}}, "E_1029", false},
      {{{"isError", true}, {"errCode", 1600}}, "L_TRANSACTION_PRODUCT_ID_NOT_AVAILABLE", true},
      {{{"isError", false}}, "L_TRANSACTION_PRODUCT_ID_NOT_AVAILABLE", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    Popup().operate(false);
    lobbySocket->ClearEmits();
    PressGold(21);
    Reply("pre_purchase", c.reply);
    EXPECT_EQ(PopupText(), c.popup);
    EXPECT_EQ(lobbySocket->EmitsOf("pre_purchase_canceled").size(), c.canceled ? 1u : 0u);
    Shop().isPurchasing = false;
  }
}

TEST_F(ZarnIAPManagerTest, APurchaseAfterAFailedInitialisationEndsAsAMissingProduct) {
  WriteStoreFile(R"({"initialize": "app_not_known", "products": {"gold.100": {}}})");
  GoldListed();
  EXPECT_TRUE(Logged("AppNotKnown"));
  OpenShop();
  PressGold(21);
  Reply("pre_purchase", {{"isError", false}, {"errCode", 0}, {"transactionId", 16777219}});
  EXPECT_EQ(prefs->GetInt(SettingKeys::transaction_id), 16777219);
  EXPECT_EQ(PopupText(), "L_TRANSACTION_PRODUCT_ID_NOT_AVAILABLE");
  EXPECT_FALSE(Shop().isPurchasing);
  EXPECT_EQ(lobbySocket->EmitsOf("pre_purchase_canceled").size(), 1u);
}

TEST_F(ZarnIAPManagerTest, AVerificationGoesOutInItsKeyOrderAndOnlyAPendingProductIsConfirmed) {
  GoldListed();
  OpenShop();
  PressGold(21);
  Reply("pre_purchase", {{"isError", false}, {"errCode", 0}, {"transactionId", 16777219}});
  Frames(2);
  const auto* verify = lobbySocket->LastEmit("verify_purchase");
  ASSERT_NE(verify, nullptr);
  const std::string order = verify->text;
  size_t at = 0;
  for (const char* key : {"\"transactionId\":16777219", "\"deviceVendor\":\"android\"", "\"productId\":\"gold.100\"",
                          "\"packageName\"", "\"purchaseToken\"", "\"orderId\"", "\"storeTransactionId\"",
                          "\"appleReceipt\":\"\""}) {
    const size_t found = order.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " in " << order;
    at = found;
  }
  const Decimal gold = ZarnUserData::gold;
  auto verified = [](const char* product) {
    return Json{{"isSuccess", true}, {"productId", product}, {"award", "100"},
                {"bonusType", 2},    {"bonusGet", "0.00"},   {"itemId", 21}};
  };
  Reply("purchase_verified", verified("gold.200"));
  EXPECT_TRUE(Logged("no unconfirmed purchase of gold.200"));
  EXPECT_EQ(ZarnUserData::gold, gold);
  Reply("purchase_verified", verified("gold.100"));
  EXPECT_EQ(ZarnUserData::gold, gold + 100);
  EXPECT_TRUE(Result().isPopupActive());
  EXPECT_FALSE(Shown("PendingPurchasing/popupObject/promoObject")) << "a bonus of 0.00 is none";
  EXPECT_FALSE(Shop().isPurchasing);
  Reply("purchase_verified", verified("gold.100"));
  EXPECT_EQ(ZarnUserData::gold, gold + 100) << "booked once";
  EXPECT_EQ(LogText().find(Json::parse(order)["purchaseToken"].get<std::string>()), std::string::npos);
}

TEST(VerifyBodyTest, AnUnreadableReceiptSendsNothing) {
  const std::string data = R"({"productId":"p","packageName":"n","purchaseToken":"t","orderId":"o"})";
  const std::string good =
      Json{{"TransactionID", "o"}, {"Payload", Json{{"json", data}}.dump()}}.dump();
  std::string error;
  const auto body = ZarnIAPManager::VerifyBody(good, 42, error);
  ASSERT_TRUE(body) << error;
  EXPECT_EQ((*body)["transactionId"], 42) << "no payload of its own: the stored id";
  for (const std::string& bad : std::vector<std::string>{"", "[]", R"({"TransactionID":"o"})", R"({"TransactionID":"o","Payload":"{}"})",
                                Json{{"TransactionID", "o"}, {"Payload", Json{{"json", "{\"productId\":\"p\"}"}}.dump()}}.dump()}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ZarnIAPManager::VerifyBody(bad, 42, error));
  }
}

}  // namespace
}  // namespace shop::test

namespace shop::test {
namespace {

TEST_F(ZarnIAPManagerTest, AShopAskedForGoldOpensOnTheGoldTabAndBadgesAreKeptPerTab) {
  auto badge = [](int side) {
    auto p = std::make_shared<platform::Picture>();
    p->width = p->height = side;
    p->rgba.assign(static_cast<size_t>(side * side * 4), 255);
    return platform::FakeHttp::Answer::Of(p);
  };
  http->Map(ZarnUIShop::ServerUrl() + "store/gold/11-2.png", badge(2));
  http->Map(ZarnUIShop::ServerUrl() + "store/chip/11-2.png", badge(3));
  ZarnUserData::isLoggedIn = false;
  Reply("item_cash", {{"items", {GoldItem(11, "gold.100")}}});
  Store().listGoldItem[0].bonusType = 2;
  OpenShop("item_cash");
  EXPECT_EQ(Shop().menuActive, "");
  ZarnUserData::isLoggedIn = true;
  Frames(1);
  EXPECT_EQ(Shop().menuActive, "gold");
  EXPECT_TRUE(Shown("popup_shop/PanelShop/PaymentGold/paymentGroup"));
  Frames(2);
  // A chip item of the same id has a badge of its own.
  Reply("item_gold", {{"items", {ChipItem(11, 1)}}});
  Press("popup_shop/PanelShop/btnChipShop");
  Frames(2);
  EXPECT_EQ(http->CountRequests(ZarnUIShop::ServerUrl() + "store/gold/11-2.png"), 1u);
  EXPECT_EQ(http->CountRequests(ZarnUIShop::ServerUrl() + "store/chip/11-2.png"), 1u);
  EXPECT_EQ(rt->Find(Card(11) + "/imgBonus")->Get<platform::ui::Image>()->sprite->width, 3) << "the chip tab's badge";
  EXPECT_EQ(Shop().imgBonus.size(), 2u);
  // A cached card picture starts no second download.
  const size_t pictures = http->CountRequests(ZarnUIShop::ServerUrl() + "store/chip/11.png");
  Press("popup_shop/PanelShop/btnChipShop");
  Frames(2);
  EXPECT_EQ(http->CountRequests(ZarnUIShop::ServerUrl() + "store/chip/11.png"), pictures);
}

}  // namespace
}  // namespace shop::test

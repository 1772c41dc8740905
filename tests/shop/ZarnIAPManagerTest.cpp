/*
 * Takes a gold purchase through the shop's buttons, the lobby socket and the store, with the test
 * playing the server. A press sends pre_purchase, whose reply brings the transaction id and starts
 * the store purchase; the receipt goes out as verify_purchase, and purchase_verified books the
 * gold and confirms the product. Frames must pass after a pre_purchase reply so that the store can
 * deliver its receipt. The tests watch the shop's isPurchasing flag, the store's pending purchases
 * and ZarnUserData::gold, which is static and therefore compared with a value read beforehand.
 */
#include <fstream>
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
    // The list's arrival sets off the store's start, so a test that needs a special store or
    // purchases file writes it before this call.
    Reply("item_cash", {{"items", {GoldItem(21, "gold.100"), GoldItem(22, "gold.200"), GoldItem(23, "gold.none")}}});
    Frames(2);
  }
  // Needs an open shop. Card takes an id but no tab, so the gold tab is chosen first and gets a
  // frame to build its cards.
  void PressGold(int id) {
    Press("popup_shop/PanelShop/btnGoldShop");
    Frames(1);
    Press(Card(id) + "/btnBuy");
  }
};

TEST_F(ZarnIAPManagerTest, TheGoldListIsAskedForOnceSignedInAndItsCardsShowRupiahPrices) {
  ASSERT_NE(lobbySocket->LastEmit("item_cash"), nullptr);
  // The whole text is compared, so the order of the keys counts as well as their values.
  EXPECT_EQ(lobbySocket->LastEmit("item_cash")->text, R"({"sessionId":"sess-1","userKey":"key-1","device":"webgl"})");
  GoldListed();
  EXPECT_TRUE(Store().isIAPInitialized());
  OpenShop();
  Press("popup_shop/PanelShop/btnGoldShop");
  Frames(1);
  EXPECT_EQ(rt->Find(Card(21) + "/btnBuy/txtPrice")->Get<platform::ui::Text>()->text, "IDR 15,000");
  // The price text already carries IDR, so the separate currency label stays hidden.
  EXPECT_FALSE(Shown(Card(21) + "/btnBuy/txtCurrency"));
}

TEST_F(ZarnIAPManagerTest, ASecondBuyPressWhileAPurchaseRunsOnlyAsksToWait) {
  GoldListed();
  OpenShop();
  // Its pre_purchase stays unanswered for now, which keeps isPurchasing set through the presses
  // that follow.
  PressGold(21);
  Press(Card(22) + "/btnBuy");
  Frames(2);
  EXPECT_EQ(Notice(), "L_PLEASE_WAIT");
  // Closing the shop forgets no purchase: after a reopening a press of
  // either tab still only asks to wait.
  Press("popup_shop/PanelShop/btnBack");
  OpenShop();
  EXPECT_TRUE(Shop().isPurchasing);
  Reply("item_gold", {{"items", {ChipItem(11, 0)}}});
  Press(Card(11) + "/btnBuy");
  EXPECT_FALSE(Popup().IsOpen()) << "no chip purchase question";
  PressGold(22);
  // The single emit belongs to item 21; neither press on 22 sent anything.
  EXPECT_EQ(lobbySocket->EmitsOf("pre_purchase").size(), 1u);
  EXPECT_EQ(lobbySocket->LastEmit("pre_purchase")->text, R"({"itemId":21,"qty":1})");
  EXPECT_EQ(lobbySocket->EmitsOf("purchase_chip").size(), 0u);

  // The reply opens the purchase of the item pressed first, under its own
  // product.
  Reply("pre_purchase", {{"isError", false}, {"errCode", 0}, {"transactionId", 501}});
  Frames(2);
  auto verifies = lobbySocket->EmitsOf("verify_purchase");
  ASSERT_EQ(verifies.size(), 1u);
  EXPECT_EQ(Json::parse(verifies[0].text)["transactionId"], 501);
  EXPECT_EQ(Json::parse(verifies[0].text)["productId"], "gold.100");

  // Its receipt binds product and transaction: after another reopening a
  // second purchase may go out while the first awaits its answer.
  Press("popup_shop/PanelShop/btnBack");
  OpenShop();
  EXPECT_FALSE(Shop().isPurchasing);
  PressGold(22);
  EXPECT_EQ(lobbySocket->LastEmit("pre_purchase")->text, R"({"itemId":22,"qty":1})");
  Reply("pre_purchase", {{"isError", false}, {"errCode", 0}, {"transactionId", 502}});
  Frames(2);
  verifies = lobbySocket->EmitsOf("verify_purchase");
  ASSERT_EQ(verifies.size(), 2u);
  EXPECT_EQ(Json::parse(verifies[1].text)["transactionId"], 502);
  EXPECT_EQ(Json::parse(verifies[1].text)["productId"], "gold.200");

  // Each answer books its own purchase once.
  const Decimal gold = ZarnUserData::gold;
  auto verified = [](const char* product, int item, const char* award) {
    return Json{{"isSuccess", true}, {"productId", product}, {"award", award},
                {"bonusType", 0},    {"bonusGet", "0"},      {"itemId", item}};
  };
  // Answered in the opposite order to the purchases, with gold.100 sent twice: 200 + 100 + 0 gives
  // the 300 expected below.
  Reply("purchase_verified", verified("gold.200", 22, "200"));
  Reply("purchase_verified", verified("gold.100", 21, "100"));
  Reply("purchase_verified", verified("gold.100", 21, "100"));
  EXPECT_EQ(ZarnUserData::gold, gold + 300);
  EXPECT_FALSE(Store().m_Controller->HasPendingPurchase("gold.100"));
  EXPECT_FALSE(Store().m_Controller->HasPendingPurchase("gold.200"));
}

TEST_F(ZarnIAPManagerTest, APurchaseHandedOverAgainHoldsNoButtonAndIsBookedByItsOwnProduct) {
  // A purchase of gold.100 left unconfirmed by an earlier run, under its
  // own transaction 77.
  std::ofstream(dataDir + "/" + platform::DesktopAppStore::kPurchasesFile)
      << R"([{"productId":"gold.100","orderId":"SBX.1","payload":"77","purchaseToken":"t"}])";
  // The purchases file has to be on disk before the store starts. The temporary stream above
  // closes at the end of its statement, so it is.
  GoldListed();
  ASSERT_EQ(lobbySocket->EmitsOf("verify_purchase").size(), 1u);
  // The id comes from the purchase's own payload, where it is the text "77", and goes out as a
  // number.
  EXPECT_EQ(Json::parse(lobbySocket->LastEmit("verify_purchase")->text)["transactionId"], 77);
  OpenShop();
  // No press started this verification, so the flag stays down and the press on item 22 is
  // accepted.
  EXPECT_FALSE(Shop().isPurchasing);
  PressGold(22);
  Reply("pre_purchase", {{"isError", false}, {"errCode", 0}, {"transactionId", 501}});
  Frames(2);
  ASSERT_EQ(lobbySocket->EmitsOf("verify_purchase").size(), 2u);

  const Decimal gold = ZarnUserData::gold;
  // Answers the older purchase while the one for gold.200 is still open; the product id decides
  // which of the two is booked.
  Reply("purchase_verified", {{"isSuccess", true}, {"productId", "gold.100"}, {"award", "100"},
                              {"bonusType", 0}, {"bonusGet", "0"}, {"itemId", 21}});
  EXPECT_EQ(ZarnUserData::gold, gold + 100);
  // The title is the text key directly followed by the item's name, with nothing between them.
  EXPECT_EQ(Result().layout.title->text, "L_BUY_GOLD_SUCCESSFULLYGOLD") << "the name of its item";
  EXPECT_FALSE(Store().m_Controller->HasPendingPurchase("gold.100"));
  EXPECT_TRUE(Shop().isPurchasing) << "the purchase pressed still waits";
}

TEST_F(ZarnIAPManagerTest, APrePurchaseReplyEndsAsItsCodeSays) {
  GoldListed();
  OpenShop();
  struct Case {
    Json reply;
    const char* popup;
    bool canceled;
  };
  // Code 1029 shows its own text and cancels nothing. Code 1600 and a reply that reports no error
  // but lacks a transaction id both show the missing product text and send one
  // pre_purchase_canceled.
  const Case cases[] = {
      {{{"isError", true}, {"errCode", 1029}}, "E_1029", false},
      {{{"isError", true}, {"errCode", 1600}}, "L_TRANSACTION_PRODUCT_ID_NOT_AVAILABLE", true},
      {{{"isError", false}}, "L_TRANSACTION_PRODUCT_ID_NOT_AVAILABLE", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    // Answers the popup of the round before and forgets its emits, so that the text and the count
    // below belong to this reply.
    Popup().operate(false);
    lobbySocket->ClearEmits();
    PressGold(21);
    Reply("pre_purchase", c.reply);
    EXPECT_EQ(PopupText(), c.popup);
    EXPECT_EQ(lobbySocket->EmitsOf("pre_purchase_canceled").size(), c.canceled ? 1u : 0u);
    // Cleared by hand so that the next round's press starts a purchase whatever this reply left
    // behind.
    Shop().isPurchasing = false;
  }
}

TEST_F(ZarnIAPManagerTest, APurchaseAfterAFailedInitialisationEndsAsAMissingProduct) {
  // Written before the gold list arrives, because that is when the store reads how its start
  // should end.
  WriteStoreFile(R"({"initialize": "app_not_known", "products": {"gold.100": {}}})");
  GoldListed();
  EXPECT_TRUE(Logged("AppNotKnown"));
  OpenShop();
  PressGold(21);
  Reply("pre_purchase", {{"isError", false}, {"errCode", 0}, {"transactionId", 16777219}});
  // The id is stored although the purchase then fails. As an odd number above 2^24 = 16777216 it
  // has no exact 32-bit float, so passing it through one would break this equality.
  EXPECT_EQ(prefs->GetInt(SettingKeys::transaction_id), 16777219);
  EXPECT_EQ(PopupText(), "L_TRANSACTION_PRODUCT_ID_NOT_AVAILABLE");
  EXPECT_FALSE(Shop().isPurchasing);
  // The server had already opened the transaction, so it is told that nothing will follow.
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
  // Entries with a value check the value too; those with a bare key, such as packageName, check
  // only presence and place.
  for (const char* key : {"\"transactionId\":16777219", "\"deviceVendor\":\"android\"", "\"productId\":\"gold.100\"",
                          "\"packageName\"", "\"purchaseToken\"", "\"orderId\"", "\"storeTransactionId\"",
                          "\"appleReceipt\":\"\""}) {
    // The search goes on from the last hit, so a key that stands too early in the text is not
    // found and fails the test.
    const size_t found = order.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " in " << order;
    at = found;
  }
  const Decimal gold = ZarnUserData::gold;
  auto verified = [](const char* product) {
    return Json{{"isSuccess", true}, {"productId", product}, {"award", "100"},
                {"bonusType", 2},    {"bonusGet", "0.00"},   {"itemId", 21}};
  };
  // No purchase of gold.200 was made, so its reply is logged and dropped without touching the gold
  // or the purchase that does wait.
  Reply("purchase_verified", verified("gold.200"));
  EXPECT_TRUE(Logged("no verification awaits this reply"));
  EXPECT_EQ(ZarnUserData::gold, gold);
  Reply("purchase_verified", verified("gold.100"));
  EXPECT_EQ(ZarnUserData::gold, gold + 100);
  EXPECT_TRUE(Result().isPopupActive());
  EXPECT_FALSE(Shown("PendingPurchasing/popupObject/promoObject")) << "a bonus of 0.00 is none";
  EXPECT_FALSE(Shop().isPurchasing);
  Reply("purchase_verified", verified("gold.100"));
  EXPECT_EQ(ZarnUserData::gold, gold + 100) << "booked once";
  // The purchase token goes to the server but must not appear in the log.
  EXPECT_EQ(LogText().find(Json::parse(order)["purchaseToken"].get<std::string>()), std::string::npos);
}

TEST_F(ZarnIAPManagerTest, AVerifiedPurchaseIsReadAndCheckedBeforeTheStoreIsToldItIsDone) {
  GoldListed();
  OpenShop();
  const Decimal gold = ZarnUserData::gold;
  // The amounts are taken as Json so that a row can pass a number where the reply should hold a
  // text.
  auto verified = [](Json award, Json bonusGet, int item) {
    return Json{{"isSuccess", true}, {"productId", "gold.100"}, {"award", award},
                {"bonusType", 2},    {"bonusGet", bonusGet},    {"itemId", item}};
  };
  // Each row spoils one part of a reply that would otherwise be booked. Item 22 is a listed item,
  // but it belongs to gold.200, so it does not fit the product named.
  const std::pair<const char*, Json> cases[] = {
      {"grouped award", verified("1,000", "0", 21)},
      {"award as a number", verified(1000, "0", 21)},
      {"negative award", verified("-100", "0", 21)},
      {"negative bonus", verified("100", "-10", 21)},
      {"another item", verified("100", "0", 22)},
      {"no isSuccess", Json{{"productId", "gold.100"}, {"award", "100"}, {"bonusType", 0}, {"bonusGet", "0"},
                            {"itemId", 21}}},
  };
  // The rounds share one store. Confirming gold.100 at the end of each makes the next round's
  // pending check speak for its own purchase and not for an older one.
  for (const auto& [what, reply] : cases) {
    SCOPED_TRACE(what);
    Popup().operate(false);
    PressGold(21);
    Reply("pre_purchase", {{"isError", false}, {"errCode", 0}, {"transactionId", 501}});
    Frames(2);
    Reply("purchase_verified", reply);
    EXPECT_EQ(ZarnUserData::gold, gold);
    EXPECT_FALSE(Result().isPopupActive());
    EXPECT_EQ(PopupText(), "L_TRANSACTION_PRODUCT_ID_NOT_AVAILABLE");
    EXPECT_TRUE(Store().m_Controller->HasPendingPurchase("gold.100")) << "left for the next start";
    EXPECT_FALSE(Shop().isPurchasing);
    // As the next start would, once the server takes it.
    Store().m_Controller->ConfirmPendingPurchase("gold.100");
  }
}

TEST_F(ZarnIAPManagerTest, AReceiptTheServerRefusesShowsTheFailureText) {
  GoldListed();
  OpenShop();
  PressGold(21);
  Reply("pre_purchase", {{"isError", false}, {"errCode", 0}, {"transactionId", 501}});
  Frames(2);
  // Without a product id the refusal still ends the wait: the flag and the loading display are
  // released, while the purchase stays pending in the store.
  Reply("purchase_verified", {{"isSuccess", false}});
  EXPECT_TRUE(Popup().IsOpen());
  EXPECT_EQ(PopupText(), "L_TRANSACTION_PRODUCT_ID_NOT_AVAILABLE");
  EXPECT_TRUE(Store().m_Controller->HasPendingPurchase("gold.100"));
  EXPECT_FALSE(Shop().isPurchasing);
  EXPECT_FALSE(Shown("LoadingCanvas/LoadingData"));
}

TEST(VerifyBodyTest, AnUnreadableReceiptSendsNothing) {
  const std::string data = R"({"productId":"p","packageName":"n","purchaseToken":"t","orderId":"o"})";
  // The receipt nests JSON as text twice: Payload is a string holding an object, whose json is
  // again a string holding the purchase data. That is why dump is called at both levels.
  const std::string good =
      Json{{"TransactionID", "o"}, {"Payload", Json{{"json", data}}.dump()}}.dump();
  std::string error;
  const auto body = ZarnIAPManager::VerifyBody(good, 42, error);
  ASSERT_TRUE(body) << error;
  EXPECT_EQ((*body)["transactionId"], 42) << "no payload of its own: the stored id";
  // The bad receipts fail one level deeper each time: no JSON, not an object, no Payload, a
  // Payload without json, and purchase data that has just a productId.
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
  // Squares of different sides tell the badges apart by width. A pixel takes four bytes, so side 2
  // needs 16 and side 3 needs 36.
  auto badge = [](int side) {
    auto p = std::make_shared<platform::Picture>();
    p->width = p->height = side;
    p->rgba.assign(static_cast<size_t>(side * side * 4), 255);
    return platform::FakeHttp::Answer::Of(p);
  };
  // The two addresses differ only in the tab's folder, so a cache keyed by item id and bonus type
  // alone would show the gold badge on the chip tab.
  http->Map(ZarnUIShop::ServerUrl() + "store/gold/11-2.png", badge(2));
  http->Map(ZarnUIShop::ServerUrl() + "store/chip/11-2.png", badge(3));
  // While signed out, the shop opens without choosing a tab; the wish for gold is kept and carried
  // out in the first frame after sign-in.
  ZarnUserData::isLoggedIn = false;
  Reply("item_cash", {{"items", {GoldItem(11, "gold.100")}}});
  // Set after the reply, which fills the list, and before the shop opens and builds its cards from
  // it.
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
  // Pressing the tab that is already active must add no request to the count taken just before.
  Press("popup_shop/PanelShop/btnChipShop");
  Frames(2);
  EXPECT_EQ(http->CountRequests(ZarnUIShop::ServerUrl() + "store/chip/11.png"), pictures);
}

}  // namespace
}  // namespace shop::test

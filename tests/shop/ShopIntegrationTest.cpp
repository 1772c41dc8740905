// The shop against the stand-in servers over real sockets, from a cold start
// that signs in: chips bought with gold, gold bought through the desktop
// store with the lobby server opening and verifying each purchase, and the
// store's unconfirmed purchases handed over again in a later run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/PopupNotification.h"
#include "foundation/ZarnUserData.h"
#include "platform/device/DesktopAppStore.h"
#include "shop/PendingPurchasing.h"
#include "shop/ShopServersFixture.h"

namespace shop::test {
namespace {

using foundation::SettingKeys;
using foundation::ZarnUserData;
using platform::Json;

// Plays whole purchases through the client's screens: each test signs in, opens the shop, presses
// cards, then compares what the servers received with the balances, flags and popups left in the
// client. The store file below scripts the desktop store by product id, and the two server
// switches in the fixture bend the lobby server's replies. Sign-in has to come before opening the
// shop, and that before a card is pressed. Received keeps counting across NextRun, so later runs
// are checked by totals, while ZarnUserData holds the balances that purchases book into.
constexpr const char* kStoreFile = R"({
  "signingKey": "zarn-sandbox-key", "packageName": "com.zarn.client", "initialize": "ok",
  "products": {"zarn.gold.100": {"outcome": "success"}, "zarn.gold.cancel": {"outcome": "cancel"},
               "zarn.gold.dup": {"outcome": "fail", "reason": "duplicate_transaction"},
               "zarn.gold.refused": {"outcome": "success"}, "zarn.gold.500": {"outcome": "success"}}
})";

class ShopIntegrationTest : public ShopServersTest {
 protected:
  ShopIntegrationTest() : ShopServersTest("shop.js") {}
  void SetUp() override {
    ShopServersTest::SetUp();
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before a test signs in.
    std::ofstream(dataDir + "/store.json") << kStoreFile;
  }
  void StoreSettings() override {
    settings->SetString(platform::DesktopAppStore::kStoreFileSetting, dataDir + "/store.json");
  }
  // Returns as soon as the buy button is pressed, with the purchase still under way. A failed
  // ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test
  // too.
  void BuyGold(int id) {
    Press("popup_shop/PanelShop/btnGoldShop");
    ASSERT_TRUE(RunUntil([&] { return Shown(Card(id)); })) << LogText();
    PressCard(id, "btnBuy");
  }
  // False means the server gave no answer to the command; callers then print server.Error(). The
  // delay is server state and stays until it is set again.
  bool SlowPrePurchase(int ms) {
    return !server.Command({{"cmd", "set"}, {"server", "lobby"}, {"state", {{"prePurchaseDelay", ms}}}}).is_null();
  }
  bool RefuseVerify(bool refuse) {
    return !server.Command({{"cmd", "set"}, {"server", "lobby"}, {"state", {{"refuseVerify", refuse}}}}).is_null();
  }
};

TEST_F(ShopIntegrationTest, TheShopOpensOnTheChipTabAndAChipPurchaseBooksTheReplyAndTheLobbyLabels) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  EXPECT_EQ(Shop().menuActive, "chip");
  EXPECT_EQ(rt->Find(Card(11) + "/txtAmount")->Get<platform::ui::Text>()->text, "100,000");
  // The shop's header shows the balances from the first rewrite on.
  EXPECT_EQ(Shop().layout.txtChip->text, foundation::ZarnHelperFunction::convertChip(ZarnUserData::chip));
  EXPECT_EQ(Shop().layout.txtPoint->text, foundation::ZarnHelperFunction::convertChip(ZarnUserData::point));

  // The card's button only opens the confirmation; the purchase request is expected after the
  // confirm press.
  Press(Card(11) + "/btnBuy");
  ASSERT_TRUE(PopupShown());
  Press("PopupConfirmation/Panel/buttonConfirm");
  ASSERT_TRUE(RunUntil([&] { return Shown("popup_shop/popup_result_success"); })) << LogText();
  ASSERT_EQ(Received("purchase_chip").size(), 1u);
  // Comparing the dump also checks the types: a quantity sent as the text "1" would fail. The keys
  // stand in alphabetical order because the json type sorts them.
  EXPECT_EQ(Received("purchase_chip")[0].dump(), R"({"itemId":11,"qty":1})");
  // The chip bonus goes on the reply's chip balance.
  EXPECT_EQ(ZarnUserData::chip, platform::Decimal(130000));
  EXPECT_EQ(ZarnUserData::gold, platform::Decimal(10));
  EXPECT_TRUE(Shown("popup_shop/popup_result_success/promoObject"));
  // The lobby's own label under the shop has to follow the purchase as well, without the lobby
  // being entered again.
  EXPECT_EQ(lobby::ZarnUILobby::Instance()->layout.txtChip->text, foundation::ZarnHelperFunction::convertChip(130000));
  EXPECT_FALSE(Shop().isPurchasing);

  // Not enough gold.
  Press("popup_shop/popup_result_success/btnPopUpResultDone");
  Press(Card(12) + "/btnBuy");
  Press("PopupConfirmation/Panel/buttonConfirm");
  ASSERT_TRUE(RunUntil([&] { return PopupShown(); })) << LogText();
  EXPECT_EQ(PopupText(), "Gold kamu tidak cukup");
  // The refusal leaves the balance of the first purchase standing.
  EXPECT_EQ(ZarnUserData::chip, platform::Decimal(130000));
}

TEST_F(ShopIntegrationTest, ABannedAccountsChipPurchaseEndsSignedOutInTheLoginScene) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  const auto chip = ZarnUserData::chip;
  Press(Card(13) + "/btnBuy");
  Press("PopupConfirmation/Panel/buttonConfirm");
  ASSERT_TRUE(RunUntil([&] { return PopupShown(); })) << LogText();
  EXPECT_EQ(PopupText(), "Akun kamu sedang ditinjau. Hubungi layanan pelanggan.");
  // With no cancel button, confirming is the one answer offered, and it leads to the sign-out
  // below.
  EXPECT_FALSE(Shown("PopupConfirmation/Panel/gameObjectCancel"));
  Press("PopupConfirmation/Panel/buttonConfirm");
  // Both conditions are awaited together, so the test does not depend on whether the scene change
  // or the logout request comes first.
  ASSERT_TRUE(RunUntil([&] { return InScene("LoginScene") && Received("user_logout").size() == 1; })) << LogText();
  EXPECT_EQ(settings->GetString(SettingKeys::guid), "");
  EXPECT_EQ(ZarnUserData::chip, chip);
}

TEST_F(ShopIntegrationTest, AGoldPurchaseIsOpenedBoughtVerifiedThenConfirmedAndShown) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  const auto gold = ZarnUserData::gold;
  ASSERT_NO_FATAL_FAILURE(BuyGold(21));
  ASSERT_TRUE(RunUntil([&] { return PendingPurchasing::Instance()->isPopupActive(); })) << LogText();

  ASSERT_EQ(Received("pre_purchase").size(), 1u);
  EXPECT_EQ(Received("pre_purchase")[0].dump(), R"({"itemId":21,"qty":1})");
  ASSERT_EQ(Received("verify_purchase").size(), 1u);
  const Json verify = Received("verify_purchase")[0];
  // The transaction id beyond a float's exact range comes back exactly.
  EXPECT_EQ(verify["transactionId"], 16777217);
  EXPECT_EQ(settings->GetInt(SettingKeys::transaction_id), 16777217);
  EXPECT_EQ(verify["deviceVendor"], "android");
  EXPECT_EQ(verify["productId"], "zarn.gold.100");
  EXPECT_EQ(verify["appleReceipt"], "");
  // Only the number of fields is checked, so a field added to or dropped from the request shows up
  // here.
  std::vector<std::string> keys;
  for (const auto& [k, v] : verify.items()) keys.push_back(k);
  // (nlohmann's json sorts keys; the order is checked in the unit tests.)
  EXPECT_EQ(keys.size(), 8u);
  // Award 100 and a gold bonus of 10.
  EXPECT_EQ(ZarnUserData::gold, gold + platform::Decimal(110));
  EXPECT_FALSE(Shop().isPurchasing);
  EXPECT_FALSE(Shown("LoadingCanvas/LoadingData"));
  // Confirmed: a later run hands nothing over again.
  ASSERT_NO_FATAL_FAILURE(NextRun());
  // The first run asked for the gold items once, so a total of two shows that the second run has
  // got that far. The half second after it gives a repeated delivery time to arrive before the
  // count is checked.
  ASSERT_TRUE(RunUntil([&] { return Received("item_cash").size() == 2; }));
  rt->RunFor(0.5);
  EXPECT_EQ(Received("verify_purchase").size(), 1u);
  for (const char* secret : {"purchaseToken", "SBX."}) EXPECT_EQ(LogText().find(secret), std::string::npos) << secret;
}

TEST_F(ShopIntegrationTest, GoldBoughtBeforeTheShopClosesAndReopensIsBoughtUnderItsOwnTransactionAndBookedOnce) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  const auto gold = ZarnUserData::gold;
  // The reply to the purchase of item 21 comes late: the shop closes, opens
  // again and another gold card is pressed before it.
  ASSERT_TRUE(SlowPrePurchase(3000)) << server.Error();
  ASSERT_NO_FATAL_FAILURE(BuyGold(21));
  Press("popup_shop/PanelShop/btnBack");
  // (The lobby's buttons take presses again from its next frame.)
  ASSERT_TRUE(RunUntil([&] { return rt->Press("LobbyCanvas/mainButtons/btnShop"); })) << LogText();
  Press("popup_shop/PanelShop/btnGoldShop");
  // Pressed while item 21 is still open. It should bring only the wait notice checked below, with
  // no second pre_purchase.
  PressCard(25, "btnBuy");
  EXPECT_EQ(PendingPurchasing::Instance()->isPopupActive(), false) << "before the late reply";
  ASSERT_TRUE(SlowPrePurchase(0)) << server.Error();
  ASSERT_TRUE(RunUntil([&] { return PendingPurchasing::Instance()->isPopupActive(); })) << LogText();
  // Time for a second verification or booking to turn up, which the counts below would catch.
  rt->RunFor(0.5);
  EXPECT_EQ(foundation::PopupNotification::Instance()->NoticeText()->text, "Mohon tunggu");

  const auto prePurchases = Received("pre_purchase");
  ASSERT_EQ(prePurchases.size(), 1u) << "one purchase";
  EXPECT_EQ(prePurchases[0]["itemId"], 21);
  const auto verifies = Received("verify_purchase");
  ASSERT_EQ(verifies.size(), 1u) << "one receipt, verified once";
  // Product and transaction both belong to item 21, so the press on item 25 did not relabel the
  // purchase in progress.
  EXPECT_EQ(verifies[0]["productId"], "zarn.gold.100");
  EXPECT_EQ(verifies[0]["transactionId"], 16777217);
  EXPECT_TRUE(Received("pre_purchase_canceled").empty());
  EXPECT_EQ(ZarnUserData::gold, gold + platform::Decimal(110)) << "booked once";
  EXPECT_FALSE(Shop().isPurchasing);
  // Confirmed at the store: a later run hands nothing over again.
  ASSERT_NO_FATAL_FAILURE(NextRun());
  ASSERT_TRUE(RunUntil([&] { return Received("item_cash").size() == 2; }));
  rt->RunFor(0.5);
  EXPECT_EQ(Received("verify_purchase").size(), 1u);
}

TEST_F(ShopIntegrationTest, ARefusedVerificationStaysPendingAndTheNextRunsRedeliveryIsAcceptedOnce) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_TRUE(RefuseVerify(true)) << server.Error();
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  const auto gold = ZarnUserData::gold;
  ASSERT_NO_FATAL_FAILURE(BuyGold(21));
  ASSERT_TRUE(RunUntil([&] { return Received("verify_purchase").size() == 1; })) << LogText();
  // The request reaching the server is not the end: the client still has to take in the refusal,
  // so the flag is awaited separately.
  ASSERT_TRUE(RunUntil([&] { return !Shop().isPurchasing; })) << "a refusal ends the purchase";
  EXPECT_EQ(ZarnUserData::gold, gold);
  EXPECT_FALSE(PendingPurchasing::Instance()->isPopupActive());
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(PopupText(), "Produk tidak tersedia");
  // Closed first, so that the next wait for a popup can be met only by the duplicate message.
  Press("PopupConfirmation/Panel/buttonConfirm");

  // A purchase left pending blocks the product: the store calls it a duplicate.
  Press(Card(21) + "/btnBuy");
  ASSERT_TRUE(RunUntil([&] { return PopupShown(); })) << LogText();
  EXPECT_EQ(PopupText(), "Transaksi ganda");
  EXPECT_TRUE(RunUntil([&] { return Received("pre_purchase_canceled").size() == 1; }));

  // Lifted before the next run starts; otherwise the purchase handed over again would be refused
  // too.
  ASSERT_TRUE(RefuseVerify(false)) << server.Error();
  ASSERT_NO_FATAL_FAILURE(NextRun());
  ASSERT_TRUE(RunUntil([&] { return PendingPurchasing::Instance()->isPopupActive(); })) << LogText();
  const auto verifies = Received("verify_purchase");
  // One from the refused attempt and one from this run: the duplicate attempt in between never
  // reached verification.
  ASSERT_EQ(verifies.size(), 2u);
  // The re-delivery carries its own transaction, not the one stored last.
  EXPECT_EQ(verifies[1]["transactionId"], verifies[0]["transactionId"]);
  // Signing in again loads the balance afresh, so the sum starts from the account's 15 gold: 15 +
  // 100 + 10 = 125.
  EXPECT_EQ(ZarnUserData::gold, platform::Decimal(15) + platform::Decimal(110));

  ASSERT_NO_FATAL_FAILURE(NextRun());
  ASSERT_TRUE(RunUntil([&] { return Received("item_cash").size() == 3; }));
  rt->RunFor(0.5);
  EXPECT_EQ(Received("verify_purchase").size(), 2u) << "confirmed once, delivered no more";
}

TEST_F(ShopIntegrationTest, ACancelAPrePurchaseErrorAndAProductMissingFromTheStoreEachEndThePurchase) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  const auto gold = ZarnUserData::gold;
  struct Case {
    int item;
    const char* popup;  // nullptr: none
  };
  // The cases follow the order in the test's name. Only the player's own cancel ends without a
  // popup.
  const Case cases[] = {{22, nullptr}, {29, "Produk tidak tersedia"}, {24, "Produk tidak tersedia"}};
  // The server's record is not emptied between cases, so the first case waits for one cancellation
  // in total, the second for two and the third for three.
  size_t canceled = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ASSERT_NO_FATAL_FAILURE(BuyGold(c.item));
    ASSERT_TRUE(RunUntil([&] { return Received("pre_purchase_canceled").size() == canceled + 1; })) << LogText();
    ++canceled;
    // A popup may come after the cancellation is recorded; without this pause the check for no
    // popup could pass too early.
    rt->RunFor(0.2);
    EXPECT_FALSE(Shop().isPurchasing);
    EXPECT_EQ(PopupShown(), c.popup != nullptr);
    if (c.popup) {
      EXPECT_EQ(PopupText(), c.popup);
      Press("PopupConfirmation/Panel/buttonConfirm");
    }
    // Leaves the gold tab, so that BuyGold switches to it anew for the next case.
    Press("popup_shop/PanelShop/btnChipShop");
  }
  EXPECT_TRUE(Received("verify_purchase").empty());
  EXPECT_EQ(ZarnUserData::gold, gold);
}

}  // namespace
}  // namespace shop::test

/*
 * Tests buying gold by bank transfer, from the choice of a bank to the server's replies and the
 * popups they open; two text helpers are checked without the shop. The fixture sets payment types
 * and one account, then opens the shop on its gold tab. Tests press buttons by path, the payment
 * panel holds the choice, and the transfer section sends the purchase and keeps its state. Reply
 * plays the server's answer, and Sent reads what was requested.
 */
#include <string>

#include "foundation/LoadingManager.h"
#include "shop/BankTransfer.h"
#include "shop/ShopSectionsFixture.h"

namespace shop::test {
namespace {

TEST(BankTransferTextTest, TheBonusCountsByTypeAndNamesCannotCloseTheirMarks) {
  // Types 1 to 3 each have their own word. 0 and 4 lie just outside and give no text, nor does a
  // value that is not a number, while a zero such as "0.00" still gives one.
  const std::tuple<int, const char*, std::string> cases[] = {
      {1, "10", " + Chip " + ZarnHelperFunction::convertChip(10)},
      {2, "10", " + Coin " + ZarnHelperFunction::convertChip(10)},
      {3, "0.00", " + Koin " + ZarnHelperFunction::convertChip(0)},
      {0, "10", ""},
      {4, "10", ""},
      {1, "ten", ""},
  };
  for (const auto& [type, value, text] : cases) EXPECT_EQ(BonusDetail(type, value), text) << type << " " << value;
  EXPECT_EQ(EscapeMarks("budi</color>"), "<noparse>budi</color></noparse>");
  // A closing mark inside the name is dropped, since it would end the unparsed part early and let
  // the mark after it take effect.
  EXPECT_EQ(EscapeMarks("a</noparse><b>"), "<noparse>a<b></noparse>");
}

class BankTransferTest : public ShopSectionsTest {
 protected:
  void SetUp() override {
    ShopSectionsTest::SetUp();
    ZarnUserData::paymentMethodList = {
        {{"payment_type_id", 1}, {"payment_type_name", "L_BANK"},
         {"payments", {{{"payment_id", 7}, {"payment_name", "BCA"}}, {{"payment_id", 8}, {"payment_name", "BNI"}}}}},
        {{"payment_type_id", 3}, {"payment_type_name", "L_EMONEY"}, {"payments", {{{"payment_id", 9}, {"payment_name", "OVO"}}}}}};
    // Payment 7 alone has an account here, so tests that show an account number must use it.
    ZarnUserData::paymentList = {{{"payment_id", 7}, {"payment_account_number", "123-456"}}};
    Reply("item_cash", {{"items", {GoldItem(21, "gold.100")}}});
    Frames(2);
    OpenShop();
    Press("popup_shop/PanelShop/btnGoldShop");
    Frames(1);
  }
  BankTransfer& Transfer() { return Section<BankTransfer>(); }
  PaymentGold& Panel() { return Shop().paymentGold; }
  std::string Type(const char* name) { return std::string("popup_shop/PanelShop/PaymentGold/scrollViewTransfer/transferTypeWrapper/") + name; }
};

TEST_F(BankTransferTest, PaymentTypesToggleTheirBankListsAndResetTheChoice) {
  Panel().instantiateGold();
  Frames(1);
  EXPECT_TRUE(Shown("popup_shop/PanelShop/PaymentGold/scrollViewTransfer"));
  EXPECT_FALSE(Shown("popup_shop/PanelShop/PaymentGold/paymentGroup"));
  ASSERT_EQ(Panel().transferBtnList.size(), 2u);
  Press(Type("L_BANK"));
  EXPECT_TRUE(Shown(Type("L_BANK") + "/bankObject"));
  Press(Type("L_BANK") + "/bankObject/wrapperBank/BCA");
  EXPECT_EQ(Panel().paymentId, 7);
  EXPECT_EQ(Panel().bankName, "BCA");
  Press(Type("L_BANK"));
  EXPECT_FALSE(Shown(Type("L_BANK") + "/bankObject"));
  EXPECT_EQ(Panel().paymentId, 0) << "each press resets the choice";
  EXPECT_EQ(Panel().transferMethods[0]->paymentMethod.listbtn.size(), 2u) << "not built twice";
  Press(Type("L_BANK"));
  // Opening another type also closes the list that is open, so the two are not shown together.
  Press(Type("L_EMONEY"));
  EXPECT_FALSE(Shown(Type("L_BANK") + "/bankObject"));
  EXPECT_TRUE(Shown(Type("L_EMONEY") + "/bankObject"));
  EXPECT_EQ(Panel().currTransferType, 3);
  EXPECT_TRUE(Shown(Card(21))) << "the gold cards stay, once";
}

TEST_F(BankTransferTest, APurchaseCarriesTheGoldCardPressedLastAndItsDetailCanBeCancelled) {
  // This press supplies itemId 21 of the request below; the bank button supplies paymentId 7.
  Press(Card(21) + "/btnBuy");
  Frames(2);
  // The bank is chosen on the transfer panel; nothing in the shop offers the
  // transfer or sends it, so the test builds the panel and sends.
  Panel().instantiateGold();
  Frames(1);
  Press(Type("L_BANK"));
  Press(Type("L_BANK") + "/bankObject/wrapperBank/BCA");
  Transfer().continuePurchasingGoldWebGL();
  EXPECT_EQ(Sent("purchase_gold"), R"({"itemId":21,"paymentId":7,"qty":1})");

  // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold. An id that passed
  // through one would come back as 16777216, and the cancel request would name another
  // transaction.
  Reply("purchase_gold", {{"isError", false}, {"transactionId", 16777217}, {"price", "15123"}});
  ASSERT_TRUE(Popup().IsOpen());
  EXPECT_TRUE(Transfer().isProcessingWebGLPayment);
  EXPECT_EQ(Transfer().transactionId, 16777217);
  EXPECT_NE(PopupText().find("<noparse>budi</noparse>"), std::string::npos) << PopupText();
  EXPECT_NE(PopupText().find("IDR 15000"), std::string::npos) << PopupText();

  // The back key closes the detail and cancels the purchase.
  BackKey();
  EXPECT_FALSE(Popup().IsOpen());
  EXPECT_EQ(Sent("cancel_purchase_gold"), R"({"transactionId":16777217})");
  // Even a refused cancel ends the processing state; the error is then shown as a notice.
  Reply("cancel_purchase_gold", {{"isError", true}});
  EXPECT_FALSE(Transfer().isProcessingWebGLPayment);
  Frames(2);
  EXPECT_EQ(Notice(), "L_CANCEL_PURCHASE_GOLD_SERVER_ERROR");
}

TEST_F(BankTransferTest, APendingTransferOffersPayNowAndHowToPayWithItsOwnAccount) {
  // Error 1524 with a pending transfer opens a chain of popups: the cancel button leads to the
  // account and price, and from there each confirm moves on to the next text. The account is found
  // in the stored list by payment id 7, and the price comes from this reply.
  Reply("purchase_gold", {{"isError", true}, {"errCode", 1524},
                          {"transactionPending", {{"paymentId", 7}, {"itemPrice", "30111"}}}});
  EXPECT_EQ(PopupText(), "L_WAIT_FOR_USER_PAY_WEBGL_APPROVE_BY_ADMIN");
  Press("PopupConfirmation/Panel/gameObjectCancel/buttonCancel");
  EXPECT_NE(PopupText().find("123-456"), std::string::npos) << PopupText();
  EXPECT_NE(PopupText().find("Rp. 30111"), std::string::npos) << PopupText();
  Press("PopupConfirmation/Panel/buttonConfirm");
  EXPECT_EQ(PopupText(), "L_WAIT_FOR_USER_PAY_WEBGL");
  Press("PopupConfirmation/Panel/buttonConfirm");
  EXPECT_EQ(PopupText(), "L_WAIT_FOR_USER_PAY_WEBGL_WAIT_FOR_ADMIN_CONFIRM");

  // Another error only notes the pending transfer; a bad reply books nothing.
  Press("PopupConfirmation/Panel/buttonConfirm");
  Reply("purchase_gold", {{"isError", true}, {"errCode", 1600},
                          {"transactionPending", {{"paymentId", 8}, {"itemPrice", "5"}}}});
  EXPECT_FALSE(Popup().IsOpen());
  EXPECT_EQ(Transfer().uniquePayment, "5");
  // Both fields are present, but the id is not a number, so the reply is logged as incomplete and
  // starts no payment.
  Reply("purchase_gold", {{"transactionId", "x"}, {"price", "1"}});
  EXPECT_FALSE(Transfer().isProcessingWebGLPayment);
  EXPECT_TRUE(Logged("\"transactionId\" or \"price\" missing"));
}

}  // namespace
}  // namespace shop::test

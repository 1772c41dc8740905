/*
 * Checks the shop from the balance arithmetic up to the screen. The first test calls the booking
 * functions directly; the rest open the shop, press its buttons, feed it server events with Reply
 * and then look at what was emitted, what is shown and what ZarnUserData holds. A chip purchase
 * runs through an item_gold reply that builds the cards, a buy press, a confirm press that emits
 * purchase_chip and sets isPurchasing, and an ok or fail reply that clears it. Several tests loop
 * over a table of cases on one open fixture, so the state a case leaves behind matters to the
 * next.
 */
#include <string>

#include "foundation/LoadingManager.h"
#include "lobby/ZarnUILobby.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shop/ShopBooking.h"
#include "shop/ShopFixture.h"

namespace shop::test {
namespace {

// A chip purchase replaces the held chip and gold with the totals passed in, while points carry
// over from what was held. The bonus then goes on top of one balance: with 100, 20 and a bonus of
// 50, type 1 gives 150 chips, type 2 gives 70 gold and type 3 gives 3 + 50 = 53 points. Types 0
// and 4 add nothing.
TEST(ShopBookingTest, AChipPurchaseIsBookedByTheBonusTypeOfTheItemSent) {
  const Balances held{1, 2, 3};
  struct Case {
    int bonusType;
    const char* bonus;
    Balances booked;
  };
  const Case cases[] = {
      {0, "50", {100, 20, 3}},   {1, "50", {150, 20, 3}},  {2, "50", {100, 70, 3}}, {3, "50", {100, 20, 53}},
      {4, "50", {100, 20, 3}},   {1, "0", {100, 20, 3}},   {2, "0.00", {100, 20, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bonusType) + " " + c.bonus);
    const auto b = BookChipPurchase(held, 100, 20, Decimal::FromText(c.bonus), c.bonusType);
    ASSERT_TRUE(b);
    EXPECT_EQ(*b, c.booked);
    // Both "0" and "0.00" must count as no bonus, so the test is on the number and not on the
    // text.
    EXPECT_EQ(HasBonus(Decimal::FromText(c.bonus)), std::string(c.bonus) == "50");
  }
  EXPECT_FALSE(BookChipPurchase(held, Decimal::Max(), 0, 1, kBonusChip)) << "an overflowing sum books nothing";
  // A gold purchase adds to the held gold instead of replacing it: 2 + 100 = 102. A point bonus of
  // 10 makes 3 + 10 = 13, and chips stay at 1.
  EXPECT_EQ(*BookGoldPurchase(held, 100, Decimal::FromText("0.00"), kBonusGold), (Balances{1, 102, 3}));
  EXPECT_EQ(*BookGoldPurchase(held, 100, 10, kBonusPoint), (Balances{1, 102, 13}));
  EXPECT_EQ(*BookGoldPurchase(held, 100, 10, kBonusNone), (Balances{1, 102, 3}));
}

TEST_F(ShopTest, TheShopOpensOnTheChipTabOnceSignedInAndAClosedShopSendsNothing) {
  // Signed out, the panel still opens but the item requests wait. Signing in after the close shows
  // that the waiting step ended with the shop, because two more frames emit no item_gold.
  ZarnUserData::isLoggedIn = false;
  OpenShop();
  EXPECT_TRUE(Shown("popup_shop/PanelShop"));
  EXPECT_EQ(ZarnHelperFunction::getLastScene(), "popup_shop");
  Shop().escapeButtonHandler();
  EXPECT_FALSE(Shown("popup_shop/PanelShop"));
  ZarnUserData::isLoggedIn = true;
  Frames(2);
  EXPECT_EQ(lobbySocket->LastEmit("item_gold"), nullptr) << "closing stops the opening step";

  OpenShop();
  std::vector<std::string> sent;
  for (const auto& e : lobbySocket->Emits()) sent.push_back(e.event);
  // Only the last three emits are compared, so earlier ones from the fixture or the lobby do not
  // matter, but their order does.
  EXPECT_EQ(std::vector<std::string>(sent.end() - 3, sent.end()),
            (std::vector<std::string>{"user_notif", "item_gold", "item_point"}));
  Reply("item_gold", {{"items", {ChipItem(11, 1), ChipItem(12, 0)}}});
  EXPECT_EQ(Shop().menuActive, "chip");
  EXPECT_TRUE(Shown(Card(11) + "/imgBonus"));
  EXPECT_FALSE(Shown(Card(12) + "/imgBonus"));
  // Exactly one request: the card's picture is fetched once for the item.
  EXPECT_EQ(http->CountRequests(ZarnUIShop::ServerUrl() + "store/chip/11-2.png"), 1u);
  // A reply missing a member is dropped whole.
  Reply("item_gold", {{"items", {ChipItem(13, 0), {{"itemId", 14}}}}});
  // The bad reply holds one complete item, 13, and one without a name. Neither is taken, and the
  // two items of the earlier reply stay listed.
  EXPECT_EQ(Shop().listChipItem.size(), 2u);
  EXPECT_TRUE(Logged("\"name\" is missing"));
}

// The ok reply names no bonus type, so the shop has to remember the item it sent. With a reply of
// 500 chips and 20 gold and a bonus of 50, type 1 ends at 550 chips, type 2 at 70 gold and type 3
// at 7 + 50 = 57 points.
TEST_F(ShopTest, AChipReplyIsBookedWithTheItemSentWhileASecondPressOnlyAsksToWait) {
  struct Case {
    int bonusType;
    const char* bonus;
    bool reopen;
    Decimal chip, gold, point;
    bool bonusLine;
  };
  const Case cases[] = {
      {0, "0", false, 500, 20, 7, false},    {1, "0.00", false, 500, 20, 7, false},
      {1, "50", false, 550, 20, 7, true},    {2, "50", false, 500, 70, 7, true},
      {3, "50", false, 500, 20, 57, true},   {1, "50", true, 550, 20, 7, true},
      {3, "50", true, 500, 20, 57, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bonusType) + " " + c.bonus + (c.reopen ? " reopened" : ""));
    // The reply carries no points, so they would add up from case to case without this reset.
    ZarnUserData::point = 7;
    // Lets the count of purchase_chip emits below be exactly one in each case.
    lobbySocket->ClearEmits();
    OpenShop();
    // Item 12 has another bonus type than the item sent.
    const Json items = {{"items", {ChipItem(11, c.bonusType), ChipItem(12, c.bonusType == 3 ? 1 : 3)}}};
    Reply("item_gold", items);
    Press(Card(11) + "/btnBuy");
    Press("PopupConfirmation/Panel/buttonConfirm");
    EXPECT_EQ(lobbySocket->LastEmit("purchase_chip")->text, R"({"itemId":11,"qty":1})");
    EXPECT_TRUE(Shop().isPurchasing);
    if (c.reopen) {
      Shop().escapeButtonHandler();  // only a notice while the purchase waits
      EXPECT_TRUE(Shown("popup_shop/PanelShop"));
      // Unlike the back key, the back button does leave the shop during a purchase, which makes
      // the reopening possible.
      Press("popup_shop/PanelShop/btnBack");
      OpenShop();
      EXPECT_TRUE(Shop().isPurchasing) << "the purchase sent is not forgotten";
      Reply("item_gold", items);
    }
    // Pressing the other item must not replace the remembered one. Were item 12 booked instead,
    // the bonus would land on a different balance and the checks below would fail.
    Press(Card(12) + "/btnBuy");
    EXPECT_FALSE(Popup().IsOpen());
    Frames(2);
    EXPECT_EQ(Notice(), "L_PLEASE_WAIT");
    EXPECT_EQ(lobbySocket->EmitsOf("purchase_chip").size(), 1u);

    Reply("purchase_chip_ok", {{"award", "1000"}, {"bonus", c.bonus}, {"chip", "500"}, {"gold", "20"}});
    EXPECT_EQ(ZarnUserData::chip, c.chip);
    EXPECT_EQ(ZarnUserData::gold, c.gold);
    EXPECT_EQ(ZarnUserData::point, c.point);
    EXPECT_EQ(Shown("popup_shop/popup_result_success/promoObject"), c.bonusLine);
    EXPECT_EQ(Shop().layout.txtsuccessfullBuyChip->text, "L_BUY_CHIP_SUCCESSFULLY PAKET 11");
    // The popup shows the award of 1000 from the reply, while the lobby label shows the new chip
    // total.
    EXPECT_EQ(Shop().layout.txtPopUpSuccessValue->text, ZarnHelperFunction::convertChip(1000) + " Chip");
    EXPECT_EQ(Lobby().layout.txtChip->text, ZarnHelperFunction::convertChip(c.chip));
    EXPECT_FALSE(Shop().isPurchasing);
    // Closes the result and then the shop, so that the next case starts from a closed shop.
    Press("popup_shop/popup_result_success/btnPopUpResultDone");
    Press("popup_shop/PanelShop/btnBack");
  }
}

// The first reply takes points from 7 to 57; booking the repeat as well would give 107. A late
// failure is ignored in the same way, even with code 1029, which otherwise opens a popup.
TEST_F(ShopTest, ARepeatedPurchaseChipOkIsLoggedAndDropped) {
  ZarnUserData::point = 7;
  OpenShop();
  Reply("item_gold", {{"items", {ChipItem(11, 3)}}});
  Press(Card(11) + "/btnBuy");
  Press("PopupConfirmation/Panel/buttonConfirm");
  const Json reply = {{"award", "1000"}, {"bonus", "50"}, {"chip", "500"}, {"gold", "20"}};
  Reply("purchase_chip_ok", reply);
  EXPECT_EQ(ZarnUserData::point, Decimal(57));
  Press("popup_shop/popup_result_success/btnPopUpResultDone");
  Reply("purchase_chip_ok", reply);
  Reply("purchase_chip_fail", {{"isError", true}, {"errCode", 1029}});
  EXPECT_EQ(ZarnUserData::point, Decimal(57));
  EXPECT_FALSE(Shown("popup_shop/popup_result_success"));
  EXPECT_FALSE(Popup().IsOpen()) << "no banned popup for a purchase not sent";
  EXPECT_TRUE(Logged("\"purchase_chip_ok\" with no chip purchase awaiting it; dropped"));
}

// A popup needs both isError set to true and one of the two codes. A reply with code 1510 but no
// isError member stays silent, as does an unlisted code such as 1600.
TEST_F(ShopTest, AChipFailureShowsItsPopupOnlyFor1510And1029AndTheBannedButtonSignsOut) {
  OpenShop();
  Reply("item_gold", {{"items", {ChipItem(11, 0)}}});
  struct Case {
    Json reply;
    const char* popup;
  };
  // The 1029 case has to stay last, because the steps after the loop press the button of the popup
  // it leaves open.
  const Case cases[] = {
      {{{"isError", false}, {"errCode", 1510}}, nullptr},
      {{{"isError", true}, {"errCode", 1600}}, nullptr},
      {{{"errCode", 1510}}, nullptr},
      {{{"isError", true}, {"errCode", 1510}}, "L_POPUP_BUY_CHIP_FAIL"},
      {{{"isError", true}, {"errCode", 1029}}, "E_1029"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    Popup().operate(false);
    Press(Card(11) + "/btnBuy");
    Press("PopupConfirmation/Panel/buttonConfirm");
    // A failure with no purchase waiting is dropped, so without this check the cases expecting no
    // popup could pass for the wrong reason.
    ASSERT_TRUE(Shop().isPurchasing);
    Reply("purchase_chip_fail", c.reply);
    EXPECT_FALSE(Shop().isPurchasing);
    EXPECT_FALSE(Shown("LoadingCanvas/LoadingData"));
    EXPECT_EQ(Popup().IsOpen(), c.popup != nullptr);
    if (c.popup) {
      EXPECT_EQ(PopupText(), c.popup);
    }
  }
  // Confirms the 1029 popup left by the last case, which signs the player out.
  Press("PopupConfirmation/Panel/buttonConfirm");
  Frames(2);
  EXPECT_EQ(lobbySocket->EmitsOf("user_logout").size(), 1u);
  EXPECT_EQ(prefs->GetString(SettingKeys::guid), "");
  EXPECT_TRUE(InScene("LoginScene"));
}

TEST_F(ShopTest, TheBackKeyClosesOneOverlayAtATimeInItsOrderThenTheShop) {
  OpenShop();
  auto& pending = Result();
  auto& l = Shop().layout;
  // Everything open at once.
  l.popupDuplicateTransaction->SetActive(true);
  Popup().openPopup(foundation::PopupConfirmation::kConfirmOnly, "m", "ok", nullptr);
  l.popup_result_success->SetActive(true);
  pending.showPendingPopup("1K", "0", false, 0, 0, nullptr);
  // Set by hand, with no purchase sent, so no reply will clear it; the loop does that itself.
  Shop().isPurchasing = true;

  struct Step {
    const char* name;
    std::function<bool()> open;
  };
  // The order of the rows is the expected closing order. Each row reads the live state, so it can
  // be asked before and after its key press.
  const Step order[] = {
      {"purchase flag: nothing closes", [&] { return Shop().isPurchasing; }},
      {"result popup", [&] { return pending.isPopupActive(); }},
      {"chip success", [&] { return l.popup_result_success->ActiveSelf(); }},
      {"confirmation", [&] { return Popup().IsOpen(); }},
      {"duplicate transaction", [&] { return l.popupDuplicateTransaction->ActiveSelf(); }},
      {"the shop", [&] { return l.panel->ActiveSelf(); }},
  };
  for (const Step& s : order) {
    SCOPED_TRACE(s.name);
    // Being still open here proves that the earlier presses did not close this layer too early.
    ASSERT_TRUE(s.open());
    Shop().escapeButtonHandler();
    if (std::string(s.name).starts_with("purchase flag")) {
      Frames(1);
      EXPECT_EQ(Notice(), "L_PLEASE_WAIT");
      EXPECT_TRUE(pending.isPopupActive());
      // The back key leaves the flag alone, and while it is set each further press would only
      // repeat the notice.
      Shop().isPurchasing = false;
      continue;
    }
    EXPECT_FALSE(s.open());
  }
  EXPECT_EQ(prefs->GetString(SettingKeys::shop_open), "");
  EXPECT_NE(ZarnHelperFunction::getLastScene(), "popup_shop");
}

}  // namespace
}  // namespace shop::test

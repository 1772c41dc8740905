// Money reaches the shop as decimal text: a reply that carries an amount as a
// JSON number, or a negative one, books nothing and shows no success.
#include <string>

#include "shop/PointExchange.h"
#include "shop/ShopSectionsFixture.h"
#include "shop/ZarnIAPManager.h"

namespace shop::test {
namespace {

// Feeds the shop replies with one or more bad amounts and checks after each that balances, item
// lists, the reward count and the success popups are as before. Valid lists and known balances are
// set up first, then the cases run one after another in the same shop, so anything booked by one
// case would also fail those after it. Purchase replies for chips need a purchase in progress,
// which the loop starts through the buttons.
TEST_F(ShopSectionsTest, MoneyAsAJsonNumberOrANegativeAmountIsBookedNowhere) {
  OpenShop();
  const Json chipItems = {{"items", {ChipItem(11, 1)}}};
  Reply("item_gold", chipItems);
  Reply("item_point", {{"items", {{{"itemId", 31}, {"name", "Topi"}, {"price", "50"}, {"qty", 3}, {"itemGet", "1"}}}}});
  Reply("item_cash", {{"items", {GoldItem(21, "gold.100")}}});
  ZarnUserData::chip = 100;
  ZarnUserData::gold = 10;
  ZarnUserData::point = 7;
  prefs->SetInt(SettingKeys::reward_history, 2);

  auto chipReply = [](Json award, Json bonus, Json chip, Json gold) {
    return Json{{"award", award}, {"bonus", bonus}, {"chip", chip}, {"gold", gold}};
  };
  // The item comes in by value, so only this copy gets the bad price.
  auto withPrice = [](Json item, Json price) {
    item["price"] = price;
    return Json{{"items", {item}}};
  };
  struct Case {
    const char* what;
    const char* event;
    Json body;
  };
  // Apart from the first case, the chip replies have a single bad field among good ones. Booking
  // the negative bonus, for example, would give 500 - 50 = 450 chips instead of the 100 held
  // before.
  const Case cases[] = {
      {"every chip amount -1", "purchase_chip_ok", chipReply(-1, -1, -1, -1)},
      {"chip balance as a number", "purchase_chip_ok", chipReply("1000", "0", 500, "20")},
      {"negative gold balance", "purchase_chip_ok", chipReply("1000", "0", "500", "-20")},
      {"negative bonus", "purchase_chip_ok", chipReply("1000", "-50", "500", "20")},
      {"points -1", "purchase_item_ok", {{"point", -1}}},
      {"points \"-1\"", "purchase_item_ok", {{"point", "-1"}}},
      {"points as a number", "purchase_item_ok", {{"point", 20}}},
      {"chip price as a number", "item_gold", withPrice(ChipItem(12, 0), 5)},
      {"negative gold price", "item_cash", withPrice(GoldItem(22, "gold.200"), "-15000")},
      {"goods price as a number", "item_point",
       {{"items", {{{"itemId", 32}, {"name", "Kaos"}, {"price", 100}, {"qty", 3}, {"itemGet", "1"}}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flag is asserted before the reply, so finding it false afterwards proves that the
    // rejected reply ended the purchase.
    if (std::string(c.event) == "purchase_chip_ok") {
      Press("popup_shop/PanelShop/btnChipShop");
      Press(Card(11) + "/btnBuy");
      Press("PopupConfirmation/Panel/buttonConfirm");
      ASSERT_TRUE(Shop().isPurchasing);
    }
    Reply(c.event, c.body);
    EXPECT_EQ(ZarnUserData::chip, Decimal(100));
    EXPECT_EQ(ZarnUserData::gold, Decimal(10));
    EXPECT_EQ(ZarnUserData::point, Decimal(7));
    EXPECT_EQ(prefs->GetInt(SettingKeys::reward_history), 2);
    EXPECT_FALSE(Shown("popup_shop/popup_result_success"));
    EXPECT_FALSE(Shown("popup_shop/popupSuccessPurchaseItem"));
    EXPECT_FALSE(Shop().isPurchasing) << "the purchase has its answer";
    // A rejected list neither empties the list already held nor adds its item to it, so each stays
    // at one.
    EXPECT_EQ(Shop().listChipItem.size(), 1u);
    EXPECT_EQ(Store().listGoldItem.size(), 1u);
    EXPECT_EQ(Section<PointExchange>().listRewardItem.size(), 1u);
  }
  EXPECT_TRUE(Logged("\"purchase_chip_ok\" books nothing"));
  EXPECT_TRUE(Logged("\"point\" missing, not decimal text or negative"));
}

}  // namespace
}  // namespace shop::test

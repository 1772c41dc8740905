/*
 * Checks how the purchase result popup handles two notices shown before its button is pressed: the
 * later one replaces the amounts on display, while the actions of both are kept and run together
 * on the one press.
 */
#include "platform/ui/Image.h"
#include "shop/ShopFixture.h"

namespace shop::test {
namespace {

TEST_F(ShopTest, NoticesOfGoldBoughtShowTheirAmountsAndOneDonePressRunsEveryNoticesAction) {
  auto& popup = Result();
  const Decimal gold = ZarnUserData::gold;
  int first = 0, second = 0;
  popup.showPendingPopup("1 K", "500", true, 3, 0, [&] { ++first; });
  EXPECT_EQ(popup.layout.txtPromo->text, "+ " + ZarnHelperFunction::convertChip(500));
  EXPECT_EQ(popup.layout.imgPromo->SpriteName(), ZarnUIShop::spritePoint);
  EXPECT_EQ(popup.layout.imgIcon->SpriteName(), ZarnUIShop::spriteCoin);
  popup.showPendingPopup("2 K", "0.00", true, 2, 21, [&] { ++second; });
  EXPECT_FALSE(popup.layout.promoObject->ActiveSelf()) << "a bonus of 0.00 is none";
  EXPECT_EQ(popup.layout.rewardValue->text, "2 K");
  Frames(2);
  // The fifth argument names the picture to fetch: 21 asks for store/gold/21.png, while the 0 of
  // the first notice showed spriteCoin.
  EXPECT_EQ(http->CountRequests(ZarnUIShop::ServerUrl() + "store/gold/21.png"), 1u);
  Press("PendingPurchasing/popupObject/btnDone");
  EXPECT_FALSE(popup.isPopupActive());
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(ZarnUserData::gold, gold) << "a notice books nothing";
}

}  // namespace
}  // namespace shop::test

#pragma once

namespace platform::ui {
class Node;
}

// The shop's places on the 1280x720 canvas (ShopLayout.cpp): the tabs and
// balances along the top, the side text, payment and report buttons on the
// left, the item cards in a grid on the right; each popup and panel over the
// whole canvas, so that the shop under it neither shows nor takes presses.
namespace shop {

// The shop's screen and its popups, panels and forms, once they are built.
void ApplyShopLayout(platform::ui::Node& shop);
// One item card: picture, name, amount, out-of-stock mark, buy button with
// its price and currency, bonus badge.
void ApplyShopCardLayout(platform::ui::Node& card);
// One row of the purchase history: its five texts under the five headers.
void ApplyHistoryRowLayout(platform::ui::Node& row);
// One row of the province or city list: its name across the row.
void ApplyChoiceRowLayout(platform::ui::Node& row);
// The purchase-result popup of a gold purchase, on its own object.
void ApplyPendingPurchasingLayout(platform::ui::Node& object);

}  // namespace shop

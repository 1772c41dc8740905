#pragma once
#include "platform/PlatformFwd.h"

// The shop's places on the 1280x720 canvas that the lobby scene's shop table
// (ZarnUIShopLayout.cpp, the main screen) leaves (ShopLayout.cpp): each
// popup and panel over the whole canvas, so that the shop under it neither
// shows nor takes presses, and the main screen's parts that table leaves.
namespace shop {

// The shop's screen and its popups, panels and forms, once they are built.
void ApplyShopLayout(platform::ui::Node& shop);
// One item card's out-of-stock mark and its buy button's price and currency.
void ApplyShopCardLayout(platform::ui::Node& card);
// One row of the purchase history: its five texts under the five headers.
void ApplyHistoryRowLayout(platform::ui::Node& row);
// One row of the province or city list: its name across the row.
void ApplyChoiceRowLayout(platform::ui::Node& row);
// The purchase-result popup of a gold purchase, on its own object.
void ApplyPendingPurchasingLayout(platform::ui::Node& object);

}  // namespace shop

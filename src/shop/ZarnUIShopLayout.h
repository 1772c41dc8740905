#pragma once
#include "platform/PlatformFwd.h"

namespace shop::layouts {

// The shop's places on the design canvas (ZarnUIShopLayout.cpp), below its
// object "popup_shop".
void Shop(platform::ui::Node& shopObject);

// Puts a row of `cards` item cards in the middle of their view when it fits.
void CentreItemRow(platform::ui::Node& list, int cards);

}  // namespace shop::layouts

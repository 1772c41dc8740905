#pragma once
#include "platform/PlatformFwd.h"

namespace shop::layouts {

// The shop's places on the design canvas (ZarnUIShopLayout.cpp), below its
// object "popup_shop".
void Shop(platform::ui::Node& shopObject);

}  // namespace shop::layouts

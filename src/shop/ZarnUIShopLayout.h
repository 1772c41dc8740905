#pragma once
namespace platform::ui {
class Node;
}

namespace shop::layouts {

// The shop's places on the design canvas (ZarnUIShopLayout.cpp), below its
// object "popup_shop".
void Shop(platform::ui::Node& shopObject);

}  // namespace shop::layouts

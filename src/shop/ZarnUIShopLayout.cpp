// The shop's places: its panel over the whole canvas, back at the top left,
// the chip, gold and goods tabs along the top with the balances at its right,
// the items of the open tab in a row across the middle (made as each list
// arrives, so their rows are kept for them), the gold payment's line and the
// problem report's button along the bottom.
#include "shop/ZarnUIShopLayout.h"

#include "platform/ui/ScreenLayout.h"

namespace shop::layouts {
namespace {
namespace ui = platform::ui;
using namespace ui::rows;

constexpr Place Items() {
  Place p = At("PanelShop/list_item", 0, -10, 0, 420);
  p.children = ui::Arrangement{.axis = ui::Arrangement::Axis::Horizontal, .spacing = {24, 0}, .cellSize = {260, 380}};
  return p;
}

constexpr Place TransferTypes() {
  Place p = Fill("PanelShop/PaymentGold/scrollViewTransfer/transferTypeWrapper");
  p.children = ui::Arrangement{.axis = ui::Arrangement::Axis::Horizontal, .spacing = {6, 0}, .cellSize = {132, 40}};
  return p;
}

// A type's banks stand upwards from the top of its button.
constexpr Place Banks() {
  Place p = Hung("PanelShop/PaymentGold/scrollViewTransfer/transferTypeWrapper/*/bankObject/wrapperBank", {0.5f, 0},
                 0, 0, 132, 0);
  p.children = ui::Arrangement{.axis = ui::Arrangement::Axis::Vertical, .spacing = {0, 4}, .cellSize = {132, 40}};
  return p;
}

const Place kShop[] = {
    Fill("PanelShop"),
    Hung("PanelShop/btnBack", {0, 1}, 14, -14, 80, 80),
    At("PanelShop/btnChipShop", -330, 300, 200, 64),
    WithText(Fill("PanelShop/btnChipShop/txtChipShop"), 24),
    At("PanelShop/btnGoldShop", -120, 300, 200, 64),
    WithText(Fill("PanelShop/btnGoldShop/txtGoldShop"), 24),
    At("PanelShop/btnPointShop", 90, 300, 200, 64),
    WithText(Fill("PanelShop/btnPointShop/txtPointShop"), 24),
    // The balances in a column at the top right, clear of the tabs.
    WithText(Hung("PanelShop/txtChip", {1, 1}, -120, -16, 200, 30), 22),
    WithText(Hung("PanelShop/txtGold", {1, 1}, -120, -48, 200, 30), 22),
    WithText(Hung("PanelShop/txtPoint", {1, 1}, -120, -80, 200, 30), 22),
    Items(),
    At("PanelShop/list_item/*/imgItem", 0, 40, 170, 170),
    WithText(At("PanelShop/list_item/*/txtName", 0, 158, 240, 36), 22),
    WithText(At("PanelShop/list_item/*/txtAmount", 0, -80, 240, 36), 26),
    Hung("PanelShop/list_item/*/btnBuy", {0.5f, 0}, 0, 16, 210, 58),
    Hung("PanelShop/list_item/*/imgBonus", {1, 1}, -6, -6, 64, 64),
    At("PanelShop/PaymentGold", 0, -300, 700, 40),
    WithText(Fill("PanelShop/PaymentGold/txtInsidePayment"), 22),
    // The transfer types side by side along the payment line, each opening
    // its banks in a column above it.
    Fill("PanelShop/PaymentGold/scrollViewTransfer"),
    TransferTypes(),
    WithText(Fill("PanelShop/PaymentGold/scrollViewTransfer/transferTypeWrapper/*/textTitle", 4), 18),
    Hung("PanelShop/PaymentGold/scrollViewTransfer/transferTypeWrapper/*/arrowUp", {1, 0.5f}, -4, 0, 16, 16),
    Hung("PanelShop/PaymentGold/scrollViewTransfer/transferTypeWrapper/*/arrowDown", {1, 0.5f}, -4, 0, 16, 16),
    Hung("PanelShop/PaymentGold/scrollViewTransfer/transferTypeWrapper/*/bankObject", {0.5f, 1}, 0, 4, 132, 0),
    Banks(),
    Hung("PanelShop/btnTransactionProblem", {1, 0}, -20, 20, 220, 58),
};

}  // namespace

void Shop(platform::ui::Node& shopObject) {
  // The shop's object over the whole canvas (a row with no path is the node
  // given), then its own places.
  static const Place whole[] = {Fill("")};
  ui::Apply(shopObject, whole, "Shop");
  ui::Apply(shopObject, kShop, "Shop");
}

}  // namespace shop::layouts

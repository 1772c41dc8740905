// The shop's places: its panel over the whole canvas, back at the top left,
// the chip, gold and goods tabs along the top with the balances at its right,
// the items of the open tab in a row across the middle (made as each list
// arrives, so their rows are kept for them), the gold payment's line and the
// problem report's button along the bottom.
#include "shop/ZarnUIShopLayout.h"

#include <algorithm>

#include "platform/ui/Node.h"
#include "platform/ui/ScreenLayout.h"

namespace shop::layouts {
namespace {
namespace ui = platform::ui;
using namespace ui::rows;

constexpr float kItemViewWidth = 1160, kItemPadding = 10, kItemGap = 24, kItemWidth = 260;
constexpr float kFooterButtonWidth = 250;

// The cards' view across the panel, inside its frame; the cards hang from
// its left and scroll when they are more than it shows (the code centres a
// row that fits).
constexpr Place ItemView() {
  Place p = At("PanelShop/scrollItem", 0, -10, kItemViewWidth, 400);
  p.scroll = Place::Scroll::Horizontal;
  return p;
}

constexpr Place Items() {
  Place p = Hung("PanelShop/scrollItem/list_item", {0, 0.5f}, 0, 0, 0, 400);
  p.children = ui::Arrangement{
      .axis = ui::Arrangement::Axis::Horizontal, .padding = kItemPadding, .spacing = {kItemGap, 0}, .cellSize = {kItemWidth, 380}};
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
    // The balances in a column at the top right, clear of the tabs, each
    // after the icon of its money.
    Hung("PanelShop/imgChip", {1, 1}, -290, -16, 30, 30),
    WithText(Hung("PanelShop/txtChip", {1, 1}, -80, -16, 200, 30), 22),
    Hung("PanelShop/imgGold", {1, 1}, -290, -48, 30, 30),
    WithText(Hung("PanelShop/txtGold", {1, 1}, -80, -48, 200, 30), 22),
    Hung("PanelShop/imgPoint", {1, 1}, -290, -80, 30, 30),
    WithText(Hung("PanelShop/txtPoint", {1, 1}, -80, -80, 200, 30), 22),
    ItemView(),
    Items(),
    At("PanelShop/scrollItem/list_item/*/imgItem", 0, 40, 170, 170),
    WithText(At("PanelShop/scrollItem/list_item/*/txtName", 0, 158, 240, 36), 22),
    WithText(At("PanelShop/scrollItem/list_item/*/txtAmount", 0, -80, 240, 36), 26),
    Hung("PanelShop/scrollItem/list_item/*/btnBuy", {0.5f, 0}, 0, 16, 210, 58),
    Hung("PanelShop/scrollItem/list_item/*/imgBonus", {1, 1}, -6, -6, 64, 64),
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
    // The report and history buttons along the foot, each its icon then its caption.
    Hung("PanelShop/btnTransactionProblem", {1, 0}, -20, 20, kFooterButtonWidth, 58),
    Hung("PanelShop/btnTransactionProblem/imgIcon", {0, 0.5f}, 12, 0, 36, 36),
    WithText(Hung("PanelShop/btnTransactionProblem/txtTransactionProblem", {1, 0.5f}, -10, 0, kFooterButtonWidth - 64, 44), 20),
    Hung("PanelShop/btnHistory", {1, 0}, -40 - kFooterButtonWidth, 20, kFooterButtonWidth, 58),
    Hung("PanelShop/btnHistory/imgIcon", {0, 0.5f}, 12, 0, 36, 36),
    WithText(Hung("PanelShop/btnHistory/txtHistory", {1, 0.5f}, -10, 0, kFooterButtonWidth - 64, 44), 20),
    Hung("PanelShop/notifRewardHistory", {1, 0}, -28 - kFooterButtonWidth, 64, 32, 32),
};

}  // namespace

void CentreItemRow(platform::ui::Node& list, int cards) {
  // A row that fits stands in the view's middle; a longer one starts at its
  // left edge and scrolls.
  const float width = 2 * kItemPadding + static_cast<float>(cards) * kItemWidth +
                      static_cast<float>(std::max(0, cards - 1)) * kItemGap;
  const float x = width < kItemViewWidth ? (kItemViewWidth - width) / 2 : 0;
  list.rect.position.x = x;
}

void Shop(platform::ui::Node& shopObject) {
  // The shop's object over the whole canvas (a row with no path is the node
  // given), then its own places.
  static const Place whole[] = {Fill("")};
  ui::Apply(shopObject, whole, "Shop");
  ui::Apply(shopObject, kShop, "Shop");
}

}  // namespace shop::layouts

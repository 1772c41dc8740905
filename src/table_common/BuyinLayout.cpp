// The buy-in panel's places, on the canvas: a dimmed backdrop, the panel in
// the middle with the chips, the amount, the slider between minus and plus,
// the range and the re-buy tick over the buy-in button; the not-enough-chip
// panel in the same place.
#include "table_common/TableLayout.h"

namespace table_common::layout {
namespace {

const ui::Place kBuyinPlaces[] = {
    Fill(""),
    Fill("buyinCanvas"),
    Fill("buyinCanvas/background"),
    At("buyinCanvas/buyinPanel", 0, 0, 640, 440),
    At("buyinCanvas/buyinPanel/title", 0, 180, 380, 64),
    At("buyinCanvas/buyinPanel/chipBackground", 0, 110, 500, 56),
    Pinned("buyinCanvas/buyinPanel/chipBackground/textYourChip", {0, 0.5f}, {20, 0}, {220, 44}),
    Pinned("buyinCanvas/buyinPanel/chipBackground/textPlayerChip", {1, 0.5f}, {-20, 0}, {240, 44}),
    At("buyinCanvas/buyinPanel/textBuyinValue", 0, 50, 300, 50),
    At("buyinCanvas/buyinPanel/minusBtn", -270, -10, 56, 56),
    At("buyinCanvas/buyinPanel/slider", 0, -10, 440, 36),
    At("buyinCanvas/buyinPanel/plusBtn", 270, -10, 56, 56),
    At("buyinCanvas/buyinPanel/textMin", -140, -52, 200, 32),
    At("buyinCanvas/buyinPanel/textMax", 140, -52, 200, 32),
    At("buyinCanvas/buyinPanel/autoBuyToggle", 0, -110, 500, 44),
    Pinned("buyinCanvas/buyinPanel/autoBuyToggle/Background", {0, 0.5f}, {0, 0}, {44, 44}),
    Fill("buyinCanvas/buyinPanel/autoBuyToggle/Background/Checkmark", 6),
    // The caption right of the box.
    Attached("buyinCanvas/buyinPanel/autoBuyToggle/Background/Label", {1, 0.5f}, {0, 0.5f}, {12, 0}, {440, 44}),
    At("buyinCanvas/buyinPanel/buyinBtn", 0, -175, 260, 64),

    At("buyinCanvas/notEnoughChipPanel", 0, 0, 640, 440),
    At("buyinCanvas/notEnoughChipPanel/title", 0, 180, 380, 64),
    At("buyinCanvas/notEnoughChipPanel/textYourChip", -110, 110, 200, 40),
    At("buyinCanvas/notEnoughChipPanel/textPlayerChip", 120, 110, 220, 40),
    At("buyinCanvas/notEnoughChipPanel/textNotEnoughChip", 0, 20, 560, 110),
    At("buyinCanvas/notEnoughChipPanel/toStoreBtn", -140, -160, 240, 64),
    Fill("buyinCanvas/notEnoughChipPanel/toStoreBtn/text", 8),
    At("buyinCanvas/notEnoughChipPanel/chooseTableBtn", 140, -160, 240, 64),
    Fill("buyinCanvas/notEnoughChipPanel/chooseTableBtn/text", 8),

    // Over the panels' top right corner.
    At("buyinCanvas/closeBtn", 300, 200, 56, 56),
};

}  // namespace
}  // namespace table_common::layout

namespace table_common {

void ApplyBuyinLayout(platform::ui::Node& buyin) { platform::ui::Apply(buyin, layout::kBuyinPlaces, "Buyin"); }

}  // namespace table_common

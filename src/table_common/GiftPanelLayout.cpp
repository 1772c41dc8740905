// The gift and emoticon panels' places, on the canvas: each a window in the
// middle, the gift panel with its four tabs over a grid of items and the two
// send buttons under it, the emoticon panel with its grid and send button.
// The emoticon button waits in the bottom left corner unless the game puts it
// by its seat. Thrown gifts fly at the gift slots' scale.
#include "table_common/TableLayout.h"

namespace table_common::layout {
namespace {

constexpr ui::Arrangement kGiftGrid{
    .axis = ui::Arrangement::Axis::Grid, .padding = 8, .spacing = {12, 12}, .cellSize = {150, 170}};

const ui::Place kGiftPanelPlaces[] = {
    Fill(""),
    Fill("GiftCanvas"),
    At("GiftCanvas/GiftPanelBg", 0, 0, 900, 600),
    // Each tab keeps its place: the panel reorders them to draw the chosen one
    // above the others.
    At("GiftCanvas/Tabs", 0, 250, 820, 56),
    At("GiftCanvas/Tabs/GiftTabGift", -306, 0, 196, 52),
    At("GiftCanvas/Tabs/GiftTabFood", -102, 0, 196, 52),
    At("GiftCanvas/Tabs/GiftTabDrink", 102, 0, 196, 52),
    At("GiftCanvas/Tabs/GiftTabAction", 306, 0, 196, 52),
    Fill("GiftCanvas/Tabs/GiftTabGift/Label", 6),
    Fill("GiftCanvas/Tabs/GiftTabFood/Label", 6),
    Fill("GiftCanvas/Tabs/GiftTabDrink/Label", 6),
    Fill("GiftCanvas/Tabs/GiftTabAction/Label", 6),
    // The gifts in a grid, each with its price tag along its bottom.
    At("GiftCanvas/GiftPanelParent", 0, -10, 840, 400),
    Arranged(Band("GiftCanvas/GiftPanelParent/GiftPanel0", 0, 0), kGiftGrid),
    Pinned("GiftCanvas/GiftPanelParent/GiftPanel0/*/BgChip", {0.5f, 0}, {0, 4}, {120, 32}),
    Fill("GiftCanvas/GiftPanelParent/GiftPanel0/*/BgChip/Text", 2),
    Arranged(Band("GiftCanvas/GiftPanelParent/GiftPanel1", 0, 0), kGiftGrid),
    Pinned("GiftCanvas/GiftPanelParent/GiftPanel1/*/BgChip", {0.5f, 0}, {0, 4}, {120, 32}),
    Fill("GiftCanvas/GiftPanelParent/GiftPanel1/*/BgChip/Text", 2),
    Arranged(Band("GiftCanvas/GiftPanelParent/GiftPanel2", 0, 0), kGiftGrid),
    Pinned("GiftCanvas/GiftPanelParent/GiftPanel2/*/BgChip", {0.5f, 0}, {0, 4}, {120, 32}),
    Fill("GiftCanvas/GiftPanelParent/GiftPanel2/*/BgChip/Text", 2),
    Arranged(Band("GiftCanvas/GiftPanelParent/GiftPanel3", 0, 0), kGiftGrid),
    Pinned("GiftCanvas/GiftPanelParent/GiftPanel3/*/BgChip", {0.5f, 0}, {0, 4}, {120, 32}),
    Fill("GiftCanvas/GiftPanelParent/GiftPanel3/*/BgChip/Text", 2),
    At("GiftCanvas/GiftMessage", 0, -10, 700, 60),
    At("GiftCanvas/GiftButtonSendSelf", -150, -250, 240, 60),
    Fill("GiftCanvas/GiftButtonSendSelf/ButtonSendGift", 6),
    At("GiftCanvas/GiftButtonSendAll", 150, -250, 240, 60),
    Fill("GiftCanvas/GiftButtonSendAll/Label", 6),
    At("GiftCanvas/GiftExitButton", 430, 280, 56, 56),

    Fill("EmoticonCanvas"),
    At("EmoticonCanvas/EmoticonPanelBg", 0, 0, 760, 520),
    At("EmoticonCanvas/EmoticonTab", 0, 222, 220, 52),
    Fill("EmoticonCanvas/EmoticonTab/Label", 6),
    Arranged(At("EmoticonCanvas/EmoticonPanel", 0, -10, 700, 360),
             {.axis = ui::Arrangement::Axis::Grid,
              .padding = 8,
              .spacing = {10, 10},
              .cellSize = {120, 120},
              .fitContent = false}),
    At("EmoticonCanvas/EmoticonMessage", 0, -10, 600, 60),
    At("EmoticonCanvas/EmoticonButtonSend", 0, -215, 240, 60),
    Fill("EmoticonCanvas/EmoticonButtonSend/Label", 6),
    At("EmoticonCanvas/EmoticonExitButton", 360, 240, 56, 56),

    Pinned("EmoticonButton", {0, 0}, {160, 12}, {64, 64}),
    // Pools at (0, 0).
    Scaled(Point("ObjPool"), kGiftScale),
    Point("SFXAudioSource"),
};

// The seats' gift buttons, emoticon and action slots: their holders are
// points at the canvas's middle (the slots are put at their seats' screen
// positions), at the scales of the gifts and emoticons.
const ui::Place kGiftSeatsPlaces[] = {
    Fill(""),
    Scaled(Point("giftContainer"), kGiftScale),
    Scaled(Point("emoticonContainer"), kEmoticonScale),
    Scaled(Point("actionContainer"), kEmoticonScale),
};

}  // namespace
}  // namespace table_common::layout

namespace table_common {

void ApplyGiftPanelLayout(platform::ui::Node& gifts) {
  platform::ui::Apply(gifts, layout::kGiftPanelPlaces, "GameAssetLoad");
}

void ApplyGiftSeatsLayout(platform::ui::Node& seats) {
  platform::ui::Apply(seats, layout::kGiftSeatsPlaces, "GiftEmoticonController");
}

}  // namespace table_common

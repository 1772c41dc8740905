// The places of the own hand, its group panel and the action bar on the
// 1280 x 720 design canvas (origin at its centre).
#include "big_two/BGTSystemGroup.h"
#include "big_two/BGTUIBottom.h"
#include "platform/ui/Node.h"
#include "platform/ui/ScreenLayout.h"

namespace big_two {

namespace {

namespace ui = platform::ui;
using namespace platform::ui::rows;

constexpr ui::Vec2 kBottomCentre{0.5f, 0}, kMiddleLeft{0, 0.5f};
constexpr float kTableLogWidth = BGTUIBottom::kTableLogWidth;
constexpr float kTableLogHeight = BGTUIBottom::kTableLogRows * BGTUIBottom::kTableLogFontSize * 1.2f;

const Place kHandPlaces[] = {
    // The hand stands over the bar, at 0.8 so that thirteen cards and a
    // group or two fit across between the own seat and the right edge; the
    // group columns grow leftwards from the row's start, and the hand
    // centres the two in its span as it lays them out.
    {.path = "BGTCanvas/MyCardObjectParent",
     .anchorMin = kBottomCentre,
     .anchorMax = kBottomCentre,
     .position = {0, 132},
     .size = {1000, 190},
     .scale = ui::Vec2{0.8f, 0.8f}},
    At("BGTCanvas/MyCardObjectParent/MyCardObjectGroup", -150, 0, 0, 0),
    At("BGTCanvas/MyCardObjectParent/MyCardObjectBase", -150, 0, 0, 0),
    At("BGTCanvas/MyCardObjectParent/MyCardObjectBaseUnsorted", -150, 0, 0, 0),

    Fill("BGTCanvas/MyInteractiveObject"),
    Fill("BGTCanvas/MyInteractiveObject/SystemGroup"),
    // The group button rides over the selection; the preset buttons line up
    // between the hand and the table's middle.
    At("BGTCanvas/MyInteractiveObject/SystemGroup/ButtonGroupParent", 0, -79, 150, 40),
    Fill("BGTCanvas/MyInteractiveObject/SystemGroup/ButtonGroupParent/BtnGroup"),
    WithText(Fill("BGTCanvas/MyInteractiveObject/SystemGroup/ButtonGroupParent/BtnGroup/TextGroup"), 20),
    Fill("BGTCanvas/MyInteractiveObject/SystemGroup/ButtonGroupParent/BtnUngroup"),
    WithText(Fill("BGTCanvas/MyInteractiveObject/SystemGroup/ButtonGroupParent/BtnUngroup/TextUngroup"), 20),
    Arranged({.path = "BGTCanvas/MyInteractiveObject/SystemGroup/CombinationGroupList",
              .pivot = kMiddleLeft,
              .position = {-260, -116},
              .size = {0, 34}},
             ui::Arrangement::Axis::Horizontal, 120, 34, 8),
    WithText(Fill("BGTCanvas/MyInteractiveObject/SystemGroup/CombinationGroupList/*/Title"), 16),
    WithText(At("BGTCanvas/MyInteractiveObject/SystemGroup/CombinationGroupListText", 0, -116, 420, 34), 20),

    // The table log line between the emoticon button and the bar, on the
    // rows the controller wraps it to, so that a join line reads whole.
    {.path = "ChatTableLog/tableLog", .anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {234, 6},
     .size = {kTableLogWidth, kTableLogHeight}, .optional = true, .textSize = BGTUIBottom::kTableLogFontSize},
    // The bar along the bottom edge, right of the own seat and its table log line.
    Fill("BGTCanvas/UIBottom"),
    Arranged(Hung("BGTCanvas/UIBottom/UIButtonParent", kBottomCentre, 180, 10, 0, 46),
             ui::Arrangement::Axis::Horizontal, 112, 46, 10),
    WithText(Fill("BGTCanvas/UIBottom/UIButtonParent/UIButtonPlay/UITextPlay"), 20),
    WithText(Fill("BGTCanvas/UIBottom/UIButtonParent/UIButtonPass/UITextPass"), 20),
    WithText(Fill("BGTCanvas/UIBottom/UIButtonParent/UIButtonHint/UITextHint"), 20),
    WithText(Fill("BGTCanvas/UIBottom/UIButtonParent/UIButtonClear/UITextClear"), 20),
    WithText(Fill("BGTCanvas/UIBottom/UIButtonParent/UIButtonChat/UITextChat"), 20),
    // The Auto switch: its caption above the knob and its On/Off text,
    // which the switch moves sideways.
    WithText(Hung("BGTCanvas/UIBottom/UIButtonParent/UIButtonAuto/UITextAutoCaption", {0.5f, 1}, 0, 1, 112, 18), 15),
    At("BGTCanvas/UIBottom/UIButtonParent/UIButtonAuto/UIToggleAuto", 25, -7, 30, 30),
    WithText(At("BGTCanvas/UIBottom/UIButtonParent/UIButtonAuto/UITextAuto", -20, -7, 50, 28), 22),
    // The notice line and the pass mark in one place right of the own play
    // field, above the group button's height and under the right-hand
    // field; the idle mark in the same place on the left. Their texts wrap
    // in their boxes.
    WithText(At("BGTCanvas/UIBottom/UIBgNotif", 260, -24, 250, 40), 14),
    WithText(Fill("BGTCanvas/UIBottom/UIBgNotif/UITextNotif", 6), 14),
    At("BGTCanvas/UIBottom/UIBgNotifPass", 260, -24, 250, 40),
    WithText(Fill("BGTCanvas/UIBottom/UIBgNotifPass/UITextNotifPass", 6), 14),
    At("BGTCanvas/UIBottom/UIBgNotifAfk", -260, -24, 250, 40),
    WithText(Fill("BGTCanvas/UIBottom/UIBgNotifAfk/UITextNotifAfk", 6), 14),
};

}  // namespace

void ApplyHandLayout(ui::Node& root) { ui::Apply(root, kHandPlaces, "BGT"); }

}  // namespace big_two

// The places of the own hand, its group panel and the action bar on the
// 1280 x 720 design canvas (origin at its centre).
#include "big_two/BGTSystemGroup.h"
#include "platform/ui/Node.h"
#include "platform/ui/ScreenLayout.h"

namespace big_two {

namespace {

namespace ui = platform::ui;
using namespace platform::ui::rows;

constexpr ui::Vec2 kBottomCentre{0.5f, 0}, kMiddleLeft{0, 0.5f};

const Place kHandPlaces[] = {
    // The hand stands over the bar, at 0.8 so that thirteen cards and a
    // group or two fit across; its rows start a little left of the middle
    // and the group columns grow leftwards from there.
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

    // The bar along the bottom edge, right of the own seat.
    Fill("BGTCanvas/UIBottom"),
    Arranged(Hung("BGTCanvas/UIBottom/UIButtonParent", kBottomCentre, 60, 10, 0, 46),
             ui::Arrangement::Axis::Horizontal, 112, 46, 10),
    WithText(Fill("BGTCanvas/UIBottom/UIButtonParent/UIButtonPlay/UITextPlay"), 20),
    WithText(Fill("BGTCanvas/UIBottom/UIButtonParent/UIButtonPass/UITextPass"), 20),
    WithText(Fill("BGTCanvas/UIBottom/UIButtonParent/UIButtonHint/UITextHint"), 20),
    WithText(Fill("BGTCanvas/UIBottom/UIButtonParent/UIButtonClear/UITextClear"), 20),
    WithText(Fill("BGTCanvas/UIBottom/UIButtonParent/UIButtonChat/UITextChat"), 20),
    // The Auto switch: its caption above the knob and its On/Off text,
    // which the switch moves sideways.
    WithText(Hung("BGTCanvas/UIBottom/UIButtonParent/UIButtonAuto/UITextAutoCaption", {0.5f, 1}, 0, 0, 112, 18), 13),
    At("BGTCanvas/UIBottom/UIButtonParent/UIButtonAuto/UIToggleAuto", 25, -6, 28, 28),
    WithText(At("BGTCanvas/UIBottom/UIButtonParent/UIButtonAuto/UITextAuto", -20, -6, 44, 24), 16),
    // The notice line and the pass mark in one place above the presets, the
    // idle mark over them.
    WithText(At("BGTCanvas/UIBottom/UIBgNotif", 0, -30, 640, 36), 18),
    WithText(Fill("BGTCanvas/UIBottom/UIBgNotif/UITextNotif", 8), 18),
    At("BGTCanvas/UIBottom/UIBgNotifPass", 0, -30, 640, 36),
    WithText(Fill("BGTCanvas/UIBottom/UIBgNotifPass/UITextNotifPass", 8), 18),
    At("BGTCanvas/UIBottom/UIBgNotifAfk", 0, 14, 420, 36),
    WithText(Fill("BGTCanvas/UIBottom/UIBgNotifAfk/UITextNotifAfk", 8), 18),
};

}  // namespace

void ApplyHandLayout(ui::Node& root) { ui::Apply(root, kHandPlaces, "BGT"); }

}  // namespace big_two

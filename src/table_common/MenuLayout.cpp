// The side menu's places, on the canvas: the menu button in the top left
// corner, the panel down the left edge with the actions and the two tabs,
// the help and settings pages beside it.
#include <string>

#include "table_common/TableLayout.h"

namespace table_common::layout {
namespace {

constexpr float kMenuPanelWidth = 340;
constexpr float kMenuRow = 76;  // from one action button to the next
constexpr float kMenuPageWidth = 600, kMenuPageHeight = 640;

// A page beside the panel.
constexpr ui::Place MenuPage(std::string_view path) {
  return Attached(path, {1, 0.5f}, {0, 0.5f}, {16, 0}, {kMenuPageWidth, kMenuPageHeight});
}

const ui::Place kMenuPlaces[] = {
    Fill(""),
    // Both toggles lie in the corner: the first while the panel is closed,
    // the second over the open panel.
    Pinned("menuBtn_", {0, 1}, {12, -12}, {64, 64}),
    Fill("menuPanel_"),
    Pinned("menuPanel_/menuBtn2_", {0, 1}, {12, -12}, {64, 64}),
    // The clear backdrop over the whole canvas, under the panel.
    Fill("menuPanel_/background"),
    {.path = "menuPanel_/panel", .anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {kMenuPanelWidth, 0}},
    // An action and its pending twin share their place.
    Band("menuPanel_/panel/standBtn_", 96, 64, 24),
    Band("menuPanel_/panel/standBtnPressed_", 96, 64, 24),
    Band("menuPanel_/panel/newTableBtn_", 96 + kMenuRow, 64, 24),
    Band("menuPanel_/panel/newTableBtnPressed_", 96 + kMenuRow, 64, 24),
    Band("menuPanel_/panel/exitBtn_", 96 + 2 * kMenuRow, 64, 24),
    Band("menuPanel_/panel/exitBtnPressed_", 96 + 2 * kMenuRow, 64, 24),
    Band("menuPanel_/panel/cardBtn_", 120 + 3 * kMenuRow, 64, 24),
    Band("menuPanel_/panel/cardBtnPressed_", 120 + 3 * kMenuRow, 64, 24),
    Band("menuPanel_/panel/settingBtn_", 120 + 4 * kMenuRow, 64, 24),
    Band("menuPanel_/panel/settingBtnPressed_", 120 + 4 * kMenuRow, 64, 24),
    Fill("menuPanel_/panel/standBtn_/text", 8),
    Fill("menuPanel_/panel/standBtnPressed_/text", 8),
    Fill("menuPanel_/panel/newTableBtn_/text", 8),
    Fill("menuPanel_/panel/newTableBtnPressed_/text", 8),
    Fill("menuPanel_/panel/exitBtn_/text", 8),
    Fill("menuPanel_/panel/exitBtnPressed_/text", 8),
    Fill("menuPanel_/panel/cardBtn_/text", 8),
    Fill("menuPanel_/panel/cardBtnPressed_/text", 8),
    Fill("menuPanel_/panel/settingBtn_/text", 8),
    Fill("menuPanel_/panel/settingBtnPressed_/text", 8),

    MenuPage("menuPanel_/panel/cardModelDMS"),
    MenuPage("menuPanel_/panel/cardModelBGT"),
    MenuPage("menuPanel_/panel/cardModelDMQ"),
    MenuPage("menuPanel_/panel/cardModelTPK"),
    Band("menuPanel_/panel/cardModelDMS/title", 16, 50, 24),
    Band("menuPanel_/panel/cardModelBGT/title", 16, 50, 24),
    Band("menuPanel_/panel/cardModelDMQ/title", 16, 50, 24),
    Band("menuPanel_/panel/cardModelTPK/title", 16, 50, 24),
    // QiuQiu's six cards, a name over its description each.
    Band("menuPanel_/panel/cardModelDMQ/sixDevilName", 80, 32, 24),
    Band("menuPanel_/panel/cardModelDMQ/sixDevilDescription", 112, 56, 24),
    Band("menuPanel_/panel/cardModelDMQ/twinCardName", 172, 32, 24),
    Band("menuPanel_/panel/cardModelDMQ/twinCardDescription", 204, 56, 24),
    Band("menuPanel_/panel/cardModelDMQ/smallCardName", 264, 32, 24),
    Band("menuPanel_/panel/cardModelDMQ/smallCardDescription", 296, 56, 24),
    Band("menuPanel_/panel/cardModelDMQ/bigCardName", 356, 32, 24),
    Band("menuPanel_/panel/cardModelDMQ/bigCardDescription", 388, 56, 24),
    Band("menuPanel_/panel/cardModelDMQ/doubleCardName", 448, 32, 24),
    Band("menuPanel_/panel/cardModelDMQ/doubleCardDescription", 480, 56, 24),
    Band("menuPanel_/panel/cardModelDMQ/normalCardName", 540, 32, 24),
    Band("menuPanel_/panel/cardModelDMQ/normalCardDescription", 572, 56, 24),
    // Susun's five payments.
    Band("menuPanel_/panel/cardModelDMS/singleDescription", 80, 100, 24),
    Band("menuPanel_/panel/cardModelDMS/doubleDescription", 190, 100, 24),
    Band("menuPanel_/panel/cardModelDMS/tripleDescription", 300, 100, 24),
    Band("menuPanel_/panel/cardModelDMS/quartetDescription", 410, 100, 24),
    Band("menuPanel_/panel/cardModelDMS/quintetDescription", 520, 100, 24),

    MenuPage("menuPanel_/panel/settingPanel_"),
    Band("menuPanel_/panel/settingPanel_/title", 16, 50, 24),
    Pinned("menuPanel_/panel/settingPanel_/versionCaptionText_", {0, 0}, {24, 24}, {200, 40}),
    Pinned("menuPanel_/panel/settingPanel_/versionValueText_", {1, 0}, {-24, 24}, {300, 40}),
};

// Five switches down the settings page: the title on the left, the track on
// the right with its thumb at (-37, 0) for on and (37, 0) for off, and the
// on or off word on the side the thumb leaves free.
RowTable MenuSwitchRows() {
  RowTable t;
  for (int i = 0; i < 5; ++i) {
    const std::string s = "menuPanel_/panel/settingPanel_/switch" + std::to_string(i);
    t.Add(s, At({}, 150, 200 - 80.f * static_cast<float>(i), 140, 56));
    // The title left of the track.
    t.Add(s + "/title", Attached({}, {0, 0.5f}, {1, 0.5f}, {-24, 0}, {300, 50}));
    t.Add(s + "/background", At({}, 0, 0, 140, 56));
    t.Add(s + "/thumb", At({}, 37, 0, 66, 52));
    t.Add(s + "/textOn", At({}, 30, 0, 64, 40));
    t.Add(s + "/textOff", At({}, -30, 0, 64, 40));
  }
  return t;
}

}  // namespace
}  // namespace table_common::layout

namespace table_common {

void ApplyMenuLayout(platform::ui::Node& menu) {
  platform::ui::Apply(menu, layout::kMenuPlaces, "Menu");
  const layout::RowTable switches = layout::MenuSwitchRows();
  platform::ui::Apply(menu, switches.Rows(), "Menu");
}

}  // namespace table_common

#include "domino_qiuqiu/DMQGameLogController.h"

#include "platform/ui/ScreenLayout.h"

namespace qiuqiu {

namespace {

namespace ui = platform::ui;

// The panel waits beside its node and slides over it; its open button stays
// at the panel's left edge, the clear button along its top. The panel keeps
// these places wherever the log is put.
const ui::Place kGameLogPlaces[] = {
    {.path = "gamelog", .position = {450, 0}, .size = {600, 720}},
    {.path = "gamelog/scroll", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    {.path = "gamelog/popupBtn", .position = {-470, 230}, .size = {34, 34}},
    {.path = "gamelog/clearLogBtn", .position = {-250, 330}, .size = {34, 34}},
};

}  // namespace

DMQGameLogController& DMQGameLogController::Create(Node& parent) {
  auto& log = parent.AddChild(kObjectName).AddComponent<DMQGameLogController>();
  log.BuildPanel({"dmq_gamelog_panel", "dmq_gamelog_open", "dmq_gamelog_clear"});
  ui::Apply(log.GetNode(), kGameLogPlaces, kObjectName);
  return log;
}

}  // namespace qiuqiu

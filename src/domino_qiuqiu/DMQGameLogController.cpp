#include "domino_qiuqiu/DMQGameLogController.h"

#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenLayout.h"

namespace qiuqiu {

namespace {

namespace ui = platform::ui;

// The panel slides over its node when opened; closed, it is put away and
// only its open button stays, just inside the edge beside the node. The
// clear button runs along the panel's top. The panel keeps these places
// wherever the log is put.
const ui::Place kGameLogPlaces[] = {
    {.path = "gamelog", .position = {450, 0}, .size = {600, 720}},
    {.path = "gamelog/scroll", .anchorMin = ui::kStretchMin, .anchorMax = ui::kStretchMax, .size = {0, 0}},
    {.path = "popupBtn", .position = {-20, -140}, .size = {34, 34}},
    {.path = "gamelog/clearLogBtn", .position = {-250, 330}, .size = {34, 34}},
};

}  // namespace

DMQGameLogController& DMQGameLogController::Create(Node& parent) {
  auto& log = parent.AddChild(kObjectName).AddComponent<DMQGameLogController>();
  log.BuildPanel({"dmq_gamelog_panel", "dmq_gamelog_open", "dmq_gamelog_clear"});
  // The open button stands beside the log's node, not on the sliding panel.
  if (log.popupBtn_) log.popupBtn_->GetNode().SetParent(log.GetNode());
  ui::Apply(log.GetNode(), kGameLogPlaces, kObjectName);
  return log;
}

}  // namespace qiuqiu

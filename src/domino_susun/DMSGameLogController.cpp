#include "domino_susun/DMSGameLogController.h"

namespace susun {

DMSGameLogController& DMSGameLogController::Create(Node& parent) {
  auto& log = parent.AddChild(kObjectName).AddComponent<DMSGameLogController>();
  log.BuildPanel({"dms_gamelog_panel", "dms_gamelog_open", "dms_gamelog_clear"},
                 {.open = {450, 0}, .closed = {-450, 0}});
  return log;
}

}  // namespace susun

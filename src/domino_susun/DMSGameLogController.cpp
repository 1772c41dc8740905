/*
 * Creates the log panel's node and passes its names and its open and closed places to the base
 * class.
 */
#include "domino_susun/DMSGameLogController.h"

namespace susun {

DMSGameLogController& DMSGameLogController::Create(Node& parent) {
  auto& log = parent.AddChild(kObjectName).AddComponent<DMSGameLogController>();
  log.BuildPanel({"gamelog_panel", "gamelog_popup", "gamelog_clear"}, {.open = {450, 0}, .closed = {-450, 0}});
  return log;
}

}  // namespace susun

/*
 * Builds the hand log's object in the scene and tags it, which is how TPKGameLog later finds it.
 */
#include "poker/TPKGameLogController.h"

#include "platform/Runtime.h"

namespace poker {

TPKGameLogController& TPKGameLogController::Create(platform::Scene& scene) {
  platform::ui::Node& root = scene.AddObject(kObjectName);
  root.SetTag(kTag);
  auto& c = root.AddComponent<TPKGameLogController>();
  c.BuildPanel({"gamelog_panel", "gamelog_popup", "gamelog_clear"});
  return c;
}

}  // namespace poker

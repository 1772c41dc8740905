/*
 * Tears a table down, then raises the loading overlay and loads the next scene.
 */
#include "table_common/TableSceneChange.h"

#include "foundation/LoadingManager.h"
#include "platform/Runtime.h"

namespace table_common {

void ChangeTableScene(platform::Runtime& rt, std::vector<platform::ui::Node*>& canvases,
                      foundation::LoadingManager* loading, const std::function<void()>& clearReferences,
                      const std::string& scene) {
  for (platform::ui::Node* canvas : canvases)
    if (canvas) rt.Destroy(*canvas);
  // This empties the caller's own list, so no pointer to a destroyed canvas stays in it.
  canvases.clear();
  if (clearReferences) clearReferences();
  if (loading) loading->StartLoadingScene(true);
  rt.LoadScene(scene);
}

}  // namespace table_common

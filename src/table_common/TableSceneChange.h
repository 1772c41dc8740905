#pragma once
#include <functional>
#include <string>
#include <vector>

#include "foundation/FoundationFwd.h"
#include "platform/PlatformFwd.h"

namespace table_common {

// A game table leaving its scene: the table's canvases are destroyed,
// `clearReferences` lets every component go (the connection closing with
// them), the loading overlay rises and `scene` loads. The table calls it once
// per scene life.
void ChangeTableScene(platform::Runtime& rt, std::vector<platform::ui::Node*>& canvases,
                      foundation::LoadingManager* loading, const std::function<void()>& clearReferences,
                      const std::string& scene);

}  // namespace table_common

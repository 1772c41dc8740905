#pragma once
#include <array>

#include "domino_qiuqiu/replay/DMQReplayManager.h"

namespace platform {
class Runtime;
class Scene;
}  // namespace platform

namespace qiuqiu {

// The replay viewer's scene "DMQReplay": the QiuQiu table's canvas (felt,
// dealer, chips, table view, open hands, developer log) with the same
// places as the live table, the sound player, the avatar loader and the
// viewer. No road of the client opens it; the developer does, by its key.
class DMQReplayScene {
 public:
  static constexpr const char* kSceneKey = "DMQReplay";

  struct Objects {
    DMQReplayManager* manager = nullptr;
    DMQReplayManager::Collaborators with;
  };

  static Objects BuildScene(platform::Scene& scene, const DMQReplayManager::Settings& settings);
  static void Register(platform::Runtime& rt, DMQReplayManager::Settings settings);
};

}  // namespace qiuqiu

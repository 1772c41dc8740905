#pragma once
#include "platform/Component.h"

namespace platform {
class Runtime;
class Scene;
}  // namespace platform

namespace foundation {

// Stands in for the lobby until the real one is built: the hand-over to
// "LobbyScene" lands here, shows it was reached and logs it.
class LobbyScenePlaceholder : public platform::Component {
 public:
  static constexpr const char* kSceneKey = "LobbyScene";
  static constexpr const char* kObjectName = "LobbyScenePlaceholder";

  // Registers "LobbyScene" with this placeholder only when no lobby is
  // registered yet; true when it did.
  static bool RegisterIfMissing(platform::Runtime& rt);
  static void BuildScene(platform::Scene& scene);

  void Start() override;
};

}  // namespace foundation

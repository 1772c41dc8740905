#pragma once
#include <string>

#include "platform/Component.h"

namespace platform {
class Runtime;
class Scene;
}  // namespace platform

namespace app {

// Stands in for a game's scene ("TPK", "BGT", "DMQ", "DMS") until the game
// is built: the lobby's hand-over lands here, shows which game it reached
// and logs the table and buy-in it was handed.
class GameScenePlaceholder : public platform::Component {
 public:
  static constexpr const char* kObjectName = "GameScenePlaceholder";

  explicit GameScenePlaceholder(std::string gameCode) : gameCode(std::move(gameCode)) {}
  // Registers the four game scene keys with this placeholder.
  static void RegisterAll(platform::Runtime& rt);
  static void BuildScene(platform::Scene& scene, const std::string& gameCode);

  const std::string gameCode;
  void Start() override;
};

}  // namespace app

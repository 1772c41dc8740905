/*
 * Puts a minimal scene behind each of the lobby's game codes, so that entering a game can be seen
 * and logged without the game itself. RegisterAll binds a builder to each code, the builder adds
 * one object with a text and this component, and Start logs the table and buy-in left in the
 * settings and GlobalVariable.
 */
#include "app/GameScenePlaceholder.h"

#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "lobby/LobbyScene.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"

namespace app {

void GameScenePlaceholder::RegisterAll(platform::Runtime& rt) {
  // Each builder keeps its own std::string of the code, which serves as the scene key and as the
  // name shown.
  for (const char* code : lobby::LobbyScene::kGameCodes)
    rt.RegisterScene(code, [code = std::string(code)](platform::Scene& scene) { BuildScene(scene, code); });
}

void GameScenePlaceholder::BuildScene(platform::Scene& scene, const std::string& gameCode) {
  platform::ui::Node& node = scene.AddObject(kObjectName);
  platform::ui::AddText(node, "txtReached", gameCode + " reached");
  node.AddComponent<GameScenePlaceholder>(gameCode);
}

void GameScenePlaceholder::Start() {
  const int tableId = platform::Services::Prefs().GetInt(foundation::SettingKeys::table_id);
  platform::Log::Info(gameCode, "reached (placeholder game); table " + std::to_string(tableId) + ", buy-in " +
                                    foundation::GlobalVariable::buyIn.ToString());
}

}  // namespace app

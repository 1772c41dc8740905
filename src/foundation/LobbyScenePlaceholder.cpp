/*
 * Supplies a minimal "LobbyScene" so that loading it works when no other lobby is registered: the
 * scene shows one line of text, and its component logs the arrival with the user's name.
 */
#include "foundation/LobbyScenePlaceholder.h"

#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"

namespace foundation {

bool LobbyScenePlaceholder::RegisterIfMissing(platform::Runtime& rt) {
  // Checked first so an existing lobby is never replaced; registration of another lobby therefore
  // belongs before this call.
  if (rt.HasScene(kSceneKey)) return false;
  rt.RegisterScene(kSceneKey, [](platform::Scene& scene) { BuildScene(scene); });
  return true;
}

void LobbyScenePlaceholder::BuildScene(platform::Scene& scene) {
  platform::ui::Node& node = scene.AddObject(kObjectName);
  platform::ui::AddText(node, "txtReached", "LobbyScene reached");
  node.AddComponent<LobbyScenePlaceholder>();
}

void LobbyScenePlaceholder::Start() {
  platform::Log::Info("LobbyScene", "reached (placeholder lobby); user " + ZarnUserData::username +
                                        (ZarnUserData::isLoggedIn ? ", signed in" : ""));
}

}  // namespace foundation

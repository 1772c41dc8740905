#pragma once

#include "domino_susun/replay/DMSReplayManager.h"
#include "platform/PlatformFwd.h"

namespace susun {

// The replay viewer's scene "DMSReplay": the Susun table's canvas (felt,
// table display, line of play, deal, chips, countdown, score board) with
// the live table's places, the round id label, the click blocker, the sound
// player, the avatar loader and the viewer. No road of the client opens it;
// the developer does, by its key.
class DMSReplayScene {
 public:
  static constexpr const char* kSceneKey = "DMSReplay";

  struct Objects {
    DMSReplayManager* manager = nullptr;
    DMSReplayManager::Collaborators with;
  };

  static Objects BuildScene(platform::Scene& scene, const DMSReplayManager::Settings& settings);
  static void Register(platform::Runtime& rt, DMSReplayManager::Settings settings);
  // The viewer's own nodes' places, after the table's.
  static void ApplyLayout(platform::ui::Node& root);
};

}  // namespace susun

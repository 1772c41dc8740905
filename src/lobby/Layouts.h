#pragma once
// The places of the lobby scene's screens on the design canvas, each kept in
// its own table (the <Screen>Layout.cpp files) and applied once when the
// scene is built.
#include "platform/ui/ScreenLayout.h"

namespace platform {
class Scene;
}

namespace lobby::layouts {

// The rows the tables are written with (platform/ui/ScreenLayout.h).
using namespace platform::ui::rows;

// Every lobby table below the scene's root.
void Apply(platform::Scene& scene);

// The tables, by screen (LobbySceneLayout.cpp, SubLobbyLayout.cpp).
void LobbyCanvas(platform::Scene& scene);
void SubLobbies(platform::Scene& scene);

}  // namespace lobby::layouts

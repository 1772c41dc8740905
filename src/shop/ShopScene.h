#pragma once
#include "lobby/LobbyScene.h"

namespace shop {

// Sets the lobby's shop, store purchase manager and purchase-result popup
// factories to the real ones.
void PlugInto(lobby::LobbyScene::Factories& factories);

}  // namespace shop

#pragma once
#include "lobby/LobbyScene.h"

namespace test {

// The lobby's factories with a stand-in for each panel the table browser and
// the shop build (table lists, carousels, shop, store purchase manager,
// purchase-result popup); the sub-lobbies are the lobby's own.
lobby::LobbyScene::Factories LobbyPlaceholders();

}  // namespace test

#pragma once
#include "lobby/LobbyPanel.h"
#include "platform/Event.h"

namespace lobby {

// A game's sub-lobby (ZarnUILobbyTPK and its three siblings), on the scene
// object "Lobby" + game code + "Script". Its back key hides it and pops the
// panel history.
class SubLobby : public LobbyPanel {
 public:
  // It closed (back button or back key): the panel under it shows again.
  platform::Event<> onClosed;
};

}  // namespace lobby

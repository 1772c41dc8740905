#pragma once
#include "lobby/TableBrowserPanel.h"

namespace lobby {

// A game's table list (ZarnSelectTableTPK and its three siblings), on the
// scene object "SelectTable" + game code + "Script". onSceneActive asks for
// the table list once the user is signed in.
class SelectTableBrowser : public TableBrowserPanel {};

}  // namespace lobby

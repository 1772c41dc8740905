#pragma once
#include "lobby/TableBrowserPanel.h"

namespace lobby {

// A game's find-room carousel (ScrollTPKController, ScrollDMQController,
// ScrollDMSController, ScrollController), on the scene object "UIFindroom" +
// game code + "Script". onSceneActive asks for the table list at once.
class FindRoomCarousel : public TableBrowserPanel {};

}  // namespace lobby

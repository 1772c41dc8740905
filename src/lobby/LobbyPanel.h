#pragma once
#include <string>

#include "platform/Component.h"

namespace lobby {

// A panel of the lobby scene: the sub-lobbies, the table lists and find-room
// carousels, the shop and the lobby's own screens. Its scene object carries
// the name the panel history and the back key know it by. It opens with
// onSceneActive (shown, its name pushed on the panel history), shows again
// with onFromBackScene when the history comes back to it, closes with
// escapeButtonHandler and drops its references in clearReference before the
// lobby is left.
class LobbyPanel : public platform::Component {
 public:
  virtual void onSceneActive() = 0;
  virtual void onFromBackScene() = 0;
  virtual void escapeButtonHandler() = 0;
  virtual void clearReference() = 0;

  // The name of its scene object.
  const std::string& PanelName() const { return GetNode().Name(); }
};

}  // namespace lobby

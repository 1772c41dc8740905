#pragma once
#include <string>

namespace platform::ui {
class Node;
}

namespace lobby {

class GlobalLobby;

// What every placeholder panel does until its screen is built: a panel
// picture "Panel" under the panel's object, with a label naming it, that
// shows and hides, and the panel's name on the panel history.
class PanelPlaceholder {
 public:
  PanelPlaceholder(platform::ui::Node& object, const std::string& label);

  // Shows the panel; with `push` its name goes on the panel history.
  void Show(bool push);
  // Hides the panel and takes the top name off the panel history; with a
  // GlobalLobby the panel now on top is reopened.
  void Close(GlobalLobby* reopenBelow);
  bool Shown() const;
  platform::ui::Node& Panel() const { return *panel_; }

 private:
  platform::ui::Node& object_;
  platform::ui::Node* panel_;
};

}  // namespace lobby

#pragma once
#include <vector>

#include "lobby/LobbyPanel.h"
#include "platform/data/Json.h"

namespace lobby {

// What the lobby uses of the table browser's two views of a game, the table
// list and the find-room carousel, beyond opening and closing them.
class TableBrowserPanel : public LobbyPanel {
 public:
  // Asks the lobby server for this game's tables; the reply goes to onTable.
  virtual void requestTable() = 0;
  // The table records, sorted by the lobby.
  virtual void onTable(std::vector<platform::Json> listTable) = 0;
  // What opening shows and closing hides; the lobby puts its chip widget on it.
  virtual platform::ui::Node& Screen() = 0;
};

}  // namespace lobby

#pragma once
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "table_browser/TableRecord.h"

namespace table_browser {

// A game's table-list pictures lie in its lobby bundle (LobbyArtBundlePath);
// the bundle's picture names in the order of the views they skin:
// background, icon, player filter, speed filter, available filter, table
// background, table footer. The speed filter takes the player filter's
// picture; Susun has no player filter and skips its picture.
std::array<std::string, 7> SelectTableSpriteNames(Game game, const std::string& language);

// A table list's skin loader (InstantiateTPKSelectTable and its siblings):
// at its start it takes its own game's pictures from the game's bundle, when
// the bundle is there; a view the bundle has no picture for shows none.
class InstantiateSelectTable : public platform::Component {
 public:
  using Image = platform::ui::Image;
  explicit InstantiateSelectTable(Game game) : gameCode(GameCode(game)), game_(game) {}

  Image* background = nullptr;
  Image* iconSelectTable = nullptr;
  Image* filterPlayer = nullptr;  // none in Susun
  Image* filterSpeed = nullptr;
  Image* filterAvailable = nullptr;
  Image* backgroundTable = nullptr;
  Image* backgroundTableFooter = nullptr;

  const std::string gameCode;
  bool LoadSuccess = false;

  void Start() override { CheckDownloadAsset(); }
  void CheckDownloadAsset();
  void DeleteReference();

 private:
  Game game_;
};

}  // namespace table_browser

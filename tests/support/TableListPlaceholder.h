#pragma once
#include <memory>
#include <string>
#include <vector>

#include "lobby/FindRoomCarousel.h"
#include "lobby/LobbyScene.h"
#include "support/PanelPlaceholder.h"
#include "lobby/SelectTableBrowser.h"
#include "platform/Step.h"
#include "platform/data/Json.h"

namespace lobby {

// Stands in for a game's table list or find-room carousel until the table
// browser is built: it shows, pushes its name, asks the lobby for the game's
// tables (the list once the user is signed in, the carousel at once), keeps
// the reply, and its back key, unless a loading screen shows, closes it and
// reopens the panel below.
template <class Panel>
class TableListPlaceholder : public Panel {
 public:
  TableListPlaceholder(std::string gameCode, const LobbyScene::Context& context, bool waitForSignIn);

  const std::string gameCode;
  // The last table list delivered.
  std::vector<platform::Json> tables;
  int tableReplies = 0;

  void Awake() override;
  void onSceneActive() override;
  void onFromBackScene() override;
  void escapeButtonHandler() override;
  void clearReference() override {}
  void requestTable() override;
  void onTable(std::vector<platform::Json> listTable) override;

  platform::ui::Node& Screen() override { return panel_->Panel(); }
  bool Shown() const;

 private:
  void Open(bool push);
  platform::Step RequestWhenSignedIn();

  LobbyScene::Context context_;
  bool waitForSignIn_;
  std::unique_ptr<PanelPlaceholder> panel_;
  platform::StepHandle waiting_;
};

using SelectTableBrowserPlaceholder = TableListPlaceholder<SelectTableBrowser>;
using FindRoomCarouselPlaceholder = TableListPlaceholder<FindRoomCarousel>;

extern template class TableListPlaceholder<SelectTableBrowser>;
extern template class TableListPlaceholder<FindRoomCarousel>;

}  // namespace lobby

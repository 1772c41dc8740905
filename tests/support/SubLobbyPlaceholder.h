#pragma once
#include <memory>
#include <string>

#include "support/PanelPlaceholder.h"
#include "lobby/SubLobby.h"

namespace lobby {

// Stands in for a game's sub-lobby until it is built: it shows, pushes its
// name, and its back key hides it and pops the panel history.
class SubLobbyPlaceholder : public SubLobby {
 public:
  explicit SubLobbyPlaceholder(std::string gameCode);

  const std::string gameCode;

  void Awake() override;
  void onSceneActive() override;
  void onFromBackScene() override;
  void escapeButtonHandler() override;
  void clearReference() override {}

  bool Shown() const;

 private:
  std::unique_ptr<PanelPlaceholder> panel_;
};

}  // namespace lobby

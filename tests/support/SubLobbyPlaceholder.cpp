/*
 * Passes a sub-lobby's open, back and close calls to one placeholder panel created in Awake, which
 * must therefore run first. Closing passes no GlobalLobby, so nothing below is reopened from here.
 */
#include "support/SubLobbyPlaceholder.h"

namespace lobby {

SubLobbyPlaceholder::SubLobbyPlaceholder(std::string code) : gameCode(std::move(code)) {}

void SubLobbyPlaceholder::Awake() { panel_ = std::make_unique<PanelPlaceholder>(GetNode(), gameCode + " lobby"); }

void SubLobbyPlaceholder::onSceneActive() { panel_->Show(true); }

void SubLobbyPlaceholder::onFromBackScene() { panel_->Show(false); }

void SubLobbyPlaceholder::escapeButtonHandler() { panel_->Close(nullptr); }

bool SubLobbyPlaceholder::Shown() const { return panel_->Shown(); }

}  // namespace lobby

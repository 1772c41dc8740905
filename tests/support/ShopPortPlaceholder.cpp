/*
 * Shows a placeholder shop panel and runs a step that asks the lobby socket for the shop's data
 * once the user is signed in. Opening and coming back share one path and differ only in whether
 * the history gets a new entry. Awake creates the panel, so it must run before the panel is
 * opened, closed or queried.
 */
#include "support/ShopPortPlaceholder.h"

#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"

namespace lobby {
using foundation::ZarnUserData;

ShopPortPlaceholder::ShopPortPlaceholder(const LobbyScene::Context& context) : context_(context) {}

void ShopPortPlaceholder::Awake() { panel_ = std::make_unique<PanelPlaceholder>(GetNode(), "Shop"); }

void ShopPortPlaceholder::onSceneActive() { Open(true); }

void ShopPortPlaceholder::onFromBackScene() { Open(false); }

void ShopPortPlaceholder::Open(bool push) {
  // Stops a request still waiting from an earlier opening, so that two openings before sign-in do
  // not both send the events.
  StopStep(opening_);
  panel_->Show(push);
  opening_ = StartStep(Opening());
}

platform::Step ShopPortPlaceholder::Opening() {
  co_await platform::WaitUntil([] { return ZarnUserData::isLoggedIn; });
  // The socket is read after the wait, so the requests go to the one in place at sign-in and not
  // to one seen when the panel opened.
  const auto socket = ZarnUserData::socket;
  if (!socket) {
    platform::Log::Error("ZarnUIShop", "no lobby socket to ask for the shop's items");
    co_return;
  }
  for (const char* event : {"user_notif", "item_gold", "item_point"}) {
    platform::Log::Info(event);
    socket->Emit(event);
  }
}

void ShopPortPlaceholder::escapeButtonHandler() {
  StopStep(opening_);
  foundation::ZarnHelperFunction::buttonClicked = false;
  panel_->Close(context_.globalLobby);
  platform::Services::Prefs().SetString(foundation::SettingKeys::shop_open, "");
}

bool ShopPortPlaceholder::Shown() const { return panel_->Shown(); }

}  // namespace lobby
